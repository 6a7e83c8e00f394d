#include "game/engine/dd.h"

#include "framework/timing.h"
#include "game/engine/scenemanager.h"

IDirect3DDevice9* g_D3DDevice = nullptr;
DD_CONTEXT* g_D3DContext = nullptr;
DD_SURFACE g_BackBufferSD;
DD_SURFACE g_Surfaces[SURFACE_SLOT_COUNT];
SURFACE_SPEC g_SurfaceSpecs[SURFACE_SLOT_COUNT];
RECT g_rcClientScreen;

namespace {

IDirect3D9* s_lpD3D = nullptr;
int s_bVSync = 0;

}  // namespace

bool DDInit(HWND hWnd, int nWidth, int nHeight, int nBits, int bVSync, int bWindowed, DD_SURFACE* lpSurfaces,
            SURFACE_SPEC* lpSpecs, int nSpecCount) {
  s_lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!s_lpD3D) return false;
  // Without a 60 Hz display the frames are paced by sleeping.
  D3DDISPLAYMODE mode = {};
  s_bVSync = bVSync && SUCCEEDED(s_lpD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)) && mode.RefreshRate == 60;
  D3DPRESENT_PARAMETERS pp = {};
  pp.Windowed = bWindowed;
  pp.BackBufferWidth = bWindowed ? 0 : nWidth;
  pp.BackBufferHeight = bWindowed ? 0 : nHeight;
  pp.BackBufferFormat = bWindowed ? D3DFMT_UNKNOWN : (nBits == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8);
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.PresentationInterval = s_bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  if (FAILED(s_lpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                   &g_D3DDevice))) {
    g_D3DDevice = nullptr;
    DDUnInit();
    return false;
  }
  g_D3DContext = new DD_CONTEXT();
  return true;
}

void DDUnInit() {
  if (g_D3DDevice) g_D3DDevice->Release();
  g_D3DDevice = nullptr;
  if (s_lpD3D) s_lpD3D->Release();
  s_lpD3D = nullptr;
  delete g_D3DContext;
  g_D3DContext = nullptr;
}

void DDPresent() {
  if (!g_D3DDevice) return;
  if (!s_bVSync)
    while (!FramePacer(g_SceneManager.m_nFrameRate)) Sleep(1);
  g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
  g_D3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

int DDRestoreSurface() { return 1; }

void DDSetTransmit(BYTE nRed, BYTE nGreen, BYTE nBlue) {}

bool DDLoadSurfaceTable(DD_SURFACE* lpSurfaces, const int* lpSlots, int nCount) { return true; }

void DDClear(DD_SURFACE* lpSurface, DWORD dwColor) {}

bool DDFadeIn(double dStep) { return true; }

bool DDFadeOut(double dStep) { return true; }

void DDReloadWindowSkin(cParty* lpParty) {}

void DrawGreyMapChara() {}
