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
