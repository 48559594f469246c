list(APPEND BM_TEST_SOURCES
  menu/audio_players_test.cpp
)
