# bench_rewards: the reward chest's sequence and the gold-fly against the bare menu's frames.
add_executable(bench_rewards ${CMAKE_CURRENT_LIST_DIR}/rewards_bench.cpp)
target_compile_options(bench_rewards PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_rewards PRIVATE bm_app_lib benchmark::benchmark)
