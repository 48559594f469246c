# One UI frame (layout, hit-test, tween step, draw-list fill; no GL) of a menu-sized tree.
add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/ui_frame.cpp)
target_compile_options(bench_ui PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_ui PRIVATE bm_engine benchmark::benchmark)
