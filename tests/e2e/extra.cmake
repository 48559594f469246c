# A cross build's tests run the game through the emulator its toolchain names (empty natively).
# Its words are joined with "|", as a ;-list cannot pass through a compile definition.
string(REPLACE ";" "|" BM_E2E_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR}")

# End-to-end tests: the real game executable, driven through its script driver as a child
# process. The test program does not link the game; it only needs its path.
add_executable(bm_e2e_tests
  ${CMAKE_CURRENT_LIST_DIR}/driver_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harness_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_start_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver_arguments_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_timer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewards_flow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battle_from_menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/championship_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_walk_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_run_screens_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_load_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/full_match_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repeatable_run_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_outlives_prefs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unreadable_profile_test.cpp
)
target_include_directories(bm_e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(bm_e2e_tests PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_e2e_tests PRIVATE GTest::gtest GTest::gtest_main nlohmann_json::nlohmann_json)
target_compile_definitions(bm_e2e_tests PRIVATE BM_GAME_EXE="$<TARGET_FILE:badminton>" BM_E2E_DIR="${CMAKE_CURRENT_LIST_DIR}"
  "BM_EMULATOR=\"${BM_E2E_EMULATOR}\"")
add_dependencies(bm_e2e_tests badminton)
gtest_discover_tests(bm_e2e_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
  PROPERTIES LABELS e2e TIMEOUT 300 ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")

# The crash points of the real game flows: hundreds of runs of the game, so a program of their own
# with a longer limit (a few minutes under the sanitizers on two cores).
add_executable(bm_crash_point_tests ${CMAKE_CURRENT_LIST_DIR}/driver_run.cpp ${CMAKE_CURRENT_LIST_DIR}/crash_point_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/championship_crash_test.cpp)
target_include_directories(bm_crash_point_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(bm_crash_point_tests PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_crash_point_tests PRIVATE GTest::gtest GTest::gtest_main nlohmann_json::nlohmann_json)
target_compile_definitions(bm_crash_point_tests PRIVATE BM_GAME_EXE="$<TARGET_FILE:badminton>" BM_E2E_DIR="${CMAKE_CURRENT_LIST_DIR}"
  "BM_EMULATOR=\"${BM_E2E_EMULATOR}\"")
add_dependencies(bm_crash_point_tests badminton)
gtest_discover_tests(bm_crash_point_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
  PROPERTIES LABELS e2e TIMEOUT 900 ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
