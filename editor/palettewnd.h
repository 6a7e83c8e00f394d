// What the stage editor's floating palettes share: the window position kept in
// the editor settings, and the keys they hand on to the stage editor.
#pragma once
#include <windows.h>

// The window's position and client size into window-position record nSlot.
void StorePalettePos(HWND hWnd, int nSlot);
// Space (the next edit mode) and F5 (test play) go on to the stage editor.
void ForwardPaletteKey(WPARAM wParam, LPARAM lParam);
