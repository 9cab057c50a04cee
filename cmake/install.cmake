# `cmake --install build --prefix P` (and the package, with P = /usr) lays the game out
# like a Debian game (the directories are set in install_layout.cmake):
#   P/games/yorutemu, P/games/yorutemu-autoplay       launchers
#   P/libexec/yorutemu/yorutemu, .../yorutemu-autoplay the programs
#   P/share/games/yorutemu/data/                       the generated data tree
#   P/share/applications/yorutemu.desktop             the menu entry
#   P/share/icons/hicolor/{48x48,64x64,128x128,256x256,scalable}/apps/yorutemu.*
#   P/share/pixmaps/yorutemu.png                       the 64 px icon, for old menus
#   P/share/metainfo/org.yorutemu.yorutemu.metainfo.xml
#   P/share/man/man6/yorutemu.6.gz, yorutemu-autoplay.6.gz
#   P/share/doc/yorutemu/copyright, changelog.gz

set(YORUTEMU_APPSTREAM_ID org.yorutemu.yorutemu)

foreach(program yorutemu yorutemu-autoplay)
    install(TARGETS ${program} RUNTIME DESTINATION ${YORUTEMU_INSTALL_PROGRAMDIR})
    set(LAUNCHED_PROGRAM ${program})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/launcher.sh.in
                   ${CMAKE_BINARY_DIR}/install/launchers/${program} @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/install/launchers/${program}
            DESTINATION ${YORUTEMU_INSTALL_BINDIR})
endforeach()

# data/ is written by the asset generator at build time (target assets).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${YORUTEMU_INSTALL_GAMEDATADIR}/data)

# The desktop icons come from the asset generator too (target desktop_icons).
set(YORUTEMU_ICON_DIR ${CMAKE_BINARY_DIR}/desktop-icons)
foreach(size 48 64 128 256)
    install(FILES ${YORUTEMU_ICON_DIR}/yorutemu-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME yorutemu.png)
endforeach()
install(FILES ${YORUTEMU_ICON_DIR}/yorutemu.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${YORUTEMU_ICON_DIR}/yorutemu-64.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME yorutemu.png)

# Man pages, compressed at build time (target man_pages).
foreach(page yorutemu yorutemu-autoplay)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

install(FILES ${CMAKE_BINARY_DIR}/install/${YORUTEMU_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entry is written at install time, when the final prefix is known. In
# the standard prefixes the icon is named, so that the desktop picks the size it
# needs from the theme; elsewhere it is the 64 px file's path.
install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
    string(REGEX REPLACE \"(.)/$\" \"\\\\1\" prefix \"\${prefix}\")
    set(YORUTEMU_EXEC \"\${prefix}/${YORUTEMU_INSTALL_BINDIR}/yorutemu\")
    if(prefix STREQUAL \"/usr\" OR prefix STREQUAL \"/usr/local\")
        set(YORUTEMU_ICON yorutemu)
    else()
        set(YORUTEMU_ICON \"\${prefix}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps/yorutemu.png\")
    endif()
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/yorutemu.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/install/yorutemu.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_BINARY_DIR}/install/yorutemu.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
