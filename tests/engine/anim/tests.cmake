list(APPEND BM_TEST_SOURCES
  engine/anim/animator_test.cpp
)
