// The game program's entry (called by WinMain): the run's mutex, the report log,
// the window, the start-up (game/engine/startup.h), the message pump, the game
// thread's loop and the shutdown. It sits above the rest of game/engine.
// GameMain first takes the run's mutex (the second start, game/engine/gamestart.h).
#pragma once
#include <windows.h>

int GameMain(HINSTANCE hInstance, int nCmdShow);
// The game window's class, and the window at its start-up size, hidden until the start-up shows it.
bool RegisterGameClass(HINSTANCE hInstance);
HWND CreateGameWindow(HINSTANCE hInstance);
void UnInitGame();  // also after a partial InitGame
// Window thread, the start-up's steps over: the game thread starts (g_GameStarted);
// false when it cannot.
bool StartGameThread();
unsigned __stdcall GameLoop(void* lpArg);
