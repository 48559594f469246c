# bench_menu: the real menu scene's UI and rendered frames against an empty GL frame, and the
# game's cold start against a bare SDL window with GL, each pair in one run.
add_executable(bench_menu ${CMAKE_CURRENT_LIST_DIR}/menu_bench.cpp)
target_compile_options(bench_menu PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_menu PRIVATE bm_app_lib benchmark::benchmark)
add_dependencies(bench_menu badminton)
