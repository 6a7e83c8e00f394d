#include "game/engine/font.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/util.h"
#include "game/engine/thread.h"
#include "model/fontfaces.h"

std::vector<Font*> g_FontRegistry;
Font g_Fonts[FONT_COUNT];
Font& g_SubFont = g_Fonts[0];
Font& g_MainFont = g_Fonts[2];

FONT_DESC g_FontDescs[FONT_COUNT] = {
    {"", 0, 10, 10, 10, 0xFFFAFAFA, 6, 1, 0xFFFAFAFA, 10, 0},
    {"", 0, 10, 10, 10, 0xFF5A5AA0, 6, 1, 0xFFFAFAFA, 10, 0},
    {"", 0, 16, 16, 16, 0xFFFAFAFA, 6, 1, 0xFFFAFAFA, 10, 0},
    {"", 0, 16, 16, 16, 0xFF5A5AA0, 6, 1, 0xFFFAFAFA, 10, 0},
    {"", 0, 30, 32, 32, 0xFFFAFAFA, 6, 1, 0xFFFAFAFA, 10, 0},
};

namespace {

// The face whose brackets sit a quarter cell to the right when not centred.
const char kShiftedBracketFace[] = "ＭＳ Ｐゴシック";

bool IsShiftedFullBracket(const char* p) {
  static const char* const kBrackets[] = {"（", "）", "｛", "｝"};
  for (const char* b : kBrackets)
    if (p[0] == b[0] && p[1] == b[1]) return true;
  return false;
}

bool IsShiftedHalfBracket(char c) { return c == '(' || c == ')' || c == '{' || c == '}'; }

}  // namespace

void SetFontDescFaces(int nFontIndex) {
  for (FONT_DESC& desc : g_FontDescs)
    CopyTextCut(desc.szFaceName, sizeof(desc.szFaceName), FontFaceName(nFontIndex));
}

Font::Font()
    : m_nSerial(0),
      m_hFont(nullptr),
      m_lpD3DXFont(nullptr),
      m_lpSprite(nullptr),
      m_lpFaceName(""),
      m_nWidth(0),
      m_nHeight(0),
      m_nCellWidth(0),
      m_nLineHeight(0),
      m_dwColor(0),
      m_dwDrawColor(0),
      m_bCenter(0),
      m_lpSkin(nullptr),
      m_nThickness(0),
      m_dwFrameColor(0),
      m_lpIcons(nullptr),
      m_bIcons(0),
      m_bGlyphCache(0) {}

int Font::Create(const char* lpFace, int nWidth, int nHeight, int nCellWidth, int nLineHeight, DWORD dwColor,
                 DD_SURFACE* lpSkin, int nThickness, DWORD dwFrameColor, DD_SURFACE* lpIcons, int bGlyphCache) {
  if (!g_D3DContext || !g_D3DDevice) return 0;
  m_lpFaceName = lpFace;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nCellWidth = nCellWidth;
  m_nLineHeight = nLineHeight;
  m_dwColor = m_dwDrawColor = dwColor;
  m_lpSkin = lpSkin;
  m_nThickness = nThickness;
  m_dwFrameColor = dwFrameColor;
  m_lpIcons = lpIcons;
  m_bIcons = lpIcons != nullptr;
  m_bGlyphCache = bGlyphCache;

  D3DXFONT_DESCA desc = {};
  desc.Height = nHeight;
  desc.Width = 0;
  desc.Weight = FW_NORMAL;
  desc.MipLevels = 0;
  desc.Italic = FALSE;
  desc.CharSet = SHIFTJIS_CHARSET;
  CopyTextCut(desc.FaceName, sizeof(desc.FaceName), lpFace);
  D3DXCreateFontIndirectA(g_D3DDevice, &desc, &m_lpD3DXFont);
  D3DXCreateSprite(g_D3DDevice, &m_lpSprite);
  m_nSerial = g_D3DContext->nNextFontSerial++;
  g_FontRegistry.push_back(this);
  if (m_bGlyphCache && (!m_nCellWidth || !m_nLineHeight)) ECSP("※フォントクラスで文字間が未設定！");
  return 1;
}

bool Font::s_bKeepDrawnChars = false;

void Font::Release() {
  if (m_lpD3DXFont) m_lpD3DXFont->Release();
  if (m_lpSprite) m_lpSprite->Release();
  m_lpD3DXFont = nullptr;
  m_lpSprite = nullptr;
  DDReleaseSurface(&m_WorkSD);
  g_FontRegistry.erase(std::remove(g_FontRegistry.begin(), g_FontRegistry.end(), this), g_FontRegistry.end());
}

