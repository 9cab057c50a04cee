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
    WORKING_DIRECTORY ${LOGIC_TEST_DIR})
target_link_libraries(yorutemu_net_tests PRIVATE yorutemu_net_toy_game)
