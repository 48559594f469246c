list(APPEND BM_TEST_SOURCES
  platform/analytics_test.cpp
  platform/modified_utf8_test.cpp
  platform/nativebridge_test.cpp
)
