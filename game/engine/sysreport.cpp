#include "game/engine/sysreport.h"

#include <windows.h>

#include <process.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/crash.h"
#include "base/log.h"
#include "base/util.h"
#include "framework/sysinfo.h"
#include "model/gameend.h"

const char kProviderAskedEventName[] = "Skarnholt2_Game_ProviderAsked";

namespace {

// How long the program's end waits for the report thread's last moments: the
// clock's second cut short and the system block's lines.
const DWORD kEndWaitMs = GAME_REPORT_END_MS;

// Shared by the window thread and the report thread, under s_Lock. Once the end
// has given the thread up it touches nothing more.
SRWLOCK s_Lock = SRWLOCK_INIT;
HANDLE s_hThread = nullptr;
int s_nSystemBlock = 0;
bool s_bAnswered = false;
bool s_bEnding = false;
bool s_bGivenUp = false;
DXDIAG_FACTS s_Facts;
std::vector<std::function<void(const DXDIAG_FACTS&)>> s_Waiting;
LPTOP_LEVEL_EXCEPTION_FILTER s_lpfnOldFilter = nullptr;
// Set once the title shows: the provider stays off the processors until then.
// Set at the end: the clock's second is cut short and the provider is not asked.
// Made once and never closed, so no wait on them can outlive them.
HANDLE s_hRun = nullptr;
HANDLE s_hEnd = nullptr;

// Milliseconds the provider is held back: SKARN_SLOW_DXDIAG, set by the tests that
// close the game while its display block waits for the answer. The provider's own
// process holds itself back. "deaf:MS" holds the report thread itself, deaf to the
// end, as a query that does not come back.
DWORD ProviderDelayMs(bool* lpDeaf = nullptr) {
  TEST_HOLD_SWITCH hold;
  if (!ReadTestHoldSwitch("SKARN_SLOW_DXDIAG", &hold)) return 0;
  if (lpDeaf) *lpDeaf = hold.strWhat == "deaf";
  return hold.dwMs;
}

const char kProviderQueryArg[] = "/dxdiag-answer";
bool s_bProviderApart = false;  // the game's own program: the provider in a process of its own

// Reads the provider's answer from a process of its own (AnswerProviderQuery), which
// an end (s_hEnd) or the bound ends; not answered then.
void AskProviderApart(DXDIAG_FACTS* lpFacts) {
  lpFacts->bAnswered = 0;
  lpFacts->szVersion[0] = '\0';
  char szExe[MAX_PATH];
  DWORD nExe = GetModuleFileNameA(nullptr, szExe, sizeof(szExe));
  if (!nExe || nExe >= sizeof(szExe)) return;
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  HANDLE hRead = nullptr, hWrite = nullptr;
  if (!CreatePipe(&hRead, &hWrite, &sa, 0)) return;
  SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
  // The game's own process, inherited: the provider's process ends when it ends.
  HANDLE hGame = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &hGame, SYNCHRONIZE, TRUE, 0)) {
    ReportLog("DxDiag : the provider's process could not be started (error %lu)", GetLastError());
    CloseHandle(hRead);
    CloseHandle(hWrite);
    return;
  }
  std::string strCmd = std::string("\"") + szExe + "\" " + kProviderQueryArg + " " +
                       std::to_string(reinterpret_cast<uintptr_t>(hGame));
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = hWrite;
  PROCESS_INFORMATION pi = {};
  BOOL bStarted = CreateProcessA(szExe, &strCmd[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS,
                                 nullptr, nullptr, &si, &pi);
  CloseHandle(hWrite);
  CloseHandle(hGame);
  if (!bStarted) {
    ReportLog("DxDiag : the provider's process could not be started (error %lu)", GetLastError());
    CloseHandle(hRead);
    return;
  }
  CloseHandle(pi.hThread);
  HANDLE hWait[2] = {pi.hProcess, s_hEnd};
  if (WaitForMultipleObjects(2, hWait, FALSE, GAME_DIAGNOSTICS_ANSWER_MS) == WAIT_OBJECT_0) {
    // Its few bytes wait in the pipe, whose other end the process took with it.
    std::string strAnswer;
    char buf[512];
    DWORD nRead = 0;
    while (strAnswer.size() < sizeof(buf) && ReadFile(hRead, buf, sizeof(buf), &nRead, nullptr) && nRead)
      strAnswer.append(buf, nRead);
    if (strAnswer.compare(0, 2, "1\n") == 0) {
      lpFacts->bAnswered = 1;
      lstrcpynA(lpFacts->szVersion, strAnswer.c_str() + 2, sizeof(lpFacts->szVersion));
      lpFacts->szVersion[strcspn(lpFacts->szVersion, "\r\n")] = '\0';
    }
  } else {
    TerminateProcess(pi.hProcess, 1);
  }
  CloseHandle(pi.hProcess);
  CloseHandle(hRead);
}

// The provider's process: ends on the spot when the game that asked has ended
// (a wait on a handle that is none simply fails).
unsigned __stdcall EndWithTheGame(void* lpGame) {
  if (WaitForSingleObject(static_cast<HANDLE>(lpGame), INFINITE) == WAIT_OBJECT_0) TerminateProcess(GetCurrentProcess(), 1);
  return 0;
}

