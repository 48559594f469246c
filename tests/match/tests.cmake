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
# The match HUD and its overlays in a running scene.
list(APPEND BM_TEST_SOURCES
  match/hud_test.cpp
  match/outcome_test.cpp
  match/tutorial_test.cpp
)
