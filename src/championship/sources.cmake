list(APPEND BM_GAME_SOURCES championship/championship_store.cpp)
