# One fixed step of a rally (physics and animation, no GL).
add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/physics_step.cpp)
target_compile_options(bench_physics PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_physics PRIVATE bm_game benchmark::benchmark)
