// Report log, EC (debug) log and message boxes.
//
// Two failure levels:
//  - ReportLog: a line in the report log; callers go on and ignore the result.
//  - ErrorBox / ErrorBoxF / OutOfMemoryBox: the user is told. OutOfMemoryBox also
//    posts WM_CLOSE to g_hMainWnd so the program closes from its own thread.
#pragma once
#include <windows.h>

extern char g_ReportLogPath[MAX_PATH];
extern int g_EcLogEnabled;
extern char g_EcLogPath[MAX_PATH];
extern HWND g_hMainWnd;

int CreateReportLog(const char* lpPath);
int ReportLog(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
int ReportLogEc(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
int ReportLogError(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));

void SetEcLog(int nEnabled, const char* lpPath);
void EcWrite(const char* lpText);
void ECSP(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
void ECMSP(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));

int ShowMessageBox(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);
int ShowMessageBoxActive(const char* lpText, const char* lpCaption, UINT uType);
int ErrorBox(const char* lpText);
int ErrorBoxF(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
int OutOfMemoryBox();

// Full-screen route: the game's drawing library sets this while it owns a
// full-screen device; the editor leaves it empty.
typedef int (*FULLSCREEN_BOX_PROC)(const char* lpText, const char* lpCaption, UINT uType);
extern FULLSCREEN_BOX_PROC g_lpfnFullScreenBox;

// Every box passes through this procedure; tests replace it to record and answer.
typedef int (*MESSAGE_BOX_PROC)(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);
void SetMessageBoxProc(MESSAGE_BOX_PROC lpfnProc);  // nullptr restores MessageBoxA
