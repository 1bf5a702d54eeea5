# The Debian package: cpack -G DEB (in the build folder) makes kqm2710-editor_<version>_<arch>.deb of
# everything `cmake --install` installs, under /usr, with stripped programs and the libraries it needs
# found by dpkg-shlibdeps.

set(CPACK_PACKAGE_NAME "${KQM_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the KQM2710 editor contributors")
set(CPACK_PACKAGE_CONTACT "${KQM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration editor for gaming mice with the KQM2710 controller")
# Lines of at most 80 characters (cpack indents each by one blank): Debian's tools show them as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Finds a gaming mouse built on the KQM2710 controller, reads the configuration\n"
       "it keeps in its own memory (button functions, CPI levels and colours,\n"
       "lighting, macros, fire macros), shows it on one window and writes changes\n"
       "back with verification. kqm2710ctl does the same from the command line.\n"
       "A udev rule gives the user at the computer access to the mouse. A second rule,\n"
       "turned off, gives it to the group plugdev for sessions without a seat.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KQM_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KQM_BUILD_GUI)
  # Qt finds its windowing plugins at run time; dpkg-shlibdeps cannot see them.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # Chinese glyphs, and Qt's own dialogs (files, colours, buttons) in the window's language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/debian/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
