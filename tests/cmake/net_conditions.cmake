# The link conditioner (net/conditioned_transport.*) on the in-memory pair with a fake
# clock (logic).
add_unit_tests(yorutemu_net_condition_tests "unit;logic"
    ${CMAKE_CURRENT_SOURCE_DIR}/net/conditioned_transport_test.cpp
    WORKING_DIRECTORY ${LOGIC_TEST_DIR})
target_link_libraries(yorutemu_net_condition_tests PRIVATE yorutemu_net_toy_game)

# The bot against the bot as two driver processes over ENet through the conditioner
# (needs data/): a part of a match over 100 ms, 20 ms of jitter and 2% loss, and a whole
# match over a short lossy link, the same on both ends and replayed from the recordings.
# The whole matches paced over the slow link are a long run of their own (net_soak).
add_test(NAME net_bot_match_conditioned
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/net/bot_match_conditioned.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(net_bot_match_conditioned PROPERTIES LABELS net TIMEOUT 600)
add_test(NAME net_soak
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/net/net_soak.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(net_soak PROPERTIES LABELS net_soak TIMEOUT 21600)
