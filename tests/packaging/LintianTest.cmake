# cpack -G DEB into a scratch folder, then Debian's own checks: lintian must find no error and no
# warning, and none of the hardening tags (shown as information) of a program built without Debian's
# flags. The programs come from the build tree; nothing is installed on this system.
#   -DBUILD_DIR= -DSCRATCH= -DLINTIAN=
include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")

kqm_make_deb(debs "${BUILD_DIR}" "${SCRATCH}")

# --display-info shows the information tags too; the exit code is left to the tags found below.
execute_process(COMMAND "${LINTIAN}" --display-info --no-tag-display-limit "${debs}"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE errors)
message("${said}")
string(REPLACE ";" "," lines "${said}")
string(REPLACE "\n" ";" lines "${lines}")
list(FILTER lines INCLUDE REGEX "^[EW]: |^I: .* hardening-")
if(lines)
  list(JOIN lines "\n  " faults)
  message(FATAL_ERROR "lintian found faults in the package:\n  ${faults}")
endif()
# Anything else that stops lintian (an unreadable package) is a failure as well.
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian failed (${result}):\n${said}${errors}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
