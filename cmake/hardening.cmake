# The hardening Debian gives its own packages: what `dpkg-buildflags` sets
# with DEB_BUILD_MAINT_OPTIONS=hardening=+all (a strong stack protector,
# fortified libc calls, read-only relocations bound at start, PIE), and the
# stack clash and control-flow protection that newer dpkg versions add to it.
# The game, its tests and the benchmarks are built with it, so that what is
# tested and measured is what players run.
#
# Flags already given from outside are kept and not given twice: a Debian
# package build (debian/rules) passes the distribution's own through
# CXXFLAGS and LDFLAGS, and only what that dpkg version lacks (Debian 12's
# has neither -fstack-clash-protection nor -fcf-protection) is added here.
# Each flag is added only where the compiler or linker takes it
# (-fcf-protection exists on x86 only).
#
# PIE is the compiler's default on Debian (gcc and clang alike) and Qt asks
# for position-independent code itself, as dpkg-buildflags leaves it too.
#
# The sanitized builds (STAKKO_SANITIZE) keep their own flags.
option(STAKKO_HARDENING "Build with the hardening flags of Debian's packages" ON)

if(STAKKO_HARDENING AND NOT STAKKO_SANITIZE)
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" stakko_build_type)
  set(stakko_given_compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${stakko_build_type}}")
  set(stakko_given_link_flags "${CMAKE_EXE_LINKER_FLAGS}")

  # <flag> <pattern of the same setting in given flags> <check variable>
  foreach(hardening
      "-fstack-protector-strong|-fn?o?-?stack-protector|STAKKO_HAS_STACK_PROTECTOR"
      "-fstack-clash-protection|-fn?o?-?stack-clash-protection|STAKKO_HAS_STACK_CLASH"
      "-fcf-protection|-fcf-protection|STAKKO_HAS_CF_PROTECTION")
    string(REPLACE "|" ";" hardening "${hardening}")
    list(GET hardening 0 flag)
    list(GET hardening 1 pattern)
    list(GET hardening 2 check)
    if(NOT stakko_given_compile_flags MATCHES "(^| )${pattern}")
      check_cxx_compiler_flag(${flag} ${check})
      if(${check})
        add_compile_options(${flag})
      endif()
    endif()
  endforeach()

  # glibc fortifies only optimized code, and warns in every file without.
  if(NOT stakko_given_compile_flags MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()

  foreach(hardening "relro|STAKKO_LINKER_HAS_RELRO" "now|STAKKO_LINKER_HAS_NOW")
    string(REPLACE "|" ";" hardening "${hardening}")
    list(GET hardening 0 keyword)
    list(GET hardening 1 check)
    if(NOT stakko_given_link_flags MATCHES "-z,${keyword}")
      check_linker_flag(CXX "LINKER:-z,${keyword}" ${check})
      if(${check})
        add_link_options("LINKER:-z,${keyword}")
      endif()
    endif()
  endforeach()
endif()
