# The rounds and the rules from the command line, as a scheduled job or a calendar would take them:
# the rounds text, the calendar read back by a second parser (Debian's python3-icalendar), the
# JSON's rules and rounds, and a damaged rules block said once with the export still made.
if(TARGET velmora)
  add_test(NAME calendar_exports
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/calendar/check_calendar.py
                   $<TARGET_FILE:velmora> ${CMAKE_CURRENT_BINARY_DIR}/calendar)
  set_tests_properties(calendar_exports PROPERTIES
    LABELS cli TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8")
endif()
