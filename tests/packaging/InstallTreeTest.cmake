# cmake --install into a scratch DESTDIR: exactly the expected files, a tool that runs from there and prints
# the rule file installed beside it. No file outside the scratch folder is touched.
#   -DBUILD_DIR= -DSCRATCH= -DPREFIX= -DLIST= -DRULES= -DVERSION=
include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")

file(REMOVE_RECURSE "${SCRATCH}")
kqm_run(ignored "${CMAKE_COMMAND}" -E env "DESTDIR=${SCRATCH}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}")
kqm_expected_files(expected "${LIST}" "${PREFIX}")
kqm_found_files(found "${SCRATCH}")
kqm_require_same_files("cmake --install" "${expected}" "${found}")
kqm_check_tool("${SCRATCH}" "${PREFIX}" "${RULES}" "${VERSION}")
file(REMOVE_RECURSE "${SCRATCH}")
