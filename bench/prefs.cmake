add_executable(bench_prefs ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp)
target_compile_options(bench_prefs PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_prefs PRIVATE bm_engine benchmark::benchmark)
