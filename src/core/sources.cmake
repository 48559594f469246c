list(APPEND BM_GAME_SOURCES
  core/enums.cpp
)
