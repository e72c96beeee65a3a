# The HTML page checked in a real browser: a small league's page and pictures are written by the
# program's own code and loaded in headless Chromium (needs the UI library for the pictures).
if(VELMORA_UI)
  add_executable(write_sample_page ${CMAKE_CURRENT_LIST_DIR}/browser/write_sample_page.cpp)
  target_link_libraries(write_sample_page PRIVATE velmora_ui)
  add_test(NAME browser_page
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:write_sample_page>
                   -DCHECK_PAGE=${CMAKE_CURRENT_LIST_DIR}/browser/check.html
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/browser_page -P ${CMAKE_CURRENT_LIST_DIR}/browser/run_check.cmake)
  set_tests_properties(browser_page PROPERTIES ENVIRONMENT "${test_environment}" LABELS browser TIMEOUT 180)
endif()

# The HTML5 export in a real browser: no sideways scrolling at 360 and 1280 pixels, every table and
# picture there, text contrast at least 4.5:1 in light and dark colours (core only, no Qt).
add_executable(write_sample_exports ${CMAKE_CURRENT_LIST_DIR}/browser/write_sample_exports.cpp)
target_link_libraries(write_sample_exports PRIVATE velmora_core)
set_target_properties(write_sample_exports PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
add_test(NAME browser_exports
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:write_sample_exports>
                 -DCHECK_PAGE=${CMAKE_CURRENT_LIST_DIR}/browser/check_exports.html
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/browser_exports -P ${CMAKE_CURRENT_LIST_DIR}/browser/run_exports_check.cmake)
set_tests_properties(browser_exports PROPERTIES ENVIRONMENT "${test_environment}" LABELS browser TIMEOUT 240)

# The archive's site in a real browser: the index, two player pages and a season page, no sideways
# scrolling at 360 and 1280 pixels, the chart and the way back there, links relative, contrast at
# least 4.5:1 in light and dark colours (core only, no Qt).
add_executable(write_sample_site ${CMAKE_CURRENT_LIST_DIR}/browser/write_sample_site.cpp)
target_link_libraries(write_sample_site PRIVATE velmora_core)
set_target_properties(write_sample_site PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
add_test(NAME browser_site
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:write_sample_site>
                 -DCHECK_PAGE=${CMAKE_CURRENT_LIST_DIR}/browser/check_site.html
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/browser_site -P ${CMAKE_CURRENT_LIST_DIR}/browser/run_site_check.cmake)
set_tests_properties(browser_site PROPERTIES ENVIRONMENT "${test_environment}" LABELS browser TIMEOUT 240)
