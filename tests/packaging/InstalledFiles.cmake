# Shared by the install and package tests.

# kqm_expected_files(<out> <list file> <prefix>): the paths an installation under <prefix> must hold, from
# the list packaging/CMakeLists.txt wrote (relative paths are under the prefix), sorted.
function(kqm_expected_files out list prefix)
  file(STRINGS "${list}" entries)
  set(files "")
  foreach(entry IN LISTS entries)
    if(IS_ABSOLUTE "${entry}")
      list(APPEND files "${entry}")
    else()
      list(APPEND files "${prefix}/${entry}")
    endif()
  endforeach()
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# kqm_found_files(<out> <root>): every file and symbolic link under <root>, as absolute paths of the
# installed system ("/usr/bin/..."), sorted.
function(kqm_found_files out root)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  set(files "")
  foreach(path IN LISTS found)
    list(APPEND files "/${path}")
  endforeach()
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# kqm_require_same_files(<what> <expected> <found>): fails with the missing and the unexpected files.
function(kqm_require_same_files what expected found)
  set(missing ${expected})
  set(extra ${found})
  if(found)
    list(REMOVE_ITEM missing ${found})
  endif()
  if(expected)
    list(REMOVE_ITEM extra ${expected})
  endif()
  if(missing OR extra)
    list(JOIN missing "\n  " missing_text)
    list(JOIN extra "\n  " extra_text)
    message(FATAL_ERROR "${what}: the files differ from the expected list.\nMissing:\n  ${missing_text}\n"
                        "Unexpected:\n  ${extra_text}")
  endif()
endfunction()

# kqm_run(<output var> COMMAND ...): runs a command that must succeed; its standard output is returned.
function(kqm_run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "'${line}' failed (${result}):\n${output}${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# kqm_check_tool(<root> <prefix> <rules path>): the installed kqm2710ctl runs, says its version, and prints
# the very rule file that was installed.
function(kqm_check_tool root prefix rules version)
  kqm_run(said "${root}${prefix}/bin/kqm2710ctl" --version)
  if(NOT said STREQUAL "kqm2710ctl ${version}\n")
    message(FATAL_ERROR "kqm2710ctl --version said '${said}', not 'kqm2710ctl ${version}'")
  endif()
  kqm_run(printed "${root}${prefix}/bin/kqm2710ctl" print-udev-rules)
  file(READ "${root}${rules}" installed)
  if(NOT printed STREQUAL installed)
    message(FATAL_ERROR "kqm2710ctl print-udev-rules differs from the installed ${rules}:\n${printed}\n---\n${installed}")
  endif()
  if(NOT installed MATCHES "TAG\\+=\"uaccess\"")
    message(FATAL_ERROR "the installed rule gives no uaccess:\n${installed}")
  endif()
endfunction()

# kqm_make_deb(<out> <build dir> <scratch>): cpack -G DEB of the build tree into <scratch>/out (emptied
# first); <out> is the one package made.
function(kqm_make_deb out build scratch)
  file(REMOVE_RECURSE "${scratch}")
  kqm_run(ignored cpack -G DEB --config "${build}/CPackConfig.cmake" -B "${scratch}/out")
  file(GLOB debs "${scratch}/out/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
  endif()
  set(${out} "${debs}" PARENT_SCOPE)
endfunction()
