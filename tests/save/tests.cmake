list(APPEND BM_TEST_SOURCES
  save/pref_keys_test.cpp
  save/profile_file_test.cpp
  save/start_decision_test.cpp
  save/tables_test.cpp
  save/xml_ops_test.cpp
)
