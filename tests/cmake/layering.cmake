# The folders' layers, read from the includes: the tree obeys them and a fixture tree
# that breaks them is caught (scripts/check-layers).
add_test(NAME layering
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layering.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(layering PROPERTIES LABELS logic TIMEOUT 60)
