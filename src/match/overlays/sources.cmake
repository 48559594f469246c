list(APPEND BM_GAME_SOURCES
  match/overlays/completed_tutorial.cpp
  match/overlays/game_pause_ui.cpp
  match/overlays/game_scene_ui_controller.cpp
  match/overlays/game_tutorials.cpp
  match/overlays/play_video_replay_ui.cpp
  match/overlays/reward_menu_ui.cpp
  match/overlays/show_round_ui.cpp
)
