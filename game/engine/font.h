// Text of the game: D3DX fonts laid out on a fixed cell grid.
//
// Texts are Shift-JIS. Every character, half-width or full-width, every space and
// every picture code ("#P" or "#p", digits, an optional closing ".") takes one
// cell of the font's cell width; "\n" starts a new line one line height lower.
// Picture codes are drawn as icons from the font's icon sheet, never as text.
// Window functions take 10000 as x or y to centre the box in the skin image.
#pragma once
#include <windows.h>

#include <d3dx9.h>

#include <set>
#include <string>
#include <vector>

#include "game/engine/dd.h"

const int FONT_COUNT = 5;
const int FONT_CENTER = 10000;  // x or y of a window box centred on that axis

// One entry of the font descriptor table.
struct FONT_DESC {
  char szFaceName[256];
  int nWidth;
  int nHeight;
  int nCellWidth;
  int nLineHeight;
  DWORD dwColor;
  int nSkinSlot;
  int nThickness;
  DWORD dwFrameColor;
  int nIconSlot;
  int bGlyphCache;
};
extern FONT_DESC g_FontDescs[FONT_COUNT];

// Puts the face of the system data's font index into every descriptor.
void SetFontDescFaces(int nFontIndex);

class Font {
 public:
  Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int Create(const char* lpFace, int nWidth, int nHeight, int nCellWidth, int nLineHeight, DWORD dwColor,
             DD_SURFACE* lpSkin, int nThickness, DWORD dwFrameColor, DD_SURFACE* lpIcons, int bGlyphCache);
  // Releases the D3DX objects and the work surface; the game calls it before DDUnInit.
  void Release();
  int DrawText(DD_SURFACE* lpDest, int x, int y, const char* lpText, int bNoIcons);
  int Printf(DD_SURFACE* lpDest, int x, int y, const char* lpFormat, ...) __attribute__((format(printf, 5, 6)));
  void DrawWindow(DD_SURFACE* lpDest, int x, int y, int w, int h);
  void DrawWindowTextEx(DD_SURFACE* lpDest, int x, int y, int w, int h, const char* lpText, int nMargin);
  void DrawWindowTextFit(DD_SURFACE* lpDest, int x, int y, const char* lpText);
  void PrintfWindow(DD_SURFACE* lpDest, int x, int y, int w, int h, const char* lpFormat, ...)
      __attribute__((format(printf, 7, 8)));
  void MeasureTextFixed(const char* lpText, int* lpWidth, int* lpHeight);
  void MeasureText(HDC hDC, const char* lpText, int* lpWidth, int* lpHeight);
  void OnLostDevice();  // before a device reset
  void Restore();       // after it

  int m_nSerial;
  HFONT m_hFont;  // not created by this library
  ID3DXFont* m_lpD3DXFont;
  ID3DXSprite* m_lpSprite;
  const char* m_lpFaceName;
  int m_nWidth;
  int m_nHeight;
  int m_nCellWidth;
  int m_nLineHeight;
  DWORD m_dwColor;
  DWORD m_dwDrawColor;
  int m_bCenter;
  DD_SURFACE m_WorkSD;  // text aimed at surfaces that are not render targets, made at its first use
  DD_SURFACE* m_lpSkin;
  int m_nThickness;
  DWORD m_dwFrameColor;
  DD_SURFACE* m_lpIcons;
  int m_bIcons;
  int m_bGlyphCache;
  // The characters drawn, kept only for the memory account (SKARN_MEMORY_ACCOUNT),
  // which sets s_bKeepDrawnChars as it reads its switch.
  std::set<std::string> m_DrawnChars;
  static bool s_bKeepDrawnChars;

 private:
  void DrawChar(int x, int y, const char* lpText, int nBytes);
  void RenderText(int nLeft, int nTop, const char* lpText);
  void DrawIcons(DD_SURFACE* lpDest, int x, int y, const char* lpText);
  void CenterBox(int* x, int* y, int w, int h);
};

int DDCreateFonts(Font* lpFonts, const FONT_DESC* lpDescs, int nCount);

extern Font g_Fonts[FONT_COUNT];
extern Font& g_SubFont;   // font 0
extern Font& g_MainFont;  // font 2
// Every created font, in creation order.
extern std::vector<Font*> g_FontRegistry;
