# Sets `chromium` for the browser checks: CHROMIUM in the environment names the browser,
# otherwise chromium is looked up on PATH; stops the check when there is none.
if(DEFINED ENV{CHROMIUM} AND NOT "$ENV{CHROMIUM}" STREQUAL "")
  set(chromium "$ENV{CHROMIUM}")
else()
  find_program(chromium NAMES chromium chromium-browser)
endif()
if(NOT chromium OR NOT EXISTS "${chromium}")
  message(FATAL_ERROR "The browser check needs Chromium and none was found. "
                      "Install Debian's package (apt-get install chromium) or set CHROMIUM to the browser.")
endif()
