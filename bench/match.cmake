# A whole autoplay match headless, and one frame of the match scene without GL. The match scene
# is the tests' scenario builder (tests/match/components/match_fixture.h).
add_executable(bench_match ${CMAKE_CURRENT_LIST_DIR}/match_bench.cpp)
target_include_directories(bench_match PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(bench_match PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_match PRIVATE bm_app_lib benchmark::benchmark)
target_compile_definitions(bench_match PRIVATE BM_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")
# How often the computer returns the player's drop skill (a measurement, not a timing):
# build/bench/bench_drop_returns [matches] [first seed].
add_executable(bench_drop_returns ${CMAKE_CURRENT_LIST_DIR}/drop_returns.cpp)
target_include_directories(bench_drop_returns PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(bench_drop_returns PRIVATE ${BM_WARNINGS})
target_link_libraries(bench_drop_returns PRIVATE bm_app_lib)
target_compile_definitions(bench_drop_returns PRIVATE BM_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")
