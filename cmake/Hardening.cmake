# The hardening Debian builds its packages with: checked string and memory functions (_FORTIFY_SOURCE,
# which needs the optimiser), stack protectors, read-only relocations bound at start (relro, now) and
# position-independent programs (in every build). The rest in release builds only (Release, RelWithDebInfo,
# MinSizeRel; the default is RelWithDebInfo, which the package is made of): a Debug build stays as the
# debugger likes it, and a sanitizer build checks memory itself (fortified functions would hide overflows
# from AddressSanitizer).
option(KQM_HARDENING "Build release programs with Debian's hardening flags" ON)

if(KQM_HARDENING AND NOT KQM_SANITIZE)
  set(release "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  # -U first: a compiler or CPPFLAGS that sets its own level would otherwise warn of a redefinition.
  add_compile_options("$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  add_link_options("$<${release}:LINKER:-z,relro;LINKER:-z,now>")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
