# The app library holds everything of main() but main itself, so tests can drive the game.
add_library(bm_app_lib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_glue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_scenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_commands.cpp
)
target_compile_options(bm_app_lib PRIVATE ${BM_WARNINGS})
target_link_libraries(bm_app_lib PUBLIC bm_game CLI11::CLI11)
set(BM_APP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
