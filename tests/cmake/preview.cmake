# The driver's asset check and model preview, end to end on the generated data tree.
add_test(NAME driver_check_assets_preview
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/preview.sh
        $<TARGET_FILE:yorutemu-autoplay> $<TARGET_FILE:png-tool> ${CMAKE_SOURCE_DIR})
set_tests_properties(driver_check_assets_preview PROPERTIES LABELS driver TIMEOUT 180)

# The match's key help with JIS and with US caps, drawn by the GL renderer.
add_test(NAME driver_key_caps_shots
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/key_caps_shots.sh
        $<TARGET_FILE:yorutemu-autoplay> $<TARGET_FILE:png-tool> ${CMAKE_SOURCE_DIR})
set_tests_properties(driver_key_caps_shots PROPERTIES LABELS driver TIMEOUT 180)
