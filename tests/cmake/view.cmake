# What the players see, through the headless driver over the generated data.
add_test(NAME view_driver
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/view_driver.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(view_driver PROPERTIES LABELS driver TIMEOUT 300)
