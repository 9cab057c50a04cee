# One static library per folder, each linking only what it uses; the layers are those
# scripts/check-layers enforces on the includes:
#   base  <-  graphics, sound  <-  geometry, scenes  <-  match  <-  ai, net
#         <-  game_scenes (title and result)  <-  app
# SDL2, SDL2_mixer, OpenGL, EGL (and ENet) are linked only by the libraries that
# realise the platform: sdl_app (window, input), gl (renderer), sdl_sound (mixer kit),
# net_enet (transport); Xlib only by the app, for a lost display. A game folder that reaches them fails the platform-free link
# below, and its include fails the layering test.

# yorutemu_folder_library(NAME FOLDER [EXCLUDE REGEX] [ONLY FILES...]): the folder's
# .cpp files (or the ones named), less those matching REGEX.
function(yorutemu_folder_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "ONLY")
    if(arg_ONLY)
        list(TRANSFORM arg_ONLY PREPEND ${CMAKE_SOURCE_DIR}/${folder}/ OUTPUT_VARIABLE sources)
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    endif()
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()
    add_library(${name} STATIC ${sources})
endfunction()

# Files of app/, graphics/ and sound/ that realise the platform (kept in step with
# scripts/check-layers): sdl_*, gl_* and these.
file(GLOB sdl_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/sdl_*.cpp)
set(YORUTEMU_SDL_APP_FILES input.cpp steady_clock.cpp window.cpp window_events.cpp)
foreach(source ${sdl_app_sources})
    get_filename_component(name ${source} NAME)
    list(APPEND YORUTEMU_SDL_APP_FILES ${name})
endforeach()
set(YORUTEMU_GL_REGEX "/graphics/(gl_|offscreen_gl)[^/]*$")

yorutemu_folder_library(yorutemu_base base)
target_include_directories(yorutemu_base PUBLIC ${CMAKE_SOURCE_DIR} /usr/include/stb)
target_link_libraries(yorutemu_base PUBLIC Threads::Threads)

# The render interface, images, 2-D helpers, the null renderer. Fonts are looked up
# through fontconfig, which the null renderer's text needs as much as the real one's.
yorutemu_folder_library(yorutemu_graphics graphics EXCLUDE ${YORUTEMU_GL_REGEX})
target_link_libraries(yorutemu_graphics PUBLIC yorutemu_base PRIVATE PkgConfig::FONTCONFIG)

yorutemu_folder_library(yorutemu_sound sound EXCLUDE "/sound/sdl_[^/]*$")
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

# Folders that other work adds: the computer opponent and the network session.
set(YORUTEMU_GAME_LIBRARIES yorutemu_base yorutemu_graphics yorutemu_sound yorutemu_geometry
    yorutemu_scenes yorutemu_match)
file(GLOB ai_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ai/*.cpp)
if(ai_sources)
    yorutemu_folder_library(yorutemu_ai ai)
    target_link_libraries(yorutemu_ai PUBLIC yorutemu_base yorutemu_geometry yorutemu_match)
    list(APPEND YORUTEMU_GAME_LIBRARIES yorutemu_ai)
endif()
file(GLOB net_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/net/*.cpp)
list(FILTER net_sources EXCLUDE REGEX "/net/enet_[^/]*$")
if(net_sources)
    yorutemu_folder_library(yorutemu_net net EXCLUDE "/net/enet_[^/]*$")
    target_link_libraries(yorutemu_net PUBLIC yorutemu_base yorutemu_geometry yorutemu_match)
    list(APPEND YORUTEMU_GAME_LIBRARIES yorutemu_net)
endif()

# The title and result scenes: each hands over to the next, above the match.
file(GLOB game_scenes_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
list(FILTER game_scenes_sources INCLUDE REGEX ${YORUTEMU_GAME_SCENES_REGEX})
add_library(yorutemu_game_scenes STATIC ${game_scenes_sources})
target_link_libraries(yorutemu_game_scenes PUBLIC ${YORUTEMU_GAME_LIBRARIES})
list(APPEND YORUTEMU_GAME_LIBRARIES yorutemu_game_scenes)

# The realisations of the platform.
yorutemu_folder_library(yorutemu_sdl_app app ONLY ${YORUTEMU_SDL_APP_FILES})
# platform.h names SDL's scancodes, so SDL's headers come with it. The window's icon
# is read with stb_image, whose implementation is compiled once, in graphics.
target_link_libraries(yorutemu_sdl_app PUBLIC yorutemu_base PkgConfig::SDL2
    PRIVATE yorutemu_graphics)

file(GLOB gl_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/graphics/*.cpp)
list(FILTER gl_sources INCLUDE REGEX ${YORUTEMU_GL_REGEX})
add_library(yorutemu_gl STATIC ${gl_sources})
target_link_libraries(yorutemu_gl PUBLIC yorutemu_graphics yorutemu_sdl_app
    PRIVATE PkgConfig::SDL2 PkgConfig::EGL PkgConfig::OPENGL)

file(GLOB sdl_sound_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sound/sdl_*.cpp)
add_library(yorutemu_sdl_sound STATIC ${sdl_sound_sources})
target_link_libraries(yorutemu_sdl_sound PUBLIC yorutemu_sound
    PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER)

file(GLOB enet_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/net/enet_*.cpp)
set(YORUTEMU_PLATFORM_LIBRARIES yorutemu_sdl_app yorutemu_gl yorutemu_sdl_sound)
if(enet_sources)
    pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
    add_library(yorutemu_net_enet STATIC ${enet_sources})
    target_link_libraries(yorutemu_net_enet PUBLIC yorutemu_net PRIVATE PkgConfig::ENET)
    list(APPEND YORUTEMU_PLATFORM_LIBRARIES yorutemu_net_enet)
endif()

# The program: main loop, window, pacing, on top of everything.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(TRANSFORM YORUTEMU_SDL_APP_FILES PREPEND ${CMAKE_SOURCE_DIR}/app/ OUTPUT_VARIABLE sdl_app_paths)
list(REMOVE_ITEM app_sources ${sdl_app_paths} ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(yorutemu_app STATIC ${app_sources})
# Xlib only for app/x11_display.cpp: the end when the display connection is lost.
target_link_libraries(yorutemu_app PUBLIC ${YORUTEMU_GAME_LIBRARIES}
    ${YORUTEMU_PLATFORM_LIBRARIES} PRIVATE PkgConfig::SDL2 PkgConfig::X11)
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
