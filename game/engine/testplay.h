// Test-play notices to the editor: WM_COPYDATA to the editor's frame window (found
// by its class and title) with the game window hWndGame in wParam (0 once it is destroyed),
// dwData 1 when the game
// has started and 0 when it has ended or did not start, and a 4-byte payload: 1,
// or for the end notice 0 after a failed start. Without an editor window the
// notices go nowhere.
#pragma once
#include <windows.h>

void NotifyEditorTestPlayStart(HWND hWndGame, int nValue);
void NotifyEditorTestPlayEnd(HWND hWndGame, int nResult);
