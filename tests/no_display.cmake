# Started where no display can be reached, the program says so in one line and exits with 1,
# instead of Qt's abort.
if(TARGET velmora)
  add_test(NAME no_display
           COMMAND sh -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \"$0\" 2>&1); rc=$?; \
printf '%s\\n' \"$out\"; [ $rc -eq 1 ] && [ $(printf '%s\\n' \"$out\" | wc -l) -eq 1 ] && \
printf '%s' \"$out\" | grep -q 'no display available'" $<TARGET_FILE:velmora>)
  set_tests_properties(no_display PROPERTIES LABELS ui TIMEOUT 30 ENVIRONMENT "XDG_RUNTIME_DIR=/tmp")
endif()
