# Helpers the test entries load into the host's programs (tools/test-entry.sh preloads
# flush_log, slow_exit and crash_exit into Wine; tools/xvfb.sh puts the libXinerama
# stand-in on the library path), built once into build/host with the host's C
# compiler: the rest of the build uses the cross toolchain. A missing compiler stops
# the configure, a missing header or library the build, each with its own message.
find_program(SKARN_HOST_CC NAMES cc gcc NO_CMAKE_FIND_ROOT_PATH)
if(NOT SKARN_HOST_CC)
  message(FATAL_ERROR "no host C compiler (cc) for the test helpers: install gcc and libc6-dev (tools/setup.sh)")
endif()
set(SKARN_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(skarn_host_outputs "")
# skarn_host_library(OUTPUT SOURCE [extra compiler arguments]): a shared object.
function(skarn_host_library output source)
  set(out ${SKARN_HOST_DIR}/${output})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SKARN_HOST_DIR}
    COMMAND ${SKARN_HOST_CC} -shared -fPIC -O2 -o ${out}.part ${CMAKE_SOURCE_DIR}/${source} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E rename ${out}.part ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    COMMENT "Building host helper ${output}"
    VERBATIM)
  set(skarn_host_outputs ${skarn_host_outputs} ${out} PARENT_SCOPE)
endfunction()
skarn_host_library(flush_log.so tools/flush_log.c -ldl)
skarn_host_library(slow_exit.so tools/slow_exit.c -ldl)
skarn_host_library(crash_exit.so tools/crash_exit.c -ldl)
skarn_host_library(libXinerama.so.1 tools/xinerama_heads.c -Wl,-soname,libXinerama.so.1)
add_custom_target(host_helpers ALL DEPENDS ${skarn_host_outputs})
