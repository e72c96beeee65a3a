# Recovery after kill -9 in a real window: the built program under Xvfb, driven by xdotool
# (tests/smoke/recovery.sh). Needs what the smoke test needs, which scripts/test.sh installs.
if(TARGET velmora)
  add_test(NAME window_recovery
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke/recovery.sh $<TARGET_FILE:velmora>
                   ${CMAKE_CURRENT_BINARY_DIR}/recovery)
  set_tests_properties(window_recovery PROPERTIES
    LABELS window
    TIMEOUT 240
    ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_ENABLE_HIGHDPI_SCALING=0")
endif()
