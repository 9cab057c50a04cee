# End-to-end tests: the pitch sweep on the real match scene, and driver scripts that
# play sequences from the title on.

add_executable(yorutemu_sweep ${CMAKE_CURRENT_SOURCE_DIR}/e2e/match_sweep_test.cpp)
target_link_libraries(yorutemu_sweep PRIVATE yorutemu_core GTest::gtest GTest::gtest_main)
target_include_directories(yorutemu_sweep PRIVATE ${CMAKE_SOURCE_DIR})
add_test(NAME match_sweep COMMAND yorutemu_sweep --gtest_filter=MatchSweep.*
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(match_sweep PROPERTIES LABELS e2e)
add_test(NAME match_sweep_wide COMMAND yorutemu_sweep --gtest_filter=MatchSweepWide.*
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(match_sweep_wide PROPERTIES LABELS sweep)

# Driver scripts: each plays from the title on and names the fields its last frame must show.
function(add_sequence_test name script)
    add_test(NAME sequence_${name}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/sequence.sh
            $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/scripts/sequences/${script} ${ARGN})
    set_tests_properties(sequence_${name} PROPERTIES LABELS e2e TIMEOUT 300)
endfunction()
# Each call sounds once: two strikes and one out.
add_sequence_test(strikeout strikeout.txt outs=1 strikes=0 balls=0 bases=0 batting=2
    plays:strike.wav=2 plays:out.wav=1)
add_sequence_test(walk walk.txt bases=1 balls=0 strikes=0 outs=0 plays:ball.wav=3
    plays:foreball.wav=1 plays:out.wav=0)
add_sequence_test(hit_into_play hit.txt announcement=5 runs2=1 bases=0 outs=0
    plays:homerun.wav=1 plays:hitting.wav=1)
add_sequence_test(how_to_play how_to_play.txt loading=200 ball=0 batting=2 outs=0)
add_sequence_test(pads_how_to_play pads_how_to_play.txt how_to_play=false
    starting=false)
add_sequence_test(change_sides change_sides.txt batting=1 half=1 inning=1 bases=0 outs=0
    strikes=0 balls=0 change_pending=false stance=1)

# The same sequences with two virtual pads only (SDL's controller path), from the title.
add_sequence_test(pads_strikeout pads_strikeout.txt outs=1 strikes=0 balls=0 bases=0 batting=2
    plays:strike.wav=2 plays:out.wav=1)
add_sequence_test(pads_walk pads_walk.txt bases=1 balls=0 strikes=0 outs=0)
# The bat's contact and the home run each shake both pads: four requests reach the
# virtual pads, each call's sound playing once.
add_sequence_test(pads_hit_into_play pads_hit.txt announcement=5 runs2=1 bases=0 outs=0
    rumbles=4 plays:homerun.wav=1 plays:hitting.wav=1)
add_sequence_test(pads_change_sides pads_change_sides.txt batting=1 half=1 inning=1 bases=0
    outs=0 strikes=0 balls=0 change_pending=false stance=1)
# Pads plugged in and pulled out: a third pad ignored, the match waits for a lost pad.
add_test(NAME pads_hotplug
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pads_hotplug.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(pads_hotplug PROPERTIES LABELS e2e TIMEOUT 300)
# The key help: pad buttons for the side on its pad, key caps for the side on its keys.
add_test(NAME pads_key_help
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pads_key_help.sh
        $<TARGET_FILE:yorutemu-autoplay> $<TARGET_FILE:png-tool> ${CMAKE_SOURCE_DIR})
set_tests_properties(pads_key_help PROPERTIES LABELS e2e TIMEOUT 300)

# Placement with a pad alone: pointer, grab, drag, let go, reset.
add_test(NAME pads_placement
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pads_placement.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(pads_placement PROPERTIES LABELS e2e TIMEOUT 300)

# The title's computer entry and the result screen with pads alone, over a whole match.
add_test(NAME pads_result
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pads_result.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(pads_result PROPERTIES LABELS e2e TIMEOUT 300)

# A whole match played by the bot on two virtual pads alone.
add_test(NAME pads_bot_match
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/pads_bot_match.sh
        $<TARGET_FILE:yorutemu-autoplay> ${CMAKE_SOURCE_DIR})
set_tests_properties(pads_bot_match PROPERTIES LABELS e2e TIMEOUT 300)
