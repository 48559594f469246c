list(APPEND BM_GAME_SOURCES
  match/badmintonball_controller.cpp
  match/camera_adapt.cpp
  match/enemy_ai.cpp
  match/enemy_info.cpp
  match/game_controller.cpp
  match/instantiat_ball.cpp
  match/match_autoplay.cpp
  match/match_common.cpp
  match/match_scene_setup.cpp
  match/match_to_menu.cpp
  match/player_animation_event.cpp
  match/player_info.cpp
  match/player_move.cpp
  match/time_controller.cpp
)
