# The reference Vorbis decoder (libogg, libvorbis and its file layer) as static
# libraries, from the Debian source tarballs that tools/setup.sh keeps in the cache
# folder. Toolchain-neutral: the cross build links it into Vox.dll, and
# tools/ogg_fuzz builds it natively for the fuzzing of the player's load path.
include(${CMAKE_CURRENT_LIST_DIR}/debian_source.cmake)
skarn_unpack_source(libogg libogg tools/setup.sh)
skarn_unpack_source(libvorbis libvorbis tools/setup.sh)

set(OGG_CONFIG_DIR "${CMAKE_BINARY_DIR}/third_party/ogg-config")
set(INCLUDE_INTTYPES_H 1)
set(INCLUDE_STDINT_H 1)
set(INCLUDE_SYS_TYPES_H 1)
set(SIZE16 int16_t)
set(USIZE16 uint16_t)
set(SIZE32 int32_t)
set(USIZE32 uint32_t)
set(SIZE64 int64_t)
set(USIZE64 uint64_t)
configure_file("${libogg_DIR}/include/ogg/config_types.h.in" "${OGG_CONFIG_DIR}/ogg/config_types.h" @ONLY)

add_library(ogg_static STATIC ${libogg_DIR}/src/bitwise.c ${libogg_DIR}/src/framing.c)
target_include_directories(ogg_static SYSTEM PUBLIC ${libogg_DIR}/include ${OGG_CONFIG_DIR})
target_compile_options(ogg_static PRIVATE -w)

# block.c mended: when a codebook of the setup header does not build, the
# half-built decoding books were kept, so the next set-up of the same stream (a
# read or seek after the failure) skipped building them and divided by a zeroed
# book's dimension. The books are freed with the failure.
set(VORBIS_LIB ${libvorbis_DIR}/lib)
set(VORBIS_MENDED ${CMAKE_BINARY_DIR}/third_party/vorbis-mended)
file(READ ${VORBIS_LIB}/block.c VORBIS_BLOCK)
set(VORBIS_ABORT " abort_books:\n  for(i=0;i<ci->books;i++){")
string(FIND "${VORBIS_BLOCK}" "${VORBIS_ABORT}" VORBIS_AT)
if(VORBIS_AT LESS 0)
  message(FATAL_ERROR "libvorbis block.c: the books' failure path to mend was not found")
endif()
string(REPLACE "${VORBIS_ABORT}" " abort_books:\n  if(ci->fullbooks){\n    for(i=0;i<ci->books;i++)vorbis_book_clear(ci->fullbooks+i);\n    _ogg_free(ci->fullbooks);\n    ci->fullbooks=NULL;\n  }\n  for(i=0;i<ci->books;i++){" VORBIS_BLOCK "${VORBIS_BLOCK}")
file(CONFIGURE OUTPUT ${VORBIS_MENDED}/block.c CONTENT "${VORBIS_BLOCK}" @ONLY)

# The decoder's part of libvorbis (the encoder's analysis files are referred to by
# its mode tables) and vorbisfile.
add_library(vorbis_static STATIC
  ${VORBIS_LIB}/mdct.c ${VORBIS_LIB}/smallft.c ${VORBIS_MENDED}/block.c ${VORBIS_LIB}/envelope.c
  ${VORBIS_LIB}/window.c ${VORBIS_LIB}/lsp.c ${VORBIS_LIB}/lpc.c ${VORBIS_LIB}/analysis.c
  ${VORBIS_LIB}/synthesis.c ${VORBIS_LIB}/psy.c ${VORBIS_LIB}/info.c ${VORBIS_LIB}/floor1.c
  ${VORBIS_LIB}/floor0.c ${VORBIS_LIB}/res0.c ${VORBIS_LIB}/mapping0.c ${VORBIS_LIB}/registry.c
  ${VORBIS_LIB}/codebook.c ${VORBIS_LIB}/sharedbook.c ${VORBIS_LIB}/lookup.c ${VORBIS_LIB}/bitrate.c
  ${VORBIS_LIB}/vorbisfile.c)
target_include_directories(vorbis_static SYSTEM PUBLIC ${libvorbis_DIR}/include)
target_include_directories(vorbis_static PRIVATE ${VORBIS_LIB})
target_compile_options(vorbis_static PRIVATE -w)
target_link_libraries(vorbis_static PUBLIC ogg_static)
if(NOT WIN32)
  target_link_libraries(vorbis_static PUBLIC m)
endif()
