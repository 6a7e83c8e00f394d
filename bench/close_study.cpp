// The early-close study: the game closed through its close box 1 s after its window
// shows, against a close at a settled title (the title standing and its report whole
// to the display block's last line, "WR-SU"), both on a fresh copy of the sample
// project. The two kinds take turns, the settled one first in odd rounds and second
// in even ones, so that a change of the machine's load meets both. Each time runs
// from the click to the process's end; printed are each time, both medians, the
// ratio of the medians and the slowest early close against the settled median. The
// exit code is 1 when the median ratio is over 1.5, an early close took more than
// twice the settled median, or a run did not end with exit code 0.
//
// usage: close_study.exe [ROUNDS]   (in <build>/bin, the sample in <build>/sample; 10 rounds by default)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/close_timing.h"
#include "bench/sample_dir.h"
#include "model/globals.h"

namespace {

const DWORD kStartBoundMs = 180000;  // a start on a machine loaded far past its cores
const int kEarlyCloseMs = 1000;

std::string BinDir() {
  char szExe[MAX_PATH];
  GetModuleFileNameA(nullptr, szExe, MAX_PATH);
  std::string str(szExe);
  str.resize(str.rfind('\\') + 1);
  return str;
}

// A fresh copy of the sample project in the temporary folder; empty on failure.
std::string CopySample() {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  std::string strDir = std::string(szTemp) + "skarn_close_study_" + std::to_string(GetCurrentProcessId());
  std::string strFrom = SampleDir() + "\\*";
  strFrom.push_back('\0');
  std::string strTo = strDir;
  strTo.push_back('\0');
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_COPY;
  op.pFrom = strFrom.c_str();
  op.pTo = strTo.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT | FOF_NOERRORUI;
  return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted ? strDir : std::string();
}

void RemoveCopy(const std::string& strDir) {
  std::string strFrom = strDir;
  strFrom.push_back('\0');
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = strFrom.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  SHFileOperationA(&op);
}

std::string ReadFileText(const std::string& strPath) {
  std::string str;
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return str;
  char buf[65536];
  DWORD dwRead = 0;
  while (ReadFile(h, buf, sizeof(buf), &dwRead, nullptr) && dwRead) str.append(buf, dwRead);
  CloseHandle(h);
  return str;
}

// The report holds its display block to the last line: the provider has answered,
// so everything the start does beside the title is over.
bool WaitDisplayBlock(const std::string& strReport, HANDLE hProcess) {
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < kStartBoundMs; Sleep(50)) {
    if (ReadFileText(strReport).find("\nWR-SU") != std::string::npos) return true;
    if (WaitForSingleObject(hProcess, 0) != WAIT_TIMEOUT) return false;
  }
  return false;
}

// One run of the game: started in the project, closed 1 s after its window shows
// (bSettled false) or at the settled title, and into lpAnswered, for the latter,
// the milliseconds from the window's showing to the display block's last line (the
// set-up behind the title and the provider's answer). The milliseconds from the
// click to the process's end; 0 when a wait failed or the run did not end with exit
// code 0 (said on stderr).
DWORD TimeOneClose(const std::string& strDir, bool bSettled, DWORD* lpAnswered) {
  const std::string strReport = strDir + "\\Report_Game.txt";
  DeleteFileA(strReport.c_str());
  const std::string strExe = BinDir() + "Skarnholt2_Game.exe";
  std::string strCmd = "\"" + strExe + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(strExe.c_str(), &strCmd[0], nullptr, nullptr, FALSE, 0, nullptr, strDir.c_str(), &si, &pi)) {
    fprintf(stderr, "close study: the game did not start (%lu)\n", GetLastError());
    return 0;
  }
  HWND hWnd = nullptr;
  for (DWORD dwStart = GetTickCount(); !hWnd && GetTickCount() - dwStart < kStartBoundMs; Sleep(1)) {
    for (HWND h = FindWindowExA(nullptr, nullptr, kGameWindowClass, nullptr); h && !hWnd;
         h = FindWindowExA(nullptr, h, kGameWindowClass, nullptr)) {
      DWORD dwPid = 0;
      GetWindowThreadProcessId(h, &dwPid);
      if (dwPid == pi.dwProcessId) hWnd = h;
    }
  }
  DWORD dwTook = 0;
  const char* lpFailed = nullptr;
  if (!hWnd || !closetiming::WaitShown(hWnd, kStartBoundMs)) {
    lpFailed = "the window did not show";
  } else {
    LONGLONG nShown = closetiming::NowMs();
    if (bSettled && !WaitDisplayBlock(strReport, pi.hProcess)) {
      lpFailed = "the report's display block did not come";
    } else {
      *lpAnswered = (DWORD)(closetiming::NowMs() - nShown);
      if (!bSettled) Sleep(kEarlyCloseMs);
      dwTook = closetiming::TimeTheEnd(pi.hProcess, hWnd);
      if (!dwTook) lpFailed = "the window or the process did not end within 30 s of the close";
    }
  }
  DWORD dwExit = 259;
  if (!lpFailed && (!GetExitCodeProcess(pi.hProcess, &dwExit) || dwExit != 0)) lpFailed = "the exit code was not 0";
  if (lpFailed) {
    fprintf(stderr, "close study: %s (exit code %lu)\n", lpFailed, dwExit);
    if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
    dwTook = 0;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return dwTook;
}

double Median(std::vector<DWORD> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  int nRounds = argc > 1 ? atoi(argv[1]) : 10;
  if (nRounds < 1) {
    fprintf(stderr, "usage: close_study.exe [ROUNDS]\n");
    return 2;
  }
  std::string strDir = CopySample();
  if (strDir.empty()) {
    fprintf(stderr, "close study: the sample project could not be copied from %s\n", SampleDir().c_str());
    return 2;
  }
  std::vector<DWORD> vSettled, vEarly;
  bool bFailed = false;
  for (int nRound = 1; nRound <= nRounds && !bFailed; ++nRound) {
    for (int nTurn = 0; nTurn < 2; ++nTurn) {
      bool bSettled = (nTurn == 0) == (nRound % 2 == 1);
      DWORD dwAnswered = 0;
      DWORD dwTook = TimeOneClose(strDir, bSettled, &dwAnswered);
      bFailed = !dwTook;
      if (bFailed) break;
      (bSettled ? vSettled : vEarly).push_back(dwTook);
      if (bSettled)
        printf("close study round %2d: settled title  %5lu ms (display block whole %lu ms after the show)\n", nRound,
               dwTook, dwAnswered);
      else
        printf("close study round %2d: 1 s after show %5lu ms\n", nRound, dwTook);
      fflush(stdout);
    }
  }
  RemoveCopy(strDir);
  if (bFailed) return 1;
  double dSettled = Median(vSettled), dEarly = Median(vEarly);
  DWORD dwSlowest = *std::max_element(vEarly.begin(), vEarly.end());
  double dRatio = dEarly / dSettled, dMaxRatio = dwSlowest / dSettled;
  printf("close study median: settled title %.0f ms, 1 s after show %.0f ms, ratio %.2f (at most 1.50)\n", dSettled,
         dEarly, dRatio);
  printf("close study slowest 1 s close: %lu ms, %.2f times the settled median (at most 2.00)\n", dwSlowest,
         dMaxRatio);
  return dRatio > 1.5 || dMaxRatio > 2.0 ? 1 : 0;
}
