# The asset generator: builds every model, picture and sound the game reads and
# writes them into data/ at the repository root whenever the generator changes.
file(GLOB ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
add_executable(assetgen ${ASSETGEN_SOURCES})
target_include_directories(assetgen PRIVATE ${CMAKE_SOURCE_DIR} /usr/include/stb)
target_link_libraries(assetgen PRIVATE PkgConfig::FONTCONFIG)
# MP3 encoding of the music and crowd sounds (Debian's libmp3lame-dev has no pkg-config file).
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
target_link_libraries(assetgen PRIVATE ${MP3LAME_LIBRARY} Threads::Threads)

set(ASSETGEN_STAMP ${CMAKE_BINARY_DIR}/assetgen.stamp)
add_custom_command(
    OUTPUT ${ASSETGEN_STAMP}
    COMMAND assetgen ${CMAKE_SOURCE_DIR}/data
    COMMAND ${CMAKE_COMMAND} -E touch ${ASSETGEN_STAMP}
    DEPENDS assetgen
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Generating data/")
add_custom_target(assets ALL DEPENDS ${ASSETGEN_STAMP})

# The desktop's icons, outside the data tree (installed by cmake/install.cmake).
set(ASSETGEN_DESKTOP_ICONS)
foreach(name yorutemu-48.png yorutemu-64.png yorutemu-128.png yorutemu-256.png yorutemu.svg)
    list(APPEND ASSETGEN_DESKTOP_ICONS ${CMAKE_BINARY_DIR}/desktop-icons/${name})
endforeach()
add_custom_command(
    OUTPUT ${ASSETGEN_DESKTOP_ICONS}
    COMMAND assetgen --desktop-icons ${CMAKE_BINARY_DIR}/desktop-icons
    DEPENDS assetgen
    COMMENT "Generating the desktop icons")
add_custom_target(desktop_icons ALL DEPENDS ${ASSETGEN_DESKTOP_ICONS})
