#include "framework/notice.h"

HWND ShowNotice(const char* lpText, const RECT& rcOver, HWND hOwner) {
  HFONT hFont = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  SIZE size = {0, 0};
  HDC hdc = GetDC(nullptr);
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  GetTextExtentPoint32A(hdc, lpText, lstrlenA(lpText), &size);
  SelectObject(hdc, hOld);
  ReleaseDC(nullptr, hdc);
  // Room of a line's height around the text.
  int nWidth = size.cx + 4 * size.cy, nHeight = 3 * size.cy;
  HWND hWnd = CreateWindowExA(hOwner ? WS_EX_TOOLWINDOW : WS_EX_TOPMOST, "STATIC", lpText,
                              WS_POPUP | WS_BORDER | SS_CENTER | SS_CENTERIMAGE,
                              (rcOver.left + rcOver.right - nWidth) / 2, (rcOver.top + rcOver.bottom - nHeight) / 2,
                              nWidth, nHeight, hOwner, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hWnd) return nullptr;
  SendMessageA(hWnd, WM_SETFONT, (WPARAM)hFont, FALSE);
  ShowWindow(hWnd, SW_SHOWNOACTIVATE);
  UpdateWindow(hWnd);
  return hWnd;
}
