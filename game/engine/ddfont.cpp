#include "game/engine/ddfont.h"

Font g_Fonts[FONT_COUNT];
Font& g_SubFont = g_Fonts[0];
Font& g_MainFont = g_Fonts[2];
FONT_SPEC g_FontSpecs[FONT_COUNT];

void Font::PrintfWindow(DD_SURFACE* lpDest, int x, int y, int w, int h, const char* lpFormat, ...) {}

void Font::Release() {}

int DDCreateFonts(Font* lpFonts, FONT_SPEC* lpSpecs, int nCount) { return 1; }

const char* FontFaceName(int nIndex) { return "ＭＳ ゴシック"; }
