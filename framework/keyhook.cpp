#include "framework/keyhook.h"

#include <imm.h>

#include "base/log.h"

HHOOK g_hKeyboardHook = nullptr;
int g_CtrlDown = 0;

namespace {

const char kHookProp[] = "cHook";

// 1 while an input-method composition string is open in the window.
int CompositionOpen(HWND hWnd) {
  HIMC hImc = ImmGetContext(hWnd);
  if (!hImc) {
    ECMSP("%s", "Err ImmGetContext");
    return 0;
  }
  int bOpen = ImmGetCompositionStringA(hImc, GCS_COMPSTR, nullptr, 0) != 0;
  ImmReleaseContext(hWnd, hImc);
  return bOpen;
}

// 1 when the focused control takes Enter itself (a multi-line edit that makes a
// new line): a copy would reach the dialog manager as the default button.
int FocusWantsEnter(HWND hActive, WPARAM wParam, LPARAM lParam) {
  HWND hFocus = GetFocus();
  if (!hFocus || hFocus == hActive) return 0;
  MSG msg = {hFocus, WM_KEYDOWN, wParam, lParam, 0, {0, 0}};
  return (SendMessageA(hFocus, WM_GETDLGCODE, wParam, (LPARAM)&msg) & DLGC_WANTALLKEYS) != 0;
}

// 1 for a key that belongs to the menus: one pressed with Alt held (a system key,
// which the menu bar and the system menu take as a mnemonic) or any key while a
// menu of this thread is open. The menu loop would take a copy as a second
// keystroke: Alt+E would open a menu and the copy pick an item in it.
int MenuKey(LPARAM lParam) {
  if (lParam & (KF_ALTDOWN << 16)) return 1;
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}

void PostKey(HWND hWnd, const cHook* lpHook, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // In a modeless dialog Ctrl combinations belong to the accelerators.
  if (lpHook->m_bModeless && g_CtrlDown == 1) return;
  if (MenuKey(lParam)) return;
  PostMessageA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

BOOL cHook::Install(HWND hWnd, int bModeless, int bOption) {
  m_hWnd = hWnd;
  m_bModeless = bModeless;
  m_bOption = bOption;
  SetPropA(hWnd, kHookProp, this);
  if (!g_hKeyboardHook) g_hKeyboardHook = SetWindowsHookExA(WH_KEYBOARD, HookProc, nullptr, GetCurrentThreadId());
  return g_hKeyboardHook != nullptr;
}

BOOL cHook::Unhook() {
  if (!g_hKeyboardHook) return TRUE;
  if (!UnhookWindowsHookEx(g_hKeyboardHook)) return FALSE;
  g_hKeyboardHook = nullptr;
  return TRUE;
}

bool cHook::IsForwardedKey(WPARAM uKey) {
  return uKey == VK_SPACE || (uKey >= VK_LEFT && uKey <= VK_DOWN) || uKey == VK_DELETE ||
         (uKey >= VK_F1 && uKey <= VK_F8);
}

LRESULT CALLBACK cHook::HookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode < 0 || nCode == HC_NOREMOVE) return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
  HWND hActive = GetActiveWindow();
  cHook* lpHook = hActive ? static_cast<cHook*>(GetPropA(hActive, kHookProp)) : nullptr;

  if (!lpHook || lpHook->m_bOption) {
    if (wParam == VK_ESCAPE && !CompositionOpen(hActive)) return 1;
  }
  if (!lpHook || lpHook->m_hWnd != hActive) return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);

  if (lParam & 0x80000000) {
    if (wParam == VK_CONTROL) g_CtrlDown = 0;
    PostKey(hActive, lpHook, WM_KEYUP, wParam, lParam);
    return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
  }
  if (wParam == VK_TAB) return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
  if (wParam == VK_RETURN) {
    // Enter confirms an open composition and is not copied then, nor when the
    // focused control takes it.
    if (CompositionOpen(hActive) || FocusWantsEnter(hActive, wParam, lParam))
      return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
  } else if (IsForwardedKey(wParam)) {
    // Space and the arrow keys move inside an open composition; the dialog sees nothing then.
    if (!CompositionOpen(hActive) && !MenuKey(lParam)) PostMessageA(hActive, WM_HOOKKEY, wParam, lParam);
    return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
  } else if (wParam == VK_CONTROL) {
    g_CtrlDown = 1;
  }
  PostKey(hActive, lpHook, WM_KEYDOWN, wParam, lParam);
  return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
}
