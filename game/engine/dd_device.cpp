// Drawing device: start-up in a window or full screen, device-wide states, the
// scene bracket, present with pacing, recovery after a device loss, shutdown.
#include <cstring>

#include "base/log.h"
#include "framework/ddmesbox.h"
#include "framework/timing.h"
#include "game/engine/dd.h"
#include "game/engine/dd_report.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/engine/memaccount.h"
#include "model/gameend.h"

DD_CONTEXT* g_D3DContext = nullptr;
IDirect3D9* g_D3D = nullptr;
IDirect3DDevice9* g_D3DDevice = nullptr;
HWND g_DDhWnd = nullptr;
int g_DDScreenWidth = DD_SCREEN_WIDTH;
int g_DDScreenHeight = DD_SCREEN_HEIGHT;
int g_ColorBits = 32;
int g_DDBytesPerPixel = 4;
int g_DDWindowed = 1;
int g_DDVSync = 0;
int g_DDInitialized = 0;
RECT g_rcClientScreen = {};
DD_PIXEL_LAYOUT g_DDLayout16 = {31, 10, 31, 5, 31, 0, 1, 15};
const DD_PIXEL_LAYOUT g_DDLayout32 = {255, 16, 255, 8, 255, 0, 255, 24};
DD_SURFACE g_BackBufferSD;
DD_SURFACE g_WorkSD;
DD_SURFACE* g_DDSurfaceArray = nullptr;
SURFACE_SPEC* g_DDSpecTable = nullptr;
int g_DDSpecCount = 0;

const DD_STAGE_STATE g_DefaultStageState = {D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE,
                                            D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE};

namespace {

const DD_PIXEL_LAYOUT kLayoutA1R5G5B5 = {31, 10, 31, 5, 31, 0, 1, 15};
const DD_PIXEL_LAYOUT kLayoutR5G6B5 = {31, 11, 63, 5, 31, 0, 0, 16};

DD_DEVICE_PROC s_lpfnPresent = nullptr;
DD_DEVICE_PROC s_lpfnCooperativeLevel = nullptr;

HRESULT Present() {
  if (s_lpfnPresent) return s_lpfnPresent(g_D3DDevice);
  return g_D3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

HRESULT TestCooperativeLevel() {
  if (s_lpfnCooperativeLevel) return s_lpfnCooperativeLevel(g_D3DDevice);
  return g_D3DDevice->TestCooperativeLevel();
}

const char* FormatName(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    case D3DFMT_A1R5G5B5: return "A1R5G5B5";
    case D3DFMT_A4R4G4B4: return "A4R4G4B4";
    default: return "";
  }
}

void ReleaseInterface(IUnknown** lplpObject) {
  if (*lplpObject) {
    (*lplpObject)->Release();
    *lplpObject = nullptr;
  }
}

template <class T>
void ReleaseCom(T** lplpObject) {
  ReleaseInterface((IUnknown**)lplpObject);
}

// With VSync in a window the desktop is asked for 60 Hz; a display that stays at
// another rate switches VSync off for the run.
void RequestRefreshRate60() {
  DEVMODEA dm = {};
  dm.dmSize = sizeof(dm);
  dm.dmFields = DM_DISPLAYFREQUENCY;
  dm.dmDisplayFrequency = 60;
  if (ChangeDisplaySettingsA(&dm, CDS_TEST) != DISP_CHANGE_SUCCESSFUL) {
    ReportLogEc("ChangeDisplaySettings != DISP_CHANGE_SUCCESSFUL");
  } else {
    LONG nResult = ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN);
    if (nResult != DISP_CHANGE_SUCCESSFUL) ReportLogEc("ChangeDisplaySettings Err = %lx", (unsigned long)nResult);
  }
  D3DDISPLAYMODE mode = {};
  g_D3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  ReportLogEc("RefreshRate : %u", mode.RefreshRate);
  if (mode.RefreshRate != 60) {
    ReportLogEc("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
    g_DDVSync = 0;
  }
}

// The back buffer record: no texture, the device's back buffer as level surface.
void SetUpBackBuffer(int nWidth, int nHeight) {
  DD_SURFACE* lpSD = &g_BackBufferSD;
  if (!lpSD->lpDT) lpSD->lpDT = new DD_TEXTURE();
  *lpSD->lpDT = DD_TEXTURE();
  strcpy(lpSD->szSurfaceType, "BackBuffer");
  strcpy(lpSD->szFileName, "");
  lpSD->nWidth = lpSD->nTexWidth = nWidth;
  lpSD->nHeight = lpSD->nTexHeight = nHeight;
  lpSD->lpDT->nBits = g_ColorBits;
  lpSD->lpDT->bRenderTarget = 1;
}

void FetchBackBuffer() {
  DD_TEXTURE* lpDT = g_BackBufferSD.lpDT;
  if (SUCCEEDED(g_D3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &lpDT->lpSurface)))
    lpDT->lpSurface->GetDesc(&lpDT->Desc);
}

