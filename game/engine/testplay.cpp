#include "game/engine/testplay.h"

#include "model/globals.h"

namespace {

void SendNotice(HWND hWndGame, ULONG_PTR dwKind, int nValue) {
  COPYDATASTRUCT cds = {dwKind, sizeof(nValue), &nValue};
  SendMessageA(FindWindowA(kEditorWindowClass, kEditorWindowTitle), WM_COPYDATA, (WPARAM)hWndGame, (LPARAM)&cds);
}

}  // namespace

void NotifyEditorTestPlayStart(HWND hWndGame, int nValue) { SendNotice(hWndGame, 1, nValue); }

void NotifyEditorTestPlayEnd(HWND hWndGame, int nResult) { SendNotice(hWndGame, 0, nResult); }
