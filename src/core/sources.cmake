list(APPEND BM_GAME_SOURCES
  core/delay_event_handler.cpp
  core/delay_extend.cpp
  core/enums.cpp
  core/good.cpp
  core/skill.cpp
  core/cloth.cpp
  core/racket.cpp
  core/hair.cpp
  core/task.cpp
  core/role_info_class.cpp
  core/main_menu_player_info.cpp
  core/profile_hooks.cpp
)
list(APPEND BM_GAME_SOURCES core/orv_kit.cpp)
