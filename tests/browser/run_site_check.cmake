# Writes the site of a sample archive and loads its index, two player pages and a season page in
# headless Chromium at 360 and 1280 CSS pixels, once in light and once in dark colours; the check
# page reports from the browser's own layout and computed colours whether a page scrolls
# sideways, misses its tables, chart or way back, links outside the site, or has text below
# 4.5:1 contrast. Run as:
#   cmake -DTOOL=<write_sample_site> -DCHECK_PAGE=<check_site.html> -DWORK_DIR=<dir> -P run_site_check.cmake
# CHROMIUM in the environment names the browser; otherwise chromium is looked up on PATH.
foreach(var TOOL CHECK_PAGE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_site_check.cmake needs ${var}")
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/find_chromium.cmake")

set(site "${WORK_DIR}/site")
set(archive "${WORK_DIR}/archive")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${archive}")

execute_process(COMMAND "${TOOL}" "${archive}" "${site}" RESULT_VARIABLE rc OUTPUT_VARIABLE pages
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "write_sample_site failed: ${rc}")
endif()
if(NOT pages MATCHES "^index.html,players/[^,]+,players/[^,]+,seasons/[^,]+$")
  message(FATAL_ERROR "write_sample_site printed '${pages}'")
endif()
file(COPY_FILE "${CHECK_PAGE}" "${site}/check.html")

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(scheme light dark)
  set(profile "${WORK_DIR}/profile-${scheme}")
  file(MAKE_DIRECTORY "${profile}")
  set(flags --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
            --disable-sync --disable-dev-shm-usage --allow-file-access-from-files "--user-data-dir=${profile}"
            --dump-dom --virtual-time-budget=10000)
  if("${scheme}" MATCHES "^dark$")
    list(APPEND flags --force-dark-mode)
    set(dark_query 1)
  else()
    set(dark_query 0)
  endif()
  # Chromium refuses to start its sandbox as root; only then is the sandbox left out.
  if(uid STREQUAL "0")
    list(APPEND flags --no-sandbox)
  endif()
  set(url "file://${site}/check.html?pages=${pages}&widths=360,1280&dark=${dark_query}")
  message(STATUS "${chromium} ${flags} ${url}")
  execute_process(COMMAND "${chromium}" ${flags} "${url}" RESULT_VARIABLE rc OUTPUT_VARIABLE dom
                  ERROR_VARIABLE log TIMEOUT 120)
  file(WRITE "${WORK_DIR}/dom-${scheme}.html" "${dom}")
  file(WRITE "${WORK_DIR}/chromium-${scheme}.log" "${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "chromium ended with ${rc}; its messages are in ${WORK_DIR}/chromium-${scheme}.log")
  endif()
  if(NOT dom MATCHES "<pre id=\"result\">([^<]*)</pre>")
    message(FATAL_ERROR "no result in the browser's DOM; it is kept in ${WORK_DIR}/dom-${scheme}.html")
  endif()
  string(REPLACE "&lt;" "<" verdict "${CMAKE_MATCH_1}")
  string(REPLACE "&gt;" ">" verdict "${verdict}")
  string(REPLACE "&amp;" "&" verdict "${verdict}")
  message(STATUS "browser (${scheme}): ${verdict}")
  if(NOT verdict MATCHES "^PASS ")
    message(FATAL_ERROR "the browser check failed (${scheme}): ${verdict}")
  endif()
endforeach()
