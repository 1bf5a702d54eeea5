# Where an installation puts what besides the programs, and the names it goes by. Relative folders are
# under the install prefix (GNUInstallDirs); each can be set on the cmake command line.

# The name of the desktop entry, the metainfo file and the icon; the editor tells the desktop it (Wayland
# app id, QGuiApplication::setDesktopFileName).
set(KQM_APP_ID "com.example.kqm2710_editor" CACHE STRING "Application id of the editor (reverse DNS)")
set(KQM_HOMEPAGE_URL "https://example.com/kqm2710" CACHE STRING "The project's web address, for the metainfo")
# `build/tools/screenshots/kqm_screenshots DIR` writes the pictures the metainfo names (L3_office.png, ...).
set(KQM_SCREENSHOT_URL "${KQM_HOMEPAGE_URL}/screenshots" CACHE STRING
    "Web folder holding the screenshots named in the metainfo")
# Who answers for the Debian package (its Maintainer field).
set(KQM_MAINTAINER "KQM2710 editor maintainers <kqm2710-editor@example.com>" CACHE STRING
    "Name and mail address of the package's maintainer")

# udev reads rules from /usr/lib/udev/rules.d (and /usr/local/lib/udev/rules.d, /etc/udev/rules.d).
# Installed into the system's prefix, the folder udev's pkg-config file names is used when there is one.
pkg_get_variable(KQM_SYSTEM_UDEV_DIR udev udevdir)
if(KQM_SYSTEM_UDEV_DIR AND CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(kqm_udev_rules_default "${KQM_SYSTEM_UDEV_DIR}/rules.d")
else()
  set(kqm_udev_rules_default "lib/udev/rules.d")
endif()
set(KQM_UDEV_RULES_DIR "${kqm_udev_rules_default}" CACHE PATH
    "Folder for the udev rule (relative: under the install prefix)")
set(KQM_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" CACHE PATH
    "Folder for kqm2710ctl's bash completion (relative: under the install prefix)")
# The Debian package's name; its documentation folder holds the copyright file.
set(KQM_PACKAGE_NAME "kqm2710-editor")
set(KQM_PACKAGE_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/${KQM_PACKAGE_NAME}")
# The editor's data folder: the group rule, turned off (udev reads no rule from here), and the JSON Schema
# of profiles.
set(KQM_DATA_DIR "${CMAKE_INSTALL_DATADIR}/${KQM_PACKAGE_NAME}")
# The JSON Schema of the profiles kqm2710ctl export --json writes, installed into the data folder.
set(KQM_PROFILE_SCHEMA_NAME "kqm2710-profile.schema.json")
