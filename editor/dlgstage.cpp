#include "editor/dlgstage.h"

#include "audio/bgm.h"
#include "audio/comboplay.h"
#include "base/log.h"
#include "editor/labels.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "resources/editor/stage_rc.h"

namespace {

enum { MAX_COND_LINES = 4, TARGET_ENEMY = 2, TARGET_GROUP = 3, TARGET_CELL = 4 };

// Per list: list box and its insert, edit and delete buttons, its commands.
struct COND_LIST_IDS {
  WORD m_nList, m_nInsert, m_nEdit, m_nDelete;
  const LIST_COMMAND_SET* m_lpSet;
};
const COND_LIST_IDS kCondLists[STAGE_COND_LISTS] = {
    {IDC_STAGE_WINLIST, IDC_STAGE_WININSERT, IDC_STAGE_WINEDIT, IDC_STAGE_WINDELETE, &g_ListCmdSetB},
    {IDC_STAGE_LOSELIST, IDC_STAGE_LOSEINSERT, IDC_STAGE_LOSEEDIT, IDC_STAGE_LOSEDELETE, &g_ListCmdSetC},
    {IDC_STAGE_OTHERLIST, IDC_STAGE_OTHERINSERT, IDC_STAGE_OTHEREDIT, IDC_STAGE_OTHERDELETE, &g_ListCmdSetG},
};

void MakeCondString(std::string& text, int nIndex, const cEndCond& c) { text = c.m_strText; }

VECTOR_CLASS<cEndCond>* StageCondList(int n) {
  VECTOR_CLASS<cEndCond>* lists[STAGE_COND_LISTS] = {&g_Stage.m_WinConds, &g_Stage.m_LoseConds,
                                                     &g_Stage.m_OtherConds};
  return lists[n];
}

}  // namespace

// End-condition line.

DLG_ENDCOND::DLG_ENDCOND(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cEndCond* lpCond,
                         CTRL_CLASS* lpPlaceCtrl)
    : DLG_CLASS(IDD_ENDCOND, lpParent, 1, lpManager, lpPlaceCtrl, TRUE), m_pCond(lpCond) {
  SetClassProc<DLG_ENDCOND>();
  SetLayout(0, 0, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 0);
  cEndCond& c = *lpCond;
  m_EditVal.Resize(3);
  m_EditVal[0].m_Init = {IDC_ENDCOND_CHARAID, &c.m_nCharaId, 1, 999, IDC_ENDCOND_CHARAIDSPIN, 1};
  m_EditVal[1].m_Init = {IDC_ENDCOND_X, &c.m_nX, 0, 64, IDC_ENDCOND_XSPIN, 1};
  m_EditVal[2].m_Init = {IDC_ENDCOND_Y, &c.m_nY, 0, 64, IDC_ENDCOND_YSPIN, 1};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_ENDCOND_TEXT, &c.m_strText, 31, 30, 1, 1, nullptr};
  MakeNameList(&m_GroupItems, &g_Stage.m_GroupPos, nullptr, 1, 1, 2, 0);
  MakeNameList(&m_ShowGroupItems, &g_Stage.m_GroupPos, "表示しない", 0, 1, 2, 0);
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_ENDCOND_TARGET, &c.m_nTarget, g_EndCondTargetNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_ENDCOND_GROUP, &c.m_nGroupPos, nullptr, &m_GroupItems, 1, nullptr};
  m_Combo[2].m_Init = {IDC_ENDCOND_SHOWGROUP, &c.m_nShowGroupPosNum, nullptr, &m_ShowGroupItems, 0, nullptr};
}

void DLG_ENDCOND::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_ENDCOND_PICTURE), SW_HIDE);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Combo);
  DataToCtrlAll();
  UpdateControls();
  m_bInitialized = 1;
}

void DLG_ENDCOND::UpdateControls() {
  int nTarget = FindCtrl(&m_Combo, IDC_ENDCOND_TARGET)->GetCurSel();
  if (nTarget > TARGET_CELL) return;
  EnableCtrl(&m_Combo, IDC_ENDCOND_GROUP, nTarget == TARGET_GROUP);
  EnableCtrl(&m_EditVal, IDC_ENDCOND_CHARAID, nTarget == TARGET_ENEMY);
  EnableCtrl(&m_EditVal, IDC_ENDCOND_X, nTarget == TARGET_CELL);
  EnableCtrl(&m_EditVal, IDC_ENDCOND_Y, nTarget == TARGET_CELL);
}

