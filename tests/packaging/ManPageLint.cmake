# groff reads every manual page with all warnings on; any warning fails the test.
#   -DGROFF= -DPAGES=a|b
string(REPLACE "|" ";" pages "${PAGES}")
foreach(page IN LISTS pages)
  execute_process(COMMAND "${GROFF}" -man -ww -z -Tutf8 "${page}" RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page}: groff says (${result}):\n${warnings}")
  endif()
endforeach()
