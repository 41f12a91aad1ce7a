# Where the game finds its content and the shipped levels' navigation tiles, and what
# `cmake --install` puts where: bin/strikeops, share/strikeops/ (the content, with the tiles in
# share/strikeops/navtiles), a desktop entry and an icon.
include(GNUInstallDirs)

set(STRIKE_INSTALLED_CONTENT_DIR ${CMAKE_INSTALL_DATADIR}/strikeops)
# The executable looks for installed content relative to its own folder, so an installation works
# wherever its prefix is; a build folder anywhere falls back to the source tree it was configured from.
file(RELATIVE_PATH strike_installed_relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${STRIKE_INSTALLED_CONTENT_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/scenes/content/ContentDirectory.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  STRIKE_CONFIGURED_CONTENT_DIR="${CMAKE_SOURCE_DIR}/assets"
  STRIKE_INSTALLED_CONTENT_RELATIVE="${strike_installed_relative}")
# The build bakes the shipped levels' tiles here (tools/navbake); a build folder anywhere finds them.
set(STRIKE_SHIPPED_NAVTILE_DIR ${CMAKE_BINARY_DIR}/navtiles)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/scenes/gameplay/LevelNavTiles.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  STRIKE_BUILT_NAVTILE_DIR="${STRIKE_SHIPPED_NAVTILE_DIR}")

if(TARGET strikeops)
  install(TARGETS strikeops RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The content as shipped; the folder notes are for developers and stay in the tree.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${STRIKE_INSTALLED_CONTENT_DIR}
          PATTERN "README.md" EXCLUDE)
  # An installed game finds its tiles in its content folder's "navtiles".
  install(DIRECTORY ${STRIKE_SHIPPED_NAVTILE_DIR}/ DESTINATION ${STRIKE_INSTALLED_CONTENT_DIR}/navtiles
          FILES_MATCHING PATTERN "*.navtile")
  install(FILES ${CMAKE_SOURCE_DIR}/app/strikeops.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/crosshair.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME strikeops.png)
endif()
