list(APPEND BM_GAME_SOURCES
  match/rules/camera_adapt_rules.cpp
  match/rules/enemy_rules.cpp
  match/rules/flight_rules.cpp
  match/rules/match_rules_common.cpp
  match/rules/match_setup_rules.cpp
  match/rules/overlay_rules.cpp
  match/rules/player_rules.cpp
  match/rules/reward_rules.cpp
  match/rules/score_rules.cpp
  match/rules/scoreboard_rules.cpp
  match/rules/skill_meter.cpp
  match/rules/stamina_model.cpp
  match/rules/stroke_rules.cpp
  match/rules/time_freeze.cpp
)
