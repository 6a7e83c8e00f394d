// The stage editor window in the test process: a fixture that opens it on a copy
// of the sample project and closes it again.
#pragma once
#include "editor/app.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/project.h"
#include "model/globals.h"
#include "resources/editor/editor_rc.h"
#include "tests/editor/launch.h"
#include "tests/framework/wndtest.h"

// The stage editor window in the test process, on a copy of the sample project.
class StageWindowTest : public testing::Test {
 protected:
  launch::InProject m_Project{"stage_inprocess"};
  HWND m_hMain = nullptr;
  DLG_MAIN* m_lpDlg = nullptr;

  void SetUp() override {
    DLG_CLASS::SetScrollBarIds(IDC_DLG_HSCROLL, IDC_DLG_VSCROLL);
    ASSERT_EQ(1, LoadProject(0));
    g_EditConfig.InitDefault();
    m_hMain = wndtest::MakeMainWindow();
  }
  void TearDown() override {
    CloseEditor();
    DestroyWindow(m_hMain);
    g_hMainWnd = nullptr;
    g_StageEditState.Reset();
    g_StageEditState.m_StagePath.clear();
    ClearStageUndo();
    cHook::Unhook();
  }
  void OpenEditor(const char* lpStage) {
    g_StageEditState.Reset();
    ClearStageUndo();
    if (lpStage) {
      ASSERT_EQ(1, LoadCurrentStage(lpStage));
    }
    m_lpDlg = new DLG_MAIN(nullptr, 1, &g_WndManager);
    m_lpDlg->CreateModeless(0, TRUE);
    g_pDlgMain = m_lpDlg;
    SetEditModeIfLoaded(EDIT_MODE_CHIPS);
    wndtest::PumpManaged(50);
  }
  void CloseEditor() {
    SafeFree(&m_lpDlg);
    g_pDlgMain = nullptr;
  }
  bool MenuEnabled(UINT nId) {
    return !(GetMenuState(GetMenu(m_lpDlg->m_hWnd), nId, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
  }
};
