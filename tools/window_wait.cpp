// Starts a program and waits, bounded, for its own main window:
//   window_wait.exe SECONDS CLASS PROGRAM [ARGUMENT...]
// Ends 0 when a visible top-level window of the class, of the program's process,
// stands and for 3 s after no error box (caption "エラー") of the process stands
// beside it and the process still runs; the program goes on running. A dialog before
// that window is a box too (the programs' own dialogs come after it). Else it prints
// why and ends
// 3 the process shows a box (its caption and text printed)
// 4 the process ended first (its exit code printed)
// 5 no such window within SECONDS
// 2 the program could not be started, 1 wrong arguments.
// Texts are printed in UTF-8.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

const DWORD kSettleMs = 3000;

std::string Utf8(const wchar_t* lpText) {
  char buf[4096];
  int n = WideCharToMultiByte(CP_UTF8, 0, lpText, -1, buf, sizeof(buf), nullptr, nullptr);
  return n > 0 ? std::string(buf) : std::string();
}

// A window's text on one line.
std::string TextOf(HWND hWnd) {
  wchar_t buf[2048] = L"";
  GetWindowTextW(hWnd, buf, 2048);
  for (wchar_t* p = buf; *p; ++p)
    if (*p == L'\r' || *p == L'\n') *p = L' ';
  return Utf8(buf);
}

struct LOOK {
  DWORD dwPid;
  const char* lpClass;
  HWND hMain = nullptr;
  HWND hError = nullptr;   // a dialog captioned "エラー"
  HWND hDialog = nullptr;  // any dialog
};

BOOL CALLBACK LookAt(HWND hWnd, LPARAM lParam) {
  LOOK* lpLook = reinterpret_cast<LOOK*>(lParam);
  DWORD dwPid = 0;
  GetWindowThreadProcessId(hWnd, &dwPid);
  if (dwPid != lpLook->dwPid || !IsWindowVisible(hWnd)) return TRUE;
  char szClass[256] = "";
  GetClassNameA(hWnd, szClass, sizeof(szClass));
  if (strcmp(szClass, lpLook->lpClass) == 0) lpLook->hMain = hWnd;
  if (strcmp(szClass, "#32770") != 0) return TRUE;
  wchar_t szCaption[16] = L"";
  GetWindowTextW(hWnd, szCaption, 16);
  if (wcscmp(szCaption, L"エラー") == 0) lpLook->hError = hWnd;
  if (!lpLook->hDialog) lpLook->hDialog = hWnd;
  return TRUE;
}

BOOL CALLBACK AddStaticText(HWND hWnd, LPARAM lParam) {
  char szClass[64] = "";
  GetClassNameA(hWnd, szClass, sizeof(szClass));
  std::string strText = TextOf(hWnd);
  if (_stricmp(szClass, "Static") == 0 && !strText.empty()) *reinterpret_cast<std::string*>(lParam) += " " + strText;
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    printf("usage: window_wait.exe SECONDS CLASS PROGRAM [ARGUMENT...]\n");
    return 1;
  }
  DWORD dwBoundMs = (DWORD)atoi(argv[1]) * 1000;
  std::string strCommand;
  for (int i = 3; i < argc; ++i) strCommand += std::string(i > 3 ? " " : "") + "\"" + argv[i] + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    printf("window_wait: %s was not started (error %lu)\n", argv[3], GetLastError());
    return 2;
  }
  LOOK look;
  look.dwPid = pi.dwProcessId;
  look.lpClass = argv[2];
  DWORD dwStart = GetTickCount(), dwShown = 0;
  int nResult = 5;
  for (;;) {
    look.hMain = look.hError = look.hDialog = nullptr;
    EnumWindows(LookAt, reinterpret_cast<LPARAM>(&look));
    HWND hBox = look.hError ? look.hError : !look.hMain && !dwShown ? look.hDialog : nullptr;
    if (hBox) {
      std::string strText;
      EnumChildWindows(hBox, AddStaticText, reinterpret_cast<LPARAM>(&strText));
      printf("window_wait: %s shows a box \"%s\":%s\n", argv[3], TextOf(hBox).c_str(), strText.c_str());
      nResult = 3;
      break;
    }
    DWORD dwCode = 0;
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      GetExitCodeProcess(pi.hProcess, &dwCode);
      printf("window_wait: %s ended (exit code %lu) %s\n", argv[3], dwCode,
             dwShown ? "right after its window showed" : "before its window showed");
      nResult = 4;
      break;
    }
    if (look.hMain && !dwShown) dwShown = GetTickCount();
    if (dwShown && GetTickCount() - dwShown >= kSettleMs) {
      printf("window_wait: %s shows its window %s \"%s\"\n", argv[3], argv[2], TextOf(look.hMain).c_str());
      nResult = 0;
      break;
    }
    if (!dwShown && GetTickCount() - dwStart >= dwBoundMs) {
      printf("window_wait: %s showed no window %s within %s s\n", argv[3], argv[2], argv[1]);
      break;
    }
    Sleep(100);
  }
  fflush(stdout);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return nResult;
}
