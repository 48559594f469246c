# bench_economy_model: the progression curve played forward from the shipped profile table.
add_executable(bench_economy_model ${CMAKE_CURRENT_LIST_DIR}/economy_model.cpp)
target_compile_options(bench_economy_model PRIVATE ${BM_WARNINGS})
target_compile_definitions(bench_economy_model PRIVATE BM_SOURCE_ASSETS="${BM_SOURCE_ASSETS}")
target_link_libraries(bench_economy_model PRIVATE bm_app_lib)
