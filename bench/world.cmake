# bench_world: one fixed step of the match world (physics and animation, no GL), and a rendered
# match frame at 1280x720 against an empty frame (clear and swap) in the same run.
add_executable(bench_world ${CMAKE_CURRENT_LIST_DIR}/world_bench.cpp)
target_compile_options(bench_world PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_world PRIVATE bm_app_lib benchmark::benchmark)
