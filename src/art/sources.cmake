list(APPEND BM_GAME_SOURCES
  art/catalogue.cpp
  art/game_sounds.cpp
  art/humanoid_clips.cpp
  art/icons.cpp
  art/match_sounds.cpp
  art/themes.cpp
  art/ui_kit.cpp
)
