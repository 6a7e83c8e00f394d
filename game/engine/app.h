// Game program: entry body, called by WinMain.
#pragma once
#include <windows.h>

extern const char kGameWindowClass[];  // "Brindlemoor2"

int GameMain(HINSTANCE hInstance, int nCmdShow);
