list(APPEND BM_GAME_SOURCES
  scenes/loading_scene.cpp
  scenes/menu_layout.cpp
  scenes/start_menu_scene.cpp
)
