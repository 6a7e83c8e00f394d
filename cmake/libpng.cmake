# libpng's read API as a static library, from the Debian source tarball that
# tools/setup.sh keeps in the cache folder.
set(SKARN_CACHE "$ENV{SKARN_CACHE}")
if(NOT SKARN_CACHE)
  set(SKARN_CACHE "$ENV{HOME}/.cache/skarnholt2")
endif()
file(GLOB LIBPNG_TARBALL "${SKARN_CACHE}/libpng1.6_*.orig.tar.*")
if(NOT LIBPNG_TARBALL)
  message(FATAL_ERROR "libpng source not found in ${SKARN_CACHE}; run tools/setup.sh")
endif()
list(GET LIBPNG_TARBALL 0 LIBPNG_TARBALL)
set(LIBPNG_DIR "${CMAKE_BINARY_DIR}/third_party/libpng")
if(NOT EXISTS "${LIBPNG_DIR}/png.h")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/third_party/unpack")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${LIBPNG_TARBALL}"
                  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/third_party/unpack" RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "could not unpack ${LIBPNG_TARBALL}")
  endif()
  file(GLOB unpacked "${CMAKE_BINARY_DIR}/third_party/unpack/libpng-*")
  file(RENAME "${unpacked}" "${LIBPNG_DIR}")
  configure_file("${LIBPNG_DIR}/scripts/pnglibconf.h.prebuilt" "${LIBPNG_DIR}/pnglibconf.h" COPYONLY)
endif()

find_package(ZLIB REQUIRED)
add_library(png_static STATIC
  ${LIBPNG_DIR}/png.c ${LIBPNG_DIR}/pngerror.c ${LIBPNG_DIR}/pngget.c ${LIBPNG_DIR}/pngmem.c
  ${LIBPNG_DIR}/pngpread.c ${LIBPNG_DIR}/pngread.c ${LIBPNG_DIR}/pngrio.c ${LIBPNG_DIR}/pngrtran.c
  ${LIBPNG_DIR}/pngrutil.c ${LIBPNG_DIR}/pngset.c ${LIBPNG_DIR}/pngtrans.c
  # png.c and pngset.c refer to the writer while the prebuilt configuration has it on.
  ${LIBPNG_DIR}/pngwio.c ${LIBPNG_DIR}/pngwrite.c ${LIBPNG_DIR}/pngwtran.c ${LIBPNG_DIR}/pngwutil.c)
target_include_directories(png_static SYSTEM PUBLIC ${LIBPNG_DIR})
target_compile_definitions(png_static PRIVATE PNG_ARM_NEON_OPT=0 PNG_POWERPC_VSX_OPT=0)
target_compile_options(png_static PRIVATE -w)
target_link_libraries(png_static PUBLIC ZLIB::ZLIB)