unsigned __stdcall SystemReportThread(void*) {
  std::string strSystem = FormatSystemReport(s_hEnd);
  {
    SRW_LOCK_SCOPE lock(&s_Lock);
    if (s_bGivenUp) return 0;
    FillReportBlock(s_nSystemBlock, strSystem.c_str());
  }
  HANDLE hWake[2] = {s_hRun, s_hEnd};
  WaitForMultipleObjects(2, hWake, FALSE, GAME_DIAGNOSTICS_TITLE_WAIT_MS);
  CrashHereForTest("report");
  bool bDeaf = false;
  DWORD dwDelay = ProviderDelayMs(&bDeaf);
  {
    // A program that ends asks the provider nothing.
    SRW_LOCK_SCOPE lock(&s_Lock);
    if (s_bEnding) return 0;
    // The provider held back by the test switch says that it is being asked.
    if (dwDelay) SignalTestEvent(kProviderAskedEventName);
  }
  // The game's threads take the processors first.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
  if (bDeaf)
    Sleep(dwDelay);
  else if (dwDelay && !s_bProviderApart)
    WaitForSingleObject(s_hEnd, dwDelay);
  DXDIAG_FACTS facts;
  if (s_bProviderApart)
    AskProviderApart(&facts);
  else
    ReadDxDiagFacts(&facts);
  SRW_LOCK_SCOPE lock(&s_Lock);
  if (s_bGivenUp || s_bEnding) return 0;
  s_Facts = facts;
  s_bAnswered = true;
  for (const auto& fnAnswered : s_Waiting) fnAnswered(s_Facts);
  s_Waiting.clear();
  return 0;
}

}  // namespace

void AskProviderInAProcessOfItsOwn() { s_bProviderApart = true; }

bool IsProviderQueryCommand(const char* lpCmdLine) {
  const size_t nArg = strlen(kProviderQueryArg);
  return lpCmdLine && !strncmp(lpCmdLine, kProviderQueryArg, nArg) && (!lpCmdLine[nArg] || lpCmdLine[nArg] == ' ');
}

int AnswerProviderQuery(const char* lpCmdLine) {
  // Ends when the game that asked ends: its process handle follows the command.
  char* lpEnd = nullptr;
  unsigned long long nGame = strtoull(lpCmdLine + strlen(kProviderQueryArg), &lpEnd, 10);
  if (nGame && !*lpEnd) {
    void* lpGame = reinterpret_cast<void*>(static_cast<uintptr_t>(nGame));
    HANDLE hWatch = (HANDLE)_beginthreadex(nullptr, 0, EndWithTheGame, lpGame, 0, nullptr);
    if (hWatch) CloseHandle(hWatch);
  }
  if (DWORD dwDelay = ProviderDelayMs()) Sleep(dwDelay);
  DXDIAG_FACTS facts;
  ReadDxDiagFacts(&facts);
  std::string strAnswer = facts.bAnswered ? std::string("1\n") + facts.szVersion + "\n" : "0\n";
  DWORD nWritten = 0;
  return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), strAnswer.data(), (DWORD)strAnswer.size(), &nWritten, nullptr) ? 0 : 1;
}

void StartSystemReport() {
  int nBlock = ReserveReportBlock();
  if (!nBlock) return;
  {
    SRW_LOCK_SCOPE lock(&s_Lock);
    s_nSystemBlock = nBlock;
    s_bAnswered = false;
    s_bEnding = false;
    s_bGivenUp = false;
    if (!s_hRun) s_hRun = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!s_hEnd) s_hEnd = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(s_hRun);
    ResetEvent(s_hEnd);
    if (s_hRun && s_hEnd) s_hThread = (HANDLE)_beginthreadex(nullptr, 0, SystemReportThread, nullptr, 0, nullptr);
  }
  if (s_hThread) {
    s_lpfnOldFilter = SetUnhandledExceptionFilter(WriteReportAtCrash);
    return;
  }
  FillReportBlock(nBlock, FormatSystemReport().c_str());
}

void RunSystemReport() {
  if (s_hRun) SetEvent(s_hRun);
}

void WhenDxDiagAnswered(const std::function<void(const DXDIAG_FACTS&)>& fnAnswered) {
  {
    SRW_LOCK_SCOPE lock(&s_Lock);
    if (s_bAnswered) {
      fnAnswered(s_Facts);
      return;
    }
    if (s_hThread && !s_bGivenUp) {
      s_Waiting.push_back(fnAnswered);
      return;
    }
  }
  DXDIAG_FACTS facts;
  ReadDxDiagFacts(&facts);
  fnAnswered(facts);
}

void EndSystemReport() {
  if (!s_hThread) return;
  {
    SRW_LOCK_SCOPE lock(&s_Lock);
    s_bEnding = true;
  }
  // The thread's last moments: the end also ends the provider's process.
  if (s_hEnd) SetEvent(s_hEnd);
  WaitForSingleObject(s_hThread, kEndWaitMs);
  {
    SRW_LOCK_SCOPE lock(&s_Lock);
    s_bGivenUp = true;
    s_Waiting.clear();
    CloseHandle(s_hThread);
    s_hThread = nullptr;
    s_bAnswered = false;
  }
  EndReportBlocks();
  SetUnhandledExceptionFilter(s_lpfnOldFilter);
}

void CloseGameReport() {
  EndSystemReport();
  CloseReportLog();
}

LONG WINAPI WriteReportAtCrash(EXCEPTION_POINTERS* lpInfo) {
  EndReportBlocksAtCrash();
  return s_lpfnOldFilter ? s_lpfnOldFilter(lpInfo) : EXCEPTION_CONTINUE_SEARCH;
}
