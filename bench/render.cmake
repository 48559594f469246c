# bench_render: frame cost of the GL backend under whatever driver SDL finds (llvmpipe here, on
# the offscreen driver when there is no display), and the bare SDL + GL cold-start baseline.
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_include_directories(bench_render PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/render)
target_compile_options(bench_render PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_render PRIVATE bm_engine benchmark::benchmark)
