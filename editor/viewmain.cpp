#include "editor/viewmain.h"

#include <shlwapi.h>

#include <cstdio>
#include <string>

#include "base/log.h"
#include "base/path.h"
#include "editor/app.h"
#include "editor/editstate.h"
#include "editor/testplay.h"
#include "framework/shell.h"
#include "model/globals.h"
#include "model/staletemp.h"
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

namespace {

// The first file or folder that a copy could not make whole, and the system's
// error code (0 when the copy came out shorter or longer than its source).
struct COPY_FAILURE {
  std::string strPath;
  DWORD dwError = 0;
};

bool Fail(const std::string& strPath, DWORD dwError, COPY_FAILURE* lpFailure) {
  lpFailure->strPath = strPath;
  lpFailure->dwError = dwError;
  return false;
}

// A copy of one file, whole: its size is that of its source. The copy is created
// new (never over what stands at its name) in the folder this start has just made;
// the source was proven a plain file of the spare folder.
bool CopyFileWhole(const std::string& strFrom, const std::string& strTo, const WIN32_FIND_DATAA& source,
                   COPY_FAILURE* lpFailure) {
  if (!CopyFileA(strFrom.c_str(), strTo.c_str(), TRUE)) return Fail(strFrom, GetLastError(), lpFailure);
  WIN32_FILE_ATTRIBUTE_DATA copy;
  if (!GetFileAttributesExA(strTo.c_str(), GetFileExInfoStandard, &copy)) return Fail(strFrom, GetLastError(), lpFailure);
  if (copy.nFileSizeHigh != source.nFileSizeHigh || copy.nFileSizeLow != source.nFileSizeLow)
    return Fail(strFrom, 0, lpFailure);
  return true;
}

// Makes the folder strTo and copies into it everything under strFrom (both without
// a trailing separator), every file whole; stops at the first that fails. A link in
// the spare folder is not copied: it may lead out of the project (a file of the
// author's own would become project data) or back into its own folder.
bool CopyFolderWhole(const std::string& strFrom, const std::string& strTo, COPY_FAILURE* lpFailure) {
  if (!CreateDirectoryA(strTo.c_str(), nullptr)) return Fail(strFrom, GetLastError(), lpFailure);
  WIN32_FIND_DATAA fd;
  HANDLE hFind = FindFirstFileA((strFrom + "\\*").c_str(), &fd);
  if (hFind == INVALID_HANDLE_VALUE) return Fail(strFrom, GetLastError(), lpFailure);
  bool bOk = true;
  for (;;) {
    std::string strName = fd.cFileName;
    if (strName != "." && strName != "..") {
      std::string strSource = strFrom + "\\" + strName, strCopy = strTo + "\\" + strName;
      int bFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (LeftoverKind(strSource, bFolder) != LEFTOVER_PLAIN)
        bOk = Fail(strSource, ERROR_BAD_FILE_TYPE, lpFailure);
      else
        bOk = bFolder ? CopyFolderWhole(strSource, strCopy, lpFailure) : CopyFileWhole(strSource, strCopy, fd, lpFailure);
      if (!bOk) break;
    }
    if (!FindNextFileA(hFind, &fd)) {
      // A listing cut short would leave files out unnoticed.
      DWORD dwError = GetLastError();
      if (dwError != ERROR_NO_MORE_FILES) bOk = Fail(strFrom, dwError, lpFailure);
      break;
    }
  }
  FindClose(hFind);
  return bOk;
}

std::string WithoutSeparator(const char* lpFolder) {
  std::string str = lpFolder;
  if (EndsInSeparator(str)) str.pop_back();
  return str;
}

const char* CopyFailureReason(DWORD dwError, char* lpBuf, size_t nSize) {
  switch (dwError) {
    case 0: return "コピーしたファイルの大きさが元のファイルと一致しません。";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "ディスクの空き容量が足りません。";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return "フォルダへの書き込みが許可されていません。";
    case ERROR_SHARING_VIOLATION: return "ファイルが他のプログラムで使用中です。";
    case ERROR_BAD_FILE_TYPE: return "リンクはコピーしません。";
  }
  snprintf(lpBuf, nSize, "エラーコード %lu", (unsigned long)dwError);
  return lpBuf;
}

}  // namespace

int EnsureDataFolder(HWND hOwner, int* lpCopied) {
  *lpCopied = 0;
  if (PathIsDirectoryA(g_ProjectPaths[PP_DATA_FOLDER])) return DATA_FOLDER_READY;
  if (!PathIsDirectoryA(g_ProjectPaths[PP_DEFAULT_FOLDER])) return DATA_FOLDER_MISSING;
  if (ShowMessageBox(hOwner, "データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                     MB_YESNO) != IDYES)
    return DATA_FOLDER_MISSING;
  // The copy is made beside the data folder and takes its name only when whole, so
  // that a copy cut short leaves no data folder and the next start asks again.
  std::string strData = WithoutSeparator(g_ProjectPaths[PP_DATA_FOLDER]);
  std::string strCopy = strData + ".tmp", strForeign;
  // A copy left by a start cut short goes, unless it is not one: a link (to a folder
  // elsewhere) or a folder holding one is left alone and named.
  if (!RemoveLeftoverFolder(strCopy, &strForeign)) {
    ReportLog("Default Data : %s left alone (%s)", strCopy.c_str(), strForeign.c_str());
    ErrorBoxF("デフォルトデータを作成できませんでした！\n%s は、このプログラムが作りかけたコピーではありません（リンクを含みます）。"
              "削除も変更もしていません。\n%s をプロジェクトのフォルダから取り除いてから、もう一度起動してください。",
              strForeign.empty() ? strCopy.c_str() : strForeign.c_str(), strCopy.c_str());
    return DATA_FOLDER_COPY_FAILED;
  }
  COPY_FAILURE failure;
  if (CopyFolderWhole(WithoutSeparator(g_ProjectPaths[PP_DEFAULT_FOLDER]), strCopy, &failure)) {
    if (MoveLeftover(strCopy, strData, 0, 1)) {
      *lpCopied = 1;
      return DATA_FOLDER_READY;
    }
    Fail(strData, GetLastError(), &failure);
  }
  RemoveLeftoverFolder(strCopy, &strForeign);
  char szCode[32];
  ReportLog("Default Data : %s (%lu)", failure.strPath.c_str(), (unsigned long)failure.dwError);
  ErrorBoxF("デフォルトデータを作成できませんでした！\n%s のコピーに失敗しました。\n%s", failure.strPath.c_str(),
            CopyFailureReason(failure.dwError, szCode, sizeof(szCode)));
  return DATA_FOLDER_COPY_FAILED;
}
