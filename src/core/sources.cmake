list(APPEND BM_GAME_SOURCES
  core/delay_event_handler.cpp
  core/delay_extend.cpp
  core/enums.cpp
)
