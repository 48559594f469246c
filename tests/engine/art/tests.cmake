list(APPEND BM_TEST_SOURCES
  engine/art/art_test.cpp
)
