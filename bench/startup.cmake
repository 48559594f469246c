add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_compile_options(bench_startup PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_startup PRIVATE bm_app_lib benchmark::benchmark)
add_dependencies(bench_startup badminton)
