list(APPEND BM_TEST_SOURCES
  match/score_rules_test.cpp
  match/stroke_rules_test.cpp
  match/flight_rules_test.cpp
  match/enemy_rules_test.cpp
  match/player_rules_test.cpp
  match/meter_rules_test.cpp
  match/reward_rules_test.cpp
  match/overlay_rules_test.cpp
)
# The match scene's world (art and dressing).
list(APPEND BM_TEST_SOURCES
  match/world/calibration_test.cpp
  match/world/dressing_test.cpp
  match/world/world_effects_test.cpp
)
# The match HUD and its overlays in a running scene.
list(APPEND BM_TEST_SOURCES
  match/hud_test.cpp
  match/outcome_test.cpp
)
