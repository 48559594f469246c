list(APPEND BM_TEST_SOURCES
  engine/input/input_test.cpp
)
