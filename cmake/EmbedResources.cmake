# kqm_embed_resources(<target> FUNCTION <qualified::name> RESOURCES <Name> <file> [<Name> <file> ...])
#
# Compiles the files into <target> as byte arrays and generates the lookup function
#   std::span<const std::uint8_t> <qualified::name>(std::string_view name);
# which returns the bytes of the resource called <Name>, or an empty span for an unknown name.
# Declare the function in a header of the target's own. The file is regenerated when a resource changes.
function(kqm_embed_resources target)
  cmake_parse_arguments(ARG "" "FUNCTION" "RESOURCES" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  set(args "")
  set(depends "")
  list(LENGTH ARG_RESOURCES count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET ARG_RESOURCES ${i} name)
    list(GET ARG_RESOURCES ${j} file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args "${name}=${file}")
    list(APPEND depends "${file}")
  endforeach()
  string(REPLACE ";" "|" packed "${args}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFUNCTION=${ARG_FUNCTION}" "-DRESOURCES=${packed}"
            -P "${PROJECT_SOURCE_DIR}/cmake/GenerateResources.cmake"
    DEPENDS ${depends} "${PROJECT_SOURCE_DIR}/cmake/GenerateResources.cmake"
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
