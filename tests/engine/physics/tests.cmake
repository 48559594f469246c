list(APPEND BM_TEST_SOURCES
  engine/physics/physics_test.cpp
)
