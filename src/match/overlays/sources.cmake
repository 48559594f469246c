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
  match/hud/match_hud_layout.cpp
  match/hud/score_ui.cpp
  match/overlays/game_pause_ui.cpp
  match/overlays/game_scene_ui_controller.cpp
  match/overlays/play_video_replay_ui.cpp
  match/overlays/reward_menu_ui.cpp
  match/overlays/show_round_ui.cpp
)
# The HUD drives the referee through its operations; they come with the referee's component.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../game_controller.cpp)
  list(APPEND BM_GAME_SOURCES match/hud/referee_link.cpp)
  set_source_files_properties(match/hud/match_hud_builder.cpp PROPERTIES COMPILE_DEFINITIONS BM_HUD_REFEREE=1)
endif()
