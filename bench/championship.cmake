# bench_championship: the tournament's draw, simulated rounds, file save and load, and the
# tournament screen's first show in a headless game.
add_executable(bench_championship ${CMAKE_CURRENT_LIST_DIR}/championship_bench.cpp)
target_compile_options(bench_championship PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_championship PRIVATE bm_app_lib benchmark::benchmark)
