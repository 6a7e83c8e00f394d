#include "editor/testplay.h"

#include <mmsystem.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>

#include "base/log.h"
#include "base/path.h"
#include "editor/app.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "framework/notice.h"
#include "model/gameend.h"
#include "model/globals.h"
#include "resources/editor/testplay_rc.h"
#include "resources/game/game_rc.h"

DWORD g_TestPlayStartTime = 0;

namespace {

const wchar_t kGameMarker[] = L"GAME";

// Full path of the program the user accepted in this session.
std::string s_strConfirmedPath;

// The game's process while a test play runs; null when the shell gave none.
HANDLE s_hGameProcess = nullptr;

void ReleaseGameProcess() {
  if (!s_hGameProcess) return;
  CloseHandle(s_hGameProcess);
  s_hGameProcess = nullptr;
}

// 1 when the game's process has ended. A wait that fails cannot tell; the handle
// is of no use then, and the failure is reported.
int GameProcessEnded() {
  if (!s_hGameProcess) return 0;
  DWORD dwResult = WaitForSingleObject(s_hGameProcess, 0);
  if (dwResult == WAIT_TIMEOUT) return 0;
  if (dwResult != WAIT_OBJECT_0) ReportLog("TestPlay : wait failed (%lu)", GetLastError());
  return 1;
}

// What the test play's game shows: a box of its own (before its window shows, or
// over it) is a game that runs on, waiting for its player.
enum { GAME_SHOWS_NOTHING, GAME_SHOWS_WINDOW, GAME_SHOWS_BOX };

struct GAME_SHOWN {
  DWORD dwPid;
  int nShows;
};

BOOL CALLBACK LookAtGameWindow(HWND hWnd, LPARAM lParam) {
  GAME_SHOWN* lpShown = (GAME_SHOWN*)lParam;
  DWORD dwOwner = 0;
  GetWindowThreadProcessId(hWnd, &dwOwner);
  if (dwOwner != lpShown->dwPid || !IsWindowVisible(hWnd)) return TRUE;
  char szClass[64] = "";
  GetClassNameA(hWnd, szClass, sizeof(szClass));
  if (strcmp(szClass, "#32770") == 0) lpShown->nShows = GAME_SHOWS_BOX;
  else if (strcmp(szClass, kGameWindowClass) == 0) lpShown->nShows = GAME_SHOWS_WINDOW;
  return lpShown->nShows != GAME_SHOWS_BOX;
}

int WhatTestPlayGameShows() {
  GAME_SHOWN shown = {GetProcessId(s_hGameProcess), GAME_SHOWS_NOTHING};
  if (shown.dwPid) EnumWindows(LookAtGameWindow, (LPARAM)&shown);
  return shown.nShows;
}

// ▶ while the last test play's game runs on or is ending: the program to start once
// that game has ended, the wait's beginning and its notice. A game that still shows
// its window may be going (its close not handled yet): its window is given
// TESTPLAY_WINDOW_GOING_MS to go, and the wait for its end begins when it has. The
// editor runs on meanwhile; the frame window's timer looks at the wait.
std::string s_strWaitingProgram;
DWORD s_dwWaitStart = 0;
bool s_bWindowGoing = false;
HWND s_hWaitNotice = nullptr;

// The notice, over the stage editor.
void ShowWaitNotice() {
  HWND hOver = g_pDlgMain && g_pDlgMain->m_hWnd ? g_pDlgMain->m_hWnd : g_hMainWnd;
  RECT rc = {0, 0, 0, 0};
  if (hOver) GetWindowRect(hOver, &rc);
  s_hWaitNotice = ShowNotice(kTestPlayWaitText, rc, g_hMainWnd);
}

void EndLaunchWait() {
  s_strWaitingProgram.clear();
  if (s_hWaitNotice) DestroyWindow(s_hWaitNotice);
  s_hWaitNotice = nullptr;
  // The watch of a game that runs on goes back to its pace.
  if (s_hGameProcess && g_hMainWnd) SetTimer(g_hMainWnd, IDT_TESTPLAY_WATCH, TESTPLAY_WATCH_MS, nullptr);
}

void BeginLaunchWait(const char* lpProgram, bool bWindowShows) {
  s_strWaitingProgram = lpProgram;
  s_dwWaitStart = GetTickCount();
  s_bWindowGoing = bWindowShows;
  if (!bWindowShows) ShowWaitNotice();
  if (g_hMainWnd) SetTimer(g_hMainWnd, IDT_TESTPLAY_WATCH, TESTPLAY_WAIT_LOOK_MS, nullptr);
}

void RefuseSecondGame() {
  ErrorBoxF("%s",
            "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムの"
            "バージョンが合っていない可能性があります。");
}

// Whether the waiting launch waits on: for the window of the last game to go, or,
// once it has gone, for that game's end as long as its slowest end can take. A
// window that stays, or shows again, and a box of the game are a game that runs on.
bool LaunchWaitsOn() {
  int nShows = WhatTestPlayGameShows();
  if (nShows == GAME_SHOWS_BOX) return false;
  bool bShows = nShows == GAME_SHOWS_WINDOW;
  DWORD dwWaited = GetTickCount() - s_dwWaitStart;
  if (!s_bWindowGoing) return !bShows && dwWaited < GAME_LONGEST_END_MS;
  if (bShows) return dwWaited < TESTPLAY_WINDOW_GOING_MS;
  s_bWindowGoing = false;
  s_dwWaitStart = GetTickCount();
  ShowWaitNotice();
  return true;
}

// The waiting launch goes on once the last game has ended, or is refused.
void LookAtLaunchWait() {
  if (s_strWaitingProgram.empty()) return;
  bool bEnded = !s_hGameProcess;
  if (!bEnded && LaunchWaitsOn()) return;
  std::string strProgram = s_strWaitingProgram;
  EndLaunchWait();
  if (!bEnded) {
    RefuseSecondGame();
    return;
  }
  if (g_pDlgMain) g_pDlgMain->LaunchTestPlay(strProgram.c_str());
}

// When the game's process has ended: bTestPlay cleared, the process handle closed
// and the frame window's watch stopped.
void NoteEndedGame() {
  if (!GameProcessEnded()) return;
  bTestPlay = 0;
  if (g_hMainWnd) KillTimer(g_hMainWnd, IDT_TESTPLAY_WATCH);
  ReleaseGameProcess();
}

// Starts the game as the shell does, keeping its process handle; 0 after a failure.
int LaunchGame(const char* lpProgram) {
  SHELLEXECUTEINFOA sei = {};
  sei.cbSize = sizeof(sei);
  sei.fMask = SEE_MASK_NOCLOSEPROCESS;
  sei.hwnd = g_hMainWnd;
  sei.lpVerb = "open";
  sei.lpFile = lpProgram;
  sei.nShow = SW_SHOW;
  BOOL bDone = ShellExecuteExA(&sei) && (INT_PTR)sei.hInstApp > 32;
  ReleaseGameProcess();
  if (!bDone) {
    if (sei.hProcess) CloseHandle(sei.hProcess);
    return 0;
  }
  s_hGameProcess = sei.hProcess;
  if (s_hGameProcess && g_hMainWnd) SetTimer(g_hMainWnd, IDT_TESTPLAY_WATCH, TESTPLAY_WATCH_MS, nullptr);
  return 1;
}

bool FullPath(const char* lpPath, std::string* lpOut) {
  char sz[MAX_PATH];
  DWORD n = GetFullPathNameA(lpPath, MAX_PATH, sz, nullptr);
  if (n == 0 || n >= MAX_PATH) return false;
  lpOut->assign(sz);
  return true;
}

bool InEditorFolder(const std::string& strFull) {
  char szExe[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, szExe, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  PathRemoveFileSpecA(szExe);
  return PathInFolder(strFull.c_str(), szExe);
}

// A stored path from outside the editor's folder runs only after the user agrees.
bool AcceptStoredProgram(const char* lpPath) {
  std::string strFull;
  if (!FullPath(lpPath, &strFull)) return false;
  if (InEditorFolder(strFull) || lstrcmpiA(strFull.c_str(), s_strConfirmedPath.c_str()) == 0) return true;
  std::string strText;
  FormatString(&strText, "テストプレイ用のゲームプログラムとして次のファイルを起動しますか？\n%s", strFull.c_str());
  if (ShowMessageBox(FrontBoxOwner(), strText.c_str(), "テストプレイ", MB_YESNO) != IDYES) return false;
  s_strConfirmedPath = strFull;
  return true;
}

}  // namespace

wchar_t* ReadStringResource(HMODULE hModule, unsigned nId) {
  HRSRC hRes = FindResourceExA(hModule, RT_STRING, MAKEINTRESOURCEA(nId / 16 + 1), 0x400);
  if (!hRes) return nullptr;
  HGLOBAL hData = LoadResource(hModule, hRes);
  if (!hData) return nullptr;
  const WORD* p = (const WORD*)LockResource(hData);
  DWORD nSize = SizeofResource(hModule, hRes) / sizeof(WORD);
  if (!p) return nullptr;
  // 16 entries, each a length and that many UTF-16 units; a bundle that ends
  // early counts as missing the entry.
  DWORD nPos = 0;
  for (unsigned i = 0; i < nId % 16; ++i) {
    if (nPos >= nSize) return nullptr;
    nPos += 1 + p[nPos];
  }
  if (nPos >= nSize || p[nPos] == 0 || nPos + 1 + p[nPos] > nSize) return nullptr;
  unsigned nLen = p[nPos];
  wchar_t* lpOut = new (std::nothrow) wchar_t[nLen + 1];
  if (!lpOut) return nullptr;
  memcpy(lpOut, p + nPos + 1, nLen * sizeof(wchar_t));
  lpOut[nLen] = 0;
  return lpOut;
}

int ListExeFiles(std::vector<std::string>* lpOut) {
  char szFolder[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(MAX_PATH, szFolder);
  if (n == 0 || n >= MAX_PATH) return 0;
  std::string strPattern;
  FormatString(&strPattern, "%s\\*.exe", szFolder);
  WIN32_FIND_DATAA fd;
  HANDLE hFind = FindFirstFileA(strPattern.c_str(), &fd);
  if (hFind == INVALID_HANDLE_VALUE) return 0;
  int nFound = 0;
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    lpOut->push_back(fd.cFileName);
    ++nFound;
  } while (FindNextFileA(hFind, &fd));
  FindClose(hFind);
  return nFound ? 1 : 0;
}

int FindGameProgram(char* lpOut) {
  lpOut[0] = '\0';
  std::vector<std::string> names;
  if (!ListExeFiles(&names)) return 0;
  for (const std::string& strName : names) {
    HMODULE hModule = LoadLibraryExA(strName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!hModule) continue;
    wchar_t* lpText = ReadStringResource(hModule, IDS_GAME_MARKER);
    bool bFound = lpText && lstrcmpW(lpText, kGameMarker) == 0;
    delete[] lpText;
    FreeLibrary(hModule);
    if (bFound && strName.size() < MAX_PATH) {
      lstrcpynA(lpOut, strName.c_str(), MAX_PATH);
      return 1;
    }
  }
  return 0;
}

int GetGameProgramPath(char* lpOut) {
  if (g_TestPlaySettings.m_bAutoFind) {
    if (FindGameProgram(lpOut)) return 1;
  } else {
    const std::string& strPath = g_TestPlaySettings.m_strGamePath;
    if (!strPath.empty() && strPath.size() < MAX_PATH && PathFileExistsA(strPath.c_str()) &&
        !PathIsDirectoryA(strPath.c_str()) && AcceptStoredProgram(strPath.c_str())) {
      lstrcpynA(lpOut, strPath.c_str(), MAX_PATH);
      return 1;
    }
  }
  lpOut[0] = '\0';
  return 0;
}

void ConfirmGameProgram(const std::string& strPath) {
  std::string strFull;
  if (FullPath(strPath.c_str(), &strFull)) s_strConfirmedPath = strFull;
}

void EndTestPlay() { bTestPlay = 0; }

void WatchTestPlay() {
  NoteEndedGame();
  LookAtLaunchWait();
}

bool TestPlayLaunchWaits() { return !s_strWaitingProgram.empty(); }

void DLG_MAIN::StartTestPlay() {
  // A ▶ waits already for the last game's end.
  if (TestPlayLaunchWaits()) return;
  char szProgram[MAX_PATH];
  if (!GetGameProgramPath(szProgram)) {
    ErrorBoxF("%s", "ゲームプログラムが見つかりません！");
    return;
  }
  NoteEndedGame();
  if (bTestPlay && timeGetTime() - g_TestPlayStartTime < TESTPLAY_GUARD_MS) return;
  // The last test play's game, ending or perhaps going, is waited for before the
  // next one starts.
  if (s_hGameProcess) {
    int nShows = WhatTestPlayGameShows();
    if (nShows == GAME_SHOWS_BOX) RefuseSecondGame();
    else BeginLaunchWait(szProgram, nShows == GAME_SHOWS_WINDOW);
    return;
  }
  if (bTestPlay) {
    RefuseSecondGame();
    return;
  }
  LaunchTestPlay(szProgram);
}

void DLG_MAIN::LaunchTestPlay(const char* lpProgram) {
  g_TestPlayStartTime = timeGetTime();
  bTestPlay = 1;
  if (g_StageEditState.m_bStageLoaded) {
    if (g_StageEditState.m_StagePath.empty()) {
      ErrorBoxF("%s", "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
      bTestPlay = 0;
      return;
    }
    if (!SaveStage(1, nullptr)) {
      ErrorBoxF("%s", "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
      bTestPlay = 0;
      return;
    }
    // A palette that could not be written is said and stays marked changed; the
    // game starts all the same.
    SaveEventPaletteReported();
    g_StageEditState.m_bStageModified = 0;
    ClearStageUndo();
    UpdateUndoButtons();
    UpdateUndoMenu();
  }
  if (!LaunchGame(lpProgram)) {
    EnableEditorWindows(TRUE);
    bTestPlay = 0;
    ShowMessageBoxActive("ゲームプログラムが呼び出せません！", "エラー", MB_OK);
  }
  g_bAppActive = 0;
}
