# The RDX reader's fuzzer. The game builds with g++, so the test builds its own clang
# (libFuzzer) binary and runs it for a minute on a copy of the seed corpus.
add_test(NAME rdx_fuzz COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz-rdx ${CMAKE_BINARY_DIR} 60)
set_tests_properties(rdx_fuzz PROPERTIES LABELS fuzz TIMEOUT 600)

# The network message fuzzer: forged packets on both channels through the decoder, the
# handshake and two rollback sessions on the toy game (scripts/fuzz-net), for a minute.
add_test(NAME net_messages_fuzz COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz-net ${CMAKE_BINARY_DIR} 60)
set_tests_properties(net_messages_fuzz PROPERTIES LABELS fuzz TIMEOUT 600)
