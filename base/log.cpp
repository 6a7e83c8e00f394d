#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "base/entry.h"
#include "base/util.h"

char g_ReportLogPath[MAX_PATH] = "";
int g_EcLogEnabled = 0;
char g_EcLogPath[MAX_PATH] = "";
HWND g_hMainWnd = nullptr;
FULLSCREEN_BOX_PROC g_lpfnFullScreenBox = nullptr;

namespace {

const char kErrorCaption[] = "エラー";
// The EC log's handle, kept from its first write of a run (SetEcLog lets it go),
// as the report's is; one writer at a time.
SRWLOCK s_EcLock = SRWLOCK_INIT;
bool s_bEcStarted = false;
HANDLE s_hEc = INVALID_HANDLE_VALUE;
MESSAGE_BOX_PROC s_lpfnBox = nullptr;

// Remembers a path that fits a path buffer; a longer one is not cut (that would
// name another file) but left empty, so later writes fail instead.
void CopyPath(char* lpDest, const char* lpSrc) {
  if (!lpSrc || strlen(lpSrc) >= MAX_PATH)
    lpDest[0] = '\0';
  else
    strcpy(lpDest, lpSrc);
}

// The report's handle, kept from its making until it is let go: every line is
// written through it, so no line goes anywhere else whatever later stands at the
// name. Set and let go under the report's lock; read without it by the last words,
// which count themselves in s_nLastWords while they write through it.
HANDLE volatile s_hReport = INVALID_HANDLE_VALUE;
char s_szReportKept[MAX_PATH] = "";  // the path the handle was made for
volatile LONG s_nLastWords = 0;
// How long a let-go waits for last words that write through the handle.
const DWORD kLastWordsWaitMs = 1000;

// Lets go of the report's handle (under the report's lock). Last words still
// writing through it finish first; when they do not within the wait the process is
// ending at a crash, and the handle is left to it.
void LetGoReportHandle() {
  HANDLE h = InterlockedExchangePointer((void* volatile*)&s_hReport, INVALID_HANDLE_VALUE);
  s_szReportKept[0] = '\0';
  if (h == INVALID_HANDLE_VALUE) return;
  for (DWORD dwStart = GetTickCount(); s_nLastWords && GetTickCount() - dwStart < kLastWordsWaitMs;) Sleep(1);
  if (!s_nLastWords) CloseHandle(h);
}

// The report's handle for a line (under the report's lock): none without a report
// log, or when the report's path was changed since its making (the handle is then
// let go).
HANDLE ReportHandle() {
  if (s_hReport == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  if (!g_ReportLogPath[0] || strcmp(g_ReportLogPath, s_szReportKept)) LetGoReportHandle();
  return s_hReport;
}

// The bytes of a line with its line ends in CR LF, kept for the next (under the lock).
std::string s_strReportBytes;

// The report's lines end in CR LF (under the report's lock).
int WriteReportFile(const char* lpText) {
  HANDLE h = ReportHandle();
  if (h == INVALID_HANDLE_VALUE) return 0;
  s_strReportBytes.clear();
  for (const char* p = lpText; *p; ++p) {
    if (*p == '\n') s_strReportBytes += '\r';
    s_strReportBytes += *p;
  }
  DWORD dw = 0;
  return WriteFile(h, s_strReportBytes.data(), (DWORD)s_strReportBytes.size(), &dw, nullptr) &&
         dw == s_strReportBytes.size();
}

// A reserved block (number above 0; until it is filled its text is what it already
// knew) or lines that wait behind one (number 0).
struct REPORT_ENTRY {
  int nBlock;
  bool bReady;
  std::string strText;
};

// One writer at a time, from any thread; the entries wait while a block is open.
SRWLOCK s_ReportLock = SRWLOCK_INIT;
std::deque<REPORT_ENTRY> s_ReportEntries;
int s_nLastBlock = 0;

// Writes the entries that are ready, up to the first block still open (under the lock).
void FlushReportEntries() {
  std::string strText;
  while (!s_ReportEntries.empty() && s_ReportEntries.front().bReady) {
    strText += s_ReportEntries.front().strText;
    s_ReportEntries.pop_front();
  }
  if (!strText.empty()) WriteReportFile(strText.c_str());
}

// Every open block keeps what it knew; then everything is written (under the lock).
void GiveUpReportBlocks() {
  for (REPORT_ENTRY& entry : s_ReportEntries) entry.bReady = true;
  FlushReportEntries();
}

// Formats into a fixed buffer; returns the length the full text would have.
int FormatV(char* lpBuf, size_t nSize, const char* lpFormat, va_list args) {
  int n = vsnprintf(lpBuf, nSize, lpFormat, args);
  if (n < 0) {
    lpBuf[0] = '\0';
    n = 0;
  }
  return n;
}

// The whole text of a format, however long.
std::string FormatAll(const char* lpFormat, va_list args) {
  char buf[1024];
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(buf, sizeof(buf), lpFormat, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (n < (int)sizeof(buf)) return std::string(buf, n);
  std::string str(n + 1, '\0');
  vsnprintf(&str[0], str.size(), lpFormat, args);
  str.resize(n);
  return str;
}

// A log made anew at each start (base/entry.h): what stood at its name is never
// written through; an entry replaced (a link) is said in the log's first line.
HANDLE CreateLogFile(const char* lpPath) {
  int bReplaced = 0;
  HANDLE h = CreateFreshFile(lpPath, &bReplaced);
  if (h == INVALID_HANDLE_VALUE || !bReplaced) return h;
  std::string strLine = "Log : " + std::string(lpPath) +
                        " was not a plain file (a link), replaced by this log; what it led to is kept\r\n";
  DWORD dw = 0;
  WriteFile(h, strLine.data(), (DWORD)strLine.size(), &dw, nullptr);
  return h;
}

void EcWriteFile(HANDLE h, const char* lpText) {
  DWORD dw = 0;
  WriteFile(h, lpText, (DWORD)strlen(lpText), &dw, nullptr);
  WriteFile(h, "\r\n", 2, &dw, nullptr);
}

// Shared body of ReportLogEc and ReportLogError: the whole text, however long; the
// box is shown also when the report line cannot be written.
int ReportLogEcV(bool bShowBox, const char* lpFormat, va_list args) {
  std::string strText = FormatAll(lpFormat, args);
  int nWritten = AppendReportText((strText + "\n").c_str());
  EcWrite(strText.c_str());
  if (bShowBox) ErrorBox(strText.c_str());
  return nWritten;
}

}  // namespace

int CreateReportLog(const char* lpPath) {
  if (!lpPath || strlen(lpPath) >= MAX_PATH) return 0;
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  GiveUpReportBlocks();
  LetGoReportHandle();
  g_ReportLogPath[0] = '\0';
  HANDLE h = CreateLogFile(lpPath);
  if (h == INVALID_HANDLE_VALUE) return 0;
  CopyPath(g_ReportLogPath, lpPath);
  CopyPath(s_szReportKept, lpPath);
  InterlockedExchangePointer((void* volatile*)&s_hReport, h);
  return 1;
}

int ReportLogWritable() {
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  return ReportHandle() != INVALID_HANDLE_VALUE;
}

int AppendReportText(const char* lpText) {
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  if (s_ReportEntries.empty()) return WriteReportFile(lpText);
  if (ReportHandle() == INVALID_HANDLE_VALUE) return 0;
  s_ReportEntries.push_back({0, true, lpText});
  return 1;
}

int ReserveReportBlock(const char* lpKnown) {
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  if (ReportHandle() == INVALID_HANDLE_VALUE) return 0;
  s_ReportEntries.push_back({++s_nLastBlock, false, lpKnown ? lpKnown : ""});
  return s_nLastBlock;
}

void FillReportBlock(int nBlock, const char* lpText) {
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  for (REPORT_ENTRY& entry : s_ReportEntries) {
    if (entry.nBlock != nBlock || entry.bReady) continue;
    entry.strText = lpText;
    entry.bReady = true;
    FlushReportEntries();
    return;
  }
}

void EndReportBlocks() {
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  GiveUpReportBlocks();
}

void CloseReportLog() {
  SRW_LOCK_SCOPE lock(&s_ReportLock);
  GiveUpReportBlocks();
  LetGoReportHandle();
  g_ReportLogPath[0] = '\0';
}

void EndReportBlocksAtCrash() {
  if (!TryAcquireSRWLockExclusive(&s_ReportLock)) return;
  GiveUpReportBlocks();
  ReleaseSRWLockExclusive(&s_ReportLock);
}

int CloseReportLogAtForcedEnd(const char* lpLine) {
  if (!TryAcquireSRWLockExclusive(&s_ReportLock)) return 0;
  GiveUpReportBlocks();
  WriteReportFile((std::string(lpLine) + "\n").c_str());
  LetGoReportHandle();
  g_ReportLogPath[0] = '\0';
  ReleaseSRWLockExclusive(&s_ReportLock);
  return 1;
}

void ReportLogLastWords(const char* lpText) {
  char buf[kLastWordsBytes];
  size_t n = 0;
  for (const char* p = lpText; *p && n < sizeof(buf) - 2; ++p) buf[n++] = *p == '\r' || *p == '\n' ? ' ' : *p;
  buf[n++] = '\r';
  buf[n++] = '\n';
  InterlockedIncrement(&s_nLastWords);
  HANDLE h = s_hReport;
  DWORD dw = 0;
  if (h != INVALID_HANDLE_VALUE && g_ReportLogPath[0]) WriteFile(h, buf, (DWORD)n, &dw, nullptr);
  InterlockedDecrement(&s_nLastWords);
}

int ReportLog(const char* lpFormat, ...) {
  va_list args;
  va_start(args, lpFormat);
  std::string strLine = FormatAll(lpFormat, args);
  va_end(args);
  strLine += "\n";
  return AppendReportText(strLine.c_str());
}

int ReportLogEc(const char* lpFormat, ...) {
  va_list args;
  va_start(args, lpFormat);
  int r = ReportLogEcV(false, lpFormat, args);
  va_end(args);
  return r;
}

int ReportLogError(const char* lpFormat, ...) {
  va_list args;
  va_start(args, lpFormat);
  int r = ReportLogEcV(true, lpFormat, args);
  va_end(args);
  return r;
}

void SetEcLog(int nEnabled, const char* lpPath) {
  SRW_LOCK_SCOPE lock(&s_EcLock);
  if (s_hEc != INVALID_HANDLE_VALUE) CloseHandle(s_hEc);
  s_hEc = INVALID_HANDLE_VALUE;
  s_bEcStarted = false;
  g_EcLogEnabled = nEnabled;
  CopyPath(g_EcLogPath, lpPath);
}

void EcWrite(const char* lpText) {
  if (!g_EcLogEnabled) return;
  SRW_LOCK_SCOPE lock(&s_EcLock);
  if (!s_bEcStarted) {
    s_hEc = CreateLogFile(g_EcLogPath);
    if (s_hEc == INVALID_HANDLE_VALUE) return;
    s_bEcStarted = true;
  }
  if (s_hEc != INVALID_HANDLE_VALUE) EcWriteFile(s_hEc, lpText);
}

void ECSP(const char* lpFormat, ...) {
  if (!g_EcLogEnabled) return;
  char buf[4196];
  va_list args;
  va_start(args, lpFormat);
  int n = FormatV(buf, sizeof(buf), lpFormat, args);
  va_end(args);
  EcWrite(buf);
  if (n >= (int)sizeof(buf) - 1) ECSP("%s", "バッファ不足で表示失敗 ECSP()");
}

void ECMSP(const char* lpFormat, ...) {
  if (!g_EcLogEnabled) return;
  char buf[4196];
  va_list args;
  va_start(args, lpFormat);
  int n = FormatV(buf, sizeof(buf), lpFormat, args);
  va_end(args);
  ShowMessageBoxActive(buf, kErrorCaption, MB_OK);
  if (n > (int)sizeof(buf) - 1) ShowMessageBoxActive("バッファ不足で表示失敗 ECMSP()", kErrorCaption, MB_OK);
}

void SetMessageBoxProc(MESSAGE_BOX_PROC lpfnProc) { s_lpfnBox = lpfnProc; }

namespace {

HHOOK s_hBoxHook = nullptr;

// A message box is as wide as its text and buttons; one with a short text and a
// long caption (a file path) is widened until the caption shows whole, its
// contents kept in the middle.
void FitBoxToCaption(HWND hBox) {
  char szCaption[MAX_PATH * 2] = "";
  GetWindowTextA(hBox, szCaption, sizeof(szCaption));
  NONCLIENTMETRICSA ncm = {};
  ncm.cbSize = sizeof(ncm);
  if (!szCaption[0] || !SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) return;
  HFONT hFont = CreateFontIndirectA(&ncm.lfCaptionFont);
  HDC hDC = GetDC(hBox);
  HGDIOBJ hOld = SelectObject(hDC, hFont);
  SIZE size = {};
  GetTextExtentPoint32A(hDC, szCaption, lstrlenA(szCaption), &size);
  SelectObject(hDC, hOld);
  ReleaseDC(hBox, hDC);
  DeleteObject(hFont);
  RECT rcWnd, rcClient;
  GetWindowRect(hBox, &rcWnd);
  GetClientRect(hBox, &rcClient);
  int nFrame = (rcWnd.right - rcWnd.left) - rcClient.right;
  int nNeeded = size.cx + ncm.iCaptionWidth + nFrame + 4 * GetSystemMetrics(SM_CXEDGE) + 8;
  int nGrow = nNeeded - (rcWnd.right - rcWnd.left);
  if (nGrow <= 0) return;
  for (HWND hChild = GetWindow(hBox, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
    RECT rc;
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hBox, (POINT*)&rc, 2);
    SetWindowPos(hChild, nullptr, rc.left + nGrow / 2, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  int nLeft = rcWnd.left - nGrow / 2;
  if (nLeft < 0) nLeft = 0;
  SetWindowPos(hBox, nullptr, nLeft, rcWnd.top, nNeeded, rcWnd.bottom - rcWnd.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fits the box once it has laid itself out (after its WM_INITDIALOG).
LRESULT CALLBACK BoxHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const CWPRETSTRUCT* lpMsg = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (nCode == HC_ACTION && lpMsg->message == WM_INITDIALOG) {
    char szClass[16] = "";
    GetClassNameA(lpMsg->hwnd, szClass, sizeof(szClass));
    if (!strcmp(szClass, "#32770")) {
      FitBoxToCaption(lpMsg->hwnd);
      UnhookWindowsHookEx(s_hBoxHook);
      s_hBoxHook = nullptr;
      return 0;
    }
  }
  return CallNextHookEx(s_hBoxHook, nCode, wParam, lParam);
}

thread_local BOX_KEEPER_PROC t_lpfnBoxKeeper = nullptr;  // this thread's boxes are kept

}  // namespace

void SetThreadBoxKeeper(BOX_KEEPER_PROC lpfnKeep) { t_lpfnBoxKeeper = lpfnKeep; }

int ShowMessageBox(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType) {
  if (t_lpfnBoxKeeper) return t_lpfnBoxKeeper(lpText, lpCaption, uType);
  if (s_lpfnBox) return s_lpfnBox(hOwner, lpText, lpCaption, uType);
  if (g_lpfnFullScreenBox) return g_lpfnFullScreenBox(lpText, lpCaption, uType);
  if (!s_hBoxHook) s_hBoxHook = SetWindowsHookExA(WH_CALLWNDPROCRET, &BoxHookProc, nullptr, GetCurrentThreadId());
  int r = MessageBoxA(hOwner, lpText, lpCaption, uType);
  if (s_hBoxHook) UnhookWindowsHookEx(s_hBoxHook);
  s_hBoxHook = nullptr;
  return r;
}

HWND FrontBoxOwner() {
  HWND hActive = GetActiveWindow();
  if (hActive && hActive != g_hMainWnd) return hActive;
  // Another program is active: the window of this thread the user worked in last.
  if (!g_hMainWnd || GetWindowThreadProcessId(g_hMainWnd, nullptr) != GetCurrentThreadId()) return hActive;
  return GetLastActivePopup(g_hMainWnd);
}

int ShowMessageBoxActive(const char* lpText, const char* lpCaption, UINT uType) {
  return ShowMessageBox(FrontBoxOwner(), lpText, lpCaption, uType);
}

int ErrorBox(const char* lpText) { return ShowMessageBoxActive(lpText, kErrorCaption, MB_OK); }

int ErrorBoxF(const char* lpFormat, ...) {
  va_list args;
  va_start(args, lpFormat);
  std::string strText = FormatAll(lpFormat, args);
  va_end(args);
  return ErrorBox(strText.c_str());
}

int OutOfMemoryBox() {
  ErrorBox("メモリが不足しています！");
  return PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}

namespace {

// What keeps a log from being made at lpPath.
enum { LOG_FOLDER_UNWRITABLE, LOG_NAME_IS_FOLDER, LOG_HELD_ELSEWHERE };

// Judged by what stands at the name, a link not followed: a folder, or a file that
// another program holds open without sharing its writes; else the folder itself.
int LogBlockedBy(const char* lpPath) {
  HANDLE h = OpenEntry(lpPath, FILE_READ_ATTRIBUTES);
  if (h == INVALID_HANDLE_VALUE) return LOG_FOLDER_UNWRITABLE;
  ENTRY_INFO info;
  bool bFolder = EntryInfoOf(h, &info) && (info.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                 !(info.dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  CloseHandle(h);
  if (bFolder) return LOG_NAME_IS_FOLDER;
  h = OpenEntry(lpPath, GENERIC_WRITE);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return LOG_FOLDER_UNWRITABLE;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION ? LOG_HELD_ELSEWHERE : LOG_FOLDER_UNWRITABLE;
}

}  // namespace

int ReportLogFailure(const char* lpName) {
  char szFolder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof(szFolder), szFolder);
  std::string strPath = szFolder;
  if (!strPath.empty() && strPath.back() != '\\') strPath += '\\';
  strPath += lpName;
  switch (LogBlockedBy(strPath.c_str())) {
    case LOG_NAME_IS_FOLDER:
      ErrorBoxF("%s を作成できません！\n同じ名前のフォルダ %s があります。フォルダを移動するか名前を変えて下さい。", lpName,
                strPath.c_str());
      break;
    case LOG_HELD_ELSEWHERE:
      ErrorBoxF("%s を作成できません！\n%s を他のプログラムが開いています。そのプログラムを閉じてから起動して下さい。", lpName,
                strPath.c_str());
      break;
    default:
      ErrorBoxF("%s を作成できません！\nフォルダ %s に書き込めるか確認して下さい。", lpName, szFolder);
      break;
  }
  return START_FAILED_EXIT;
}
