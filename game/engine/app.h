// Game program: entry body, called by WinMain.
#pragma once
#include <windows.h>

int GameMain(HINSTANCE hInstance, int nCmdShow);
