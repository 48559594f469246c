list(APPEND BM_TEST_SOURCES
  art/humanoid_clips_test.cpp
  art/icons_test.cpp
  art/sounds_test.cpp
)
