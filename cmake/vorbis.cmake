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

# A file of libogg and four of libvorbis are built mended, each from a copy with
# pieces replaced (arguments: the file, then each piece and its replacement); the
# build fails when a piece is no longer there.
set(VORBIS_LIB ${libvorbis_DIR}/lib)
set(VORBIS_MENDED ${CMAKE_BINARY_DIR}/third_party/vorbis-mended)
function(skarn_mend_vorbis source)
  get_filename_component(name ${source} NAME)
  file(READ ${source} text)
  math(EXPR last "${ARGC} - 1")
  foreach(k RANGE 1 ${last} 2)
    math(EXPR k_new "${k} + 1")
    set(old "${ARGV${k}}")
    string(FIND "${text}" "${old}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${source}: the piece to mend was not found")
    endif()
    string(REPLACE "${old}" "${ARGV${k_new}}" text "${text}")
  endforeach()
  file(CONFIGURE OUTPUT ${VORBIS_MENDED}/${name} CONTENT "${text}" @ONLY)
endfunction()

# framing.c: a packet is assembled whole from its pages before it is read, in a
# buffer grown by a page at a time, so a packet of tens of megabytes (a header or
# audio packet can be any length) cost seconds and its size twice over, at load,
# play or seek. The buffer grows to twice its size at least, and a page that would
# take the stream's unread bytes beyond a bound is refused, so its packet is lost
# as a damaged page loses it; an encoder's packets take kilobytes, a setup header
# within the bounds below a few megabytes.
set(OGG_MAX_STREAM_BYTES 8388608)
skarn_mend_vorbis(${libogg_DIR}/src/framing.c
  "    if(body_storage<LONG_MAX-1024)body_storage+=1024;\n"
  "    if(body_storage<LONG_MAX-1024)body_storage+=1024;\n    if(os->body_storage<LONG_MAX/2 && body_storage<os->body_storage*2)body_storage=os->body_storage*2;\n"
  "  /* check the serial number */\n  if(serialno!=os->serialno)return(-1);\n"
  "  /* check the serial number */\n  if(serialno!=os->serialno)return(-1);\n  if(bodysize>${OGG_MAX_STREAM_BYTES}-os->body_fill)return(-1);\n")
add_library(ogg_static STATIC ${libogg_DIR}/src/bitwise.c ${VORBIS_MENDED}/framing.c)
target_include_directories(ogg_static SYSTEM PUBLIC ${libogg_DIR}/include ${OGG_CONFIG_DIR})
target_include_directories(ogg_static PRIVATE ${libogg_DIR}/src)
target_compile_options(ogg_static PRIVATE -w)

# block.c: when a codebook of the setup header does not build, the half-built
# decoding books were kept, so the next set-up of the same stream (a read or seek
# after the failure) skipped building them and divided by a zeroed book's
# dimension. The books are freed with the failure.
skarn_mend_vorbis(${VORBIS_LIB}/block.c " abort_books:\n  for(i=0;i<ci->books;i++){"
  " abort_books:\n  if(ci->fullbooks){\n    for(i=0;i<ci->books;i++)vorbis_book_clear(ci->fullbooks+i);\n    _ogg_free(ci->fullbooks);\n    ci->fullbooks=NULL;\n  }\n  for(i=0;i<ci->books;i++){")

