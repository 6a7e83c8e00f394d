// What the stage editor's floating palettes share: the window position kept in
// the editor settings, and the keys they hand on to the stage editor.
#pragma once
#include <windows.h>

#include "framework/window.h"

// Where a palette opens: its position saved in window-position record nSlot, or
// else at the right edge of lpBeside, 10 pixels below its top.
void PlacePalette(WND_CLASS* lpPalette, int nSlot, WND_CLASS* lpBeside);
// The window's position and client size into window-position record nSlot.
void StorePalettePos(HWND hWnd, int nSlot);
// Space (the next edit mode) and F5 (test play) go on to the stage editor.
void ForwardPaletteKey(WPARAM wParam, LPARAM lParam);
