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
# The match HUD and its overlays.
list(APPEND BM_GAME_SOURCES
  match/hud/battle_scene_vs_menu.cpp
  match/hud/countdown_ui.cpp
  match/hud/game_message_back_ui.cpp
  match/hud/game_message_ui.cpp
  match/hud/hud_links.cpp
  match/hud/hud_text.cpp
  match/hud/match_hud_builder.cpp
  match/hud/match_hud_layout.cpp
  match/hud/score_ui.cpp
  match/overlays/game_pause_ui.cpp
  match/overlays/game_scene_ui_controller.cpp
  match/overlays/play_video_replay_ui.cpp
  match/overlays/reward_menu_ui.cpp
  match/overlays/show_round_ui.cpp
)
list(APPEND BM_GAME_SOURCES
  match/match_hud.cpp
)
