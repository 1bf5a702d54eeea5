# cpack -G DEB into a scratch folder; the package is inspected and unpacked there (dpkg-deb), never
# installed on this system.
#   -DBUILD_DIR= -DSCRATCH= -DLIST= -DRULES_NAME= -DVERSION= -DPACKAGE= -DDEPENDS=a|b|c
#   [-DAPPSTREAMCLI=] (checks the unpacked tree: metainfo, desktop entry and icons together)
include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")
string(REPLACE "|" ";" DEPENDS "${DEPENDS}")

kqm_make_deb(debs "${BUILD_DIR}" "${SCRATCH}")

# The control file: name, version, and the libraries and plugins the programs need.
kqm_run(name dpkg-deb --field "${debs}" Package)
kqm_run(version dpkg-deb --field "${debs}" Version)
kqm_run(depends dpkg-deb --field "${debs}" Depends)
kqm_run(description dpkg-deb --field "${debs}" Description)
if(NOT description MATCHES "KQM2710 controller" OR description MATCHES ";")
  message(FATAL_ERROR "the package's description is garbled:\n${description}")
endif()
string(STRIP "${name}" name)
string(STRIP "${version}" version)
if(NOT name STREQUAL PACKAGE OR NOT version STREQUAL VERSION)
  message(FATAL_ERROR "the package is ${name} ${version}, not ${PACKAGE} ${VERSION}")
endif()
foreach(dependency IN LISTS DEPENDS)
  if(NOT depends MATCHES "(^|, )${dependency}( |,|$)")
    message(FATAL_ERROR "the package does not depend on ${dependency}: ${depends}")
  endif()
endforeach()

# The maintainer script that reloads udev's rules is there, executable and valid shell.
kqm_run(ignored dpkg-deb --control "${debs}" "${SCRATCH}/control")
if(NOT EXISTS "${SCRATCH}/control/postinst")
  message(FATAL_ERROR "the package has no postinst")
endif()
kqm_run(ignored sh -n "${SCRATCH}/control/postinst")
kqm_run(ignored test -x "${SCRATCH}/control/postinst")

# The files: exactly those of an installation under /usr, and a working tool among them.
kqm_run(ignored dpkg-deb --extract "${debs}" "${SCRATCH}/root")
kqm_expected_files(expected "${LIST}" "/usr")
kqm_found_files(found "${SCRATCH}/root")
kqm_require_same_files("the package" "${expected}" "${found}")
list(FILTER expected INCLUDE REGEX "/${RULES_NAME}$")
kqm_check_tool("${SCRATCH}/root" "/usr" "${expected}" "${VERSION}")
if(APPSTREAMCLI)
  kqm_run(ignored "${APPSTREAMCLI}" validate-tree --no-net --pedantic "${SCRATCH}/root")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
