# The match HUD (match/hud) and its overlays (match/overlays).
list(APPEND BM_GAME_SOURCES
  match/hud/battle_scene_vs_menu.cpp
  match/hud/countdown_ui.cpp
  match/hud/game_message_back_ui.cpp
  match/hud/game_message_ui.cpp
  match/hud/hud_hooks.cpp
  match/hud/hud_links.cpp
  match/hud/hud_text.cpp
  match/hud/match_hud_builder.cpp
  match/hud/referee_link.cpp
  match/hud/score_ui.cpp
  match/overlays/game_pause_ui.cpp
  match/overlays/game_scene_ui_controller.cpp
  match/overlays/play_video_replay_ui.cpp
  match/overlays/reward_menu_ui.cpp
  match/overlays/show_round_ui.cpp
)
