# The window on a desktop under Xvfb (tests/smoke/desktop.sh): a league named on the command line,
# stretching, the least size, maximising, the geometry kept between runs, twice the scale. Needs
# what the smoke test needs, which scripts/test.sh installs.
if(TARGET velmora)
  add_test(NAME window_desktop
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke/desktop.sh $<TARGET_FILE:velmora>
                   ${CMAKE_CURRENT_BINARY_DIR}/desktop)
  set_tests_properties(window_desktop PROPERTIES
    LABELS window
    TIMEOUT 240
    ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_ENABLE_HIGHDPI_SCALING=0")
endif()
