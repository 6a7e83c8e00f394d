#include "editor/dlgmain.h"

#include "editor/app.h"
#include "editor/editstate.h"
#include "editor/sheetsize.h"
#include "editor/testplaydlg.h"
#include "model/globals.h"
#include "resources/editor/main_rc.h"

DLG_MAIN* g_pDlgMain = nullptr;

DLG_MAIN::DLG_MAIN(WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_MAIN, lpParent, nKind, lpManager) {
  SetClassProc<DLG_MAIN>();
  g_ActiveEditor = 0;
}

DLG_MAIN::~DLG_MAIN() { SafeFree(&m_lpSheetSize); }

LRESULT DLG_MAIN::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    // Closing the stage editor ends the editor.
    DestroyWindow(g_hMainWnd);
    return 1;
  }
  return r ? 1 : 0;
}

void DLG_MAIN::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDM_TESTPLAY:
    case IDM_TESTPLAY_TOOL:
    case IDM_TESTPLAY_KEY:
      StartTestPlay();
      break;
    case IDM_TESTPLAY_SETTINGS:
      RunTestPlayDialog(this);
      break;
  }
}

void DLG_MAIN::ShowPalettes(BOOL bShow) {}

void DLG_MAIN::EnableEditorWindows(BOOL bEnable) {
  if (m_hWnd) EnableWindow(m_hWnd, bEnable);
}

int DLG_MAIN::SaveStage(int bOverwrite) {
  if (g_StageEditState.m_StagePath.empty()) return 0;
  return g_Stage.SaveToFile(g_StageEditState.m_StagePath.c_str());
}

int DLG_MAIN::SaveEventPalette() { return SaveVectorFile(&g_EventPalette, g_ProjectPaths[PP_EVENT_PALETTE]); }
