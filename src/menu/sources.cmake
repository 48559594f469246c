list(APPEND BM_GAME_SOURCES
  menu/bgm_controller.cpp
  menu/confirm_quit_ui.cpp
  menu/create_role_ui.cpp
  menu/dialog_ui.cpp
  menu/game_timer.cpp
  menu/load_scene_controller.cpp
  menu/mask_ui.cpp
  menu/role_feature.cpp
  menu/setting_back_ui.cpp
  menu/sound_effect_controller.cpp
  menu/sprite_manager.cpp
  menu/start_game_ui.cpp
  menu/start_menu_scene_controller.cpp
  menu/texture_manager.cpp
  menu/top_ui.cpp
  menu/ui_controller.cpp
)