// The library's screen-sized render target, the texture of the fill batches.
void CreateWorkTarget() {
  if (DDCreateSurface(&g_WorkSD, g_DDScreenWidth, g_DDScreenHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0))
    strcpy(g_WorkSD.szSurfaceType, "WorkSD");
}

}  // namespace

DWORD DD_PIXEL_LAYOUT::Pack(BYTE r, BYTE g, BYTE b, BYTE a) const {
  return (DWORD)(r * nMaskR / 255) << nShiftR | (DWORD)(g * nMaskG / 255) << nShiftG |
         (DWORD)(b * nMaskB / 255) << nShiftB | (nMaskA ? (DWORD)(a * nMaskA / 255) << nShiftA : 0);
}

bool DD_STAGE_STATE::operator==(const DD_STAGE_STATE& o) const {
  return nColorArg1 == o.nColorArg1 && nColorArg2 == o.nColorArg2 && nColorOp == o.nColorOp &&
         nAlphaOp == o.nAlphaOp && nAlphaArg1 == o.nAlphaArg1 && nAlphaArg2 == o.nAlphaArg2;
}

DD_CONTEXT::DD_CONTEXT()
    : BackBufferFormat(D3DFMT_UNKNOWN),
      TextureFormat(D3DFMT_A8R8G8B8),
      PresentParams(),
      nAdapter(D3DADAPTER_DEFAULT),
      DeviceType(D3DDEVTYPE_HAL),
      CreatedBackBufferFormat(D3DFMT_UNKNOWN),
      Caps(),
      bPow2Textures(0),
      bSquareTextures(0),
      bDynamicTextures(0),
      lpDefaultTarget(nullptr),
      rgbTransmit(),
      dwClearColor(0),
      dwColorKey(0xFF000000),
      bInScene(0),
      dwDrawColor(0xFFFFFFFF),
      dwTextureFactor(0xFFFFFFFF),
      vStageStates(1, g_DefaultStageState),
      nNextTextureSerial(1),
      nNextFontSerial(0) {}

void DDSetPresentProc(DD_DEVICE_PROC lpfnProc) { s_lpfnPresent = lpfnProc; }
void DDSetCooperativeLevelProc(DD_DEVICE_PROC lpfnProc) { s_lpfnCooperativeLevel = lpfnProc; }

bool DDInit(HWND hWnd, int nWidth, int nHeight, int nColorBits, int bVSync, int bWindowed, DD_SURFACE* lpSurfaces,
            SURFACE_SPEC* lpSpecs, int nSpecCount) {
  g_DDhWnd = hWnd;
  g_DDScreenWidth = nWidth;
  g_DDScreenHeight = nHeight;
  g_ColorBits = nColorBits;
  g_DDBytesPerPixel = nColorBits / 8;
  g_DDVSync = bVSync;
  g_DDWindowed = bWindowed;
  g_DDSurfaceArray = lpSurfaces;
  g_DDSpecTable = lpSpecs;
  g_DDSpecCount = nSpecCount;
  if (!DDInitDirect3D(hWnd, nWidth, nHeight, nColorBits, g_DDBytesPerPixel)) return false;
  g_DDInitialized = 1;
  DDSetBoxState(1, g_DDWindowed, hWnd, g_D3DDevice, &g_D3DContext->bInScene);
  return true;
}

