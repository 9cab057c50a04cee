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

# The computer opponent's three strengths over 100 matches each (label strength; not in the default set).
add_test(NAME cpu_strength
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/strength $<TARGET_FILE:yorutemu-autoplay>)
set_tests_properties(cpu_strength PROPERTIES LABELS strength TIMEOUT 7200)

# The computer opponent and the pause on the driver (default set).
add_test(NAME cpu_driver
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/cpu_driver.sh
        $<TARGET_FILE:yorutemu-autoplay> $<TARGET_FILE:png-tool> ${CMAKE_SOURCE_DIR})
set_tests_properties(cpu_driver PROPERTIES LABELS driver TIMEOUT 900)

# Batting and pitching practice on the driver: tallies, timing calls, waiting, leaving.
add_test(NAME practice_driver
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/practice_driver.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(practice_driver PROPERTIES LABELS driver TIMEOUT 900)
