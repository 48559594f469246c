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
)
# The match components on a running match scene.
list(APPEND BM_TEST_SOURCES
  match/components/match_flow_test.cpp
)