# info.c: the decoding books are built in tables of entries x dimension values,
# filled value by value, and each residue builds a decode map of a row of its
# phrase book's dimension for each of its classifications, so a few bytes of
# setup header could cost gigabytes and seconds. A setup header is refused when
# its books go beyond what an encoder makes (libvorbis at any rate, quality and
# channel count: at most 49 books, 19,413 entries and 87,952 values in all), each
# bound with room to spare, and when its residues' decode maps go beyond a bound
# of their values (an encoder's take a few hundred); vorbis_setup_bound tells the
# file layer so. A comment header is refused beyond a count of comments before
# they are allocated (the file layer gives the decoder none).
set(VORBIS_MAX_BOOKS 128)
set(VORBIS_MAX_ENTRIES 262144)
set(VORBIS_MAX_VALUES 1048576)
set(VORBIS_MAX_MAP_VALUES 1048576)
set(VORBIS_MAX_COMMENTS 65536)
skarn_mend_vorbis(${VORBIS_LIB}/info.c
  "#include \"codec_internal.h\"\n"
  "#include \"codec_internal.h\"\n#include \"backends.h\"\n__thread int vorbis_setup_bound;\n"
  "  if(i>((opb->storage-oggpack_bytes(opb))>>2))goto err_out;\n"
  "  if(i>((opb->storage-oggpack_bytes(opb))>>2))goto err_out;\n  if(i>${VORBIS_MAX_COMMENTS})goto err_out;\n"
  "  int i;\n\n  /* codebooks */"
  "  int i;\n  long entries=0,values=0,map_values=0;\n\n  /* codebooks */"
  "  if(ci->books<=0)goto err_out;\n  for(i=0;i<ci->books;i++){\n    ci->book_param[i]=vorbis_staticbook_unpack(opb);\n    if(!ci->book_param[i])goto err_out;\n  }"
  "  if(ci->books<=0)goto err_out;\n  if(ci->books>${VORBIS_MAX_BOOKS}){\n    vorbis_setup_bound=1;\n    goto err_out;\n  }\n  for(i=0;i<ci->books;i++){\n    ci->book_param[i]=vorbis_staticbook_unpack(opb);\n    if(!ci->book_param[i])goto err_out;\n    entries+=ci->book_param[i]->entries;\n    values+=ci->book_param[i]->entries*ci->book_param[i]->dim;\n    if(entries>${VORBIS_MAX_ENTRIES} || values>${VORBIS_MAX_VALUES}){\n      vorbis_setup_bound=1;\n      goto err_out;\n    }\n  }"
  "    if(!ci->residue_param[i])goto err_out;\n  }"
  "    if(!ci->residue_param[i])goto err_out;\n    {\n      vorbis_info_residue0 *r=ci->residue_param[i];\n      map_values+=(long)r->partvals*ci->book_param[r->groupbook]->dim;\n      if(map_values>${VORBIS_MAX_MAP_VALUES}){\n        vorbis_setup_bound=1;\n        goto err_out;\n      }\n    }\n  }")

# sharedbook.c: the decoding set-up of a book sorted its codewords in two tables
# on the stack, 12 bytes an entry, so a book of 262,144 entries (within the bounds
# above) took 3 MB and overflowed the 2 MB stack of a program's first thread. The
# tables are allocated and freed with the set-up.
skarn_mend_vorbis(${VORBIS_LIB}/sharedbook.c
  "    ogg_uint32_t **codep=alloca(sizeof(*codep)*n);\n\n    if(codes==NULL)goto err_out;\n"
  "    ogg_uint32_t **codep;\n\n    if(codes==NULL)goto err_out;\n    codep=_ogg_malloc(sizeof(*codep)*n);\n    sortindex=_ogg_malloc(n*sizeof(*sortindex));\n    if(codep==NULL || sortindex==NULL){\n      _ogg_free(codep);\n      _ogg_free(sortindex);\n      _ogg_free(codes);\n      goto err_out;\n    }\n"
  "    sortindex=alloca(n*sizeof(*sortindex));\n" ""
  "      sortindex[position]=i;\n    }\n"
  "      sortindex[position]=i;\n    }\n    _ogg_free(codep);\n"
  "          c->dec_maxlength=s->lengthlist[i];\n      }\n"
  "          c->dec_maxlength=s->lengthlist[i];\n      }\n    _ogg_free(sortindex);\n")

