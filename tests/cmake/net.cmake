# The session between two machines: the wire format, the in-memory link, the
# handshake and rollback on a toy game (logic), and ENet on 127.0.0.1 (net).
set(NET_TEST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/net)
add_library(yorutemu_net_toy_game STATIC ${NET_TEST_DIR}/toy_game.cpp)
target_link_libraries(yorutemu_net_toy_game PUBLIC yorutemu_net)

add_unit_tests(yorutemu_net_tests "unit;logic"
    ${NET_TEST_DIR}/messages_test.cpp
    ${NET_TEST_DIR}/side_input_test.cpp
    ${NET_TEST_DIR}/loopback_transport_test.cpp
    ${NET_TEST_DIR}/handshake_test.cpp
    ${NET_TEST_DIR}/rollback_test.cpp
    ${NET_TEST_DIR}/data_hash_test.cpp
    ${NET_TEST_DIR}/beacon_test.cpp
    ${NET_TEST_DIR}/match_end_test.cpp
    WORKING_DIRECTORY ${LOGIC_TEST_DIR})
target_link_libraries(yorutemu_net_tests PRIVATE yorutemu_net_toy_game)

# ENet over 127.0.0.1 in one process, and two processes playing one toy match.
add_unit_tests(yorutemu_net_enet_tests "unit;net" ${NET_TEST_DIR}/enet_transport_test.cpp
    ${NET_TEST_DIR}/discovery_test.cpp
    WORKING_DIRECTORY ${LOGIC_TEST_DIR})

add_executable(yorutemu_net_peer ${NET_TEST_DIR}/net_peer.cpp)
target_link_libraries(yorutemu_net_peer PRIVATE yorutemu_net_enet yorutemu_net_toy_game)
add_test(NAME net_two_machines
    COMMAND bash ${NET_TEST_DIR}/two_machines.sh $<TARGET_FILE:yorutemu_net_peer>)
set_tests_properties(net_two_machines PROPERTIES LABELS net TIMEOUT 180)
# Replayed connect requests crowd a waiting host; a real joiner still plays.
add_test(NAME net_crowded_host
    COMMAND bash ${NET_TEST_DIR}/crowded_host.sh $<TARGET_FILE:yorutemu_net_peer>)
set_tests_properties(net_crowded_host PROPERTIES LABELS net TIMEOUT 90)

# Two driver processes play one real match over ENet (needs data/): the same state on
# both and as one process on both scripts, and different data refused on both sides.
add_test(NAME net_match_two_processes
    COMMAND bash ${NET_TEST_DIR}/match_two_processes.sh $<TARGET_FILE:yorutemu-autoplay>
        ${CMAKE_SOURCE_DIR})
set_tests_properties(net_match_two_processes PROPERTIES LABELS net TIMEOUT 300)
# A peer killed or frozen mid-match is reported lost within 5 s by the other.
add_test(NAME net_lost_peer
    COMMAND bash ${NET_TEST_DIR}/lost_peer.sh $<TARGET_FILE:yorutemu-autoplay>
        ${CMAKE_SOURCE_DIR})
set_tests_properties(net_lost_peer PROPERTIES LABELS net TIMEOUT 240)
