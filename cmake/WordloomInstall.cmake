# `cmake --install <build> --prefix <dir>`: the game as a desktop package. The program goes to
# bin/, the libraries it is built from to lib/ (found through a relative run path, so the
# prefix can move), the packaged resources to share/wordloom (where the program looks when
# there is no build tree's Resources folder beside it), and the menu entry and icons to the
# desktop's shared folders.
include(GNUInstallDirs)

set_target_properties(wordloom_host PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(wordloom wordloom_engine PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS wordloom_host wordloom wordloom_engine
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The engine's plug-in back-ends, when the engine builds any, go beside the engine library,
# where it opens them.
if(WORDLOOM_PLUGIN_TARGETS)
    set_target_properties(${WORDLOOM_PLUGIN_TARGETS} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${WORDLOOM_PLUGIN_TARGETS} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(DIRECTORY ${WORDLOOM_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordloom
        PATTERN CMakeFiles EXCLUDE
        PATTERN "*.cmake" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/host/wordloom.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${WORDLOOM_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/tools/art/svg/icon/wordloom.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
