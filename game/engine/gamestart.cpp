#include "game/engine/gamestart.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/path.h"
#include "framework/notice.h"
#include "model/gameend.h"
#include "model/globals.h"

const char kGameMutexName[] = "Skarnholt2_Game";
const char kGameHolderName[] = "Skarnholt2_Game_Holder";
const char kGameWaitText[] = "前に起動したゲームの起動または終了を待っています…";

namespace {

const char kTwiceCaption[] = "二重起動";

// Whether the process runs this very program file (another project's copy of the
// game, or any other program with a window of the game's class, does not): the
// final paths of both, which do not depend on the drive letter it was started from.
bool RunsThisProgram(HANDLE hProcess) {
  char szOther[MAX_PATH], szOwn[MAX_PATH];
  DWORD n = sizeof(szOther);
  if (!QueryFullProcessImageNameA(hProcess, 0, szOther, &n)) return false;
  if (!GetModuleFileNameA(nullptr, szOwn, sizeof(szOwn))) return false;
  std::string strOther = OpenedFinalPath(szOther);
  return !strOther.empty() && lstrcmpiA(strOther.c_str(), OpenedFinalPath(szOwn).c_str()) == 0;
}

// The word of kGameHolderName; null when it could not be opened.
volatile LONG* s_lpHolderId = nullptr;

void OpenHolderIdWord() {
  HANDLE hMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG), kGameHolderName);
  if (!hMapping) return;
  s_lpHolderId = (volatile LONG*)MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG));
  if (!s_lpHolderId) CloseHandle(hMapping);
}

// Whether a game runs on: one shows its window, or the game that holds the mutex
// shows a window of its own (a box while its window is still hidden).
struct GAME_LOOK {
  DWORD dwHolder;  // the holder's process id, 0 when none is known
  bool bRunsOn;
};

BOOL CALLBACK LookForAGameThatRunsOn(HWND hWnd, LPARAM lParam) {
  GAME_LOOK* lpLook = (GAME_LOOK*)lParam;
  if (!IsWindowVisible(hWnd)) return TRUE;
  DWORD dwPid = 0;
  GetWindowThreadProcessId(hWnd, &dwPid);
  char szClass[64] = "";
  GetClassNameA(hWnd, szClass, sizeof(szClass));
  lpLook->bRunsOn = (lpLook->dwHolder && dwPid == lpLook->dwHolder) || strcmp(szClass, kGameWindowClass) == 0;
  return !lpLook->bRunsOn;
}

bool AGameRunsOn() {
  GAME_LOOK look = {s_lpHolderId ? (DWORD)*s_lpHolderId : 0, false};
  EnumWindows(LookForAGameThatRunsOn, (LPARAM)&look);
  return look.bRunsOn;
}

// While no game runs on the holder of the mutex is ending (or starting): waits,
// bounded by the game's slowest end, until it lets go, with a notice on screen once
// the wait is longer than a quick restart's. True once this start holds the mutex;
// false when a game runs on, after the bound, or when the wait fails.
bool WaitForTheHolderToLetGo(HANDLE hMutex) {
  const DWORD kLookMs = 50;           // how often a game's window is looked for meanwhile
  const DWORD kNoticeAfterMs = 500;   // a quick restart's wait shows nothing
  HWND hNotice = nullptr;
  bool bTaken = false;
  DWORD dwStart = GetTickCount();
  for (;;) {
    if (AGameRunsOn()) break;
    DWORD dwWaited = GetTickCount() - dwStart;
    if (dwWaited >= GAME_LONGEST_END_MS) break;
    if (!hNotice && dwWaited >= kNoticeAfterMs) {
      RECT rcWork;
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
      hNotice = ShowNotice(kGameWaitText, rcWork, nullptr);
    }
    DWORD dw = MsgWaitForMultipleObjects(1, &hMutex, FALSE, std::min<DWORD>(kLookMs, GAME_LONGEST_END_MS - dwWaited),
                                         QS_ALLINPUT);
    if (dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED_0) {
      bTaken = true;
      break;
    }
    if (dw == WAIT_FAILED) break;
    // The notice is drawn and answered meanwhile.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  if (hNotice) DestroyWindow(hNotice);
  return bTaken;
}

bool TryTakeMutex(HANDLE hMutex, DWORD dwTimeoutMs) {
  DWORD dw = WaitForSingleObject(hMutex, dwTimeoutMs);
  return dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED;
}

enum { HOLDER_ENDED = 1, HOLDER_NOT_ENDED = 0, HOLDER_STILL_ENDING = -1 };

// The second start's Yes: ends the game that holds the mutex, found by the id kept
// beside it, and takes the mutex. HOLDER_ENDED once this start holds it;
// HOLDER_NOT_ENDED when the holder cannot be ended (another program, no access);
// HOLDER_STILL_ENDING when no holder is known or the mutex does not come free.
int EndTheHolder(HANDLE hMutex) {
  // The holder may have let go while the question stood.
  if (TryTakeMutex(hMutex, 0)) return HOLDER_ENDED;
  DWORD dwPid = s_lpHolderId ? (DWORD)*s_lpHolderId : 0;
  if (!dwPid) return HOLDER_STILL_ENDING;
  HANDLE hProcess = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwPid);
  if (!hProcess) return HOLDER_NOT_ENDED;
  bool bEnded = RunsThisProgram(hProcess) && TerminateProcess(hProcess, 0);
  CloseHandle(hProcess);
  if (!bEnded) return HOLDER_NOT_ENDED;
  return TryTakeMutex(hMutex, GAME_LONGEST_END_MS) ? HOLDER_ENDED : HOLDER_STILL_ENDING;
}

// A game runs on: the question. GAME_START_GOES_ON once Yes has ended that game and
// this start holds the mutex; what kept it from being ended is said.
int AskToEndTheRunningGame(HANDLE hMutex) {
  if (ShowMessageBox(nullptr,
                     "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to restart the game?",
                     kTwiceCaption, MB_YESNO) == IDNO)
    return GAME_START_DECLINED;
  int nEnded = EndTheHolder(hMutex);
  if (nEnded == HOLDER_ENDED) return GAME_START_GOES_ON;
  ShowMessageBox(nullptr,
                 nEnded == HOLDER_NOT_ENDED ? "プログラムの終了に失敗しました。"
                                            : "前に起動したゲームがまだ終了していません。\nしばらく待ってから起動し直して下さい。",
                 kTwiceCaption, MB_OK);
  return GAME_START_REFUSED;
}

}  // namespace

void ReleaseGameMutex(HANDLE hMutex) {
  if (!hMutex) return;
  if (s_lpHolderId) InterlockedCompareExchange(s_lpHolderId, 0, (LONG)GetCurrentProcessId());
  ReleaseMutex(hMutex);
  CloseHandle(hMutex);
}

int TakeGameMutex(HANDLE* lpMutex) {
  HANDLE hMutex = CreateMutexA(nullptr, TRUE, kGameMutexName);
  bool bOther = GetLastError() == ERROR_ALREADY_EXISTS;
  OpenHolderIdWord();
  if (hMutex && bOther && !WaitForTheHolderToLetGo(hMutex)) {
    int nAnswer = AskToEndTheRunningGame(hMutex);
    if (nAnswer != GAME_START_GOES_ON) {
      ReleaseGameMutex(hMutex);
      return nAnswer;
    }
  }
  if (hMutex && s_lpHolderId) InterlockedExchange(s_lpHolderId, (LONG)GetCurrentProcessId());
  *lpMutex = hMutex;
  return GAME_START_GOES_ON;
}