void Font::DrawChar(int x, int y, const char* lpText, int nBytes) {
  if (!m_lpD3DXFont) return;
  if (s_bKeepDrawnChars) m_DrawnChars.insert(std::string(lpText, nBytes));
  if (m_bCenter) {
    RECT rcCalc = {0, 0, 0, 0};
    m_lpD3DXFont->DrawTextA(m_lpSprite, lpText, nBytes, &rcCalc, DT_CALCRECT, m_dwDrawColor);
    x += (m_nCellWidth >> 1) - ((rcCalc.right - rcCalc.left) >> 1);
    y += (m_nLineHeight >> 1) - ((rcCalc.bottom - rcCalc.top) >> 1);
  } else if (nBytes == 1) {
    x += m_nCellWidth / 8;
    y += m_nLineHeight / 16 - 1;
  }
  RECT rc = {x, y, x + 2 * m_nCellWidth, y + 2 * m_nLineHeight};
  m_lpD3DXFont->DrawTextA(m_lpSprite, lpText, nBytes, &rc, DT_NOCLIP, m_dwDrawColor);
}

void Font::RenderText(int nLeft, int nTop, const char* lpText) {
  const bool bShift = !m_bCenter && strcmp(m_lpFaceName, kShiftedBracketFace) == 0;
  int c = 0, r = 0;
  for (const char* p = lpText; *p;) {
    int nNumber = 0, nCode = 0;
    if (IsDbcsPair(p)) {
      if (!(p[0] == "　"[0] && p[1] == "　"[1])) {
        int a = bShift && IsShiftedFullBracket(p) ? m_nCellWidth / 4 : 0;
        DrawChar(nLeft + c + a, nTop + r, p, 2);
        // A glyph drawn for the first time takes a while.
        MarkWorkerProgress();
      }
      c += m_nCellWidth;
      p += 2;
    } else if (*p == ' ') {
      c += m_nCellWidth;
      ++p;
    } else if ((nCode = PictureCodeLength(p, &nNumber)) > 0) {
      c += m_nCellWidth;
      p += nCode;
    } else if (*p == '\n') {
      r += m_nLineHeight;
      c = 0;
      ++p;
    } else {
      int a = bShift && IsShiftedHalfBracket(*p) ? m_nCellWidth / 4 : 0;
      DrawChar(nLeft + c + a, nTop + r, p, 1);
      MarkWorkerProgress();
      c += m_nCellWidth;
      ++p;
    }
  }
}

void Font::DrawIcons(DD_SURFACE* lpDest, int x, int y, const char* lpText) {
  if (!m_bIcons || !m_lpIcons || !m_lpIcons->lpDT || !m_lpIcons->lpDT->lpTexture || !m_nCellWidth) return;
  int k = m_lpIcons->nWidth / m_nCellWidth;
  if (k == 0) return;
  DDBeginBatch(0);
  int c = 0, r = 0;
  for (const char* p = lpText; *p;) {
    int nNumber = 0, nCode = 0;
    if (IsDbcsPair(p)) {
      c += m_nCellWidth;
      p += 2;
    } else if ((nCode = PictureCodeLength(p, &nNumber)) > 0) {
      DDBlt(lpDest, x + c, y + r, m_nCellWidth, m_nLineHeight, m_lpIcons, (nNumber % k) * m_nCellWidth,
            (nNumber / k) * m_nLineHeight, DDBLT_TRANS);
      c += m_nCellWidth;
      p += nCode;
    } else if (*p == '\n') {
      r += m_nLineHeight;
      c = 0;
      ++p;
    } else {
      c += m_nCellWidth;
      ++p;
    }
  }
  DDEndBatch();
}

int Font::DrawText(DD_SURFACE* lpDest, int x, int y, const char* lpText, int bNoIcons) {
  lpDest = DDResolveMirror(lpDest);
  if (!g_D3DContext || !lpDest || !lpDest->lpDT || !lpText) return 0;
  if (lpDest->lpDT->bRenderTarget && lpDest->lpDT->nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
    if (!DDBeginScene()) return 0;
    DDSetRenderTarget(lpDest);
    if (m_lpSprite) m_lpSprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
    RenderText(x, y, lpText);
    if (m_lpSprite) m_lpSprite->End();
    if (!bNoIcons) DrawIcons(lpDest, x, y, lpText);
    DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
    return 1;
  }
  // Through the work surface: text can only be drawn into a render target. Most
  // fonts only draw into targets, so the surface is made at its first use.
  // One that lost its texture (a restore that failed) is made anew, not added
  // to the registry twice.
  if (m_WorkSD.lpDT && !m_WorkSD.lpDT->lpTexture) DDReleaseSurface(&m_WorkSD);
  if (!m_WorkSD.lpDT &&
      !DDCreateSurface(&m_WorkSD, g_DDScreenWidth, g_DDScreenHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0))
    return 0;
  int w = 0, h = 0;
  MeasureTextFixed(lpText, &w, &h);
  DDFillRectRGB(&m_WorkSD, 0, 0, w, h, 0, 0, 0);
  if (!DrawText(&m_WorkSD, 0, 0, lpText, bNoIcons)) return 0;
  DDBlt(lpDest, x, y, w, h, &m_WorkSD, 0, 0, DDBLT_TRANS);
  return 1;
}

