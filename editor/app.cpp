#include "editor/app.h"

#include "framework/log.h"

const char kEditorWindowClass[] = "Brindlemoor2_Editor";
const char kEditorWindowTitle[] = "ブリンドルムーア2";

namespace {

LRESULT CALLBACK MainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

int EditorMain(HINSTANCE hInstance, int nCmdShow) {
  SetEcLog(0, "EC_Editor.txt");
  char path[MAX_PATH];
  DWORD n = GetFullPathNameA("Report_Editor.txt", sizeof(path), path, nullptr);
  if (n == 0 || n >= sizeof(path) || !CreateReportLog(path)) return 0;
  ReportLog("App : ver %s", "290");

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = MainProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = kEditorWindowClass;
  if (!RegisterClassExA(&wc)) return 0;

  HWND hWnd = CreateWindowExA(0, kEditorWindowClass, kEditorWindowTitle, WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr,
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
