#include "framework/ddmesbox.h"

#include <d3d9.h>

#include "base/log.h"

DD_BOX_STATE g_DDBoxState = {};

namespace {

// The box between the two mode switches; 0 when the device could not be switched,
// else the box's answer.
int ShowOverDevice(const char* lpText, const char* lpCaption, UINT uType) {
  if (!DDSetDialogMode(1)) {
    ECSP("DDMesBox 失敗! %s, %s", lpText, lpCaption);
    return 0;
  }
  int nAnswer = MessageBoxA(g_DDBoxState.hWnd, lpText, lpCaption, uType);
  DDSetDialogMode(0);
  return nAnswer;
}

}  // namespace

void DDSetBoxState(int bStarted, int bWindowed, HWND hWnd, IDirect3DDevice9* lpDevice, int* lpInScene) {
  g_DDBoxState = DD_BOX_STATE{lpDevice, lpInScene, hWnd, bStarted, bWindowed};
  // The route of ShowMessageBox passes the box's answer on, so a question asked
  // over the full-screen device still gets its Yes or No.
  g_lpfnFullScreenBox = bStarted && !bWindowed ? ShowOverDevice : nullptr;
}

void DDEndScene() {
  if (!g_DDBoxState.lpDevice || !g_DDBoxState.lpInScene || !*g_DDBoxState.lpInScene) return;
  g_DDBoxState.lpDevice->EndScene();
  *g_DDBoxState.lpInScene = 0;
}

int DDSetDialogMode(int bOn) {
  if (g_DDBoxState.bWindowed || !g_DDBoxState.lpDevice) return 1;
  IDirect3DDevice9* lpDevice = g_DDBoxState.lpDevice;
  if (bOn) {
    DDEndScene();
    if (lpDevice->SetDialogBoxMode(TRUE) != D3D_OK) {
      ECSP("%s", "D3D_OK != lpDevice->SetDialogBoxMode(TRUE)");
      return 0;
    }
    ShowCursor(TRUE);
    return 1;
  }
  while (ShowCursor(FALSE) >= 0) {
  }
  return lpDevice->SetDialogBoxMode(FALSE) == D3D_OK ? 1 : 0;
}

int DDMesBox(const char* lpText, const char* lpCaption, UINT uType) {
  return ShowOverDevice(lpText, lpCaption, uType) ? 1 : 0;
}
