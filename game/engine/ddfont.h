// Fonts and text of the drawing library.
//
// Stand-in until the drawing library is built: the five fonts and their descriptor
// table exist; nothing is drawn.
#pragma once
#include <windows.h>

#include "game/engine/dd.h"

enum { FONT_COUNT = 5 };

struct FONT_SPEC {
  char m_szFaceName[256];
};

class Font {
 public:
  int m_bCentre = 0;   // each character centred in its cell
  int m_bIconsOn = 0;  // picture codes drawn as icons

  void PrintfWindow(DD_SURFACE* lpDest, int x, int y, int w, int h, const char* lpFormat, ...)
      __attribute__((format(printf, 7, 8)));
  void Release();
};

extern Font g_Fonts[FONT_COUNT];
extern Font& g_SubFont;   // font 0
extern Font& g_MainFont;  // font 2
extern FONT_SPEC g_FontSpecs[FONT_COUNT];

int DDCreateFonts(Font* lpFonts, FONT_SPEC* lpSpecs, int nCount);
// Face name of a font index of the system settings.
const char* FontFaceName(int nIndex);
