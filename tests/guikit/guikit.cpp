#include "tests/guikit/guikit.h"

#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "tests/kit/bytes.h"

namespace guikit {

void Pump(int nMs) {
  DWORD dwEnd = GetTickCount() + (DWORD)nMs;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageA(GetActiveWindow(), &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    if (nMs > 0) Sleep(5);
  } while ((int)(dwEnd - GetTickCount()) > 0);
}

void RegisterWindowClass(const char* lpClass, WNDPROC lpfnProc) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = lpfnProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = lpClass;
  RegisterClassA(&wc);
}

HWND OpenDialog(int nTemplateId, DLGPROC lpfnProc, LPARAM lParam, HWND hParent) {
  HWND hDlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nTemplateId), hParent,
                                 lpfnProc, lParam);
  if (hDlg) {
    ShowWindow(hDlg, SW_SHOW);
    SetForegroundWindow(hDlg);
    Pump(50);
  }
  return hDlg;
}

void SetText(HWND hDlg, int nId, const std::string& str) {
  SetDlgItemTextA(hDlg, nId, str.c_str());
  Pump();
}

std::string GetText(HWND hWnd) {
  int n = GetWindowTextLengthA(hWnd);
  std::string str(n + 1, '\0');
  GetWindowTextA(hWnd, &str[0], n + 1);
  str.resize(strlen(str.c_str()));
  return str;
}

std::string GetItemText(HWND hDlg, int nId) { return GetText(GetDlgItem(hDlg, nId)); }

void Click(HWND hDlg, int nId) {
  SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0);
  Pump();
}

void PressKey(HWND hWnd, UINT uVk) {
  UINT uScan = MapVirtualKeyA(uVk, 0);
  PostMessageA(hWnd, WM_KEYDOWN, uVk, 1 | (uScan << 16));
  PostMessageA(hWnd, WM_KEYUP, uVk, 1 | (uScan << 16) | 0xC0000000);
  Pump(20);
}

void SendKey(WORD nVk, bool bDown) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = nVk;
  in.ki.wScan = (WORD)MapVirtualKeyA(nVk, 0);
  in.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof(in));
}

void TypeChars(HWND hWnd, const std::string& str) {
  for (unsigned char c : str) SendMessageA(hWnd, WM_CHAR, c, 1);
  Pump();
}

namespace {

struct ModalState {
  std::vector<HWND> vBefore;
  const std::function<void(HWND)>* lpfnDriver;
  HWND hDriven;
  DWORD dwDrivenAt;
};
// A dialog the driver left open is ended with this result so a test fails instead of hanging.
const INT_PTR kModalLeftOpen = -2;
const DWORD kModalGraceMs = 5000;
ModalState* s_pModal = nullptr;

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
  return TRUE;
}

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> v;
  EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&v));
  return v;
}

void CALLBACK ModalTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!s_pModal) return;
  if (s_pModal->hDriven) {
    if (IsWindow(s_pModal->hDriven) && GetTickCount() - s_pModal->dwDrivenAt > kModalGraceMs)
      EndDialog(s_pModal->hDriven, kModalLeftOpen);
    return;
  }
  for (HWND h : ThreadWindows()) {
    bool bOld = false;
    for (HWND o : s_pModal->vBefore) bOld = bOld || o == h;
    char cls[16] = "";
    GetClassNameA(h, cls, sizeof(cls));
    if (bOld || !IsWindowVisible(h) || strcmp(cls, "#32770") != 0) continue;
    s_pModal->hDriven = h;
    s_pModal->dwDrivenAt = GetTickCount();
    (*s_pModal->lpfnDriver)(h);
    return;
  }
}

}  // namespace

