# `cmake --install`: the game, its assets, and what a Linux desktop needs to list and start it
# (a desktop entry, an icon drawn by the game's own art code at build time, AppStream metadata).
# The installed game finds its assets in <prefix>/share/badminton/assets.
include(GNUInstallDirs)
set(BM_APP_ID com.badminton.game)

add_executable(badminton_icon ${CMAKE_SOURCE_DIR}/src/app/icon_main.cpp)
target_compile_options(badminton_icon PRIVATE ${BM_WARNINGS})
target_link_libraries(badminton_icon PRIVATE bm_game)
set(BM_ICON_PNG ${CMAKE_BINARY_DIR}/icons/${BM_APP_ID}.png)
add_custom_command(OUTPUT ${BM_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  # A build tool, not under test: a sanitizer build's leak check at its exit must not fail the
  # build. A cross build runs it through its emulator.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${CMAKE_CROSSCOMPILING_EMULATOR}
          $<TARGET_FILE:badminton_icon> ${BM_ICON_PNG} 256
  DEPENDS badminton_icon
  COMMENT "Drawing the game's icon"
  VERBATIM)
add_custom_target(bm_icon ALL DEPENDS ${BM_ICON_PNG})

install(TARGETS badminton RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/badminton/assets)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${BM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${BM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BM_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
