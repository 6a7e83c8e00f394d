// Driving the stage editor of a running editor program from a test: a project
// with a stage open, real mouse and key input over the map and the palette,
// tool-bar and status-bar states and files read across the process boundary.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/dib.h"
#include "model/filesetlock.h"
#include "model/globals.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/launch.h"

namespace stagedrive {

// Only the folder comes back: the loads here fill the global tables on purpose.
using InFolder = kit::CurrentFolderScope;

// A copy of the sample project whose editor settings reopen the stage (none: no stage).
inline std::string StageProject(const std::string& strName, const char* lpStage = "data\\stg\\Stage02.stg2") {
  std::string dir = launch::SampleProject(strName);
  CreateDirectoryA((dir + "\\e_data").c_str(), nullptr);
  cEditConfig config;
  config.m_strStagePath = lpStage ? lpStage : "";
  EXPECT_EQ(1, config.SaveToFile((dir + "\\e_data\\EditConfig.dat").c_str()));
  return dir;
}

// Input.

inline void Settle(int nMs = 60) { Sleep(nMs); }

// The window that holds the mouse capture in the thread of the window, or null.
inline HWND CaptureOf(HWND hWnd) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  DWORD dwThread = hWnd ? GetWindowThreadProcessId(hWnd, nullptr) : 0;
  return dwThread && GetGUIThreadInfo(dwThread, &info) ? info.hwndCapture : nullptr;
}

// The thread of the window has handled every message sent to it before this one;
// false when it did not answer in time.
inline bool RoundTrip(HWND hWnd, int nTimeoutMs = 10000) {
  DWORD_PTR r = 0;
  return SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, nTimeoutMs, &r) != 0;
}

// Waits until the thread of the window has handled what came before (its focus
// changes included): two round trips with a pause between them. No wait for the
// program's input idle: a page that animates never becomes idle.
inline bool WaitIdle(HWND hWnd) {
  if (!RoundTrip(hWnd)) return false;
  Settle(20);
  return RoundTrip(hWnd);
}

inline void SendMouse(DWORD dwFlags, POINT pt) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = (LONG)((pt.x * 65535LL) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  in.mi.dy = (LONG)((pt.y * 65535LL) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  in.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  HWND hWnd = WindowFromPoint(pt);
  SendInput(1, &in, sizeof(in));
  // The editor reads the live button state while it handles a press, so the
  // button stays down until the press is handled: its window then holds the
  // capture (a window that never takes it gets half a second). A release is
  // handled once the capture is gone.
  bool bPress = dwFlags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN);
  bool bRelease = dwFlags & (MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP);
  for (int i = 0; i < 100 && ((bPress && !CaptureOf(hWnd)) || (bRelease && CaptureOf(hWnd))); ++i) Sleep(5);
  // The window's thread comes back for input after taking this event, so the next
  // move is not merged into it (a drag stamps every cell).
  if (hWnd) WaitIdle(hWnd);
  Settle();
}

inline void MoveTo(POINT pt) { SendMouse(0, pt); }
inline void LeftDown(POINT pt) { SendMouse(MOUSEEVENTF_LEFTDOWN, pt); }
inline void LeftUp(POINT pt) { SendMouse(MOUSEEVENTF_LEFTUP, pt); }
inline void RightDown(POINT pt) { SendMouse(MOUSEEVENTF_RIGHTDOWN, pt); }
inline void RightUp(POINT pt) { SendMouse(MOUSEEVENTF_RIGHTUP, pt); }

inline void Click(POINT pt) {
  MoveTo(pt);
  LeftDown(pt);
  LeftUp(pt);
}

