# The real-window smoke test: the built program under Xvfb, driven by xdotool (tests/smoke/smoke.sh).
# It needs xvfb, openbox, xdotool, x11-utils and imagemagick, which scripts/test.sh installs; without
# them it fails and names what is missing.
if(TARGET velmora)
  add_test(NAME window_smoke
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke/smoke.sh $<TARGET_FILE:velmora>
                   ${CMAKE_CURRENT_BINARY_DIR}/smoke)
  set_tests_properties(window_smoke PROPERTIES
    LABELS window
    TIMEOUT 180
    ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_ENABLE_HIGHDPI_SCALING=0")
endif()