int DDInitDirect3D(HWND hWnd, int nWidth, int nHeight, int nColorBits, int nBytesPerPixel) {
  int nDdi = GetDdiVersion();
  if (nDdi < 9) {
    ReportLogEc("ビデオカードのドライバがDirectX9をサポートしていません！ %d", nDdi);
    return 0;
  }
  g_D3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!g_D3D) {
    ReportLogEc("ビデオカードがDirectX9をサポートしていません！");
    return 0;
  }
  g_D3DContext = new DD_CONTEXT();
  DD_CONTEXT* lpCon = g_D3DContext;

  D3DPRESENT_PARAMETERS pp = {};
  if (g_DDWindowed) {
    pp.Windowed = TRUE;
    if (g_DDVSync) RequestRefreshRate60();
  } else {
    pp.BackBufferWidth = nWidth;
    pp.BackBufferHeight = nHeight;
    pp.FullScreen_RefreshRateInHz = 60;
    pp.Windowed = FALSE;
  }
  pp.PresentationInterval = g_DDVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;

  if (FAILED(g_D3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &lpCon->Caps))) ECSP("GetDeviceCaps Err");
  lpCon->bPow2Textures = (lpCon->Caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
  lpCon->bSquareTextures = (lpCon->Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
  lpCon->bDynamicTextures = (lpCon->Caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) != 0;

  if (nColorBits == 32) {
    lpCon->BackBufferFormat = D3DFMT_X8R8G8B8;
  } else if (nColorBits == 16) {
    lpCon->BackBufferFormat = g_DDWindowed ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    g_DDLayout16 = g_DDWindowed ? kLayoutA1R5G5B5 : kLayoutR5G6B5;
  } else {
    return 0;
  }
  lpCon->TextureFormat = D3DFMT_A8R8G8B8;

  pp.BackBufferFormat = lpCon->BackBufferFormat;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.SwapEffect = (lpCon->Caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) ? D3DSWAPEFFECT_DISCARD
                                                                                 : D3DSWAPEFFECT_COPY;
  pp.hDeviceWindow = nullptr;
  pp.EnableAutoDepthStencil = FALSE;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;

  D3DPRESENT_PARAMETERS ppCreate = pp;
  HRESULT hr = g_D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   &ppCreate, &g_D3DDevice);
  if (SUCCEEDED(hr)) {
    ReportLogEc("Device HAL-HARD");
  } else {
    ppCreate = pp;
    hr = g_D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                             &ppCreate, &g_D3DDevice);
    if (SUCCEEDED(hr)) ReportLogEc("Device HAL-SOFT");
  }
  lpCon->PresentParams = pp;
  lpCon->CreatedBackBufferFormat = pp.BackBufferFormat;
  if (FAILED(hr)) {
    g_D3DDevice = nullptr;
    ECSP("CreateDevice Err");
    return 0;
  }
  ReportLogEc("%s", FormatName(pp.BackBufferFormat));

  DDSetDefaultRenderStates();
  DDResetDrawColor();
  DDResetRenderState();

  SetUpBackBuffer(nWidth, nHeight);
  FetchBackBuffer();

  lpCon->nNextTextureSerial = 1;
  lpCon->lpDefaultTarget = &g_BackBufferSD;
  CreateWorkTarget();

  if (!g_DDWindowed)
    while (ShowCursor(FALSE) >= 0) {
    }
  return 1;
}

