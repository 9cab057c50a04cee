# The link conditioner (net/conditioned_transport.*) on the in-memory pair with a fake
# clock (logic).
add_unit_tests(yorutemu_net_condition_tests "unit;logic"
    ${CMAKE_CURRENT_SOURCE_DIR}/net/conditioned_transport_test.cpp
    WORKING_DIRECTORY ${LOGIC_TEST_DIR})
target_link_libraries(yorutemu_net_condition_tests PRIVATE yorutemu_net_toy_game)
