# The match scene's world (art and dressing).
list(APPEND BM_TEST_SOURCES
  match/world/calibration_test.cpp
  match/world/arena_test.cpp
  match/world/dressing_test.cpp
  match/world/world_effects_test.cpp
  match/world/world_pictures_test.cpp
)
