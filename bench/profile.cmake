add_executable(bench_profile ${CMAKE_CURRENT_LIST_DIR}/profile_bench.cpp)
target_compile_options(bench_profile PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_profile PRIVATE bm_game benchmark::benchmark)
