// Helpers of the window tests: a message loop as the editor runs it, a test dialog
// on the number-input template with a bound numeric edit, and a probe control.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ctrl_num.h"
#include "framework/window.h"
#include "resources/editor/input_rc.h"
#include "tests/guikit/guikit.h"

namespace wndtest {

// The editor's loop: every message passes the window manager first.
inline void PumpManaged(int nMs = 0) {
  DWORD dwEnd = GetTickCount() + (DWORD)nMs;
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (g_WndManager.PreTranslate(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (nMs > 0) Sleep(5);
  } while ((int)(dwEnd - GetTickCount()) > 0);
}

using guikit::SendKey;

// A real key press and release, handled by the editor's loop.
inline void TapKey(WORD nVk) {
  SendKey(nVk, true);
  PumpManaged(30);
  SendKey(nVk, false);
  PumpManaged(30);
}

// A hidden top-level window standing in for the editor's main window.
inline HWND MakeMainWindow() {
  HWND h = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  g_hMainWnd = h;
  return h;
}

// Records what reaches it; registered like any bound control.
struct PROBE_INIT {
  WORD m_nId;
};
class CTRL_PROBE_CLASS : public CTRL_CLASS {
 public:
  typedef PROBE_INIT INIT;
  std::vector<WPARAM> m_vKeys;
  std::vector<int> m_vKeyCtrl;
  int m_nDataToCtrl = 0;
  int m_nCtrlToData = 0;
  int m_nStored = 0;  // CtrlToData calls that were not blocked
  int m_bReadBackInDataToCtrl = 0;
  CTRL_PROBE_CLASS() : CTRL_CLASS(CTRL_TYPE_LABEL) {}
  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit->m_nId);
    return 1;
  }
  void DataToCtrl() override {
    ++m_nDataToCtrl;
    if (m_bReadBackInDataToCtrl) CtrlToData();  // as a change notification would
  }
  void CtrlToData() override {
    ++m_nCtrlToData;
    if (!ReadBackBlocked()) ++m_nStored;
  }
  void OnKey(WPARAM uKey, LPARAM, int bCtrlDown) override {
    m_vKeys.push_back(uKey);
    m_vKeyCtrl.push_back(bCtrlDown);
  }
};

// Dialog on template 122: the numeric edit 1077 (spin 1078) bound to an int in 0..100.
// Each N is its own window class with its own live object.
template <int N>
class TEST_DLG : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_PROBE_CLASS> m_Probe;
  std::vector<WORD> m_vCommands;
  std::vector<UINT> m_vMessages;
  int m_nPaints = 0;
  int m_nRightClicks = 0;
  std::function<void(TEST_DLG*)> m_lpfnBeforeInit;  // runs before the base OnInitDialog
  std::function<void(TEST_DLG*)> m_lpfnAfterInit;

  explicit TEST_DLG(int* lpField, WND_CLASS* lpParent = nullptr, int nKind = 1)
      : DLG_CLASS(IDD_INPUT, lpParent, nKind, &g_WndManager) {
    SetClassProc<TEST_DLG>();
    m_EditVal.Resize(1);
    m_EditVal[0].m_Init = {IDC_INPUT_EDIT, lpField, 0, 100, IDC_INPUT_SPIN, 1};
    m_Probe.Resize(1);
    m_Probe[0].m_Init = {IDC_OK};
  }
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    m_vMessages.push_back(uMsg);
    int r = BaseProc(hWnd, uMsg, wParam, lParam);
    if (IsRightClicked()) ++m_nRightClicks;
    if (uMsg == WM_CLOSE) {
      End(0);
      return 1;
    }
    return r;
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    if (m_lpfnBeforeInit) m_lpfnBeforeInit(this);
    DLG_CLASS::OnInitDialog(wParam, lParam);
    RegisterCtrls(&m_EditVal);
    RegisterCtrls(&m_Probe);
    DataToCtrlAll();
    if (m_lpfnAfterInit) m_lpfnAfterInit(this);
    m_bInit = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!AllowCommand(wParam)) return;
    DLG_CLASS::OnCommand(wParam, lParam);
    m_vCommands.push_back(LOWORD(wParam));
    switch (LOWORD(wParam)) {
      case IDC_OK:
        CtrlToDataAll();
        End(1);
        break;
      case IDC_CANCEL:
        End(0);
        break;
      case 5000:  // a command that sends another command from inside
        SendMessageA(m_hWnd, WM_COMMAND, 5001, 0);
        break;
    }
  }
  void OnPaint() override { ++m_nPaints; }
  CTRL_PROBE_CLASS* Probe() { return &m_Probe[0].m_Ctrl; }
  bool Saw(WORD nId) const {
    for (WORD n : m_vCommands)
      if (n == nId) return true;
    return false;
  }
};

// Makes the window the active, focused one (there is no window manager under Xvfb).
inline void Activate(HWND hWnd) {
  SetForegroundWindow(hWnd);
  SetActiveWindow(hWnd);
  PumpManaged(30);
}

// A test dialog that ends with 0 when closed.
class CLOSING_DLG : public DLG_CLASS {
 public:
  using DLG_CLASS::DLG_CLASS;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    int r = BaseProc(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_CLOSE) {
      End(0);
      return 1;
    }
    return r;
  }
};

// A test with a main window standing in for the program's frame (the bad-index
// and out-of-memory reactions close it); torn down after each test.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override { m_hMain = MakeMainWindow(); }
  void TearDown() override {
    if (IsWindow(m_hMain)) DestroyWindow(m_hMain);
    g_hMainWnd = nullptr;
  }
  HWND m_hMain = nullptr;
};

}  // namespace wndtest
