# The desktop install: `cmake --install` into a scratch prefix, the desktop's own checkers on the
# entry and the metadata, and the installed game started headless from there.
find_program(BM_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(BM_APPSTREAMCLI appstreamcli)
add_test(NAME Install.TheInstalledGameIsListedAndStartsToTheMenu
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-check
          -DAPP_ID=${BM_APP_ID} -DDESKTOP_FILE_VALIDATE=${BM_DESKTOP_FILE_VALIDATE}
          -DAPPSTREAMCLI=${BM_APPSTREAMCLI} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
          -P ${CMAKE_CURRENT_LIST_DIR}/check_install.cmake)
set_tests_properties(Install.TheInstalledGameIsListedAndStartsToTheMenu PROPERTIES LABELS e2e TIMEOUT 300
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
