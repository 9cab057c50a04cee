# The Debian package (label package): built once by CPack into the build tree, then
# installed into fresh roots and checked, and played as an ordinary user under Xvfb.
set(YORUTEMU_TEST_DEB ${CMAKE_BINARY_DIR}/package-test/yorutemu_${PROJECT_VERSION}_amd64.deb)
add_test(NAME package_build
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package_build.sh
        ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-test
        ${PROJECT_VERSION})
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP deb)
add_test(NAME package_contents
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package_contents.sh
        ${YORUTEMU_TEST_DEB} ${CMAKE_SOURCE_DIR} $<TARGET_FILE:png-tool> ${PROJECT_VERSION})
add_test(NAME package_play
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package_play.sh
        ${YORUTEMU_TEST_DEB} $<TARGET_FILE:x11-close-request>)
set_tests_properties(package_contents package_play PROPERTIES FIXTURES_REQUIRED deb)
set_tests_properties(package_play PROPERTIES SKIP_RETURN_CODE 77)
set_tests_properties(package_build package_contents package_play PROPERTIES
    LABELS package TIMEOUT 600)
