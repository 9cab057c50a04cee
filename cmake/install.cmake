# `cmake --install build --prefix P` lays the game out like any other Linux game:
#   P/bin/yorutemu                  launcher (starts the game beside its data)
#   P/libexec/yorutemu/yorutemu     the game
#   P/share/yorutemu/data/          the generated data tree
#   P/share/applications/yorutemu.desktop
#   P/share/icons/hicolor/64x64/apps/yorutemu.png and P/share/pixmaps/yorutemu.png
# The game opens every file relative to its working directory, so the launcher
# changes into share/yorutemu first. The launcher finds that directory from its own
# place, so the tree can be moved; the menu entry names absolute paths of the prefix
# given at install time.

include(GNUInstallDirs)

install(TARGETS yorutemu RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/yorutemu)
# data/ is written by the asset generator at build time (target assets).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/yorutemu/data)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/yorutemu-launcher.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME yorutemu)
install(FILES ${CMAKE_SOURCE_DIR}/data/graphic/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME yorutemu.png)
install(FILES ${CMAKE_SOURCE_DIR}/data/graphic/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME yorutemu.png)

# The desktop entry is written at install time, when the final prefix is known.
install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
    set(YORUTEMU_EXEC \"\${prefix}/${CMAKE_INSTALL_BINDIR}/yorutemu\")
    set(YORUTEMU_ICON \"\${prefix}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps/yorutemu.png\")
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/yorutemu.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/install/yorutemu.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_BINARY_DIR}/install/yorutemu.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
