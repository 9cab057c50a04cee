# One static library per folder, each linking only what it uses; the layers are those
# scripts/check-layers enforces on the includes:
#   base  <-  graphics, sound  <-  geometry, scenes  <-  match  <-  ai, net
#         <-  game_scenes (title and result)  <-  app
# SDL2, SDL2_mixer, OpenGL, EGL and ENet are linked only by the libraries that
# realise the platform, built from the files cmake/platform_files.txt lists:
# sdl_app (window, input), gl (renderer), sdl_sound (mixer kit), net_enet
# (transport); Xlib only by the app, for a lost display. A game folder that reaches
# them fails the platform-free link below, and its include fails the layering test.

# yorutemu_folder_library(NAME FOLDER [EXCLUDE REGEX] [LESS FILES...]): the folder's
# .cpp files, less those matching REGEX and the FILES named (full paths).
function(yorutemu_folder_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "LESS")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()
    if(arg_LESS)
        list(REMOVE_ITEM sources ${arg_LESS})
    endif()
    add_library(${name} STATIC ${sources})
endfunction()

# The .cpp files of one platform unit of cmake/platform_files.txt (the list that
# scripts/check-layers reads too), as full paths.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/platform_files.txt yorutemu_platform_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/platform_files.txt)
function(yorutemu_platform_sources unit out)
    set(sources "")
    foreach(line ${yorutemu_platform_lines})
        string(REGEX REPLACE " +" ";" words "${line}")
        list(POP_FRONT words name)
        if(name STREQUAL unit)
            foreach(pattern ${words})
                file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
                list(FILTER found INCLUDE REGEX "\\.cpp$")
                list(APPEND sources ${found})
            endforeach()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES sources)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
yorutemu_platform_sources(app/sdl sdl_app_sources)
yorutemu_platform_sources(graphics/gl gl_sources)
yorutemu_platform_sources(sound/sdl sdl_sound_sources)
yorutemu_platform_sources(net/enet enet_sources)

yorutemu_folder_library(yorutemu_base base)
target_include_directories(yorutemu_base PUBLIC ${CMAKE_SOURCE_DIR} /usr/include/stb)
target_link_libraries(yorutemu_base PUBLIC Threads::Threads)

# The render interface, images, 2-D helpers, the null renderer. Fonts are looked up
# through fontconfig, which the null renderer's text needs as much as the real one's.
yorutemu_folder_library(yorutemu_graphics graphics LESS ${gl_sources})
target_link_libraries(yorutemu_graphics PUBLIC yorutemu_base PRIVATE PkgConfig::FONTCONFIG)

yorutemu_folder_library(yorutemu_sound sound LESS ${sdl_sound_sources})
target_link_libraries(yorutemu_sound PUBLIC yorutemu_base)

yorutemu_folder_library(yorutemu_geometry geometry)
target_link_libraries(yorutemu_geometry PUBLIC yorutemu_base yorutemu_graphics)

# The scene framework: scenes, the manager, fades.
# Scenes that start or follow a match (title*, winner*, practice*) sit above the match.
set(YORUTEMU_GAME_SCENES_REGEX "/scenes/(title|winner|practice)[^/]*$")
yorutemu_folder_library(yorutemu_scenes scenes EXCLUDE ${YORUTEMU_GAME_SCENES_REGEX})
target_link_libraries(yorutemu_scenes PUBLIC yorutemu_base yorutemu_graphics yorutemu_sound)

yorutemu_folder_library(yorutemu_match match)
target_link_libraries(yorutemu_match PUBLIC
    yorutemu_base yorutemu_graphics yorutemu_sound yorutemu_geometry yorutemu_scenes)

# The computer opponent and the network session.
set(YORUTEMU_GAME_LIBRARIES yorutemu_base yorutemu_graphics yorutemu_sound yorutemu_geometry
    yorutemu_scenes yorutemu_match)
yorutemu_folder_library(yorutemu_ai ai)
target_link_libraries(yorutemu_ai PUBLIC yorutemu_base yorutemu_geometry yorutemu_match)
list(APPEND YORUTEMU_GAME_LIBRARIES yorutemu_ai)
yorutemu_folder_library(yorutemu_net net LESS ${enet_sources})
target_link_libraries(yorutemu_net PUBLIC yorutemu_base yorutemu_geometry yorutemu_match)
list(APPEND YORUTEMU_GAME_LIBRARIES yorutemu_net)

# The title and result scenes: each hands over to the next, above the match.
file(GLOB game_scenes_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
list(FILTER game_scenes_sources INCLUDE REGEX ${YORUTEMU_GAME_SCENES_REGEX})
add_library(yorutemu_game_scenes STATIC ${game_scenes_sources})
target_link_libraries(yorutemu_game_scenes PUBLIC ${YORUTEMU_GAME_LIBRARIES})
list(APPEND YORUTEMU_GAME_LIBRARIES yorutemu_game_scenes)

# The realisations of the platform.
add_library(yorutemu_sdl_app STATIC ${sdl_app_sources})
# platform.h names SDL's scancodes, so SDL's headers come with it. The window's icon
# is read with stb_image, whose implementation is compiled once, in graphics.
target_link_libraries(yorutemu_sdl_app PUBLIC yorutemu_base PkgConfig::SDL2
    PRIVATE yorutemu_graphics)

add_library(yorutemu_gl STATIC ${gl_sources})
target_link_libraries(yorutemu_gl PUBLIC yorutemu_graphics yorutemu_sdl_app
    PRIVATE PkgConfig::SDL2 PkgConfig::EGL PkgConfig::OPENGL)

add_library(yorutemu_sdl_sound STATIC ${sdl_sound_sources})
target_link_libraries(yorutemu_sdl_sound PUBLIC yorutemu_sound
    PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER)

pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
add_library(yorutemu_net_enet STATIC ${enet_sources})
target_link_libraries(yorutemu_net_enet PUBLIC yorutemu_net PRIVATE PkgConfig::ENET)
set(YORUTEMU_PLATFORM_LIBRARIES yorutemu_sdl_app yorutemu_gl yorutemu_sdl_sound yorutemu_net_enet)

# The program: main loop, window, pacing, on top of everything.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM app_sources ${sdl_app_sources} ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(yorutemu_app STATIC ${app_sources})
# Xlib only for app/x11_display.cpp: the end when the display connection is lost.
target_link_libraries(yorutemu_app PUBLIC ${YORUTEMU_GAME_LIBRARIES}
    ${YORUTEMU_PLATFORM_LIBRARIES} CLI11::CLI11 PRIVATE PkgConfig::SDL2 PkgConfig::X11)
# The install layout's paths (cmake/install_layout.cmake writes the header).
target_include_directories(yorutemu_app PRIVATE ${CMAKE_BINARY_DIR}/generated)

# Everything, for the executables, tools and tests.
add_library(yorutemu_core INTERFACE)
target_link_libraries(yorutemu_core INTERFACE yorutemu_app)

# Every object of the game libraries linked into a program without the platform
# libraries: an SDL, OpenGL or mixer call in a game folder leaves an undefined
# reference here, and the build fails.
set(game_objects "")
foreach(library ${YORUTEMU_GAME_LIBRARIES})
    list(APPEND game_objects $<TARGET_OBJECTS:${library}>)
endforeach()
add_executable(yorutemu_platform_free_link ${CMAKE_SOURCE_DIR}/cmake/platform_free_main.cpp
    ${game_objects})
target_link_libraries(yorutemu_platform_free_link PRIVATE yorutemu_base PkgConfig::FONTCONFIG)
