// The game's drawing library on Direct3D 9 (functions beginning with DD).
//
// Stand-in until the drawing library is built: it opens the device and presents a
// cleared frame paced by FramePacer; surfaces, fades, blits and window skins keep
// their interfaces and do nothing.
#pragma once
#include <windows.h>
#include <d3d9.h>

#include <string>

class cParty;

enum { SURFACE_SLOT_COUNT = 66 };

struct DD_SURFACE {
  int m_bContentsLost = 0;  // re-created blank by a device restore
};

struct SURFACE_SPEC {
  char m_szFileName[MAX_PATH];
};

struct DD_CONTEXT {
  int m_bInScene = 0;            // BeginScene done, EndScene not yet
  std::string m_strTextureError;  // shown when a texture cannot be made
};

extern IDirect3DDevice9* g_D3DDevice;
extern DD_CONTEXT* g_D3DContext;  // null while the library is not started
extern DD_SURFACE g_BackBufferSD;
extern DD_SURFACE g_Surfaces[SURFACE_SLOT_COUNT];
extern SURFACE_SPEC g_SurfaceSpecs[SURFACE_SLOT_COUNT];
extern RECT g_rcClientScreen;  // the game window's client area on the screen

bool DDInit(HWND hWnd, int nWidth, int nHeight, int nBits, int bVSync, int bWindowed, DD_SURFACE* lpSurfaces,
            SURFACE_SPEC* lpSpecs, int nSpecCount);
void DDUnInit();
void DDPresent();
int DDRestoreSurface();
void DDSetTransmit(BYTE nRed, BYTE nGreen, BYTE nBlue);
bool DDLoadSurfaceTable(DD_SURFACE* lpSurfaces, const int* lpSlots, int nCount);
void DDClear(DD_SURFACE* lpSurface, DWORD dwColor);
bool DDFadeIn(double dStep);   // true once the fade is complete
bool DDFadeOut(double dStep);
void DDReloadWindowSkin(cParty* lpParty);
void DrawGreyMapChara();
