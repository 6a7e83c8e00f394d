#include "base/container.h"

#include "base/log.h"

int g_CloseMainByDestroy = 0;

void ReportBadIndex(char cKind, int nIndex, int nCount, int nElementSize) {
  std::string strLine;
  FormatString(&strLine, "err %c[%d] ( %d , %d )", cKind, nIndex, nCount, nElementSize);
  EcWrite(strLine.c_str());
  ReportLog("%s", strLine.c_str());
  if (!g_hMainWnd) return;
  if (g_CloseMainByDestroy && GetWindowThreadProcessId(g_hMainWnd, nullptr) == GetCurrentThreadId())
    DestroyWindow(g_hMainWnd);
  else
    PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
}
