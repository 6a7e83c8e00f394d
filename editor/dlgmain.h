// The stage editor window (dialog template 134), owned by the frame VIEW_MAIN.
// This is the bare frame of the window: the map view, palettes, menus and the
// stage commands come with the stage editor itself; the frame already carries the
// test-play command and ends the editor when it is closed.
#pragma once
#include "framework/window.h"

class PROP_PROPSHEETSIZE;

class DLG_MAIN : public DLG_CLASS {
 public:
  int m_bMinimized = 0;  // hidden with its palettes because the user minimised it
  PROP_PROPSHEETSIZE* m_lpSheetSize = nullptr;  // measuring sheet of the start-up

  DLG_MAIN(WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager);
  ~DLG_MAIN() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  void ShowPalettes(BOOL bShow);
  void EnableEditorWindows(BOOL bEnable);
  // Writes g_Stage over the open stage's file; 1 when written.
  int SaveStage(int bOverwrite);
  // Writes the event palette; 1 when written.
  int SaveEventPalette();
  void StartTestPlay();
};

extern DLG_MAIN* g_pDlgMain;