INT_PTR RunModal(const std::function<INT_PTR()>& lpfnOpen, const std::function<void(HWND)>& lpfnDriver) {
  ModalState state{ThreadWindows(), &lpfnDriver, nullptr, 0};
  ModalState* pOuter = s_pModal;
  s_pModal = &state;
  UINT_PTR uTimer = SetTimer(nullptr, 0, 20, ModalTimer);
  INT_PTR r = lpfnOpen();
  KillTimer(nullptr, uTimer);
  s_pModal = pOuter;
  return r;
}

namespace {
MessageBoxRecorder* s_pRecorder = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder() {
  s_pRecorder = this;
  SetMessageBoxProc(&MessageBoxRecorder::Proc);
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageBoxProc(nullptr);
  s_pRecorder = nullptr;
}

int MessageBoxRecorder::Proc(HWND, const char* lpText, const char* lpCaption, UINT uType) {
  MessageBoxRecorder* p = s_pRecorder;
  p->m_Boxes.push_back({lpText ? lpText : "", lpCaption ? lpCaption : "", uType});
  if (p->m_Answers.empty()) return IDOK;
  int n = p->m_Answers.front();
  p->m_Answers.pop_front();
  return n;
}

std::vector<DWORD> ScreenPixels(int x, int y, int w, int h) {
  std::vector<DWORD> v;
  if (w <= 0 || h <= 0) return v;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* lpBits = nullptr;
  HDC hScreen = GetDC(nullptr);
  HBITMAP hBmp = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &lpBits, nullptr, 0);
  HDC hMem = CreateCompatibleDC(hScreen);
  HGDIOBJ hOld = SelectObject(hMem, hBmp);
  if (BitBlt(hMem, 0, 0, w, h, hScreen, x, y, SRCCOPY)) {
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(lpBits);
    v.reserve((size_t)w * h);
    for (size_t i = 0; i < (size_t)w * h; ++i) v.push_back(p[i] & 0xFFFFFF);
  }
  SelectObject(hMem, hOld);
  DeleteDC(hMem);
  DeleteObject(hBmp);
  ReleaseDC(nullptr, hScreen);
  return v;
}

bool SaveWindowPng(HWND hWnd, const std::string& strPath) {
  RECT rc;
  if (!GetWindowRect(hWnd, &rc)) return false;
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return false;
  // Copy from the screen once everything is painted: Wine's PrintWindow skips child controls.
  SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  Pump(100);
  std::vector<DWORD> pixels = ScreenPixels(rc.left, rc.top, w, h);
  if (pixels.empty()) return false;
  std::string raw;
  raw.reserve((size_t)(w * 3 + 1) * h);
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      DWORD c = pixels[(size_t)y * w + x];
      raw.push_back((char)(c >> 16));
      raw.push_back((char)(c >> 8));
      raw.push_back((char)c);
    }
  }
  std::string png = MakePng(w, h, 8, 2, raw);
  if (png.empty()) return false;
  FILE* fp = fopen(strPath.c_str(), "wb");
  if (!fp) return false;
  bool bWritten = fwrite(png.data(), 1, png.size(), fp) == png.size();
  return fclose(fp) == 0 && bWritten;
}

std::string MakePng(int nWidth, int nHeight, int nBitDepth, int nColorType, const std::string& strRows,
                    const std::vector<std::pair<std::string, std::string>>& vChunks) {
  std::string zip = kit::Deflate(strRows);
  if (zip.empty()) return std::string();
  return kit::MakePngFile(nWidth, nHeight, nBitDepth, nColorType, false, zip, vChunks);
}

std::string OutputDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string dir(path, n);
  dir = dir.substr(0, dir.find_last_of("\\/") + 1) + "test_output";
  CreateDirectoryA(dir.c_str(), nullptr);
  // Test entries that run side by side keep their folders apart.
  char szEntry[64] = "";
  DWORD nEntry = GetEnvironmentVariableA("SKARN_TEST_ENTRY", szEntry, sizeof(szEntry));
  if (nEntry > 0 && nEntry < sizeof(szEntry)) {
    dir += std::string("\\") + szEntry;
    CreateDirectoryA(dir.c_str(), nullptr);
  }
  return dir;
}

