// The early-close study: the game closed through its close box a given time after
// its window shows (1 s unless others are given), against a close at a settled
// title (the title standing and its report whole to the display block's last line,
// "WR-SU"), each on a fresh copy of the sample project. The kinds take turns, the
// settled one first in odd rounds and last in even ones, so that a change of the
// machine's load meets all. Each time runs from the click to the window's going from
// the screen and to the process's end, beside the time to the window's state turning
// hidden (closetiming::TimeTheEnd); printed are each time, the medians, the settled
// closes' slowest against their median, and for each early time the ratio of its
// median to the settled median, its slowest close against the settled median, and
// its slowest and median window, on the screen and by its state. The exit code is 1
// when a median ratio is over 1.5, an early close took more than twice the settled
// median, a window stayed on the screen more than 0.5 s after its click, or a run
// did not end with exit code 0.
//
// usage: close_study.exe [ROUNDS [MS ...]]   (in <build>/bin, the sample in <build>/sample;
//        10 rounds by default, MS the times after the show of the early closes)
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
const DWORD kMostGoneMs = 500;       // the longest a window may stay after its click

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

// One run of the game: started in the project, closed nEarlyMs after its window
// shows, or at the settled title when nEarlyMs is negative, and into lpAnswered, for
// the latter, the milliseconds from the window's showing to the display block's last
// line (the set-up behind the title and the provider's answer). The milliseconds
// from the click to the process's end (into lpGone those to the window's going from
// the screen, into lpHidden those to its state's turning hidden); 0 when a wait
// failed or the run did not end with exit code 0 (said on stderr).
DWORD TimeOneClose(const std::string& strDir, int nEarlyMs, DWORD* lpAnswered, DWORD* lpGone, DWORD* lpHidden) {
  const bool bSettled = nEarlyMs < 0;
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
      if (!bSettled) Sleep((DWORD)nEarlyMs);
      dwTook = closetiming::TimeTheEnd(pi.hProcess, hWnd, lpGone, lpHidden);
      if (!dwTook) lpFailed = "the window was not on the screen at the close, or it or the process did not end within 30 s";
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
  std::vector<int> vEarlyMs;
  for (int i = 2; i < argc; ++i) vEarlyMs.push_back(atoi(argv[i]));
  if (vEarlyMs.empty()) vEarlyMs.push_back(1000);
  bool bUsage = nRounds < 1;
  for (int nMs : vEarlyMs) bUsage = bUsage || nMs < 0;
  if (bUsage) {
    fprintf(stderr, "usage: close_study.exe [ROUNDS [MS ...]]\n");
    return 2;
  }
  std::string strDir = CopySample();
  if (strDir.empty()) {
    fprintf(stderr, "close study: the sample project could not be copied from %s\n", SampleDir().c_str());
    return 2;
  }
  // The kinds of a round in turn: -1 the settled title, else the early close's time.
  std::vector<int> vKinds = vEarlyMs;
  vKinds.insert(vKinds.begin(), -1);
  std::vector<DWORD> vSettled;
  std::vector<std::vector<DWORD>> vEarly(vEarlyMs.size()), vGone(vEarlyMs.size()), vHidden(vEarlyMs.size());
  bool bFailed = false;
  for (int nRound = 1; nRound <= nRounds && !bFailed; ++nRound) {
    for (size_t nTurn = 0; nTurn < vKinds.size() && !bFailed; ++nTurn) {
      size_t nKind = nRound % 2 == 1 ? nTurn : (nTurn + 1) % vKinds.size();
      DWORD dwAnswered = 0, dwGone = 0, dwHidden = 0;
      DWORD dwTook = TimeOneClose(strDir, vKinds[nKind], &dwAnswered, &dwGone, &dwHidden);
      bFailed = !dwTook;
      if (bFailed) break;
      if (nKind == 0) {
        vSettled.push_back(dwTook);
        printf("close study round %2d: settled title  %5lu ms, window %4lu ms (state %4lu ms) (display block whole %lu ms "
               "after the show)\n",
               nRound, dwTook, dwGone, dwHidden, dwAnswered);
      } else {
        vEarly[nKind - 1].push_back(dwTook);
        vGone[nKind - 1].push_back(dwGone);
        vHidden[nKind - 1].push_back(dwHidden);
        printf("close study round %2d: %4d ms after show %5lu ms, window %4lu ms (state %4lu ms)\n", nRound,
               vKinds[nKind], dwTook, dwGone, dwHidden);
      }
      fflush(stdout);
    }
  }
  RemoveCopy(strDir);
  if (bFailed) return 1;
  double dSettled = Median(vSettled);
  DWORD dwSettledSlowest = *std::max_element(vSettled.begin(), vSettled.end());
  // The settled closes' own spread, beside which the early closes' slowest is read.
  printf("close study median: settled title %.0f ms; slowest %lu ms, %.2f times the median\n", dSettled,
         dwSettledSlowest, dwSettledSlowest / dSettled);
  bool bOver = false;
  for (size_t i = 0; i < vEarlyMs.size(); ++i) {
    double dEarly = Median(vEarly[i]);
    DWORD dwSlowest = *std::max_element(vEarly[i].begin(), vEarly[i].end());
    DWORD dwGoneMost = *std::max_element(vGone[i].begin(), vGone[i].end());
    DWORD dwHiddenMost = *std::max_element(vHidden[i].begin(), vHidden[i].end());
    double dRatio = dEarly / dSettled, dMaxRatio = dwSlowest / dSettled;
    printf("close study %4d ms after show: median %.0f ms, ratio %.2f (at most 1.50); slowest %lu ms, %.2f times "
           "the settled median (at most 2.00); window slowest %lu ms (at most %lu), median %.0f ms; state slowest "
           "%lu ms, median %.0f ms\n",
           vEarlyMs[i], dEarly, dRatio, dwSlowest, dMaxRatio, dwGoneMost, kMostGoneMs, Median(vGone[i]), dwHiddenMost,
           Median(vHidden[i]));
    bOver = bOver || dRatio > 1.5 || dMaxRatio > 2.0 || dwGoneMost > kMostGoneMs;
  }
  return bOver ? 1 : 0;
}
