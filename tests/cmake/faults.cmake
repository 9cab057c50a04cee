# Faults the game must survive, and the installed game.
#   faults:   every named asset broken (driver table), the pitch recording unwritable
#   install:  `cmake --install` into a temporary prefix, started through its menu entry
#   sanitize: scripts/sanitize (own ASan+UBSan and TSan builds; long, opt-in)
#   soak:     scripts/soak (100 bot matches; long, opt-in)

add_test(NAME faults_assets
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/asset_faults.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
add_test(NAME faults_pitch_record_unwritable
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pitch_record_readonly.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(faults_assets PROPERTIES LABELS faults TIMEOUT 1500)
set_tests_properties(faults_pitch_record_unwritable PROPERTIES LABELS faults TIMEOUT 180)

add_test(NAME install_layout
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_layout.sh
        ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} $<TARGET_FILE:x11-close-request>)
set_tests_properties(install_layout PROPERTIES LABELS install TIMEOUT 300)

# The sanitizer builds need the title scene's tests on their own: the whole unit test
# set under ThreadSanitizer takes too long to build on a small machine.
if(YORUTEMU_SANITIZER_TESTS)
    add_executable(title_scene_tests ${CMAKE_CURRENT_SOURCE_DIR}/unit/title_scene_test.cpp)
    target_link_libraries(title_scene_tests PRIVATE yorutemu_core GTest::gtest GTest::gtest_main)
endif()

# Opt-in: both run for many minutes and build or run beyond the ordinary tree.
option(YORUTEMU_LONG_TESTS "Register the sanitizer runs and the soak with CTest" OFF)
if(YORUTEMU_LONG_TESTS)
    add_test(NAME sanitize COMMAND ${CMAKE_SOURCE_DIR}/scripts/sanitize)
    set_tests_properties(sanitize PROPERTIES LABELS sanitize TIMEOUT 7200)
    add_test(NAME soak COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak $<TARGET_FILE:yorutemu-autoplay>)
    set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 14400)
endif()
