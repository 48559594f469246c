list(APPEND BM_TEST_SOURCES
  core/delay_test.cpp
)
