list(APPEND BM_TEST_SOURCES
  services/audio_players_test.cpp
  services/game_timer_test.cpp
)
