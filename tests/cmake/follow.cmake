# Follow shots through the headless driver: recorded input played back the same, and
# every follow shot of whole bot matches checked against the camera rig's rule.
foreach(mode replay shots)
    add_test(NAME follow_${mode}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/follow_driver.sh
            $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR} ${mode})
    set_tests_properties(follow_${mode} PROPERTIES LABELS driver TIMEOUT 900)
endforeach()