int Font::Printf(DD_SURFACE* lpDest, int x, int y, const char* lpFormat, ...) {
  char buf[1024];
  va_list args;
  va_start(args, lpFormat);
  FormatTextCut(buf, sizeof(buf), lpFormat, args);
  va_end(args);
  return DrawText(lpDest, x, y, buf, 0);
}

void Font::CenterBox(int* x, int* y, int w, int h) {
  if (!m_lpSkin) return;
  if (*x == FONT_CENTER) *x = m_lpSkin->nWidth / 2 - w / 2;
  if (*y == FONT_CENTER) *y = m_lpSkin->nHeight / 2 - h / 2;
}

void Font::DrawWindow(DD_SURFACE* lpDest, int x, int y, int w, int h) {
  CenterBox(&x, &y, w, h);
  DDDrawWindowFrame(lpDest, x, y, w, h, m_lpSkin, m_nThickness, m_dwFrameColor);
}

void Font::DrawWindowTextEx(DD_SURFACE* lpDest, int x, int y, int w, int h, const char* lpText, int nMargin) {
  int nTextW = 0, nTextH = 0;
  MeasureTextFixed(lpText, &nTextW, &nTextH);
  if (w == 0) w = nMargin + nTextW;
  if (h == 0) h = nTextH;
  CenterBox(&x, &y, w, h);
  DDDrawWindowFrame(lpDest, x, y, w, h, m_lpSkin, m_nThickness, m_dwFrameColor);
  DrawText(lpDest, x + nMargin, y, lpText, 0);
}

void Font::DrawWindowTextFit(DD_SURFACE* lpDest, int x, int y, const char* lpText) {
  DrawWindowTextEx(lpDest, x, y, 0, 0, lpText, 0);
}

void Font::PrintfWindow(DD_SURFACE* lpDest, int x, int y, int w, int h, const char* lpFormat, ...) {
  char buf[1024];
  va_list args;
  va_start(args, lpFormat);
  FormatTextCut(buf, sizeof(buf), lpFormat, args);
  va_end(args);
  DrawWindowTextEx(lpDest, x, y, w, h, buf, 0);
}

void Font::MeasureTextFixed(const char* lpText, int* lpWidth, int* lpHeight) {
  int nWidest = 0, nLines = 0;
  for (const char* p = lpText;; ++nLines) {
    const char* q = strchr(p, '\n');
    std::string strLine(p, q ? (size_t)(q - p) : strlen(p));
    nWidest = std::max(nWidest, CountTextChars(strLine.c_str()));
    if (!q) {
      ++nLines;
      break;
    }
    p = q + 1;
  }
  *lpWidth = nWidest * m_nCellWidth;
  *lpHeight = nLines * m_nLineHeight;
}

void Font::MeasureText(HDC hDC, const char* lpText, int* lpWidth, int* lpHeight) {
  int nWidest = 0, nLines = 0;
  for (const char* p = lpText;; ++nLines) {
    const char* q = strchr(p, '\n');
    int nLen = q ? (int)(q - p) : (int)strlen(p);
    SIZE size = {};
    if (GetTextExtentPoint32A(hDC, p, nLen, &size)) nWidest = std::max(nWidest, (int)size.cx);
    if (!q) {
      ++nLines;
      break;
    }
    p = q + 1;
  }
  *lpWidth = nWidest;
  *lpHeight = nLines * m_nLineHeight;
}

void Font::OnLostDevice() {
  HRESULT hr = m_lpD3DXFont ? m_lpD3DXFont->OnLostDevice() : S_OK;
  if (FAILED(hr)) ECSP("lpFont->OnLostDevice hr = %ld", (long)hr);
  hr = m_lpSprite ? m_lpSprite->OnLostDevice() : S_OK;
  if (FAILED(hr)) ECSP("lpFont->OnLostDevice hr = %ld", (long)hr);
}

void Font::Restore() {
  if (m_lpD3DXFont) m_lpD3DXFont->OnResetDevice();
  if (m_lpSprite) m_lpSprite->OnResetDevice();
}

int DDCreateFonts(Font* lpFonts, const FONT_DESC* lpDescs, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const FONT_DESC& d = lpDescs[i];
    DD_SURFACE* lpSkin = g_DDSurfaceArray ? &g_DDSurfaceArray[d.nSkinSlot] : nullptr;
    DD_SURFACE* lpIcons = g_DDSurfaceArray ? &g_DDSurfaceArray[d.nIconSlot] : nullptr;
    lpFonts[i].Create(d.szFaceName, d.nWidth, d.nHeight, d.nCellWidth, d.nLineHeight, d.dwColor, lpSkin,
                      d.nThickness, d.dwFrameColor, lpIcons, d.bGlyphCache);
    MarkWorkerProgress();
  }
  return 1;
}
