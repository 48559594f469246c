list(APPEND BM_TEST_SOURCES
  engine/audio/audio_system_test.cpp
  engine/audio/synth_test.cpp
)
