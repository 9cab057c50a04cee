# The application framework's test groups: the driver's script parser and options,
# the real game in a real window under Xvfb, and the headless driver end to end.

file(GLOB AUTOPLAY_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/*_test.cpp)
add_unit_tests(autoplay_tests unit ${AUTOPLAY_TEST_SOURCES}
    ${CMAKE_SOURCE_DIR}/tools/autoplay/script.cpp
    ${CMAKE_SOURCE_DIR}/tools/autoplay/script_player.cpp
    ${CMAKE_SOURCE_DIR}/tools/autoplay/options.cpp
    ${CMAKE_SOURCE_DIR}/tools/autoplay/bot.cpp
    ${CMAKE_SOURCE_DIR}/tools/autoplay/bot_pads.cpp
    ${CMAKE_SOURCE_DIR}/tools/autoplay/virtual_pads.cpp)

# Helpers of the script tests.
add_executable(x11-close-request ${CMAKE_CURRENT_SOURCE_DIR}/tools/x11_close_request.c)
target_link_libraries(x11-close-request PRIVATE PkgConfig::X11)
add_executable(png-tool ${CMAKE_CURRENT_SOURCE_DIR}/tools/png_tool.cpp)
target_link_libraries(png-tool PRIVATE yorutemu_core)

add_test(NAME app_window_close
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_close.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> $<TARGET_FILE:png-tool>
        ${CMAKE_SOURCE_DIR})
add_test(NAME app_missing_background
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/missing_background.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request>)
set_tests_properties(app_window_close app_missing_background PROPERTIES
    LABELS window TIMEOUT 120)

add_test(NAME app_no_display
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/no_display.sh $<TARGET_FILE:yorutemu>)
set_tests_properties(app_no_display PROPERTIES LABELS window TIMEOUT 60)

add_test(NAME app_autoplay_driver
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/autoplay_driver.sh
        $<TARGET_FILE:yorutemu-autoplay> $<TARGET_FILE:png-tool> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_autoplay_driver PROPERTIES LABELS driver TIMEOUT 120)

# A resized and a fullscreen window: the picture's fit, the cursor through it, text
# input off, the settings file.
add_test(NAME app_window_fit
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_fit.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> $<TARGET_FILE:png-tool>
        ${CMAKE_SOURCE_DIR})
set_tests_properties(app_window_fit PROPERTIES LABELS window TIMEOUT 300)

add_test(NAME app_command_line
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/command_line.sh $<TARGET_FILE:yorutemu>
        ${PROJECT_VERSION})
set_tests_properties(app_command_line PROPERTIES LABELS window TIMEOUT 60)

add_test(NAME app_keys_and_sound
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_keys_sound.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_keys_and_sound PROPERTIES LABELS window TIMEOUT 240)

add_test(NAME app_vs_computer
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_cpu.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_vs_computer PROPERTIES LABELS window TIMEOUT 240)

# The title's menu by the arrows and Enter: the computer match, batting practice, quit.
add_test(NAME app_title_menu
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_menu.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_title_menu PROPERTIES LABELS window TIMEOUT 240)

# Two real games in two windows play one match over ENet on 127.0.0.1.
add_test(NAME app_net_two_windows
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_net.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> $<TARGET_FILE:png-tool>
        ${CMAKE_SOURCE_DIR})
set_tests_properties(app_net_two_windows PROPERTIES LABELS "window;net" TIMEOUT 300)

# One game hosts on the same port again after giving up waiting and after a match
# (three times each): an ended network play frees its port at once.
add_test(NAME app_net_host_again
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_net_rehost.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_net_host_again PROPERTIES LABELS "window;net" TIMEOUT 400)

# A forged input on one machine: both report the desync and write their reports.
add_test(NAME app_net_desync
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_net_desync.sh
        $<TARGET_FILE:yorutemu> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_net_desync PROPERTIES LABELS "window;net" TIMEOUT 300)

# The game ends when its display goes (status 1) and on SIGTERM or SIGINT (status 0)
# in a match, on the title and minimised, writing its settings each time; each case
# runs its own Xvfb, which it kills.
add_test(NAME app_window_end
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_end.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_window_end PROPERTIES LABELS window TIMEOUT 240)

# The title's siren sounds on over the match's loading (SDL's disk audio driver records
# what the game played).
add_test(NAME app_siren_plays_out
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_siren_playout.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_siren_plays_out PROPERTIES LABELS window TIMEOUT 180)

# Alt+Enter under a window manager switches fullscreen and nothing else: its Enter never
# reaches the game (the title neither starts a match nor sounds its siren).
add_test(NAME app_alt_enter
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_alt_enter.sh
        $<TARGET_FILE:yorutemu> $<TARGET_FILE:x11-close-request> ${CMAKE_SOURCE_DIR})
set_tests_properties(app_alt_enter PROPERTIES LABELS window TIMEOUT 180)
