# Where `cmake --install` and the Debian package put the game, below the prefix:
#   games/yorutemu, games/yorutemu-autoplay   launchers (Debian keeps games apart)
#   libexec/yorutemu/                          the programs themselves
#   share/games/yorutemu/data/                 the generated data tree
# The programs find their data from their own place, through the relative path
# written into app/install_layout_config.h, so an installed tree can be moved.

include(GNUInstallDirs)

set(YORUTEMU_INSTALL_BINDIR games CACHE STRING "Launchers, below the prefix")
set(YORUTEMU_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBEXECDIR}/yorutemu CACHE STRING
    "The programs, below the prefix")
set(YORUTEMU_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/yorutemu CACHE STRING
    "The directory that holds data/, below the prefix")

# relative_dir(OUT FROM TO): the path from one directory below the prefix to another.
function(relative_dir out from to)
    set(base "/${from}")
    set(path "/${to}")
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${base}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

relative_dir(YORUTEMU_DATA_FROM_PROGRAMDIR ${YORUTEMU_INSTALL_PROGRAMDIR}
             ${YORUTEMU_INSTALL_GAMEDATADIR})
relative_dir(YORUTEMU_PROGRAMDIR_FROM_BINDIR ${YORUTEMU_INSTALL_BINDIR}
             ${YORUTEMU_INSTALL_PROGRAMDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/install_layout_config.h.in
               ${CMAKE_BINARY_DIR}/generated/app/install_layout_config.h @ONLY)
