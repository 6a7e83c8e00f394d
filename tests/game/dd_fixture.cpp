#include "tests/game/dd_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/ddmesbox.h"
#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/startup.h"
#include "model/fontfaces.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace ddtest {

HWND DrawTest::s_hWnd = nullptr;

bool RunInitStep(const char* lpName) {
  for (const INIT_GAME_STEP& step : g_InitGameSteps)
    if (strcmp(step.lpName, lpName) == 0) return step.lpfnStep();
  ADD_FAILURE() << "no start-up step " << lpName;
  return false;
}

bool LoadPicturesLikeTheGame() {
  if (!RunInitStep("picture files") || !RunInitStep("title pictures")) return false;
  for (int i = 0; i < LaterPictureGroupCount(); ++i)
    if (!LoadLaterPictureGroup(i)) return false;
  return true;
}

bool PIXELS::Bounds(DWORD dwBackground, RECT* lpRect) const {
  *lpRect = {nWidth, nHeight, -1, -1};
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x) {
      if (Rgb(x, y) == (dwBackground & 0xFFFFFF)) continue;
      lpRect->left = std::min<LONG>(lpRect->left, x);
      lpRect->top = std::min<LONG>(lpRect->top, y);
      lpRect->right = std::max<LONG>(lpRect->right, x + 1);
      lpRect->bottom = std::max<LONG>(lpRect->bottom, y + 1);
    }
  return lpRect->right > 0;
}

bool PIXELS::DiffBounds(const PIXELS& other, RECT* lpRect, const RECT* lpWithin) const {
  *lpRect = {nWidth, nHeight, -1, -1};
  RECT rc = lpWithin ? *lpWithin : RECT{0, 0, nWidth, nHeight};
  for (int y = std::max<int>(rc.top, 0); y < rc.bottom && y < nHeight && y < other.nHeight; ++y)
    for (int x = std::max<int>(rc.left, 0); x < rc.right && x < nWidth && x < other.nWidth; ++x) {
      if (Rgb(x, y) == other.Rgb(x, y)) continue;
      lpRect->left = std::min<LONG>(lpRect->left, x);
      lpRect->top = std::min<LONG>(lpRect->top, y);
      lpRect->right = std::max<LONG>(lpRect->right, x + 1);
      lpRect->bottom = std::max<LONG>(lpRect->bottom, y + 1);
    }
  return lpRect->right > 0;
}

PIXELS ReadPixels(DD_SURFACE* lpSD) {
  PIXELS px;
  lpSD = DDResolveMirror(lpSD);
  // A picture the device alone holds is read as a lock reads it.
  DDMakeLockable(lpSD);
  if (!lpSD || !lpSD->lpDT || !lpSD->lpDT->lpSurface) return px;
  DDEndScene();
  IDirect3DSurface9* lpSurface = lpSD->lpDT->lpSurface;
  D3DSURFACE_DESC desc;
  lpSurface->GetDesc(&desc);
  IDirect3DSurface9* lpCopy = nullptr;
  bool bTarget = (desc.Usage & D3DUSAGE_RENDERTARGET) != 0;
  if (bTarget) {
    if (FAILED(g_D3DDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                        &lpCopy, nullptr)) ||
        FAILED(g_D3DDevice->GetRenderTargetData(lpSurface, lpCopy))) {
      if (lpCopy) lpCopy->Release();
      return px;
    }
    lpSurface = lpCopy;
  }
  D3DLOCKED_RECT lock;
  if (SUCCEEDED(lpSurface->LockRect(&lock, nullptr, D3DLOCK_READONLY))) {
    px.nWidth = lpSD->nWidth;
    px.nHeight = lpSD->nHeight;
    for (int y = 0; y < px.nHeight; ++y)
      for (int x = 0; x < px.nWidth; ++x) px.v.push_back(((DWORD*)((BYTE*)lock.pBits + lock.Pitch * y))[x]);
    lpSurface->UnlockRect();
  }
  if (lpCopy) lpCopy->Release();
  return px;
}