void DDSetDefaultRenderStates() {
  if (!g_D3DDevice) return;
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  for (DWORD i = 0; i < 2; ++i) {
    d->SetSamplerState(i, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    d->SetSamplerState(i, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    d->SetSamplerState(i, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    d->SetSamplerState(i, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
}

int DDBeginScene() {
  if (!g_D3DDevice || !g_D3DContext) return 0;
  if (g_D3DContext->bInScene) return 1;
  HRESULT hr = g_D3DDevice->BeginScene();
  if (FAILED(hr)) {
    ReportLogEc("BeginScene Err %lx", (unsigned long)hr);
    return 0;
  }
  g_D3DContext->bInScene = 1;
  return 1;
}

int DDSetRenderTarget(DD_SURFACE* lpSD) {
  if (!g_D3DDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !lpSD->lpDT->lpSurface) return 0;
  HRESULT hr = g_D3DDevice->SetRenderTarget(0, lpSD->lpDT->lpSurface);
  if (FAILED(hr)) {
    ReportLogEc("SetRenderTarget Err %lx (%s)", (unsigned long)hr, lpSD->szFileName);
    return 0;
  }
  return 1;
}

void DDPresent() {
  if (!g_D3DContext) return;
  if (!DDPresentD3D(g_FrameRate, 0, 0)) SendMessageA(g_DDhWnd, DD_WM_RESTORE, 0, 0);
  // Every loop of the game thread ends its frames here.
  AnswerMemoryAccount();
}

int DDPresentD3D(int nFrameRate, int nReserved1, int nReserved2) {
  if (!g_D3DDevice) return 1;
  if (!g_DDVSync)
    while (!FramePacer(nFrameRate)) Sleep(1);
  DDEndScene();
  if (Present() == D3DERR_DEVICELOST) {
    if (!g_DDWindowed) ShowWindow(g_DDhWnd, SW_SHOWMINNOACTIVE);
    return 0;
  }
  return 1;
}

int DDRestoreSurface() {
  ECSP("Restore In");
  if (!g_D3DContext || !g_D3DDevice) {
    ECSP("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  for (DD_SURFACE* lpSD : g_SurfaceRegistry) {
    DD_TEXTURE* lpDT = lpSD->lpDT;
    if (!lpDT || lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) continue;
    ReleaseCom(&lpDT->lpTexture);
    ReleaseCom(&lpDT->lpSurface);
  }
  for (size_t i = 0; i < g_FontRegistry.size(); ++i) {
    ECSP("Font i = %d", (int)i);
    g_FontRegistry[i]->OnLostDevice();
  }
  ReleaseCom(&g_BackBufferSD.lpDT->lpSurface);

  if (TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
    ECSP("復旧失敗…リセット可能な状態ではありません…");
    return 0;
  }
  // A scene left open cannot span the reset.
  DDEndScene();
  D3DPRESENT_PARAMETERS pp = g_D3DContext->PresentParams;
  if (FAILED(g_D3DDevice->Reset(&pp))) return 0;
  DDSetDefaultRenderStates();
  FetchBackBuffer();

  // Re-created in place; the walk goes over a copy, since a mirrored file loads
  // through a temporary surface that joins and leaves the registry.
  std::vector<DD_SURFACE*> vSurfaces = g_SurfaceRegistry;
  for (size_t i = 0; i < vSurfaces.size(); ++i) {
    DD_SURFACE* lpSD = vSurfaces[i];
    ECSP("i = %d lpSD->szSurfaceType = %s lpSD->szFileName = %s Size = (%d,%d)", (int)i, lpSD->szSurfaceType,
         lpSD->szFileName, lpSD->nWidth, lpSD->nHeight);
    DD_TEXTURE* lpDT = lpSD->lpDT;
    bool bOk;
    if (lpSD->szFileName[0] && strcmp(lpSD->szFileName, "E") != 0) {
      bOk = DDCreateSurfaceFromFile(lpSD, lpSD->szFileName, lpDT->bColorKey, g_ColorBits, lpSD->bSysMemHint,
                                    lpDT->nMemoryType, 0, 0, lpSD->nMirrorWidth, lpSD->nMirrorHeight, 1) == 0;
    } else {
      bOk = DDCreateSurface(lpSD, lpSD->nWidth, lpSD->nHeight, lpDT->bColorKey, lpSD->bSysMemHint,
                            lpDT->nMemoryType, 0, 1);
      lpSD->bContentsLost = 1;
    }
    if (!bOk) ECSP("Err");
  }
  for (Font* lpFont : g_FontRegistry) lpFont->Restore();
  if (!g_DDWindowed) ShowWindow(g_DDhWnd, SW_SHOWNORMAL);
  ECSP("Restore Out");
  return 1;
}

int DDRestore() {
  ECSP("D3DではDDRestoreは未対応");
  return 1;
}

void DDWarmUp() {
  if (!g_D3DDevice || !g_D3DContext) return;
  DD_SURFACE work[2] = {};
  for (DD_SURFACE& sd : work) DDCreateSurface(&sd, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDClear(&work[0], g_D3DContext->dwColorKey);
  DDBlt(&work[1], 0, 0, 32, 32, &work[0], 0, 0, DDBLT_COPY);
  DDBlt(&g_BackBufferSD, 0, 0, 32, 32, &work[0], 0, 0, DDBLT_COPY);
  DDBlt(&g_BackBufferSD, 0, 0, 32, 32, &work[1], 0, 0, DDBLT_TRANS);
  // At its first step a fade in covers the picture in black.
  DDFadeIn(0);
  DDPresentD3D(g_FrameRate, 0, 0);
  for (DD_SURFACE& sd : work) DDReleaseSurface(&sd);
  IDirect3DQuery9* lpDone = nullptr;
  if (FAILED(g_D3DDevice->CreateQuery(D3DQUERYTYPE_EVENT, &lpDone))) return;
  lpDone->Issue(D3DISSUE_END);
  for (DWORD dwStart = GetTickCount();
       lpDone->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE && GetTickCount() - dwStart < GAME_WARM_UP_MS;)
    Sleep(1);
  lpDone->Release();
}

void DDUnInit() {
  if (g_DDSurfaceArray)
    for (int i = 0; i < g_DDSpecCount; ++i) DDReleaseSurface(&g_DDSurfaceArray[i]);
  DDReleaseSurface(&g_WorkSD);
  DDReleaseSurface(&g_BackBufferSD);
  ReleaseCom(&g_D3DDevice);
  ReleaseCom(&g_D3D);
  delete g_D3DContext;
  g_D3DContext = nullptr;
  g_DDInitialized = 0;
  DDResetFades();
  DDForgetWindowColours();
  DDSetBoxState(0, g_DDWindowed, g_DDhWnd, nullptr, nullptr);
}
