// Test kit for windows and dialogs under Xvfb: open dialogs from the real
// resource templates, drive their controls, answer message boxes, take screenshots.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace guikit {

// Handles messages of this thread for about nMs milliseconds (at least one pass).
void Pump(int nMs = 0);

// Registers a window class of this program with the procedure (once; later calls
// do nothing).
void RegisterWindowClass(const char* lpClass, WNDPROC lpfnProc);

// Modeless dialog from a template of the test executable's resources.
HWND OpenDialog(int nTemplateId, DLGPROC lpfnProc, LPARAM lParam = 0, HWND hParent = nullptr);

void SetText(HWND hDlg, int nId, const std::string& str);
std::string GetText(HWND hWnd);
std::string GetItemText(HWND hDlg, int nId);
void Click(HWND hDlg, int nId);
void PressKey(HWND hWnd, UINT uVk);   // key down and up, then pump
void TypeChars(HWND hWnd, const std::string& str);  // WM_CHAR per byte
// Real key input through SendInput (keyboard hooks and key states see only that).
void SendKey(WORD nVk, bool bDown);

// Runs lpfnOpen (which blocks in a modal loop) and calls lpfnDriver with the
// first new dialog window of this thread once it shows. Returns lpfnOpen's result;
// a dialog still open 5 s after the driver ran is ended with -2.
INT_PTR RunModal(const std::function<INT_PTR()>& lpfnOpen, const std::function<void(HWND)>& lpfnDriver);

// Records every message box of the program and answers from a queue (IDOK when empty).
struct BoxRecord {
  std::string strText;
  std::string strCaption;
  UINT uType;
};
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;
  void Answer(int nResult) { m_Answers.push_back(nResult); }
  const std::vector<BoxRecord>& Boxes() const { return m_Boxes; }

 private:
  static int Proc(HWND hOwner, const char* lpText, const char* lpCaption, UINT uType);
  std::vector<BoxRecord> m_Boxes;
  std::deque<int> m_Answers;
};

// The 0xRRGGBB pixels of a rectangle of the screen, row by row; empty on failure.
std::vector<DWORD> ScreenPixels(int x, int y, int w, int h);
// Saves the window's picture as a 24-bit PNG; returns false on failure.
bool SaveWindowPng(HWND hWnd, const std::string& strPath);

// Bytes of a PNG file: the header chunk (size, bit depth, colour type), the extra
// chunks in the given order (type, data: PLTE, tRNS, gAMA, ...), the rows (each led
// by its filter byte) compressed into one data chunk, and the end chunk.
// Empty when compression fails.
std::string MakePng(int nWidth, int nHeight, int nBitDepth, int nColorType, const std::string& strRows,
                    const std::vector<std::pair<std::string, std::string>>& vChunks = {});

// Folder for screenshots and other output: <build>/bin/test_output (with a folder of
// the test entry's own under it when SKARN_TEST_ENTRY names one), created on demand.
std::string OutputDir();

// New empty folder for a test that needs a project folder of its own.
std::string MakeTempDir(const std::string& strName);

// Whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& strPath);
// Folder of the test program (<build>/bin\), and the generated sample project
// beside it (<build>/sample, a full path).
std::string BinDir();
std::string SampleDir();

// A fresh report log in its own folder for the test's lifetime; Text() gives what
// was written since.
class ReportLogFile {
 public:
  explicit ReportLogFile(const std::string& strName);
  ~ReportLogFile();
  ReportLogFile(const ReportLogFile&) = delete;
  ReportLogFile& operator=(const ReportLogFile&) = delete;
  std::string Text() const { return ReadFileBytes(m_strPath); }

 private:
  std::string m_strPath;
};

// Dialogs of another process (a program a test started): message boxes included.
// The first visible top-level dialog of the process whose caption is lpCaption (any
// caption when null), waiting up to nTimeoutMs; null when none shows.
HWND WaitProcessDialog(DWORD dwProcessId, const char* lpCaption, int nTimeoutMs = 30000);
// The message text of a message box.
std::string GetBoxText(HWND hBox);
// Presses a button of a dialog of any process (IDYES, IDNO, IDOK, ...).
void PressButton(HWND hDlg, int nId);

// Copies a folder with everything in it; false when the copy fails.
bool CopyTree(const std::string& strFrom, const std::string& strTo);

// True on a display of more than one monitor (SKARN_SCREEN_HEADS, tools/xvfb.sh).
bool HasMonitorHeads();
// The work area of the first monitor that is not the primary one; false when there
// is none.
bool SecondMonitorWorkArea(RECT* lpWork);

}  // namespace guikit
