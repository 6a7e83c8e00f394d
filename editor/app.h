// Editor program: entry body, called by WinMain.
#pragma once
#include <windows.h>

extern const char kEditorWindowClass[];  // "Brindlemoor2_Editor"
extern const char kEditorWindowTitle[];  // "ブリンドルムーア2"

int EditorMain(HINSTANCE hInstance, int nCmdShow);
