list(APPEND BM_TEST_SOURCES
  app/driver_test.cpp
  app/lifecycle_test.cpp
  app/startup_test.cpp
)
