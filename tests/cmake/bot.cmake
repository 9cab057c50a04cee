# The headless driver's bot: its options and determinism, the recorded results of
# three whole matches (default set), and the 30-match balance run (label balance).

add_test(NAME bot_driver
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/bot_driver.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(bot_driver PROPERTIES LABELS driver TIMEOUT 600)

add_test(NAME bot_regression
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/bot_regression.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(bot_regression PROPERTIES LABELS driver TIMEOUT 1800)

add_test(NAME bot_balance
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/balance $<TARGET_FILE:yorutemu-autoplay>)
set_tests_properties(bot_balance PROPERTIES LABELS balance TIMEOUT 7200)
