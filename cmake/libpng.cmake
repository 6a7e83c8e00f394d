# libpng's read API as a static library, from the Debian source tarball that
# tools/setup.sh keeps in the cache folder.
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)
skarn_unpack_source(libpng1.6 libpng tools/setup.sh)
set(LIBPNG_DIR "${libpng_DIR}")
configure_file("${LIBPNG_DIR}/scripts/pnglibconf.h.prebuilt" "${LIBPNG_DIR}/pnglibconf.h" COPYONLY)

# zlib is linked in like the rest, so that no zlib1.dll must lie beside the
# programs: Windows has none, and it is one library less to load at start.
find_path(ZLIB_INCLUDE_DIR zlib.h REQUIRED)
find_library(SKARN_ZLIB_STATIC NAMES libz.a REQUIRED)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${SKARN_ZLIB_STATIC}"
  INTERFACE_INCLUDE_DIRECTORIES "${ZLIB_INCLUDE_DIR}")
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