void DLG_ENDCOND::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_ENDCOND_OK:
      CtrlToDataAll();
      End(1);
      return;
    case IDC_ENDCOND_CANCEL:
      End(0);
      return;
  }
  if (m_bInitialized && m_hWnd) UpdateControls();
}

LRESULT DLG_ENDCOND::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

// Stage settings.

DLG_STAGE::DLG_STAGE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_STAGE, lpParent, 1, lpManager), m_nWidth(g_Stage.m_nWidth), m_nHeight(g_Stage.m_nHeight) {
  SetClassProc<DLG_STAGE>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
  cStage& s = g_Stage;
  for (int i = 0; i < STAGE_COND_LISTS; ++i)
    m_ListInit[i] = {kCondLists[i].m_nList, 1, 1, StageCondList(i), &m_Work[i], nullptr, 1, 0, MAX_COND_LINES, 0, 1,
                     0, &MakeCondString};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_STAGE_NAME, &s.m_strName, 31, 30, 1, 1, nullptr};
  m_EditVal.Resize(9);
  m_EditVal[0].m_Init = {IDC_STAGE_WIDTH, &m_nWidth, 1, 64, IDC_STAGE_WIDTHSPIN, 1};
  m_EditVal[1].m_Init = {IDC_STAGE_HEIGHT, &m_nHeight, 1, 64, IDC_STAGE_HEIGHTSPIN, 1};
  m_EditVal[2].m_Init = {IDC_STAGE_REWARD, &s.m_nReward, 0, 999999, IDC_STAGE_REWARDSPIN, 1};
  m_EditVal[3].m_Init = {IDC_STAGE_TURNCUT, &s.m_nRewardTurnCut, 0, 99999, IDC_STAGE_TURNCUTSPIN, 1};
  m_EditVal[4].m_Init = {IDC_STAGE_REPEAT, &s.m_nRewardRepeatRate, 0, 999, IDC_STAGE_REPEATSPIN, 1};
  m_EditVal[5].m_Init = {IDC_STAGE_EX, &s.m_nExRate, 0, 999, IDC_STAGE_EXSPIN, 1};
  m_EditVal[6].m_Init = {IDC_STAGE_EXCLEARED, &s.m_nExRateCleared, 0, 999, IDC_STAGE_EXCLEAREDSPIN, 1};
  m_EditVal[7].m_Init = {IDC_STAGE_GOLD, &s.m_nGoldRate, 0, 999, IDC_STAGE_GOLDSPIN, 1};
  m_EditVal[8].m_Init = {IDC_STAGE_GOLDCLEARED, &s.m_nGoldRateCleared, 0, 999, IDC_STAGE_GOLDCLEAREDSPIN, 1};
  m_Check.Resize(4);
  m_Check[0].m_Init = {IDC_STAGE_ALLGROUPS, &s.m_bAllGroupsAtStart};
  m_Check[1].m_Init = {IDC_STAGE_TURNPERCENT, &s.m_bRewardTurnCutPercent};
  m_Check[2].m_Init = {IDC_STAGE_CLEARIMAGE, &s.m_bShowClearImage};
  m_Check[3].m_Init = {IDC_STAGE_GAMEOVER, &s.m_bShowGameOverImage};
  MakeNameList(&m_PositionItems, &s.m_GroupPos, nullptr, 1, 1, 2, 0);
  MakeNameList(&m_PartyValueItems, &g_Database.m_PartyVals, nullptr, 1, 1, 3, 0);
  MakeNameList(&m_BgmItems, &g_Database.m_Bgms, "なし", 0, 1, 3, 0);
  MakeNameList(&m_BackItems, &g_Database.m_Backs, nullptr, 1, 1, 3, 0);
  m_Combo.Resize(4);
  m_Combo[0].m_Init = {IDC_STAGE_START, &s.m_nStartGroupPos, nullptr, &m_PositionItems, 1, nullptr};
  m_Combo[1].m_Init = {IDC_STAGE_BACK, &s.m_nBack, nullptr, &m_BackItems, 1, nullptr};
  m_Combo[2].m_Init = {IDC_STAGE_BGM, &s.m_nBgm, nullptr, &m_BgmItems, 0, nullptr};
  m_Combo[3].m_Init = {IDC_STAGE_REWARDVAL, &s.m_nRewardPtVal, nullptr, &m_PartyValueItems, 1, nullptr};
}

