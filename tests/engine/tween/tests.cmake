list(APPEND BM_TEST_SOURCES
  engine/tween/tween_test.cpp
)
