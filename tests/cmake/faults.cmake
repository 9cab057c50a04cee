# Faults the game must survive, and the installed game.
#   faults:   every named asset broken (driver table), the pitch recording unwritable
#   install:  `cmake --install` into a temporary prefix, started through its menu entry
#   sanitize, tsan: scripts/sanitize (own ASan+UBSan and TSan builds; long)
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

# The ThreadSanitizer build runs only the tests that start threads: the whole unit
# suite under it takes too long to build on a small machine.
if(YORUTEMU_SANITIZER_TESTS)
    add_executable(yorutemu_thread_tests
        ${CMAKE_CURRENT_SOURCE_DIR}/unit/title_scene_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/unit/sound_kit_test.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/unit/worker_thread_test.cpp)
    target_link_libraries(yorutemu_thread_tests PRIVATE yorutemu_core GTest::gtest GTest::gtest_main
        ${MP3LAME_LIBRARY})
endif()

# The sanitizer runs build trees of their own (build-asan, build-tsan) and take many
# minutes, so they carry labels that scripts/test leaves out:
#   sanitize: the whole unit suite and the driver under AddressSanitizer + UBSan
#   tsan:     the tests that start threads, and the loading screen, under ThreadSanitizer
add_test(NAME sanitize_units COMMAND ${CMAKE_SOURCE_DIR}/scripts/sanitize units)
add_test(NAME sanitize_driver COMMAND ${CMAKE_SOURCE_DIR}/scripts/sanitize asan)
set_tests_properties(sanitize_units sanitize_driver PROPERTIES
    LABELS sanitize TIMEOUT 7200 RESOURCE_LOCK build-asan)
add_test(NAME sanitize_threads COMMAND ${CMAKE_SOURCE_DIR}/scripts/sanitize tsan)
set_tests_properties(sanitize_threads PROPERTIES LABELS tsan TIMEOUT 7200)

# Opt-in: the soak runs for hours.
option(YORUTEMU_LONG_TESTS "Register the soak with CTest" OFF)
if(YORUTEMU_LONG_TESTS)
    add_test(NAME soak COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak $<TARGET_FILE:yorutemu-autoplay>)
    set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 14400)
endif()
