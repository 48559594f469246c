list(APPEND BM_TEST_SOURCES
  core/delay_test.cpp
  core/draw_order_test.cpp
  core/records_test.cpp
  core/task_test.cpp
)
