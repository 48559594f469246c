add_executable(bm_media_bench ${CMAKE_CURRENT_LIST_DIR}/media_bench.cpp)
target_compile_options(bm_media_bench PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_media_bench PRIVATE bm_game benchmark::benchmark)
