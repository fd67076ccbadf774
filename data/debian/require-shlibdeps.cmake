# Read by cpack before it builds a package. A package whose Depends misses the
# shared libraries installs on a system without Qt and fails only when started.
find_program(dpkg_shlibdeps dpkg-shlibdeps)
if(NOT dpkg_shlibdeps)
  message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps to list its libraries: apt-get install dpkg-dev")
endif()
