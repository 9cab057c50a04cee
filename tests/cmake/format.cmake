# Every C++ source as .clang-format lays it out (scripts/format rewrites them).
add_test(NAME format COMMAND ${CMAKE_SOURCE_DIR}/scripts/format --check)
set_tests_properties(format PROPERTIES LABELS unit TIMEOUT 120)
