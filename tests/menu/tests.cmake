list(APPEND BM_TEST_SOURCES
  menu/audio_players_test.cpp
  menu/game_timer_test.cpp
  menu/start_game_ui_test.cpp
)
