list(APPEND BM_TEST_SOURCES
  championship/tournament_file_test.cpp
  championship/tournament_model_test.cpp
)
