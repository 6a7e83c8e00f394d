#include "editor/testplaydlg.h"

#include "base/log.h"
#include "base/path.h"
#include "editor/labels.h"
#include "editor/testplay.h"
#include "framework/dlgutil.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/testplay_rc.h"

DLG_TESTPLAY* g_pDlgTestPlay = nullptr;

DLG_TESTPLAY::DLG_TESTPLAY(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_TESTPLAY, lpParent, 1, lpManager) {
  SetClassProc<DLG_TESTPLAY>();
  SetLayout(640, 480, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
  cTestPlay& t = g_TestPlaySettings;
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_TESTPLAY_PATH, &t.m_strGamePath, MAX_PATH - 1, MAX_PATH - 1, 1, 0, nullptr};
  m_Check.Resize(3);
  m_Check[0].m_Init = {IDC_TESTPLAY_AUTOFIND, &t.m_bAutoFind};
  m_Check[1].m_Init = {IDC_TESTPLAY_NOGROWTH, &t.m_bNoRandomGrowth};
  m_Check[2].m_Init = {IDC_TESTPLAY_NOSENSE, &t.m_bNoRandomSense};
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_TESTPLAY_SKILLLEARN, &t.m_nRandomSkill, g_TestSkillLearnNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_TESTPLAY_SKILLLEVEL, &t.m_nSkillLevel, g_TestSkillLevelNames, nullptr, 0, nullptr};
  m_Combo[2].m_Init = {IDC_TESTPLAY_TRAINING, &t.m_nTraining, g_TestTrainingNames, nullptr, 0, nullptr};
}

DLG_TESTPLAY::~DLG_TESTPLAY() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    End(0);
    if (IsWindow(m_hWnd) && !DestroyWindow(m_hWnd)) ErrorBoxF("%s", "ウインドウの破棄に失敗！");
  }
  m_EditStr.Clear();
  m_Check.Clear();
  m_Combo.Clear();
}

void DLG_TESTPLAY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_TESTPLAY_PICTURE), SW_HIDE);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  DataToCtrlAll();
  UpdatePathEdit();
  m_bInitialized = 1;
}

void DLG_TESTPLAY::UpdatePathEdit() {
  BOOL bAuto = FindCtrl(&m_Check, IDC_TESTPLAY_AUTOFIND)->GetCheck() == BST_CHECKED;
  EnableCtrl(&m_EditStr, IDC_TESTPLAY_PATH, !bAuto);
}

void DLG_TESTPLAY::Browse() {
  char szPath[MAX_PATH] = "";
  std::string strFilter;
  MakeFileFilter(&strFilter, "ExeFile ( *.exe )", "*.exe");
  if (!OpenFileDialog(m_hWnd, szPath, MAX_PATH, ".\\", "ゲームプログラムの選択", strFilter.c_str(), "exe")) return;
  if (!MakeRelativePath(szPath)) return;
  std::string strPath = szPath;
  FindCtrl(&m_EditStr, IDC_TESTPLAY_PATH)->SetText(&strPath);
}

void DLG_TESTPLAY::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_TESTPLAY_OK:
      CtrlToDataAll();
      g_TestPlaySettings.SaveToFile(SavedAlonePath(ALONE_TESTPLAY).c_str());
      // The program named here is the user's own choice for this session.
      if (!g_TestPlaySettings.m_bAutoFind) ConfirmGameProgram(g_TestPlaySettings.m_strGamePath);
      End(1);
      return;
    case IDC_TESTPLAY_CANCEL:
      End(0);
      return;
    case IDC_TESTPLAY_BROWSE:
      if (HIWORD(wParam) == BN_CLICKED) Browse();
      break;
  }
  if (m_bInitialized && m_hWnd) UpdatePathEdit();
}

LRESULT DLG_TESTPLAY::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) End(0);
  if (uMsg == WM_CLOSE || uMsg == WM_DESTROY || r) {
    OnPaint();
    return 1;
  }
  return 0;
}

void RunTestPlayDialog(WND_CLASS* lpParent) {
  SafeFree(&g_pDlgTestPlay);
  g_pDlgTestPlay = new (std::nothrow) DLG_TESTPLAY(lpParent, &g_WndManager);
  if (!g_pDlgTestPlay) {
    OutOfMemoryBox();
    return;
  }
  g_pDlgTestPlay->DoModal(RUN_DISABLE_ALL);
  SafeFree(&g_pDlgTestPlay);
}
