// Editor program: entry body (called by WinMain), start-up, message loop, idle step
// and shutdown. The editor runs in the project folder: every path is relative to
// the current folder at start.
#pragma once
#include <windows.h>

extern const char kEditorMutexName[];    // "Skarnholt2_Editor"

extern HINSTANCE g_hInstance;
extern int bTestPlay;          // a test play started by the editor runs
extern int g_bAppActive;       // wParam of the last WM_ACTIVATEAPP of the frame
extern int g_bRestoreFocus;    // the idle step gives the focus back to the front editor
extern int g_ActiveEditor;     // 0 the stage editor, 2 the world-map editor in front
extern BYTE g_StartupDone;     // set as the last step of AppInit
extern int g_StartFailedAndSaid;  // the start could not go on (the data folder not copied, the tables not settled or not loaded), said in a box: a failed start's exit code

int EditorMain(HINSTANCE hInstance, int nCmdShow);
bool AppInit();
int IdleStep();
void AppShutdown();
void SetEditModeIfLoaded(int nMode);
