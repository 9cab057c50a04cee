# The real loop's frame pacing in a window under Xvfb (label pacing, left out of the
# default run). The test fails only when the frames were not run; the figures are
# printed for reading.
add_executable(yorutemu_pacing ${CMAKE_CURRENT_SOURCE_DIR}/bench/pacing.cpp)
target_link_libraries(yorutemu_pacing PRIVATE yorutemu_core)

add_test(NAME pacing
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pacing $<TARGET_FILE:yorutemu_pacing> 1024)
set_tests_properties(pacing PROPERTIES LABELS pacing TIMEOUT 300)
