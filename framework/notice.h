// A small notice window that says what a program waits for: the text alone in a
// bordered popup centred over a place, drawn by its own thread's message loop,
// taking no focus. The caller destroys it when the wait is over.
#pragma once
#include <windows.h>

// Shows the notice centred over rcOver (hOwner, when given, owns it); null when
// it could not be made.
HWND ShowNotice(const char* lpText, const RECT& rcOver, HWND hOwner);