# vorbisfile.c: a seek to data in a link's first page paged in the last page the
# bisection had read, whose bytes later reads of the sync buffer may have moved or
# overwritten, so the page-in copied from outside the buffer. The page at the
# start of the link's data is read again for it.
# The file layer held every link's set-up and comments while the file was open,
# and found the links by a call a link, so a chain of many real tunes cost the
# sum of their set-ups and a few thousand small links overflowed the stack; a
# comment header was assembled whole. The header reading, the link search and
# the decoder's set-up are replaced (vorbis_links.c, which tells there how): a
# comment is read through, not kept; only the decoded link's set-up is held, and
# a link whose headers equal the link's before takes its decoder over. A page's
# link is found from its place in the file (the links' offsets), where a lookup by
# serial number took the first link of that number and went through every link
# before it, as the position of a page went through every link's length.
# Each of a link's streams is looked up among those before it, so a link of many
# streams cost their square: a link is refused beyond a bound of streams.
set(VORBIS_MAX_STREAMS 64)
# The links are found at the open, each in a few small reads (its end by
# bisection, its headers), so that the open's time grows with the links: a file is
# refused beyond a bound of links whose search takes a part of a second.
set(VORBIS_MAX_LINKS 4096)
file(READ ${VORBIS_LIB}/vorbisfile.c vorbisfile_text)
string(FIND "${vorbisfile_text}" "static int _fetch_headers(" links_at)
string(FIND "${vorbisfile_text}" "static int _open_seekable2(" links_end)
if(links_at LESS 0 OR links_end LESS links_at)
  message(FATAL_ERROR "libvorbis vorbisfile.c: the header reading was not found")
endif()
math(EXPR links_length "${links_end} - ${links_at}")
string(SUBSTRING "${vorbisfile_text}" ${links_at} ${links_length} links_search)
file(READ ${CMAKE_CURRENT_LIST_DIR}/vorbis_links.c links_loop)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/vorbis_links.c)
skarn_mend_vorbis(${VORBIS_LIB}/vorbisfile.c "      if(got_page &&\n         begin == vf->dataoffsets[link] &&\n         ogg_page_serialno(&og)==vf->serialnos[link]){"
  "      if(got_page &&\n         begin == vf->dataoffsets[link] &&\n         !_seek_helper(vf,begin) && _get_next_page(vf,&og,-1)>=0 &&\n         ogg_page_serialno(&og)==vf->serialnos[link]){"
  "#include \"misc.h\"\n" "#include \"misc.h\"\n#include \"codec_internal.h\"\n#include \"backends.h\"\n"
  "${links_search}" "${links_loop}"
  "/* clear out the current logical bitstream decoder */\nstatic void _decode_clear(OggVorbis_File *vf){\n  vorbis_dsp_clear(&vf->vd);\n  vorbis_block_clear(&vf->vb);\n  vf->ready_state=OPENED;\n}\n" ""
  "  vf->pcmlengths[1]-=pcmoffset;\n  if(vf->pcmlengths[1]<0)vf->pcmlengths[1]=0;\n"
  "  vf->pcmlengths[1]-=pcmoffset;\n  if(vf->pcmlengths[1]<0)vf->pcmlengths[1]=0;\n  _sum_links(vf);\n"
  "          for(link=0;link<vf->links;link++)\n            if(vf->serialnos[link]==serialno)break;\n"
  "          link=_link_of_page(vf,&og);\n"
  "        for(link=0;link<vf->links;link++)\n          if(vf->serialnos[link]==serialno)break;\n"
  "        link=_link_of_page(vf,&og);\n"
  "              for(i=0;i<link;i++)\n                granulepos+=vf->pcmlengths[i*2+1];\n"
  "              if(vf->seekable)granulepos+=vf->link_costs[link].pcm_before;\n"
  "          if(vf->vi[vf->current_link].codec_setup){\n"
  "          if(!_load_setup(vf,vf->current_link)){\n"
  "vorbis_info_blocksize(vf->vi,1)" "vorbis_info_blocksize(vf->vi+vf->current_link,1)"
  "vorbis_synthesis_halfrate_p(vf->vi)" "0"
  "    if(vf->offsets)_ogg_free(vf->offsets);\n    ogg_sync_clear(&vf->oy);\n"
  "    if(vf->offsets)_ogg_free(vf->offsets);\n    if(vf->link_costs)_ogg_free(vf->link_costs);\n    ogg_sync_clear(&vf->oy);\n"
  "  memset(vf,0,sizeof(*vf));\n  vf->datasource=f;\n"
  "  memset(vf,0,sizeof(*vf));\n  vf->datasource=f;\n  refusal_kind=0;\n  reading_link=0;\n")

