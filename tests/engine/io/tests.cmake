list(APPEND BM_TEST_SOURCES
  engine/io/background_writer_test.cpp
  engine/io/assets_test.cpp
  engine/io/file_op_hook_test.cpp
  engine/io/io_test_support.cpp
  engine/io/paths_test.cpp
  engine/io/pref_store_test.cpp
  engine/io/save_safety_test.cpp
)
