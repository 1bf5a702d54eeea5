# The udev rule that gives the user at the computer access to the mouse. One template
# (packaging/70-kqm2710.rules.in) is written into the build tree, for installing, and into the header
# cli/UdevRules.h, for `kqm2710ctl print-udev-rules`; both carry the vendor id of the build.
#
# Sets KQM_UDEV_RULES_NAME, KQM_UDEV_RULES_FILE (the rule file in the build tree), KQM_GROUP_RULES_NAME,
# KQM_GROUP_RULES_FILE (the group rule, see packaging/70-kqm2710-group.rules.in) and
# KQM_GENERATED_INCLUDE_DIR (where cli/UdevRules.h is).

# "0x3F10" -> "3f10": four lower-case hex digits, as udev's ATTRS{idVendor} holds them.
function(kqm_usb_id_text out id what)
  if(NOT id MATCHES "^0[xX]([0-9a-fA-F]+)$")
    message(FATAL_ERROR "${what} must be written as 0x followed by hex digits, such as 0x1234 (got '${id}')")
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}" digits)
  string(REGEX REPLACE "^0+" "" digits "${digits}")
  string(LENGTH "${digits}" length)
  if(length GREATER 4)
    message(FATAL_ERROR "${what} has more than four hex digits (got '${id}')")
  endif()
  while(length LESS 4)
    string(PREPEND digits "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${digits}" PARENT_SCOPE)
endfunction()

set(KQM_UDEV_RULES_NAME "70-kqm2710.rules")
kqm_usb_id_text(KQM_UDEV_VENDOR_ID "${KQM_MOUSE_VENDOR_ID}" "KQM_MOUSE_VENDOR_ID")
kqm_usb_id_text(KQM_UDEV_PRODUCT_ID "${KQM_MOUSE_PRODUCT_ID}" "KQM_MOUSE_PRODUCT_ID")

# The second rule, installed turned off into the data folder: the mouse for the group plugdev.
set(KQM_GROUP_RULES_NAME "70-kqm2710-group.rules")

set(KQM_UDEV_RULES_FILE "${PROJECT_BINARY_DIR}/packaging/${KQM_UDEV_RULES_NAME}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/${KQM_UDEV_RULES_NAME}.in" "${KQM_UDEV_RULES_FILE}" @ONLY)
set(KQM_GROUP_RULES_FILE "${PROJECT_BINARY_DIR}/packaging/${KQM_GROUP_RULES_NAME}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/${KQM_GROUP_RULES_NAME}.in" "${KQM_GROUP_RULES_FILE}" @ONLY)

set(KQM_GENERATED_INCLUDE_DIR "${PROJECT_BINARY_DIR}/generated")
file(READ "${KQM_UDEV_RULES_FILE}" KQM_UDEV_RULES_TEXT)
configure_file("${PROJECT_SOURCE_DIR}/src/cli/UdevRules.h.in" "${KQM_GENERATED_INCLUDE_DIR}/cli/UdevRules.h" @ONLY)