// A press and a release in one input, with no time between them. A control that
// repeats while its button is held (a scroll bar's arrow) takes this as one click
// however late its thread comes to it: the release waits in its queue before the
// repeat timer can fire.
inline void InstantClick(POINT pt) {
  MoveTo(pt);
  INPUT in[2] = {};
  for (int i = 0; i < 2; ++i) {
    in[i].type = INPUT_MOUSE;
    in[i].mi.dx = (LONG)((pt.x * 65535LL) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    in[i].mi.dy = (LONG)((pt.y * 65535LL) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    in[i].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | (i ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN);
  }
  SendInput(2, in, sizeof(INPUT));
  Settle(200);
}

// Presses at one point, moves to the other and releases there.
inline void LeftDrag(POINT from, POINT to) {
  MoveTo(from);
  LeftDown(from);
  MoveTo(to);
  LeftUp(to);
}

inline void RightDrag(POINT from, POINT to) {
  MoveTo(from);
  RightDown(from);
  MoveTo(to);
  RightUp(to);
}

// Keys go to the foreground window. Under Xvfb, with no window manager, a closed
// dialog can leave none for a moment; keys sent then would be lost.
inline HWND WaitForeground() {
  for (int i = 0; i < 40 && !GetForegroundWindow(); ++i) Sleep(25);
  return GetForegroundWindow();
}

inline void Key(WORD nVk, bool bDown) {
  WaitForeground();
  guikit::SendKey(nVk, bDown);
  Settle(30);
}

inline void TapKey(WORD nVk) {
  Key(nVk, true);
  Key(nVk, false);
  Settle();
}

inline bool KeyHeld(WORD nVk) { return (GetAsyncKeyState(nVk) & 0x8000) != 0; }

// The key with a modifier held, as one chord. Wine sets its modifier state to the X
// server's, which never sees a synthetic press, whenever a program handles a focus
// event: a modifier pressed before late focus events would be let go under the key.
// So the modifier is held first, the program handles everything pending, and the key
// follows at once while the modifier still holds; a modifier let go meanwhile is
// pressed again (a modifier let go alone could open a menu: it is released only
// with the key). Fails the test when the chord could not be sent whole.
inline void Chord(WORD nMod, WORD nVk) {
  guikit::SendKey(nMod, true);
  for (int nTry = 0; nTry < 5; ++nTry) {
    HWND hTarget = WaitForeground();
    for (int i = 0; i < 200 && !KeyHeld(nMod); ++i) Sleep(5);
    bool bIdle = hTarget && WaitIdle(hTarget);
    Settle(50);
    bIdle = bIdle && WaitIdle(hTarget);
    if (bIdle && KeyHeld(nMod) && GetForegroundWindow() == hTarget) {
      INPUT in[3] = {};
      const WORD vks[3] = {nVk, nVk, nMod};
      for (int i = 0; i < 3; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = vks[i];
        in[i].ki.wScan = (WORD)MapVirtualKeyA(vks[i], 0);
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
      }
      SendInput(3, in, sizeof(INPUT));
      Settle();
      return;
    }
    if (!KeyHeld(nMod)) guikit::SendKey(nMod, true);
  }
  guikit::SendKey(nMod, false);
  ADD_FAILURE() << "the modifier " << nMod << " did not hold for key " << nVk;
}

inline void CtrlKey(WORD nVk) { Chord(VK_CONTROL, nVk); }

// Windows of the editor.

// The screen point at the centre of a map cell (scroll position 0).
inline POINT CellPoint(HWND hStage, int nCol, int nRow) {
  RECT rc = {};
  GetWindowRect(GetDlgItem(hStage, 1075), &rc);
  return POINT{rc.left + nCol * 32 + 16, rc.top + nRow * 32 + 16};
}

// Brings the window to the front and waits until it holds there, its program idle.
// No click on the caption: that starts the system's move loop, which late focus
// events can leave running, swallowing the keys that follow.
inline void Activate(HWND hWnd) {
  for (int nTry = 0; nTry < 3; ++nTry) {
    SetForegroundWindow(hWnd);
    for (int i = 0; i < 200 && GetForegroundWindow() != hWnd; ++i) Sleep(25);
    bool bIdle = WaitIdle(hWnd);
    Settle(100);
    if (bIdle && WaitIdle(hWnd) && GetForegroundWindow() == hWnd) return;
  }
  ADD_FAILURE() << "the window did not stay in front";
}

inline HWND ToolBar(HWND hWnd) { return FindWindowExA(hWnd, nullptr, TOOLBARCLASSNAMEA, nullptr); }

inline int ButtonState(HWND hWnd, int nId) { return (int)SendMessageA(ToolBar(hWnd), TB_GETSTATE, nId, 0); }

// Simple-mode text of a status bar of another process, in the test's code page
// (a status bar in simple mode answers for part 0).
inline std::string StatusText(HWND hWnd) {
  HWND hBar = FindWindowExA(hWnd, nullptr, STATUSCLASSNAMEA, nullptr);
  DWORD pid = 0;
  GetWindowThreadProcessId(hBar, &pid);
  HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, pid);
  if (!hProcess) return "";
  const SIZE_T nBytes = 512 * sizeof(wchar_t);
  void* lpRemote = VirtualAllocEx(hProcess, nullptr, nBytes, MEM_COMMIT, PAGE_READWRITE);
  wchar_t sz[512] = {};
  if (lpRemote) {
    SendMessageW(hBar, SB_GETTEXTW, 0, (LPARAM)lpRemote);
    ReadProcessMemory(hProcess, lpRemote, sz, nBytes - sizeof(wchar_t), nullptr);
    VirtualFreeEx(hProcess, lpRemote, 0, MEM_RELEASE);
  }
  CloseHandle(hProcess);
  char szOut[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, sz, -1, szOut, sizeof(szOut), nullptr, nullptr);
  return szOut;
}

// Waits up to nBoundMs (30 s unless a test knows better) for the value (the editor
// handles the input sent before on its own thread, on a busy machine late); success,
// or what the value was then.
template <class T, class F>
testing::AssertionResult Becomes(const T& expected, F lpfnRead, const std::string& strWhat, int nBoundMs = 30000) {
  T value = lpfnRead();
  for (DWORD dwStart = GetTickCount(); !(value == expected) && GetTickCount() - dwStart < (DWORD)nBoundMs;) {
    Sleep(25);
    value = lpfnRead();
  }
  if (value == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << strWhat << " is " << testing::PrintToString(value) << ", expected "
                                     << testing::PrintToString(expected);
}

inline testing::AssertionResult ButtonIs(HWND hWnd, int nId, int nState) {
  return Becomes(nState, [&] { return ButtonState(hWnd, nId); }, "state of button " + std::to_string(nId));
}

inline testing::AssertionResult StatusIs(HWND hWnd, const std::string& strText) {
  return Becomes(strText, [&] { return StatusText(hWnd); }, "status text");
}

// The chip palette of the editor process.
inline HWND ChipPalette(DWORD dwProcessId, int nTimeoutMs = launch::kBusyBoundMs) {
  return guikit::WaitProcessDialog(dwProcessId, "マップチップパレット", nTimeoutMs);
}

// Clicks chip n of the palette (scroll row 0).
inline void PickChip(HWND hPalette, int nChip) {
  RECT rc = {};
  GetWindowRect(GetDlgItem(hPalette, 1075), &rc);
  Click(POINT{rc.left + nChip % 8 * 32 + 16, rc.top + nChip / 8 * 32 + 16});
}

// Clicks button i of the window's tool bar (buttons of equal size, no separators before it).
inline void ClickToolButton(HWND hWnd, int nIndex) {
  HWND hBar = ToolBar(hWnd);
  RECT rc = {};
  GetWindowRect(hBar, &rc);
  DWORD dwSize = (DWORD)SendMessageA(hBar, TB_GETBUTTONSIZE, 0, 0);
  Click(POINT{rc.left + nIndex * LOWORD(dwSize) + LOWORD(dwSize) / 2, rc.top + HIWORD(dwSize) / 2});
}

// The editor program on a project: its stage editor window and, when asked for,
// the chip palette.
struct StageSession {
  launch::Editor e;
  HWND hStage = nullptr;
  HWND hPalette = nullptr;
  bool bPalette;
  StageSession(const std::string& strDir, bool bWithPalette) : e(strDir), bPalette(bWithPalette) {
    if (!e.WaitFrame()) return;
    hStage = e.StageWindow();
    if (bPalette) hPalette = ChipPalette(e.pi.dwProcessId);
  }
  // What did not come, with the editor's windows (a box in the way, say).
  testing::AssertionResult Ready() const {
    if (hStage && (!bPalette || hPalette)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << (!e.hFrame ? "no frame" : !hStage ? "no stage window" : "no chip palette")
                                       << "; the editor's windows:\n"
                                       << launch::DescribeWindows(e.pi.dwProcessId);
  }
};

// Waits until the window is gone (the stage editor rebuilds its window after a
// new, opened or closed stage).
inline bool WaitGone(HWND hWnd, int nTimeoutMs = 5000) {
  for (int i = 0; i < nTimeoutMs / 25 && IsWindow(hWnd); ++i) Sleep(25);
  return !IsWindow(hWnd);
}

// Answers the message box of the caption and returns its text ("" when none showed).
inline std::string AnswerBox(DWORD dwProcessId, const char* lpCaption, int nButton) {
  HWND hBox = guikit::WaitProcessDialog(dwProcessId, lpCaption);
  if (!hBox) return "";
  std::string strText = guikit::GetBoxText(hBox);
  launch::Answer(hBox, nButton);
  return strText;
}

// Chooses a file in an open or save dialog of the process by typing its name.
inline bool ChooseFile(DWORD dwProcessId, const char* lpCaption, const char* lpName) {
  HWND hDlg = guikit::WaitProcessDialog(dwProcessId, lpCaption);
  if (!hDlg) return false;
  SetDlgItemTextA(hDlg, 0x47C, lpName);
  launch::Answer(hDlg, IDOK);
  return !IsWindow(hDlg);
}

// Pixels.

inline COLORREF ScreenPixel(POINT pt) {
  HDC hdc = GetDC(nullptr);
  COLORREF c = GetPixel(hdc, pt.x, pt.y);
  ReleaseDC(nullptr, hdc);
  return c;
}

inline COLORREF SheetPixel(DIB_CLASS& sheet, int x, int y) {
  const BYTE* p = sheet.m_lpBits + (size_t)sheet.Stride() * y + x * 3;
  return RGB(p[2], p[1], p[0]);
}

// The first pixel inside the 32 x 32 cell (off its top and left edge, where the
// grid runs) that the sheet's picture covers, relative to the cell.
inline bool OpaquePixel(DIB_CLASS& sheet, int nSrcX, int nSrcY, POINT* lpOut) {
  for (int y = 2; y < 30; ++y)
    for (int x = 2; x < 30; ++x)
      if (SheetPixel(sheet, nSrcX + x, nSrcY + y) != RGB(0, 0, 0)) {
        *lpOut = POINT{x, y};
        return true;
      }
  return false;
}

// A click on the map cell that opens the event dialog "イベント": the text its name
// edit nNameId shows (once the dialog has filled it; every event has a name), then
// lpName typed (when given) and the button nButton pressed. "no dialog" when none
// opened.
inline std::string EditEventAtCell(DWORD dwProcessId, HWND hMap, int nCol, int nRow, int nNameId, const char* lpName,
                                   int nButton) {
  Click(CellPoint(hMap, nCol, nRow));
  HWND hDlg = guikit::WaitProcessDialog(dwProcessId, "イベント");
  if (!hDlg) return "no dialog";
  char szShown[64] = "";
  Becomes(true, [&] { return SendDlgItemMessageA(hDlg, nNameId, WM_GETTEXT, sizeof szShown, (LPARAM)szShown) > 0; },
          "name shown");
  Settle(200);
  if (lpName) SetDlgItemTextA(hDlg, nNameId, lpName);
  guikit::PressButton(hDlg, nButton);
  WaitGone(hDlg);
  Activate(hMap);
  return szShown;
}

// Files.

// Waits until the file exists (the editor writes it from its own process).
inline bool WaitFile(const std::string& strPath, int nTimeoutMs = 5000) {
  for (int i = 0; i < nTimeoutMs / 25; ++i) {
    if (GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(25);
  }
  return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Ctrl+S in the active stage editor; true once the stage file is written anew.
inline bool SaveWithCtrlS(const std::string& strDir, const char* lpStage) {
  std::string strPath = strDir + "\\" + lpStage;
  DeleteFileA(strPath.c_str());
  CtrlKey('S');
  return WaitFile(strPath);
}

// The close questions of the two map editors.
const char kStageChanged[] = "ステージが変更された可能性があります。\n保存しますか？";
const char kWorldChanged[] = "ワールドマップが変更された可能性があります。\n保存しますか？";

const char kWorldMapFile[] = "data\\database\\WorldMap.dat";

// The editor on a project with the world-map editor opened from the stage editor.
struct WorldSession {
  StageSession stage;
  HWND hWorld = nullptr;
  HWND hChips = nullptr;
  explicit WorldSession(const std::string& strDir) : stage(strDir, false) {
    if (!stage.Ready()) return;
    Activate(stage.hStage);
    PostMessageA(stage.hStage, WM_COMMAND, IDM_WORLDMAP, 0);
    hWorld = guikit::WaitProcessDialog(stage.e.pi.dwProcessId, "ワールドマップ");
    hChips = ChipPalette(stage.e.pi.dwProcessId);
    if (hWorld) Activate(hWorld);
  }
  bool Ready() const { return hWorld && hChips; }
  DWORD Pid() const { return stage.e.pi.dwProcessId; }
  // The table's save ends with its Commit, which holds the tables' set: the file is
  // read once that hold is let go.
  bool SaveWithCtrlS(const std::string& strDir) {
    std::string strPath = strDir + "\\" + kWorldMapFile;
    DeleteFileA(strPath.c_str());
    CtrlKey('S');
    if (!WaitFile(strPath)) return false;
    std::string strFolder = strDir + "\\data\\database\\";
    for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 30000; Sleep(25)) {
      FILE_SET_LOCK hold(strFolder, FILE_SET_READ, 0);
      if (hold.Held()) return true;
    }
    return false;
  }
};

// Reads a stage file of the project into g_Stage against the project's tables, as
// the editor reads it.
inline bool LoadProjectStage(const std::string& strDir, const char* lpStage) {
  InFolder in(strDir);
  return LoadVectorFile(&g_LandList, "data\\database\\Land.dat") &&
         LoadVectorFile(&g_ClassList, "data\\database\\Class.dat") &&
         LoadVectorFile(&g_EnemyList, "data\\database\\Enemy.dat") && g_Database.LoadAll() &&
         g_Stage.LoadFromFile(lpStage);
}

// The same, with a copy of the stage in *lpOut.
inline bool CopyProjectStage(const std::string& strDir, const char* lpStage, cStage* lpOut) {
  if (!LoadProjectStage(strDir, lpStage)) return false;
  lpOut->Copy(&g_Stage);
  return true;
}

inline int& ChipOf(cStage& s, int x, int y) { return s.m_Chips[(y << s.m_nRowShift) + x]; }

inline int FindPutEnemyIndex(const cStage& s, int x, int y) {
  for (int i = 0; i < s.m_PutEnemies.Size(); ++i)
    if (s.m_PutEnemies[i].m_nX == x && s.m_PutEnemies[i].m_nY == y) return i;
  return -1;
}

}  // namespace stagedrive
