# cmake -DBUILD_DIR=.. -DPREFIX=.. -DAPP_ID=.. [-DDESKTOP_FILE_VALIDATE=..] [-DAPPSTREAMCLI=..]
#       [-DEMULATOR=..] -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(desktop ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)
set(icon ${PREFIX}/share/icons/hicolor/256x256/apps/${APP_ID}.png)
foreach(f ${PREFIX}/bin/badminton ${PREFIX}/share/badminton/assets/Xml/RoleInfo.xml
          ${PREFIX}/share/badminton/assets/Font/fonts.xml ${desktop} ${metainfo} ${icon})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The icon is a 256 x 256 PNG: the signature, then IHDR's width and height.
file(READ ${icon} head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d4948445200000100" OR NOT head MATCHES "00000100$")
  message(FATAL_ERROR "the icon is not a 256 x 256 PNG: ${head}")
endif()

# The entry names the installed program and icon.
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} iconline REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=badminton" OR NOT iconline STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "the desktop entry names ${exec} and ${iconline}")
endif()

foreach(check "${DESKTOP_FILE_VALIDATE};${desktop}" "${APPSTREAMCLI};validate;--no-net;${metainfo}")
  list(GET check 0 tool)
  if(NOT tool)
    message(FATAL_ERROR "a checker is missing (scripts/deps installs desktop-file-utils and appstream): ${check}")
  endif()
  execute_process(COMMAND ${check} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${check} failed (${rc}):\n${out}")
  endif()
endforeach()

# The installed game, started headless on a fresh data folder, reaches the menu with the assets
# of its own prefix (not the source tree's, which the build would also find).
set(data ${PREFIX}/data)
file(MAKE_DIRECTORY ${data})
execute_process(COMMAND ${EMULATOR} ${PREFIX}/bin/badminton --headless --data-dir ${data} --lang en
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0 OR NOT out MATCHES "in scene StartMenu")
  message(FATAL_ERROR "the installed game did not reach the menu (${rc}):\n${out}\n${err}")
endif()
string(FIND "${err}" "assets folder: ${PREFIX}/share/badminton/assets" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not use its own assets:\n${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