void Paint(DD_SURFACE* lpSD, const std::function<DWORD(int, int)>& fnPixel) {
  SURFACE_LOCK_CLASS lock;
  ASSERT_TRUE(lock.Lock(lpSD, 32));
  for (int y = 0; y < lpSD->nHeight; ++y)
    for (int x = 0; x < lpSD->nWidth; ++x) *lock.Pixel32(x, y) = fnPixel(x, y);
}

void MakeSurface(DD_SURFACE* lpSD, int w, int h, int bColorKey, const std::function<DWORD(int, int)>& fnPixel) {
  ASSERT_TRUE(DDCreateSurface(lpSD, w, h, bColorKey, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  Paint(lpSD, fnPixel);
}

std::string WritePng(const std::string& strPath, int w, int h, const std::function<DWORD(int, int)>& fnPixel) {
  std::string rows;
  for (int y = 0; y < h; ++y) {
    rows += '\0';
    for (int x = 0; x < w; ++x) {
      DWORD c = fnPixel(x, y);
      rows += (char)(c >> 16);
      rows += (char)(c >> 8);
      rows += (char)c;
      rows += (char)(c >> 24);
    }
  }
  return kit::WriteFixture(strPath, guikit::MakePng(w, h, 8, 6, rows));
}

std::vector<std::string> ReadLines(const std::string& strPath) {
  std::vector<std::string> v;
  std::string str = guikit::ReadFileBytes(strPath);
  size_t p = 0;
  while (p < str.size()) {
    size_t q = str.find('\n', p);
    if (q == std::string::npos) q = str.size();
    std::string line = str.substr(p, q - p);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    v.push_back(line);
    p = q + 1;
  }
  return v;
}

bool HasLine(const std::vector<std::string>& vLines, const std::string& strLine) {
  for (const std::string& s : vLines)
    if (s == strLine) return true;
  return false;
}

void CutFile(const std::string& strPath, size_t nKeep) {
  std::string strBytes = guikit::ReadFileBytes(strPath);
  ASSERT_GT(strBytes.size(), nKeep) << strPath;
  kit::WriteFixture(strPath, strBytes.substr(0, nKeep ? nKeep : strBytes.size() / 2));
}

void DrawTest::SetUp() {
  guikit::RegisterWindowClass("DrawTestWindow", DefWindowProcA);
  s_hWnd = CreateWindowA("DrawTestWindow", "draw", WS_POPUP | WS_VISIBLE, 0, 0, DD_SCREEN_WIDTH, DD_SCREEN_HEIGHT,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, s_hWnd);
  if (!m_bStartLater) {
    ASSERT_TRUE(Start());
  }
}

bool DrawTest::Start(int nColorBits) {
  if (!DDInit(s_hWnd, DD_SCREEN_WIDTH, DD_SCREEN_HEIGHT, nColorBits, 0, 1, g_Surfaces, g_SurfaceSpecs,
              SURFACE_SLOT_COUNT))
    return false;
  DDSetTransmit(0, 0, 0);
  DDClear(&g_BackBufferSD, 0xFF000000);
  return true;
}

void DrawTest::TearDown() {
  for (Font& font : g_Fonts) font.Release();
  DDUnInit();
  // Nothing repaints the window's last picture: it would stand on the screen,
  // where a later test of the program reads a window's frame.
  if (s_hWnd) DestroyWindow(s_hWnd);
  s_hWnd = nullptr;
}

DWORD IconPixel(int x, int y) { return 0xFF000000 | (DWORD)((y / 16) * 32 + x / 16 + 1); }

void FontDrawTest::SetUp() {
  DrawTest::SetUp();
  MakeSurface(&g_Surfaces[6], 640, 480, 0, [](int, int) { return kSkin; });
  MakeSurface(&g_Surfaces[10], 512, 64, 1, IconPixel);
  SetFontDescFaces(FONT_NAME_DEFAULT);
  ASSERT_EQ(1, DDCreateFonts(g_Fonts, g_FontDescs, FONT_COUNT));
}

}  // namespace ddtest
