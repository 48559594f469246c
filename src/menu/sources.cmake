list(APPEND BM_GAME_SOURCES
  menu/add_gold_tween.cpp
  menu/confirm_quit_ui.cpp
  menu/create_role_ui.cpp
  menu/dialog_ui.cpp
  menu/load_scene_controller.cpp
  menu/menu_hooks.cpp
  menu/notice_ui.cpp
  menu/setting_back_ui.cpp
  menu/start_game_ui.cpp
  menu/start_notices.cpp
  menu/start_menu_scene_controller.cpp
  menu/top_ui.cpp
  menu/ui_controller.cpp
)