std::string MakeTempDir(const std::string& strName) {
  std::string dir = OutputDir() + "\\" + strName;
  // Start empty: remove what an earlier run left.
  std::string from = dir + '\0';
  SHFILEOPSTRUCTA op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  SHFileOperationA(&op);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

ReportLogFile::ReportLogFile(const std::string& strName) {
  m_strPath = MakeTempDir(strName) + "\\Report.txt";
  CreateReportLog(m_strPath.c_str());
}

ReportLogFile::~ReportLogFile() { g_ReportLogPath[0] = '\0'; }

std::string ReadFileBytes(const std::string& strPath) {
  std::string str;
  FILE* fp = fopen(strPath.c_str(), "rb");
  if (!fp) return str;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) str.append(buf, n);
  fclose(fp);
  return str;
}

std::string BinDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string dir(path, n);
  return dir.substr(0, dir.find_last_of("\\/") + 1);
}

std::string SampleDir() {
  char szFull[MAX_PATH];
  GetFullPathNameA((BinDir() + "..\\sample").c_str(), MAX_PATH, szFull, nullptr);
  return szFull;
}

namespace {

struct DIALOG_SEARCH {
  DWORD dwProcessId;
  const char* lpCaption;
  HWND hFound;
};

BOOL CALLBACK FindProcessDialogProc(HWND hWnd, LPARAM lParam) {
  DIALOG_SEARCH* s = (DIALOG_SEARCH*)lParam;
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  if (pid != s->dwProcessId || !IsWindowVisible(hWnd)) return TRUE;
  char szClass[16] = {};
  GetClassNameA(hWnd, szClass, sizeof(szClass));
  if (lstrcmpA(szClass, "#32770") != 0) return TRUE;
  if (s->lpCaption && GetText(hWnd) != s->lpCaption) return TRUE;
  s->hFound = hWnd;
  return FALSE;
}

}  // namespace

HWND WaitProcessDialog(DWORD dwProcessId, const char* lpCaption, int nTimeoutMs) {
  DWORD dwStart = GetTickCount();
  for (;;) {
    DIALOG_SEARCH s = {dwProcessId, lpCaption, nullptr};
    EnumWindows(FindProcessDialogProc, (LPARAM)&s);
    if (s.hFound) return s.hFound;
    if ((int)(GetTickCount() - dwStart) >= nTimeoutMs) return nullptr;
    Pump(25);
  }
}

std::string GetBoxText(HWND hBox) { return GetItemText(hBox, 0xFFFF); }

void PressButton(HWND hDlg, int nId) {
  PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, nId));
}

bool CopyTree(const std::string& strFrom, const std::string& strTo) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFrom + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  CreateDirectoryA(strTo.c_str(), nullptr);
  bool bOk = true;
  do {
    std::string strName = fd.cFileName;
    if (strName == "." || strName == "..") continue;
    std::string strSrc = strFrom + "\\" + strName, strDst = strTo + "\\" + strName;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      bOk &= CopyTree(strSrc, strDst);
    else
      bOk &= CopyFileA(strSrc.c_str(), strDst.c_str(), FALSE) != 0;
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return bOk;
}

bool HasMonitorHeads() { return GetEnvironmentVariableA("SKARN_SCREEN_HEADS", nullptr, 0) != 0; }

bool SecondMonitorWorkArea(RECT* lpWork) {
  struct FOUND {
    RECT rcWork;
    bool bFound;
  } found = {{0, 0, 0, 0}, false};
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam) -> BOOL {
        FOUND* lpFound = reinterpret_cast<FOUND*>(lParam);
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        if (!GetMonitorInfoA(hMonitor, &mi) || (mi.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
        lpFound->rcWork = mi.rcWork;
        lpFound->bFound = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  *lpWork = found.rcWork;
  return found.bFound;
}

}  // namespace guikit
