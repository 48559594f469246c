# The match components on a running match scene.
list(APPEND BM_TEST_SOURCES
  match/components/match_flow_test.cpp
  match/components/player_side_test.cpp
  match/components/match_keys_test.cpp
  match/components/rally_test.cpp
  match/components/meter_skill_test.cpp
  match/components/referee_test.cpp
  match/components/hud_layout_test.cpp
  match/components/portrait_pixels_test.cpp
)
# The soak: 200 autoplay matches in a row in one process (label soak; about 20 s optimised,
# several minutes under the sanitizers). Run alone with `ctest --test-dir build -L soak`.
add_executable(bm_match_soak ${CMAKE_CURRENT_LIST_DIR}/match_soak.cpp)
target_include_directories(bm_match_soak PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(bm_match_soak PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_match_soak PRIVATE bm_app_lib GTest::gtest GTest::gtest_main)
target_compile_definitions(bm_match_soak PRIVATE BM_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
add_test(NAME MatchSoak.TwoHundredAutoplayMatchesObeyTheScoringRules COMMAND bm_match_soak)
set_tests_properties(MatchSoak.TwoHundredAutoplayMatchesObeyTheScoringRules PROPERTIES LABELS soak TIMEOUT 1500)
# The same through the real game under its driver: the menu's Battle, then 200 matches each closed
# with the outcome panel's Next (label soak; about a minute optimised, far longer under the sanitizers, so not in the default run:
# `ctest --test-dir build -C soak -L soak`).
add_executable(bm_match_driver_soak ${CMAKE_CURRENT_LIST_DIR}/driver_soak.cpp ${CMAKE_CURRENT_SOURCE_DIR}/e2e/driver_run.cpp)
target_include_directories(bm_match_driver_soak PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(bm_match_driver_soak PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_match_driver_soak PRIVATE GTest::gtest GTest::gtest_main nlohmann_json::nlohmann_json)
target_compile_definitions(bm_match_driver_soak PRIVATE BM_GAME_EXE="$<TARGET_FILE:badminton>")
add_dependencies(bm_match_driver_soak badminton)
add_test(NAME DriverSoak.TwoHundredMatchesThroughTheOutcomePanelsNext COMMAND bm_match_driver_soak CONFIGURATIONS soak)
set_tests_properties(DriverSoak.TwoHundredMatchesThroughTheOutcomePanelsNext PROPERTIES LABELS soak TIMEOUT 2400
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
