#include "game/engine/app.h"

#include "framework/log.h"
#include "model/globals.h"

namespace {

LRESULT CALLBACK GameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

int GameMain(HINSTANCE hInstance, int nCmdShow) {
  SetEcLog(0, "EC_Game.txt");
  if (!CreateReportLog("Report_Game.txt")) return 0;
  ReportLog("App : ver %s", "290");

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = GameProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  wc.lpszClassName = kGameWindowClass;
  if (!RegisterClassExA(&wc)) return 0;

  // A 640 by 480 client area.
  RECT rc = {0, 0, 640, 480};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&rc, style, FALSE);
  HWND hWnd = CreateWindowExA(0, kGameWindowClass, kGameWindowClass, style, CW_USEDEFAULT, CW_USEDEFAULT,
                              rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                              hInstance, nullptr);
  if (!hWnd) return 0;
  g_hMainWnd = hWnd;
  ShowWindow(hWnd, nCmdShow);
  UpdateWindow(hWnd);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  ReportLog("App : end");
  return (int)msg.wParam;
}
