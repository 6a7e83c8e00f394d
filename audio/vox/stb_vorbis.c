/* The stb_vorbis decoder, compiled once for Vox.dll. */
#include <stb_vorbis.h>
