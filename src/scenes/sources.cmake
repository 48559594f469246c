list(APPEND BM_GAME_SOURCES
  scenes/loading_scene.cpp
  scenes/start_menu_scene.cpp
)
list(APPEND BM_GAME_SOURCES
  scenes/battle_scene.cpp
  scenes/world_debug_keys.cpp
  scenes/world_roles.cpp
)
