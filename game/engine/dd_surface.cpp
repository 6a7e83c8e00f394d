// Surfaces: blank and from image files, the surface spec table and its loading,
// the registry of live surfaces, the transparent colour, pixel access, release.
#include <d3dx9.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/path.h"
#include "base/util.h"
#include "framework/pngread.h"
#include "game/engine/dd.h"
#include "game/engine/thread.h"
#include "model/dbtables.h"

std::vector<DD_SURFACE*> g_SurfaceRegistry;
DD_SURFACE g_Surfaces[SURFACE_SLOT_COUNT];

namespace {

// File name, colour key, system-memory hint, memory type, record only, palette
// info, optional, mirror cell width, mirror cell height, width, height, on first use.
#define CHARA_SHEET(n)                                 \
  {"image\\Character" #n ".*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, \
  {"image\\Character" #n ".*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0, 0}
#define CHARA_MASK(n)                                        \
  {"image\\Character" #n "_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, \
  {"image\\Character" #n "_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0, 0}

}  // namespace

SURFACE_SPEC g_SurfaceSpecs[SURFACE_SLOT_COUNT] = {
    {"image\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // 0
    {"image\\Debug.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},               // 1
    {"image\\Back_WorldMap.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},       // 2
    {"image\\Back_WorldMapMenu.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},   // 3
    {"image\\Back_StageMap.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},       // 4
    {"image\\Back_Battle.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},         // 5
    {"image\\Window.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 6 recoloured window skin
    {"image\\Window.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 7 its source
    {"image\\Title.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},               // 8
    {"image\\GameMode.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},            // 9
    {"image\\Symbol.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 10
    {"image\\Accessory.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},           // 11
    {"image\\Character1.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // 12
    {"image\\Character1.*", 1, 1, 0, 1, 0, 0, 48, 0, 0, 0, 0},         // 13 mirror view of 12
    CHARA_SHEET(2), CHARA_SHEET(3), CHARA_SHEET(4), CHARA_SHEET(5),  // 14-21
    CHARA_SHEET(6), CHARA_SHEET(7), CHARA_SHEET(8),                  // 22-27
    CHARA_MASK(1), CHARA_MASK(2), CHARA_MASK(3), CHARA_MASK(4),      // 28-35
    CHARA_MASK(5), CHARA_MASK(6), CHARA_MASK(7), CHARA_MASK(8),      // 36-43
    {"image\\WorldMapChip.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // 44
    {"image\\WorldEvent.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // 45
    {"image\\WorldBack.*", 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0},           // 46
    {"image\\MapChip.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},             // 47
    {"image\\MapChara.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},            // 48
    {"E", 1, 1, 0, 0, 0, 0, 0, 0, 512, 640, 0},                        // 49 grey map characters
    {"image\\Event.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},               // 50
    {"image\\Time.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                // 51
    {"image\\Effect1.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 52, for a battle
    {"image\\Effect2.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 53, for a battle
    {"image\\Effect3.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 54, for a battle
    {"image\\Effect4.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 55, for a battle
    {"image\\Effect5.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 56, for a battle
    {"image\\Effect6.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 57, for a battle
    {"image\\Effect7.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 58, for a battle
    {"image\\Effect8.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},          // 59, for a battle
    {"E", 1, 1, 0, 0, 0, 0, 0, 0, 1024, 512, 0},                       // 60
    {"image\\Number.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // 61
    {"image\\Number_b.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},            // 62
    {"image\\Word.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                // 63
    {"image\\back\\Back_Grass.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // 64
    {"E", 0, 0, 0, 0, 0, 0, 0, 0, 640, 480, 0},                        // 65
};

const int g_StartupSurfaceSlots[STARTUP_SURFACE_COUNT] = {
    48, 49, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 52, 53, 54, 55, 56, 57, 58, 59, 11, 10, 6,  7,  62, 1};

const int g_TitleSurfaceSlots[TITLE_SURFACE_COUNT] = {11, 10, 6, 7, 1};

namespace {

template <class T>
void ReleaseCom(T** lplpObject) {
  if (*lplpObject) {
    (*lplpObject)->Release();
    *lplpObject = nullptr;
  }
}

PNG_GO_ON s_lpfnPictureGoOn = nullptr;

const char kMsgNotPng[] = "%s はpngファイルではありません！";
const char kMsgPngRead[] = "%s が読み込めません！\nファイルが不正、もしくは対応していない形式です。 %d";

bool IsPngName(const char* lpFileName) {
  char szExt[MAX_PATH];
  return GetExtension(szExt, lpFileName) && _stricmp(szExt, "png") == 0;
}

// 8 bits a channel as blue, green, red, alpha (opaque without an alpha channel).
void SetTextureTransforms(png_structp png, png_infop) {
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// A PNG file held open from its size to its texture, so that libpng reads its
// header once.
class PNG_FILE_CLASS {
 public:
  PNG_FILE_CLASS() : m_fp(nullptr) {}
  ~PNG_FILE_CLASS() {
    if (m_fp) fclose(m_fp);
  }
  PNG_FILE_CLASS(const PNG_FILE_CLASS&) = delete;
  PNG_FILE_CLASS& operator=(const PNG_FILE_CLASS&) = delete;

  FILE* m_fp;
  PNG_READER_CLASS m_Reader;
};

// Size of a PNG file's header, read with the texture transforms set and the
// image data held against the header: the file stays open in lpFile for its
// texture. A file that cannot be opened fails silently.
bool ReadPngSize(const char* lpPath, PNG_FILE_CLASS* lpFile, int* lpWidth, int* lpHeight, PNG_GO_ON lpfnGoOn) {
  lpFile->m_fp = fopen(lpPath, "rb");
  if (!lpFile->m_fp) return false;
  png_byte sig[8];
  if (fread(sig, 1, 8, lpFile->m_fp) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    ReportLogEc(kMsgNotPng, lpPath);
    return false;
  }
  PNG_READER_CLASS& reader = lpFile->m_Reader;
  reader.SetGoOn(lpfnGoOn);
  int nResult = reader.Open(lpFile->m_fp, SetTextureTransforms, 0);
  if (nResult != 0) {
    ReportLogEc(kMsgPngRead, lpPath, nResult);
    return false;
  }
  *lpWidth = (int)png_get_image_width(reader.m_lpPng, reader.m_lpInfo);
  *lpHeight = (int)png_get_image_height(reader.m_lpPng, reader.m_lpInfo);
  return true;
}

// Size of a BMP file's header. A file that cannot be opened fails silently.
bool ReadBmpSize(const char* lpPath, int* lpWidth, int* lpHeight) {
  FILE* fp = fopen(lpPath, "rb");
  if (!fp) return false;
  BITMAPFILEHEADER bf = {};
  BITMAPINFOHEADER bi = {};
  bool bHeader = fread(&bf, sizeof(bf), 1, fp) == 1;
  if (!bHeader || bf.bfType != 0x4D42) {
    fclose(fp);
    ReportLogEc("%s はビットマップファイルではありません！", lpPath);
    return false;
  }
  bool bInfo = fread(&bi, sizeof(bi), 1, fp) == 1;
  fclose(fp);
  if (!bInfo) return false;
  *lpWidth = bi.biWidth;
  // A top-down picture stores its height negated.
  *lpHeight = bi.biHeight < 0 && bi.biHeight != INT_MIN ? -bi.biHeight : bi.biHeight;
  return true;
}

// The header of the picture a name stands for (".*": its PNG, else its BMP) into
// szPath (MAX_PATH bytes) and the size; a PNG stays open in lpPng, *lpPng set.
// False when no picture of the name can be read.
bool ReadPictureSize(const char* lpName, char* szPath, PNG_FILE_CLASS* lpPng, bool* lpIsPng, int* lpWidth,
                     int* lpHeight, PNG_GO_ON lpfnGoOn) {
  *lpIsPng = false;
  if (HasExtension(lpName, "*")) {
    *lpIsPng = ChangeExtension(szPath, lpName, "png") && ReadPngSize(szPath, lpPng, lpWidth, lpHeight, lpfnGoOn);
    return *lpIsPng || (ChangeExtension(szPath, lpName, "bmp") && ReadBmpSize(szPath, lpWidth, lpHeight));
  }
  CopyTextCut(szPath, MAX_PATH, lpName);
  if (!IsPngName(lpName)) return ReadBmpSize(szPath, lpWidth, lpHeight);
  *lpIsPng = ReadPngSize(szPath, lpPng, lpWidth, lpHeight, lpfnGoOn);
  return *lpIsPng;
}

// A texture of w x h from a PNG of nImageW x nImageH, proven, decoded by libpng
// into its level 0: pixels of the transparent colour lose their alpha, and the
// texture beyond the picture is transparent black. A texture whose rows could not
// all be read is released as it is; one that could not be made leaves the reader
// as it was, for a texture of another pool.
HRESULT CreateTextureFromPng(PNG_READER_CLASS* lpReader, int nImageW, int nImageH, int w, int h, DWORD dwUsage,
                             D3DPOOL pool, D3DCOLOR dwKey, IDirect3DTexture9** lplpTexture) {
  IDirect3DTexture9* lpTexture = nullptr;
  HRESULT hr = D3DXCreateTexture(g_D3DDevice, w, h, 1, dwUsage, D3DFMT_A8R8G8B8, pool, &lpTexture);
  if (FAILED(hr)) return hr;
  D3DLOCKED_RECT lock = {};
  hr = lpTexture->LockRect(0, &lock, nullptr, 0);
  if (SUCCEEDED(hr)) {
    BYTE* lpBits = static_cast<BYTE*>(lock.pBits);
    std::vector<png_bytep> vRows((size_t)nImageH);
    for (int y = 0; y < nImageH; ++y) vRows[y] = lpBits + (size_t)lock.Pitch * y;
    if (!lpReader->ReadRows(vRows.data())) hr = E_FAIL;
    for (int y = 0; SUCCEEDED(hr) && y < h; ++y) {
      DWORD* p = reinterpret_cast<DWORD*>(lpBits + (size_t)lock.Pitch * y);
      int nKeyed = y < nImageH ? nImageW : 0;
      for (int x = 0; x < nKeyed; ++x)
        if (p[x] == dwKey) p[x] &= 0x00FFFFFF;
      std::fill(p + nKeyed, p + w, 0);
    }
    lpTexture->UnlockRect(0);
  }
  if (FAILED(hr)) {
    ReleaseCom(&lpTexture);
    return hr;
  }
  *lplpTexture = lpTexture;
  return hr;
}

// The picture's texture: a PNG through its reader, any other file through
// Direct3D's loader.
HRESULT CreateTextureFromPicture(const char* lpPath, PNG_READER_CLASS* lpPng, int nImageW, int nImageH, int w, int h,
                                 DWORD dwUsage, D3DPOOL pool, D3DCOLOR dwKey, IDirect3DTexture9** lplpTexture) {
  if (lpPng) return CreateTextureFromPng(lpPng, nImageW, nImageH, w, h, dwUsage, pool, dwKey, lplpTexture);
  return D3DXCreateTextureFromFileExA(g_D3DDevice, lpPath, w, h, 1, dwUsage, D3DFMT_A8R8G8B8, pool, D3DX_FILTER_NONE,
                                      D3DX_DEFAULT, dwKey, nullptr, nullptr, lplpTexture);
}

// Power-of-two and square rules of the device, then the device's limits: false,
// with the report lines, when the texture would be larger than the device allows.
bool AdjustTextureSize(int* lpWidth, int* lpHeight) {
  const DD_CONTEXT* lpCon = g_D3DContext;
  if (lpCon->bPow2Textures) {
    // Counted in 64 bits: the power of two above a width near 2^31 is 2^31.
    long long w = 1, h = 1;
    while (w < *lpWidth) w <<= 1;
    while (h < *lpHeight) h <<= 1;
    *lpWidth = (int)std::min(w, (long long)INT_MAX);
    *lpHeight = (int)std::min(h, (long long)INT_MAX);
  }
  if (lpCon->bSquareTextures) *lpWidth = *lpHeight = std::max(*lpWidth, *lpHeight);
  bool bTooWide = lpCon->Caps.MaxTextureWidth && (DWORD)*lpWidth > lpCon->Caps.MaxTextureWidth;
  bool bTooHigh = lpCon->Caps.MaxTextureHeight && (DWORD)*lpHeight > lpCon->Caps.MaxTextureHeight;
  if (bTooWide)
    ReportLogEc("このビデオカードでは横幅%luを超える画像はサポートされていません！", lpCon->Caps.MaxTextureWidth);
  if (bTooHigh)
    ReportLogEc("このビデオカードでは縦幅%luを超える画像はサポートされていません！", lpCon->Caps.MaxTextureHeight);
  return !bTooWide && !bTooHigh;
}

// A picture that cannot be loaded, named as the game looks for it.
void ReportLoadImageError(const char* lpName) {
  char szShown[MAX_PATH];
  if (!ChangeExtension(szShown, lpName, "png(bmp)")) CopyTextCut(szShown, sizeof(szShown), lpName);
  ReportLogEc("LoadImage Err %s", szShown);
}

// Out of system memory: the game cannot go on.
void TextureFailure() {
  if (!g_D3DContext->strTextureFailMessage.empty()) ErrorBoxF("%s", g_D3DContext->strTextureFailMessage.c_str());
  PostMessageA(g_DDhWnd, WM_CLOSE, 0, 0);
}

// The texture's level 0 and its description.
bool FetchLevel(DD_TEXTURE* lpDT) {
  ReleaseCom(&lpDT->lpSurface);
  if (!lpDT->lpTexture) return false;
  HRESULT hr = lpDT->lpTexture->GetSurfaceLevel(0, &lpDT->lpSurface);
  if (FAILED(hr)) {
    ReportLogEc("GetSurfaceLevel Err hr = %lx", (unsigned long)hr);
    return false;
  }
  lpDT->lpTexture->GetLevelDesc(0, &lpDT->Desc);
  return true;
}

// The record of a new surface: type, file name, memory type, colour key; unless
// record only, a serial.
void PrepareRecord(DD_SURFACE* lpSD, const char* lpType, const char* lpFileName, int bColorKey, int nMemoryType,
                   int bRecordOnly) {
  CopyTextCut(lpSD->szSurfaceType, sizeof(lpSD->szSurfaceType), lpType);
  CopyTextCut(lpSD->szFileName, sizeof(lpSD->szFileName), lpFileName);
  DD_TEXTURE* lpDT = lpSD->lpDT;
  *lpDT = DD_TEXTURE();
  lpDT->nMemoryType = nMemoryType;
  lpDT->nBits = 32;
  lpDT->bColorKey = bColorKey == 1;
  if (!bRecordOnly) lpDT->nSerial = g_D3DContext->nNextTextureSerial++;
}

// Draws every cell of the file flipped horizontally into the surface.
bool BuildMirror(DD_SURFACE* lpSD, const char* lpFileName, int bColorKey, int nColorBits, int bSysMemHint,
                 int nMemoryType, int nMirrorWidth, int nMirrorHeight) {
  DD_SURFACE temp;
  bool bOk = DDCreateSurfaceFromFile(&temp, lpFileName, bColorKey, nColorBits, bSysMemHint, nMemoryType, 0, 0, 0, 0,
                                     0) == DDRESULT_OK;
  if (bOk && nMirrorWidth > 0 && nMirrorHeight == 0) {
    DDClear(lpSD, g_D3DContext->dwClearColor);
    int nCells = lpSD->nWidth / nMirrorWidth;
    for (int i = 0; i < nCells; ++i)
      DDBltStretch(lpSD, i * nMirrorWidth, 0, nMirrorWidth, lpSD->nHeight, &temp, (i + 1) * nMirrorWidth, 0,
                   -nMirrorWidth, lpSD->nHeight, DDBLT_COPY);
  }
  DDReleaseSurface(&temp);
  return bOk;
}

}  // namespace

DD_SURFACE::DD_SURFACE()
    : lpDT(nullptr),
      lpReserved(nullptr),
      szSurfaceType(),
      nWidth(0),
      nHeight(0),
      nTexWidth(0),
      nTexHeight(0),
      szFileName(),
      bSysMemHint(0),
      nMirrorWidth(0),
      nMirrorHeight(0),
      lpMirrorSrc(nullptr),
      bContentsLost(0) {}

DD_SURFACE::DD_SURFACE(DD_SURFACE&& o) noexcept : DD_SURFACE() { *this = std::move(o); }

DD_SURFACE& DD_SURFACE::operator=(DD_SURFACE&& o) noexcept {
  if (this == &o) return *this;
  memcpy(szSurfaceType, o.szSurfaceType, sizeof(szSurfaceType));
  memcpy(szFileName, o.szFileName, sizeof(szFileName));
  lpDT = o.lpDT;
  lpReserved = o.lpReserved;
  nWidth = o.nWidth;
  nHeight = o.nHeight;
  nTexWidth = o.nTexWidth;
  nTexHeight = o.nTexHeight;
  bSysMemHint = o.bSysMemHint;
  nMirrorWidth = o.nMirrorWidth;
  nMirrorHeight = o.nMirrorHeight;
  lpMirrorSrc = o.lpMirrorSrc;
  bContentsLost = o.bContentsLost;
  std::replace(g_SurfaceRegistry.begin(), g_SurfaceRegistry.end(), &o, this);
  o.lpDT = nullptr;
  return *this;
}

DD_SURFACE* DDResolveMirror(DD_SURFACE* lpSD) { return lpSD && lpSD->lpMirrorSrc ? lpSD->lpMirrorSrc : lpSD; }

void DDRegisterSurface(DD_SURFACE* lpSD) { g_SurfaceRegistry.push_back(lpSD); }

bool DDCreateSurface(DD_SURFACE* lpSD, int nWidth, int nHeight, int bColorKey, int bSysMemHint, int nMemoryType,
                     int bRecordOnly, int bRestore) {
  if (!g_D3DContext || !g_D3DDevice || !lpSD) return false;
  if (!lpSD->lpDT) lpSD->lpDT = new DD_TEXTURE();
  DD_TEXTURE* lpDT = lpSD->lpDT;
  if (!bRestore) PrepareRecord(lpSD, "OffScreen", "E", bColorKey, nMemoryType, bRecordOnly);
  if (bRecordOnly) {
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->bSysMemHint = bSysMemHint;
    return true;
  }
  int w = nWidth, h = nHeight;
  if (!AdjustTextureSize(&w, &h)) ReportLogEc("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
  if (nMemoryType == DTMEMORYTYPE_VIDEO_NORT) nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  if (nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
    lpDT->bRenderTarget = 1;
    HRESULT hr = D3DXCreateTexture(g_D3DDevice, w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                   &lpDT->lpTexture);
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      ReportLogEc("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
      nMemoryType = DTMEMORYTYPE_SYSTEM;
      lpDT->nMemoryType = nMemoryType;
    } else if (FAILED(hr)) {
      return false;
    }
  }
  if (nMemoryType == DTMEMORYTYPE_SYSTEM && !bRestore) {
    lpDT->bRenderTarget = 0;
    HRESULT hr = D3DXCreateTexture(g_D3DDevice, w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                   &lpDT->lpTexture);
    if (FAILED(hr)) {
      ReportLogEc("D3DXCreateTexture Err hr = %lx", (unsigned long)hr);
      TextureFailure();
      return false;
    }
  }
  if (!FetchLevel(lpDT)) return false;
  lpSD->nWidth = nWidth;
  lpSD->nHeight = nHeight;
  lpSD->nTexWidth = (int)lpDT->Desc.Width;
  lpSD->nTexHeight = (int)lpDT->Desc.Height;
  if (lpDT->bRenderTarget && DDSetRenderTarget(lpSD)) {
    g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, g_D3DContext->dwColorKey, 1.0f, 0);
    DDSetRenderTarget(g_D3DContext->lpDefaultTarget);
  }
  if (!bRestore) DDRegisterSurface(lpSD);
  return true;
}

namespace {

// DDCreateSurfaceFromFile; a missing or unreadable picture is reported only with
// bReportMissing. With lpBase, a view of the slot that has just loaded the same
// file: the picture's size is taken from there, the file is not read again, and
// a base without a picture fails the view.
int CreateSurfaceFromFile(DD_SURFACE* lpSD, const char* lpFileName, int bColorKey, int nColorBits, int bSysMemHint,
                          int nMemoryType, int bRecordOnly, int bPaletteInfo, int nMirrorWidth, int nMirrorHeight,
                          int bRestore, bool bReportMissing, const DD_SURFACE* lpBase, bool bDefer,
                          PNG_GO_ON lpfnGoOn) {
  if (!g_D3DContext || !g_D3DDevice || !lpSD) return DDRESULT_LOADIMAGE_ERR;
  if (!lpSD->lpDT) lpSD->lpDT = new DD_TEXTURE();
  DD_TEXTURE* lpDT = lpSD->lpDT;
  // The name is copied before the record changes: a restore passes the record's own.
  char szName[MAX_PATH];
  CopyTextCut(szName, sizeof(szName), lpFileName ? lpFileName : "");
  if (!bRestore) PrepareRecord(lpSD, "OffScreenFromFile", szName, bColorKey, nMemoryType, bRecordOnly || bDefer);
  if (!szName[0]) return DDRESULT_LOADIMAGE_ERR;

  char szPath[MAX_PATH];
  int nImageW = 0, nImageH = 0;
  PNG_FILE_CLASS png;
  bool bPng = false, bRead = false;
  if (lpBase) {
    bRead = DDHasPicture(lpBase);
    nImageW = lpBase->nWidth;
    nImageH = lpBase->nHeight;
  } else {
    bRead = ReadPictureSize(szName, szPath, &png, &bPng, &nImageW, &nImageH, lpfnGoOn);
  }
  // A size that is not positive is no picture; the decoder is never asked.
  if (!bRead || nImageW <= 0 || nImageH <= 0) {
    if (bReportMissing) ReportLoadImageError(szName);
    return DDRESULT_LOADIMAGE_ERR;
  }
  // The device's limits are held to the header before a row is proven, for a
  // record as for a texture, and the rows are proven before any texture. A record
  // builds nothing: its size is all it takes.
  int w = nImageW, h = nImageH;
  if (!AdjustTextureSize(&w, &h)) {
    ReportLoadImageError(szName);
    return DDRESULT_LOADIMAGE_ERR;
  }
  if (bPng && !bRecordOnly && png.m_Reader.Prove() != 0) {
    if (png.m_Reader.CutShort()) return DDRESULT_CUT_SHORT;
    ReportLogEc(kMsgPngRead, szPath, PNG_OPEN_BAD_DATA);
    ReportLoadImageError(szName);
    return DDRESULT_LOADIMAGE_ERR;
  }

  if (bRecordOnly) {
    lpSD->nWidth = lpSD->nTexWidth = nImageW;
    lpSD->nHeight = lpSD->nTexHeight = nImageH;
  } else if (bDefer) {
    lpDT->bOnFirstUse = 1;
    lpSD->nWidth = nImageW;
    lpSD->nHeight = nImageH;
    lpSD->nTexWidth = w;
    lpSD->nTexHeight = h;
  } else {
    const RGBTRIPLE& key = g_D3DContext->rgbTransmit;
    D3DCOLOR dwKey = 0xFF000000 | (DWORD)key.rgbtRed << 16 | (DWORD)key.rgbtGreen << 8 | key.rgbtBlue;
    if (nMemoryType == DTMEMORYTYPE_VIDEO_NORT) {
      ECSP("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
      nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    }
    if (nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
      lpDT->bRenderTarget = 0;
      lpDT->bDevicePool = 0;
      lpDT->bStaged = !lpDT->bLockable;
      HRESULT hr = CreateTextureFromPicture(szPath, bPng ? &png.m_Reader : nullptr, nImageW, nImageH, w, h, 0,
                                            lpDT->bStaged ? D3DPOOL_SYSTEMMEM : D3DPOOL_MANAGED, dwKey,
                                            &lpDT->lpTexture);
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        ReportLogEc("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", szName);
        lpDT->bStaged = 0;
        nMemoryType = DTMEMORYTYPE_SYSTEM;
        lpDT->nMemoryType = nMemoryType;
      } else if (FAILED(hr)) {
        if (bPng && png.m_Reader.CutShort()) return DDRESULT_CUT_SHORT;
        ReportLogEc("テクスチャの作成に失敗。(%s)", szName);
        return (int)hr;
      }
    }
    if (nMemoryType == DTMEMORYTYPE_SYSTEM && !bRestore) {
      lpDT->bRenderTarget = 0;
      HRESULT hr = CreateTextureFromPicture(szPath, bPng ? &png.m_Reader : nullptr, nImageW, nImageH, w, h,
                                            D3DUSAGE_DYNAMIC, D3DPOOL_SYSTEMMEM, dwKey, &lpDT->lpTexture);
      if (FAILED(hr)) {
        if (bPng && png.m_Reader.CutShort()) return DDRESULT_CUT_SHORT;
        ReportLogEc("D3DXCreateTextureFromFileEx Err %lx %s", (unsigned long)hr, szName);
        TextureFailure();
        return (int)hr;
      }
    }
    if (!FetchLevel(lpDT)) return DDRESULT_CREATESURFACE_ERR;
    lpSD->nWidth = nImageW;
    lpSD->nHeight = nImageH;
    lpSD->nTexWidth = (int)lpDT->Desc.Width;
    lpSD->nTexHeight = (int)lpDT->Desc.Height;
    if ((nMirrorWidth || nMirrorHeight) && !BuildMirror(lpSD, szName, bColorKey, nColorBits, bSysMemHint,
                                                        nMemoryType, nMirrorWidth, nMirrorHeight)) {
      ReportLogEc("CreateMirror Err");
      return DDRESULT_MIRROR_ERR;
    }
    if (!bRestore) DDRegisterSurface(lpSD);
  }
  lpSD->bSysMemHint = bSysMemHint;
  lpSD->nMirrorWidth = nMirrorWidth;
  lpSD->nMirrorHeight = nMirrorHeight;
  if (bPaletteInfo) ECSP("DDCreatePixelInfo_PalNumは非対応");
  return DDRESULT_OK;
}

}  // namespace

int DDCreateSurfaceFromFile(DD_SURFACE* lpSD, const char* lpFileName, int bColorKey, int nColorBits,
                            int bSysMemHint, int nMemoryType, int bRecordOnly, int bPaletteInfo, int nMirrorWidth,
                            int nMirrorHeight, int bRestore) {
  return CreateSurfaceFromFile(lpSD, lpFileName, bColorKey, nColorBits, bSysMemHint, nMemoryType, bRecordOnly,
                               bPaletteInfo, nMirrorWidth, nMirrorHeight, bRestore, true, nullptr, false,
                               s_lpfnPictureGoOn);
}

void DDMakeOnFirstUse(DD_SURFACE* lpSD) {
  if (!lpSD || !lpSD->lpDT || !lpSD->lpDT->bOnFirstUse) return;
  const DD_TEXTURE* lpDT = lpSD->lpDT;
  char szName[MAX_PATH];
  CopyTextCut(szName, sizeof(szName), lpSD->szFileName);
  // Made where it is drawn, past the start-up: no go-on check cuts it short.
  DDCheckResult(CreateSurfaceFromFile(lpSD, szName, lpDT->bColorKey, g_ColorBits, lpSD->bSysMemHint,
                                      lpDT->nMemoryType, 0, 0, lpSD->nMirrorWidth, lpSD->nMirrorHeight, 0, true,
                                      nullptr, false, nullptr));
  if (lpSD->lpDT) lpSD->lpDT->bOnFirstUse = 0;
}

void DDReleaseToFirstUse(DD_SURFACE* lpSD) {
  if (!lpSD || lpSD->lpMirrorSrc || !lpSD->lpDT || !lpSD->lpDT->lpTexture || !lpSD->szFileName[0] ||
      strcmp(lpSD->szFileName, "E") == 0)
    return;
  DD_TEXTURE kept = *lpSD->lpDT;
  DDReleaseSurface(lpSD);
  lpSD->lpDT = new DD_TEXTURE();
  lpSD->lpDT->nMemoryType = kept.nMemoryType;
  lpSD->lpDT->nBits = kept.nBits;
  lpSD->lpDT->bColorKey = kept.bColorKey;
  lpSD->lpDT->bLockable = kept.bLockable;
  lpSD->lpDT->bOnFirstUse = 1;
}

namespace {

DD_DEVICE_PROC s_lpfnDevicePool = nullptr;

// A staged picture moved into the managed pool with the pixels it has now (written
// since its file was read, perhaps); false, nothing changed, when that fails.
bool MoveToManaged(DD_TEXTURE* lpDT) {
  IDirect3DTexture9* lpManaged = nullptr;
  if (FAILED(g_D3DDevice->CreateTexture(lpDT->Desc.Width, lpDT->Desc.Height, 1, 0, lpDT->Desc.Format, D3DPOOL_MANAGED,
                                        &lpManaged, nullptr)))
    return false;
  D3DLOCKED_RECT from = {}, to = {};
  bool bCopied = false;
  if (SUCCEEDED(lpDT->lpTexture->LockRect(0, &from, nullptr, D3DLOCK_READONLY))) {
    if (SUCCEEDED(lpManaged->LockRect(0, &to, nullptr, 0))) {
      const size_t nRowBytes = (size_t)std::min(from.Pitch, to.Pitch);
      for (UINT y = 0; y < lpDT->Desc.Height; ++y)
        memcpy((BYTE*)to.pBits + (size_t)y * to.Pitch, (const BYTE*)from.pBits + (size_t)y * from.Pitch, nRowBytes);
      lpManaged->UnlockRect(0);
      bCopied = true;
    }
    lpDT->lpTexture->UnlockRect(0);
  }
  if (!bCopied) {
    lpManaged->Release();
    return false;
  }
  ReleaseCom(&lpDT->lpTexture);
  lpDT->lpTexture = lpManaged;
  lpDT->bStaged = 0;
  lpDT->bLockable = 1;
  return FetchLevel(lpDT);
}

}  // namespace

void DDSetDevicePoolProc(DD_DEVICE_PROC lpfnProc) { s_lpfnDevicePool = lpfnProc; }

void DDMakeDrawable(DD_SURFACE* lpSD) {
  if (!lpSD || !lpSD->lpDT || !lpSD->lpDT->bStaged || !g_D3DDevice) return;
  DD_TEXTURE* lpDT = lpSD->lpDT;
  IDirect3DTexture9* lpTexture = nullptr;
  HRESULT hr = s_lpfnDevicePool ? s_lpfnDevicePool(g_D3DDevice) : S_OK;
  if (SUCCEEDED(hr))
    hr = g_D3DDevice->CreateTexture(lpDT->Desc.Width, lpDT->Desc.Height, 1, 0, lpDT->Desc.Format, D3DPOOL_DEFAULT,
                                    &lpTexture, nullptr);
  if (SUCCEEDED(hr)) hr = g_D3DDevice->UpdateTexture(lpDT->lpTexture, lpTexture);
  if (FAILED(hr)) {
    // A picture the device cannot take is drawn from the managed pool, with its
    // pixels as they are; one that cannot be moved there is made again from its file.
    ReleaseCom(&lpTexture);
    ReportLogEc("UpdateTexture Err hr = %lx (%s)", (unsigned long)hr, lpSD->szFileName);
    if (MoveToManaged(lpDT)) return;
    lpDT->bStaged = 0;
    lpDT->bDevicePool = 1;
    DDMakeLockable(lpSD);
    return;
  }
  ReleaseCom(&lpDT->lpTexture);
  lpDT->lpTexture = lpTexture;
  lpDT->bStaged = 0;
  lpDT->bDevicePool = 1;
  FetchLevel(lpDT);
}

namespace {

// A picture made again in place from its file: in the managed pool when lockable,
// else in system memory until its next draw.
void RemakeFromFile(DD_SURFACE* lpSD, bool bLockable) {
  DD_TEXTURE* lpDT = lpSD->lpDT;
  lpDT->bLockable = bLockable;
  lpDT->bDevicePool = 0;
  ReleaseCom(&lpDT->lpSurface);
  ReleaseCom(&lpDT->lpTexture);
  char szName[MAX_PATH];
  CopyTextCut(szName, sizeof(szName), lpSD->szFileName);
  // Made again in place: the record and its registry entry stay.
  DDCheckResult(CreateSurfaceFromFile(lpSD, szName, lpDT->bColorKey, g_ColorBits, lpSD->bSysMemHint,
                                      lpDT->nMemoryType, 0, 0, lpSD->nMirrorWidth, lpSD->nMirrorHeight, 1, true,
                                      nullptr, false, nullptr));
}

}  // namespace

void DDMakeLockable(DD_SURFACE* lpSD) {
  if (lpSD && lpSD->lpDT && lpSD->lpDT->bDevicePool) RemakeFromFile(lpSD, true);
}

void DDMakeStaged(DD_SURFACE* lpSD) {
  if (lpSD && lpSD->lpDT && (lpSD->lpDT->bDevicePool || lpSD->lpDT->bLockable)) RemakeFromFile(lpSD, false);
}

bool DDHasPicture(const DD_SURFACE* lpSD) {
  return lpSD && lpSD->lpDT && (lpSD->lpDT->lpTexture || lpSD->lpDT->bOnFirstUse);
}

bool DDCheckResult(int nCode) {
  switch (nCode) {
    case DDRESULT_CREATESURFACE_ERR: EcWrite("CREATESURFACE_ERR"); return false;
    case DDRESULT_LOADIMAGE_ERR: EcWrite("LOADIMAGE_ERR"); return false;
    case DDRESULT_SETCOLORKEY_ERR: EcWrite("SETCOLORKEY_ERR"); return false;
    case DDRESULT_CUT_SHORT: return false;
    default: return true;
  }
}

namespace {

bool PictureFileExists(const char* lpName) {
  if (!HasExtension(lpName, "*")) return IsFileAt(lpName);
  char szPath[MAX_PATH];
  return (ChangeExtension(szPath, lpName, "png") && IsFileAt(szPath)) ||
         (ChangeExtension(szPath, lpName, "bmp") && IsFileAt(szPath));
}

}  // namespace

bool DDSurfaceFilesExist(const SURFACE_SPEC* lpSpecs, const int* lpSlots, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const SURFACE_SPEC& spec = lpSpecs[lpSlots[i]];
    if (spec.bOptional || strcmp(spec.szFileName, "E") == 0 || PictureFileExists(spec.szFileName)) continue;
    ReportLoadImageError(spec.szFileName);
    ErrorBoxF("%s の読み込みに失敗！", spec.szFileName);
    return false;
  }
  return true;
}

bool DDSurfaceFilesRead(const SURFACE_SPEC* lpSpecs, const int* lpSlots, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    const SURFACE_SPEC& spec = lpSpecs[lpSlots[i]];
    if (spec.bOptional || strcmp(spec.szFileName, "E") == 0) continue;
    // Two slots of one file in a row (a picture and its source) read it once.
    const SURFACE_SPEC* lpPrev = i > 0 ? &lpSpecs[lpSlots[i - 1]] : nullptr;
    if (lpPrev && !lpPrev->bOptional && strcmp(lpPrev->szFileName, spec.szFileName) == 0) continue;
    char szPath[MAX_PATH];
    PNG_FILE_CLASS png;
    bool bPng = false;
    int w = 0, h = 0;
    bool bRead =
        ReadPictureSize(spec.szFileName, szPath, &png, &bPng, &w, &h, s_lpfnPictureGoOn) && w > 0 && h > 0;
    if (bRead && bPng && png.m_Reader.Prove() != 0) {
      if (png.m_Reader.CutShort()) return false;
      ReportLogEc(kMsgPngRead, szPath, PNG_OPEN_BAD_DATA);
      bRead = false;
    }
    if (bRead) continue;
    ReportLoadImageError(spec.szFileName);
    ErrorBoxF("%s の読み込みに失敗！", spec.szFileName);
    return false;
  }
  return true;
}

void DDSetPictureGoOn(bool (*lpfnGoOn)()) { s_lpfnPictureGoOn = lpfnGoOn; }

bool DDLoadSurfaceTable(DD_SURFACE* lpSurfaces, const int* lpSlots, int nCount) {
  if (!g_D3DContext) return false;
  // A view of a picture (record only) follows the slot of the same file: it takes
  // the picture's size from there, and a picture that failed there has been
  // reported once already.
  const DD_SURFACE* lpPrev = nullptr;
  const char* lpPrevName = nullptr;
  for (int i = 0; i < nCount; ++i) {
    int nSlot = lpSlots[i];
    DD_SURFACE* lpSD = &lpSurfaces[nSlot];
    const SURFACE_SPEC& spec = g_DDSpecTable[nSlot];
    DDReleaseSurface(lpSD);
    if (strcmp(spec.szFileName, "E") == 0) {
      if (!DDCreateSurface(lpSD, spec.nWidth, spec.nHeight, spec.bColorKey, spec.bSysMemHint, spec.nMemoryType,
                           spec.bRecordOnly, 0) &&
          !spec.bOptional) {
        OutOfMemoryBox();
        return false;
      }
    } else {
      bool bView = spec.bRecordOnly && lpPrevName && strcmp(lpPrevName, spec.szFileName) == 0;
      int nResult = CreateSurfaceFromFile(lpSD, spec.szFileName, spec.bColorKey, g_ColorBits, spec.bSysMemHint,
                                          spec.nMemoryType, spec.bRecordOnly, spec.bPaletteInfo, spec.nMirrorWidth,
                                          spec.nMirrorHeight, 0, !bView, bView ? lpPrev : nullptr,
                                          spec.bOnFirstUse && !spec.bRecordOnly, s_lpfnPictureGoOn);
      if (nResult == DDRESULT_CUT_SHORT) return false;
      if (!DDCheckResult(nResult) && !spec.bOptional) {
        ErrorBoxF("%s の読み込みに失敗！", spec.szFileName);
        return false;
      }
    }
    lpPrev = lpSD;
    lpPrevName = spec.szFileName;
    MarkWorkerProgress();
  }
  return true;
}

void DDReloadSurfaceFile(int nSlot, const cEdBack* lpBack) {
  if (!g_D3DContext || nSlot < 0 || nSlot >= g_DDSpecCount) return;
  DD_SURFACE* lpSD = &g_DDSurfaceArray[nSlot];
  SURFACE_SPEC& spec = g_DDSpecTable[nSlot];
  DDReleaseSurface(lpSD);
  if (!lpBack || lpBack->m_nDisplayType != 1 || lpBack->m_strPath.empty()) return;
  CopyTextCut(spec.szFileName, sizeof(spec.szFileName), lpBack->m_strPath.c_str());
  DDCheckResult(DDCreateSurfaceFromFile(lpSD, spec.szFileName, spec.bColorKey, g_ColorBits, spec.bSysMemHint,
                                        spec.nMemoryType, spec.bRecordOnly, spec.bPaletteInfo, spec.nMirrorWidth,
                                        spec.nMirrorHeight, 0));
}

bool DDCreateWorkSurface(VECTOR_CLASS<DD_SURFACE>* lpSurfaces, VECTOR_CLASS<SURFACE_SPEC>* lpSpecs, int nWidth,
                         int nHeight, int bColorKey, int bSysMemHint, int nMemoryType, int bRecordOnly) {
  lpSurfaces->m_v.emplace_back();
  SURFACE_SPEC spec = {};
  spec.bColorKey = bColorKey;
  spec.bSysMemHint = bSysMemHint;
  spec.nMemoryType = nMemoryType;
  spec.bRecordOnly = bRecordOnly;
  lpSpecs->PushBack(spec);
  DDCreateSurface(&lpSurfaces->m_v.back(), nWidth, nHeight, bColorKey, bSysMemHint, nMemoryType, bRecordOnly, 0);
  return true;
}

bool DDCreateSurfaceInList(std::list<DD_SURFACE>* lpSurfaces, std::list<SURFACE_SPEC>* lpSpecs, int nWidth,
                           int nHeight, int bColorKey, int bSysMemHint, int nMemoryType, int bRecordOnly) {
  lpSurfaces->emplace_back();
  SURFACE_SPEC spec = {};
  spec.bColorKey = bColorKey;
  spec.bSysMemHint = bSysMemHint;
  spec.nMemoryType = nMemoryType;
  spec.bRecordOnly = bRecordOnly;
  lpSpecs->push_back(spec);
  DDCreateSurface(&lpSurfaces->back(), nWidth, nHeight, bColorKey, bSysMemHint, nMemoryType, bRecordOnly, 0);
  return true;
}

void DDReleaseSurface(DD_SURFACE* lpSD) {
  if (!lpSD || !lpSD->lpDT) return;
  DD_TEXTURE* lpDT = lpSD->lpDT;
  if (!lpSD->lpMirrorSrc) {
    ReleaseCom(&lpDT->lpTexture);
    ReleaseCom(&lpDT->lpSpare);
    ReleaseCom(&lpDT->lpSystemSurface);
    ReleaseCom(&lpDT->lpSurface);
    if (lpDT->nSerial)
      g_SurfaceRegistry.erase(std::remove_if(g_SurfaceRegistry.begin(), g_SurfaceRegistry.end(),
                                             [&](DD_SURFACE* p) { return p->lpDT && p->lpDT->nSerial == lpDT->nSerial; }),
                              g_SurfaceRegistry.end());
  }
  delete lpDT;
  lpSD->lpDT = nullptr;
}

void DDReleaseSurfaceList(std::list<DD_SURFACE>* lpList) {
  for (DD_SURFACE& sd : *lpList) DDReleaseSurface(&sd);
}

int DDReleaseFromList(std::list<DD_SURFACE>* lpSurfaces, std::list<SURFACE_SPEC>* lpSpecs, DD_SURFACE* lpSD) {
  auto itSpec = lpSpecs->begin();
  for (auto it = lpSurfaces->begin(); it != lpSurfaces->end(); ++it) {
    if (&*it == lpSD) {
      DDReleaseSurface(lpSD);
      lpSurfaces->erase(it);
      if (itSpec != lpSpecs->end()) lpSpecs->erase(itSpec);
      return 1;
    }
    if (itSpec != lpSpecs->end()) ++itSpec;
  }
  return 0;
}

void DDSetTransmit(BYTE r, BYTE g, BYTE b) {
  if (!g_D3DContext) return;
  DD_CONTEXT* lpCon = g_D3DContext;
  lpCon->rgbTransmit.rgbtRed = r;
  lpCon->rgbTransmit.rgbtGreen = g;
  lpCon->rgbTransmit.rgbtBlue = b;
  ECSP("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,lpDTCon->rgbTransmit.rgbtBlue = %d",
       r, g, b);
  if (g_ColorBits != 16 && g_ColorBits != 32) return;
  lpCon->dwClearColor = 0;
  lpCon->dwColorKey = 0xFF000000 | (DWORD)r << 16 | (DWORD)g << 8 | b;
}

bool DDIs16Bit(const DD_SURFACE* lpSD) {
  return lpSD->lpDT && (lpSD->lpDT->Desc.Format == D3DFMT_R5G6B5 || lpSD->lpDT->Desc.Format == D3DFMT_A1R5G5B5);
}

bool DDIs32Bit(const DD_SURFACE* lpSD) { return lpSD->lpDT && lpSD->lpDT->Desc.Format == D3DFMT_A8R8G8B8; }

namespace {
bool Is32Any(const DD_SURFACE* lpSD) {
  return lpSD->lpDT && (lpSD->lpDT->Desc.Format == D3DFMT_A8R8G8B8 || lpSD->lpDT->Desc.Format == D3DFMT_X8R8G8B8);
}
}  // namespace

bool DDIs16From32(const DD_SURFACE* lpDest, const DD_SURFACE* lpSrc) { return DDIs16Bit(lpDest) && Is32Any(lpSrc); }

bool DDIs32From32(const DD_SURFACE* lpDest, const DD_SURFACE* lpSrc) { return Is32Any(lpDest) && Is32Any(lpSrc); }

namespace {

// The system-memory twin through which a render target is locked: made for the
// lock and let go at its unlock, so that no copy of the pixels stays in the
// process's own memory.
bool MakeSystemTwin(DD_TEXTURE* lpDT) {
  if (lpDT->lpSystemSurface) return true;
  HRESULT hr = g_D3DDevice->CreateOffscreenPlainSurface(lpDT->Desc.Width, lpDT->Desc.Height, lpDT->Desc.Format,
                                                        D3DPOOL_SYSTEMMEM, &lpDT->lpSystemSurface, nullptr);
  if (FAILED(hr)) {
    ReportLogEc("CreateOffscreenPlainSurface Err hr = %lx", (unsigned long)hr);
    TextureFailure();
    return false;
  }
  return true;
}

}  // namespace

SURFACE_LOCK_CLASS::SURFACE_LOCK_CLASS()
    : m_lpSD(nullptr), m_lpBits(nullptr), m_nPitch(0), m_nBits(0), m_nBytesPerPixel(0) {}

SURFACE_LOCK_CLASS::~SURFACE_LOCK_CLASS() { Unlock(); }

int SURFACE_LOCK_CLASS::Lock(DD_SURFACE* lpSD, int nBits) {
  Unlock();
  lpSD = DDResolveMirror(lpSD);
  DDMakeOnFirstUse(lpSD);
  DDMakeLockable(lpSD);
  if (!g_D3DDevice || !lpSD || !lpSD->lpDT) return 0;
  DD_TEXTURE* lpDT = lpSD->lpDT;
  m_nBits = lpDT->nBits ? lpDT->nBits : nBits;
  m_nBytesPerPixel = m_nBits / 8;
  D3DLOCKED_RECT lock = {};
  if (lpDT->bRenderTarget && strcmp(lpSD->szSurfaceType, "BackBuffer") != 0) {
    if (!lpDT->lpSurface || !MakeSystemTwin(lpDT) ||
        FAILED(g_D3DDevice->GetRenderTargetData(lpDT->lpSurface, lpDT->lpSystemSurface))) {
      ECSP("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
      return 0;
    }
    if (FAILED(lpDT->lpSystemSurface->LockRect(&lock, nullptr, 0))) {
      ECSP("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
      return 0;
    }
  } else if (!lpDT->lpSurface || FAILED(lpDT->lpSurface->LockRect(&lock, nullptr, 0))) {
    ECSP("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
    return 0;
  }
  m_lpSD = lpSD;
  m_lpBits = lock.pBits;
  m_nPitch = lock.Pitch / m_nBytesPerPixel;
  return 1;
}

void SURFACE_LOCK_CLASS::Unlock() {
  if (!m_lpSD) return;
  DD_TEXTURE* lpDT = m_lpSD->lpDT;
  if (strcmp(m_lpSD->szSurfaceType, "BackBuffer") == 0) {
    if (lpDT->lpSurface->UnlockRect() != D3D_OK) ECSP("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
  } else if (lpDT->bRenderTarget) {
    if (lpDT->lpSystemSurface->UnlockRect() != D3D_OK)
      ECSP("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
    if (FAILED(g_D3DDevice->UpdateSurface(lpDT->lpSystemSurface, nullptr, lpDT->lpSurface, nullptr)))
      ECSP("FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
    ReleaseCom(&lpDT->lpSystemSurface);
  } else if (lpDT->lpSurface->UnlockRect() != D3D_OK) {
    ECSP("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
  }
  m_lpSD = nullptr;
  m_lpBits = nullptr;
}
