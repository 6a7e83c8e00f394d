#include "game/engine/testplay.h"

#include "game/engine/gameview.h"
#include "model/globals.h"

namespace {

void SendNotice(ULONG_PTR dwKind, int nValue) {
  COPYDATASTRUCT cds = {dwKind, sizeof(nValue), &nValue};
  SendMessageA(FindWindowA(kEditorWindowClass, kEditorWindowTitle), WM_COPYDATA, (WPARAM)g_GameView.m_hWnd, (LPARAM)&cds);
}

}  // namespace

void NotifyEditorTestPlayStart(int nValue) { SendNotice(1, nValue); }

void NotifyEditorTestPlayEnd(int nResult) { SendNotice(0, nResult); }
