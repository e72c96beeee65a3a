# 42 scores typed into a 12-player league under Xvfb, driven by xdotool, keyboard only
# (tests/smoke/typing_speed.sh): under 10 seconds, and each score saved where it belongs. Needs what
# the smoke test needs, which scripts/test.sh installs.
if(TARGET velmora)
  add_test(NAME window_typing_speed
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke/typing_speed.sh $<TARGET_FILE:velmora>
                   ${CMAKE_CURRENT_BINARY_DIR}/typing_speed)
  set_tests_properties(window_typing_speed PROPERTIES
    LABELS window
    TIMEOUT 180
    ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_ENABLE_HIGHDPI_SCALING=0")
endif()
