# The RDX reader's fuzzer. The game builds with g++, so the test builds its own clang
# (libFuzzer) binary and runs it for a minute on a copy of the seed corpus.
add_test(NAME rdx_fuzz COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz-rdx ${CMAKE_BINARY_DIR} 60)
set_tests_properties(rdx_fuzz PROPERTIES LABELS fuzz TIMEOUT 600)
