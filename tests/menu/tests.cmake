list(APPEND BM_TEST_SOURCES
  menu/championship_screens_test.cpp
  menu/canvas_button_test.cpp
  menu/create_role_test.cpp
  menu/daily_reward_rules_test.cpp
  menu/rewards_test.cpp
  menu/start_game_ui_test.cpp
  menu/sub_screens_test.cpp
  menu/menu_rules_test.cpp
  menu/menu_screens_test.cpp
  menu/quit_mask_test.cpp
  menu/settings_test.cpp
  menu/top_ui_test.cpp
  menu/ui_controller_test.cpp
)
