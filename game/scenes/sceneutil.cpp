#include "game/scenes/sceneutil.h"

#include "game/engine/app.h"

void RequestSe(int nSe) { SendMessageA(g_hWndGame, WM_GAME_SE, (WPARAM)nSe, 0); }

void DrawAccessory(int x, int y, int w, int h, int nSrcX, int nSrcY) {
  DDBlt(&g_BackBufferSD, x, y, w, h, &g_Surfaces[SLOT_ACCESSORY], nSrcX, nSrcY, 1);
}

void DrawMenuCursor(int x, int y) { DrawAccessory(x, y, 16, 16, 64, 0); }

void DrawMenuMarker(int x, int y) { DrawAccessory(x, y, 16, 16, 80, 0); }

bool CreateSceneSurface(VECTOR_CLASS<DD_SURFACE>* lpSurfaces, VECTOR_CLASS<SURFACE_SPEC>* lpSpecs, int w, int h,
                        int bColorKey) {
  return DDCreateWorkSurface(lpSurfaces, lpSpecs, w, h, bColorKey, 0, DTMEMORYTYPE_VIDEO_RT, 0);
}
