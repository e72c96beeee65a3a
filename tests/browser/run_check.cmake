# Writes a page for a small league and loads it in headless Chromium, which reports from its own
# DOM whether both tables and every picture are there. Run as:
#   cmake -DTOOL=<write_sample_page> -DCHECK_PAGE=<check.html> -DWORK_DIR=<dir> -P run_check.cmake
# CHROMIUM in the environment names the browser; otherwise chromium is looked up on PATH.
foreach(var TOOL CHECK_PAGE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_check.cmake needs ${var}")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/find_chromium.cmake")

set(site "${WORK_DIR}/site")
set(profile "${WORK_DIR}/profile")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${site}" "${profile}")

execute_process(COMMAND "${TOOL}" "${site}" RESULT_VARIABLE rc OUTPUT_VARIABLE counts
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "write_sample_page failed: ${rc}")
endif()
if(NOT counts MATCHES "^rows=([0-9]+) games=([0-9]+)$")
  message(FATAL_ERROR "write_sample_page printed '${counts}'")
endif()
set(rows ${CMAKE_MATCH_1})
set(games ${CMAKE_MATCH_2})
foreach(name z t p r)
  if(NOT EXISTS "${site}/${name}.bmp")
    message(FATAL_ERROR "${name}.bmp was not written")
  endif()
endforeach()
file(COPY_FILE "${CHECK_PAGE}" "${site}/check.html")

# The sample league's names that hold markup: a<b&c and "Eve", percent-encoded for the query.
set(url "file://${site}/check.html?rows=${rows}&games=${games}&names=a%3Cb%26c%7C%22Eve%22")

set(flags --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
          --disable-sync --disable-dev-shm-usage --allow-file-access-from-files "--user-data-dir=${profile}"
          --dump-dom --virtual-time-budget=5000)
# Chromium refuses to start its sandbox as root; only then is the sandbox left out.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  list(APPEND flags --no-sandbox)
endif()

message(STATUS "${chromium} ${flags} ${url}")
execute_process(COMMAND "${chromium}" ${flags} "${url}" RESULT_VARIABLE rc OUTPUT_VARIABLE dom ERROR_VARIABLE log
                TIMEOUT 120)
file(WRITE "${WORK_DIR}/dom.html" "${dom}")
file(WRITE "${WORK_DIR}/chromium.log" "${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "chromium ended with ${rc}; its messages are in ${WORK_DIR}/chromium.log")
endif()
if(NOT dom MATCHES "<pre id=\"result\">([^<]*)</pre>")
  message(FATAL_ERROR "no result in the browser's DOM; it is kept in ${WORK_DIR}/dom.html")
endif()
# The DOM is serialised: undo the escapes of a text node.
string(REPLACE "&lt;" "<" verdict "${CMAKE_MATCH_1}")
string(REPLACE "&gt;" ">" verdict "${verdict}")
string(REPLACE "&nbsp;" " " verdict "${verdict}")
string(REPLACE "&amp;" "&" verdict "${verdict}")
message(STATUS "browser: ${verdict}")
if(NOT verdict MATCHES "^PASS ")
  message(FATAL_ERROR "the browser check failed: ${verdict}")
endif()
