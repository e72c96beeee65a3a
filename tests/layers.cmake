# The layers of the house (league <- files <- app <- ui) checked on every include.
add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
         -P ${CMAKE_CURRENT_LIST_DIR}/layers/check_layers.cmake)
set_tests_properties(layers PROPERTIES LABELS core TIMEOUT 60)
