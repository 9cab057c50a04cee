# The driver's asset check and model preview, end to end on the generated data tree.
add_test(NAME driver_check_assets_preview
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/preview.sh
        $<TARGET_FILE:yorutemu-autoplay> $<TARGET_FILE:png-tool> ${CMAKE_SOURCE_DIR})
set_tests_properties(driver_check_assets_preview PROPERTIES LABELS driver TIMEOUT 180)
