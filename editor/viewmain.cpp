#include "editor/viewmain.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "base/log.h"
#include "base/path.h"
#include "editor/app.h"
#include "editor/editstate.h"
#include "editor/testplay.h"
#include "framework/shell.h"
#include "model/globals.h"
#include "resources/editor/testplay_rc.h"

VIEW_MAIN g_ViewMain;
CURSOR_CLASS g_EditorCursor;

LRESULT CALLBACK EditorWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return g_ViewMain.WndProc(hWnd, uMsg, wParam, lParam);
}

VIEW_MAIN::~VIEW_MAIN() { DeleteStageWindow(); }

void VIEW_MAIN::DeleteStageWindow() {
  SafeFree(&m_pDlgMain);
  g_pDlgMain = nullptr;
}

void VIEW_MAIN::OnCreate(WPARAM wParam, LPARAM lParam) {
  VIEW_CLASS::OnCreate(wParam, lParam);
  m_bInit = 1;
}

void VIEW_MAIN::Attach(WORD nTemplateId, const char* lpName, WND_MANAGER_CLASS* lpManager) {
  WND_CLASS::SetTemplate(nTemplateId, nullptr, nullptr);
  if (lpName) m_strName = lpName;
  m_lpfnProc = EditorWndProc;
}

void VIEW_MAIN::CreateStageWindow() {
  DeleteStageWindow();
  m_pDlgMain = new (std::nothrow) DLG_MAIN(this, 1, &g_WndManager);
  if (!m_pDlgMain) {
    OutOfMemoryBox();
    return;
  }
  m_pDlgMain->CreateModeless(0, TRUE);
}

void VIEW_MAIN::RebuildStageWindow(WPARAM nCode) {
  Sleep(100);
  DeleteStageWindow();
  if (nCode != 1) return;
  // The event palette belongs to the project: its unsaved edits outlive the stage.
  std::string strPath = g_StageEditState.m_StagePath;
  int bLoaded = g_StageEditState.m_bStageLoaded;
  int bPaletteModified = g_StageEditState.m_bPaletteModified;
  g_StageEditState.Reset();
  g_StageEditState.m_StagePath = strPath;
  g_StageEditState.m_bStageLoaded = bLoaded;
  g_StageEditState.m_bPaletteModified = bPaletteModified;
  g_EditorCursor.Reset();
  CreateStageWindow();
  g_pDlgMain = m_pDlgMain;
  if (g_StageEditState.m_bStageLoaded) SetEditModeIfLoaded(g_StageEditState.m_nEditMode);
  if (m_pDlgMain && m_pDlgMain->m_hWnd) SetFocus(m_pDlgMain->m_hWnd);
}

void VIEW_MAIN::RestoreEditor() {
  ShowWindow(m_hWnd, SW_RESTORE);
  g_bRestoreFocus = 1;
  DLG_MAIN* d = m_pDlgMain;
  if (g_ActiveEditor == 0 && d && d->m_hWnd && d->m_bInit && d->m_bMinimized) {
    d->ShowEditorWindows();
    d->m_bMinimized = 0;
  }
}

void VIEW_MAIN::OnCopyData(WPARAM wParam, const COPYDATASTRUCT* lpData) {
  if (!lpData || lpData->dwData != 0) return;
  if (g_pDlgMain && g_pDlgMain->m_hWnd) SetActiveWindow(g_pDlgMain->m_hWnd);
  EcWrite("bTestPlay = FALSE;");
  EndTestPlay();
}

void VIEW_MAIN::OnActivateApp(WPARAM wParam, LPARAM lParam) {
  g_bAppActive = wParam ? 1 : 0;
  DLG_MAIN* d = m_pDlgMain;
  if (!d || !d->m_hWnd || lParam == 0) return;
  if (wParam) {
    RestoreEditor();
  } else if (g_ActiveEditor == 0 && d->m_bInit && d->m_bMinimized) {
    d->HideEditorWindows();
    d->m_bMinimized = 1;
    ShowWindow(m_hWnd, SW_MINIMIZE);
  }
}

LRESULT VIEW_MAIN::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  switch (uMsg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_CLOSE:
      if (ConfirmQuit(hWnd, 0)) DestroyWindow(hWnd);
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam, lParam);
      return 0;
    case WM_WINDOWPOSCHANGING:
      SendMessageA(hWnd, WM_ACTIVATEAPP, 1, 0);
      return 0;
    case WM_COPYDATA:
      OnCopyData(wParam, (const COPYDATASTRUCT*)lParam);
      return 0;
    case WM_TIMER:
      if (wParam == IDT_TESTPLAY_WATCH) WatchTestPlay();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE && m_pDlgMain && m_pDlgMain->m_hWnd) RestoreEditor();
      return 0;
    case WM_USER:
      RebuildStageWindow(wParam);
      return 0;
  }
  return r ? 0 : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The shell's copy and delete take lists ending in a double zero: the path's
// trailing backslash becomes the first zero.
static bool MakeShellPath(char* lpPath, const char* lpRelative) {
  lstrcpynA(lpPath, lpRelative, MAX_PATH);
  if (!MakeAbsolutePath(lpPath)) return false;
  size_t n = strlen(lpPath);
  if (n == 0) return false;
  lpPath[n - 1] = '\0';
  lpPath[n] = '\0';
  return true;
}

int EnsureDataFolder(HWND hOwner, int* lpCopied) {
  *lpCopied = 0;
  if (PathIsDirectoryA(g_ProjectPaths[PP_DATA_FOLDER])) return 1;
  if (!PathIsDirectoryA(g_ProjectPaths[PP_DEFAULT_FOLDER])) return 0;
  if (ShowMessageBox(hOwner, "データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                     MB_YESNO) != IDYES)
    return 0;
  char szFrom[MAX_PATH + 1] = {};
  char szTo[MAX_PATH + 1] = {};
  if (!MakeShellPath(szFrom, g_ProjectPaths[PP_DEFAULT_FOLDER]) || !MakeShellPath(szTo, g_ProjectPaths[PP_DATA_FOLDER]))
    return 0;
  SHFILEOPSTRUCTA op = {};
  op.hwnd = hOwner;
  op.wFunc = FO_COPY;
  op.pFrom = szFrom;
  op.pTo = szTo;
  op.fFlags = FOF_MULTIDESTFILES | FOF_SILENT | FOF_NOCONFIRMATION;
  if (SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted) {
    *lpCopied = 1;
    return 1;
  }
  SHFILEOPSTRUCTA del = {};
  del.hwnd = hOwner;
  del.wFunc = FO_DELETE;
  del.pFrom = szTo;
  del.fFlags = FOF_MULTIDESTFILES | FOF_SILENT | FOF_NOCONFIRMATION;
  SHFileOperationA(&del);
  return 0;
}
