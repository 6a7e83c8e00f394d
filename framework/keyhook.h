// Keyboard hook of the editor's dialogs.
//
// One thread keyboard hook serves the whole program. Every dialog carries a cHook
// that marks its window (window property "cHook"). While a marked window is the
// active window, the hook copies each key press to it: space, the arrow keys,
// Delete and F1 to F8 as WM_HOOKKEY, the others as WM_KEYDOWN and WM_KEYUP.
// Keys that an open input-method composition needs are left alone, and so are
// the menus' keys: those pressed with Alt held and every key while a menu is
// open. Escape is swallowed in windows that are not marked (message boxes, file
// dialogs, property sheets), so it cannot close them.
#pragma once
#include <windows.h>

// Posted by the hook to the active dialog for the keys of cHook::IsForwardedKey.
const UINT WM_HOOKKEY = WM_USER + 1000;

extern HHOOK g_hKeyboardHook;  // null while no hook is installed
extern int g_CtrlDown;         // 1 while the hook has seen Ctrl pressed and not released

class cHook {
 public:
  HWND m_hWnd = nullptr;  // the marked window
  int m_bModeless = 0;    // the window is a modeless dialog
  int m_bOption = 0;      // 0 for every framework dialog

  cHook() {}
  virtual ~cHook() {}

  // Marks the window and installs the hook when none is in place; FALSE when the
  // hook cannot be installed.
  BOOL Install(HWND hWnd, int bModeless, int bOption);
  // Removes the program's hook; FALSE (handle kept) when the system refuses.
  static BOOL Unhook();
  static bool IsForwardedKey(WPARAM uKey);
  static LRESULT CALLBACK HookProc(int nCode, WPARAM wParam, LPARAM lParam);
};
