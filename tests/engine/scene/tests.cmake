list(APPEND BM_TEST_SOURCES
  engine/scene/lifecycle_test.cpp
  engine/scene/routine_test.cpp
)