# vorbisfile.h: the fields of the mended file layer and its refusals.
file(READ ${libvorbis_DIR}/include/vorbis/vorbisfile.h vorbisfile_h)
set(vorbisfile_h_old "  ov_callbacks callbacks;\n\n} OggVorbis_File;\n")
string(FIND "${vorbisfile_h}" "${vorbisfile_h_old}" at)
if(at LESS 0)
  message(FATAL_ERROR "libvorbis vorbisfile.h: the piece to mend was not found")
endif()
string(REPLACE "${vorbisfile_h_old}" "  ov_callbacks callbacks;

  ogg_uint64_t     header_key;  /* of the headers read last */
  ov_link_cost    *link_costs;  /* one a link */
  long             loaded_link; /* 1 + a link whose set-up was read for a seek, 0 none */
} OggVorbis_File;

/* Why an open failed, with the link whose headers it read: */
#define OV_REFUSED_HEADERS 1  /* a link's headers do not decode */
#define OV_REFUSED_SETUP   2  /* a setup header beyond the bounds of what encoders make */
#define OV_REFUSED_STREAMS 3  /* a link of too many streams */
#define OV_REFUSED_LINKS   4  /* too many links */
extern void ov_refusal(int *kind,long *link);
" vorbisfile_h "${vorbisfile_h}")
string(REPLACE "#include \"codec.h\"" "#include <vorbis/codec.h>" vorbisfile_h "${vorbisfile_h}")
string(REPLACE "typedef struct OggVorbis_File {" "/* What a link's set-up costs: its headers' key, the entries and values its books
   and the values its residues' decode maps build, the highest order of its floors
   of type 0, its short blocks; the samples of the links before it. */
typedef struct {
  ogg_uint64_t key;
  long book_entries;
  long book_values;
  long map_values;
  long floor0_order;
  long blocksize0;
  ogg_int64_t pcm_before;
} ov_link_cost;

typedef struct OggVorbis_File {" vorbisfile_h "${vorbisfile_h}")
file(CONFIGURE OUTPUT ${VORBIS_MENDED}/include/vorbis/vorbisfile.h CONTENT "${vorbisfile_h}" @ONLY)

# The decoder's part of libvorbis (the encoder's analysis files are referred to by
# its mode tables) and vorbisfile.
add_library(vorbis_static STATIC
  ${VORBIS_LIB}/mdct.c ${VORBIS_LIB}/smallft.c ${VORBIS_MENDED}/block.c ${VORBIS_LIB}/envelope.c
  ${VORBIS_LIB}/window.c ${VORBIS_LIB}/lsp.c ${VORBIS_LIB}/lpc.c ${VORBIS_LIB}/analysis.c
  ${VORBIS_LIB}/synthesis.c ${VORBIS_LIB}/psy.c ${VORBIS_MENDED}/info.c ${VORBIS_LIB}/floor1.c
  ${VORBIS_LIB}/floor0.c ${VORBIS_LIB}/res0.c ${VORBIS_LIB}/mapping0.c ${VORBIS_LIB}/registry.c
  ${VORBIS_LIB}/codebook.c ${VORBIS_MENDED}/sharedbook.c ${VORBIS_LIB}/lookup.c ${VORBIS_LIB}/bitrate.c
  ${VORBIS_MENDED}/vorbisfile.c)
target_include_directories(vorbis_static SYSTEM PUBLIC ${VORBIS_MENDED}/include ${libvorbis_DIR}/include)
target_include_directories(vorbis_static PRIVATE ${VORBIS_LIB})
target_compile_options(vorbis_static PRIVATE -w)
target_link_libraries(vorbis_static PUBLIC ogg_static)
if(NOT WIN32)
  target_link_libraries(vorbis_static PUBLIC m)
endif()
