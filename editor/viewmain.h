// The editor's frame: an off-screen top-level window of the editor's window class.
// It owns the stage editor window and the task-bar button, turns activation,
// minimising and restoring into hiding and showing of the editor windows, asks
// before the editor quits and receives the game's test-play notices.
#pragma once
#include "editor/dlgmain.h"
#include "framework/cursor.h"
#include "framework/window.h"

class VIEW_MAIN : public VIEW_CLASS {
 public:
  DLG_MAIN* m_pDlgMain = nullptr;

  VIEW_MAIN() {}
  ~VIEW_MAIN() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCreate(WPARAM wParam, LPARAM lParam) override;

  void Attach(WORD nTemplateId, const char* lpName, WND_MANAGER_CLASS* lpManager);
  void CreateStageWindow();
  void RebuildStageWindow(WPARAM nCode);
  void RestoreEditor();
  void OnCopyData(WPARAM wParam, const COPYDATASTRUCT* lpData);

 private:
  void OnActivateApp(WPARAM wParam, LPARAM lParam);
  void DeleteStageWindow();
};

extern VIEW_MAIN g_ViewMain;
extern CURSOR_CLASS g_EditorCursor;

// Procedure of the window class "Brindlemoor2_Editor": every message goes to g_ViewMain.
LRESULT CALLBACK EditorWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The data folder at start: it exists or was just made as a copy of the spare
// folder (after asking; *lpCopied is 1 only then), there is none (no spare folder,
// or the author declined), or the copy failed: a box has said why and nothing of
// the copy is left.
enum { DATA_FOLDER_COPY_FAILED = -1, DATA_FOLDER_MISSING = 0, DATA_FOLDER_READY = 1 };
int EnsureDataFolder(HWND hOwner, int* lpCopied);
