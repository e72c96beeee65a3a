# The dialogs in a real X session at a 9 and an 11 point face and at twice the scale
# (tests/smoke/dialogs.sh): fixed ones that cannot be maximised or resized, resizable ones that
# take a new size, screenshots of each. Needs what the smoke test needs, which scripts/test.sh
# installs.
if(TARGET velmora)
  add_test(NAME window_dialogs
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke/dialogs.sh $<TARGET_FILE:velmora>
                   ${CMAKE_CURRENT_BINARY_DIR}/dialogs)
  set_tests_properties(window_dialogs PROPERTIES
    LABELS window
    TIMEOUT 240
    ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8;QT_ENABLE_HIGHDPI_SCALING=0")
endif()