DLG_STAGE::~DLG_STAGE() {
  SafeFree(&m_pEndCondDlg);
  if (m_hWnd && IsWindow(m_hWnd)) End(0);
  for (HMENU h : m_hMenuBar)
    if (h) DestroyMenu(h);
}

void DLG_STAGE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_STAGE_PICTURE), SW_HIDE);
  for (int i = 0; i < STAGE_COND_LISTS; ++i) {
    m_Lists[i].Attach(this, &m_ListInit[i]);
    m_CtrlList.PushBack(&m_Lists[i]);
  }
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  for (int i = 0; i < STAGE_COND_LISTS; ++i) {
    m_Lists[i].SetCommandSet(kCondLists[i].m_lpSet);
    m_hMenuBar[i] = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kCondLists[i].m_lpSet->m_nMenuId));
    m_Lists[i].SelectOnly(0, TRUE);
  }
  DataToCtrlAll();
  RedrawList();
  m_bInit = 1;
}

int DLG_STAGE::EditLine(int nList) {
  m_nActiveList = nList;
  CTRL_LIST_CLASS<cEndCond>& list = m_Lists[nList];
  int nLine = list.GetCurSel();
  if (nLine == -1 || !list.IsElementLine(nLine)) return 0;
  SafeFree(&m_pEndCondDlg);
  m_pEndCondDlg = new (std::nothrow) DLG_ENDCOND(this, m_lpWndManager, &m_Work[nList][nLine], &list);
  if (!m_pEndCondDlg) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)m_pEndCondDlg->DoModal(0);
  SafeFree(&m_pEndCondDlg);
  if (r) {
    list.Rebuild();
    list.Redraw();
  }
  return r != 0;
}

void DLG_STAGE::InsertLine(int nList) {
  m_nActiveList = nList;
  CTRL_LIST_CLASS<cEndCond>& list = m_Lists[nList];
  if (!list.Insert()) return;
  if (EditLine(nList)) {
    list.SelectNext(FALSE);
    return;
  }
  list.Delete(-1, TRUE);
}

void DLG_STAGE::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_STAGE_OK:
      CtrlToDataAll();
      g_Stage.Resize(m_nWidth, m_nHeight);
      End(1);
      return;
    case IDC_STAGE_CANCEL:
      End(0);
      return;
    case IDC_STAGE_PLAY:
      if (nCode == BN_CLICKED) PlayComboBgm(&m_Combo, IDC_STAGE_BGM);
      break;
  }
  for (int i = 0; i < STAGE_COND_LISTS; ++i) {
    const COND_LIST_IDS& ids = kCondLists[i];
    if (nId == ids.m_nInsert) InsertLine(i);
    if (nId == ids.m_nEdit) EditLine(i);
    if (nId == ids.m_nDelete) m_Lists[i].Delete(-1, FALSE);
    if (nId == ids.m_nList && nCode == LBN_SELCHANGE) m_Lists[i].ReadSelection();
    if (nId == ids.m_nList && nCode == LBN_DBLCLK) EditLine(i);
  }
  for (CTRL_LIST_CLASS<cEndCond>& list : m_Lists)
    if (list.OnCommand(wParam) || list.OnEditMenuCommand(wParam)) break;
  RedrawList();
}

LRESULT DLG_STAGE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_DESTROY) g_BgmManager.Stop();
  LRESULT r = SubDialogWndProc(hWnd, uMsg, wParam, lParam);
  if (IsRightClicked())
    for (int i = 0; i < STAGE_COND_LISTS; ++i)
      if (TrackListMenu(this, &m_Lists[i], m_hMenuBar[i])) break;
  return r;
}
