#include "editor/event/eventset.h"

#include "audio/bgm.h"
#include "base/log.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/event/acttext.h"
#include "editor/event/eventact.h"
#include "editor/event/eventactplt.h"
#include "editor/gvalrename.h"
#include "editor/labels.h"
#include "editor/picturecell.h"
#include "editor/savefailure.h"
#include "editor/selectgraphic.h"
#include "framework/input_dialog.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "model/savedalone.h"
#include "resources/editor/event_rc.h"

DLG_EVENT_SET* g_pDlgEventSet = nullptr;

namespace {

const int kMaxPages = 999;
const int kMaxActs = 999;
const int kMaxPaletteEntries = 999;

// Positions in the action list's menu.
enum { ACT_MENU_PASTE = 8, ACT_MENU_SAVE = 9, ACT_MENU_SAVE_OVERWRITE = 1 };

// The actions of an entry that the start event accepts, or all of them.
VECTOR_CLASS<cEventAct> ActsForPaste(const cEventActPlt& entry, int bStartEvent) {
  if (!bStartEvent) return entry.m_Acts;
  VECTOR_CLASS<cEventAct> kept;
  for (const cEventAct& a : entry.m_Acts)
    if (IsActionKind(a.m_nKind) && g_ActionKindTable[a.m_nKind].m_bStartEvent) kept.PushBack(a);
  return kept;
}

}  // namespace

DLG_EVENT_SET::DLG_EVENT_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(IDD_EVENTSET, lpParent, 1, lpManager) {
  SetClassProc<DLG_EVENT_SET>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, FALSE, FALSE, 0, 0, 0);
  if (g_StageEditState.g_pEditEvent) m_Event = *g_StageEditState.g_pEditEvent;
  m_PageWork = m_Event.m_Pages;
  BuildNameLists();
  cEventPage& p = m_PageBuf;
  m_EditVal.Resize(9);
  m_EditVal[0].m_Init = {IDC_EVSET_GRAPHIC, &p.m_nGraphic, 0, 511, IDC_EVSET_GRAPHIC_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_EVSET_TURNA1, &p.m_nTurnA1, 0, 999, IDC_EVSET_TURNA1_SPIN, 1};
  m_EditVal[2].m_Init = {IDC_EVSET_TURNA2, &p.m_nTurnA2, 0, 999, IDC_EVSET_TURNA2_SPIN, 1};
  m_EditVal[3].m_Init = {IDC_EVSET_TURNB1, &p.m_nTurnB1, 0, 999, IDC_EVSET_TURNB1_SPIN, 1};
  m_EditVal[4].m_Init = {IDC_EVSET_TURNB2, &p.m_nTurnB2, 0, 999, IDC_EVSET_TURNB2_SPIN, 1};
  m_EditVal[5].m_Init = {IDC_EVSET_EVAL_REF, &p.m_nEventValRef, -999999, 999999, IDC_EVSET_EVAL_REF_SPIN, 1};
  m_EditVal[6].m_Init = {IDC_EVSET_GVAL_REF, &p.m_nGValRef, -999999, 999999, IDC_EVSET_GVAL_REF_SPIN, 1};
  m_EditVal[7].m_Init = {IDC_EVSET_GROUP, &p.m_nGroup, 1, 100, IDC_EVSET_GROUP_SPIN, 1};
  m_EditVal[8].m_Init = {IDC_EVSET_CHARAID, &p.m_nCharaId, 1, 999, IDC_EVSET_CHARAID_SPIN, 1};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_EVSET_NAME, &m_Event.m_strName, 41, 40, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_EVSET_COMMAND, &p.m_strCommand, 5, 4, 1, 1, nullptr};
  m_Check.Resize(8);
  m_Check[0].m_Init = {IDC_EVSET_OWNED, &m_Event.m_bOwned};
  m_Check[1].m_Init = {IDC_EVSET_TURNA, &p.m_bTurnA};
  m_Check[2].m_Init = {IDC_EVSET_TURNB, &p.m_bTurnB};
  m_Check[3].m_Init = {IDC_EVSET_EVAL, &p.m_bEventValCond};
  m_Check[4].m_Init = {IDC_EVSET_FIRSTTRY, &p.m_bFirstTryOnly};
  m_Check[5].m_Init = {IDC_EVSET_CONTINUE, &p.m_bContinue};
  m_Check[6].m_Init = {IDC_EVSET_GROUPCOND, &p.m_bGroupCond};
  m_Check[7].m_Init = {IDC_EVSET_CHARAIDCOND, &p.m_bCharaIdCond};
  m_Combo.Resize(9);
  m_Combo[0].m_Init = {IDC_EVSET_EVAL_CMP, &p.m_nEventValCmp, LabelTable<g_CompareOpNames>(), nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_EVSET_GVAL, &p.m_nGValIndex, nullptr, &m_GValNames, 0, nullptr};
  m_Combo[2].m_Init = {IDC_EVSET_GVAL_CMP, &p.m_nGValCmp, LabelTable<g_CompareOpNames>(), nullptr, 0, nullptr};
  m_Combo[3].m_Init = {IDC_EVSET_TIMING, &p.m_nTiming, LabelTable<g_TriggerTimingNames>(), nullptr, 0, nullptr};
  m_Combo[4].m_Init = {IDC_EVSET_AREA, &p.m_nTrigArea, LabelTable<g_TriggerAreaNames>(), nullptr, 0, nullptr};
  m_Combo[5].m_Init = {IDC_EVSET_GROUPPOS, &p.m_nGroupPos, nullptr, &m_GroupNames, 1, nullptr};
  m_Combo[6].m_Init = {IDC_EVSET_SUBJECT, &p.m_nTrigSubject, LabelTable<g_TriggerSubjectNames>(), nullptr, 0, nullptr};
  m_Combo[7].m_Init = {IDC_EVSET_PRESENCE, &p.m_nTrigPresence, LabelTable<g_PresenceNames>(), nullptr, 0, nullptr};
  m_Combo[8].m_Init = {IDC_EVSET_FRIEND, &p.m_nFriendCond, nullptr, &m_FriendNames, 0, nullptr};
  m_Preview.Resize(1);
  m_Preview[0].m_Init = {IDC_EVSET_PREVIEW, 32, 32, -1, -1};
  m_Label.Resize(3);
  m_Label[0].m_Init = {IDC_EVSET_PLUS};
  m_Label[1].m_Init = {IDC_EVSET_MULTIPLE};
  m_Label[2].m_Init = {IDC_EVSET_TILDE};
  m_Button.Resize(4);
  m_Button[0].m_Init = {IDC_EVSET_GVAL_RENAME};
  m_Button[1].m_Init = {IDC_EVSET_PAGE_INSERT};
  m_Button[2].m_Init = {IDC_EVSET_PAGE_DELETE};
  m_Button[3].m_Init = {IDC_EVSET_GRAPHIC_LIST};
}

DLG_EVENT_SET::~DLG_EVENT_SET() {
  if (m_hWnd && IsWindow(m_hWnd)) {
    End(0);
    if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  }
  if (m_hPageMenu) DestroyMenu(m_hPageMenu);
  if (m_hActMenu) DestroyMenu(m_hActMenu);
}

void DLG_EVENT_SET::PageItemText(std::string& text, int nIndex, const cEventPage& page) {
  FormatString(&text, "ｱｸｼｮﾝ×%d", page.m_Acts.Size());
}

void DLG_EVENT_SET::BuildGValNames() { MakeNameList(&m_GValNames, &g_GValList, "コモン変数条件なし", 0, 1, 3, 0); }

void DLG_EVENT_SET::BuildNameLists() {
  BuildGValNames();
  MakeNameList(&m_GroupNames, &g_Stage.m_GroupPos, nullptr, 1, 1, 2, 0);
  MakeNameList(&m_FriendNames, &g_FriendList, "条件なし", 0, 1, 3, 0);
}

void DLG_EVENT_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CTRL_LIST_INIT<cEventPage> pages = {
      IDC_EVSET_PAGES, 1, 1, nullptr, &m_PageWork, &m_PageBuf, 1, 1, kMaxPages, 0, 1, 0, &DLG_EVENT_SET::PageItemText};
  m_PageList.Attach(this, &pages);
  m_PageList.SetCommandSet(&g_ListCmdSetB);
  m_CtrlList.PushBack(&m_PageList);
  CTRL_LIST_INIT<cEventAct> acts = {IDC_EVSET_ACTS, 1, 1, nullptr, &m_PageBuf.m_Acts, nullptr, 0, 0,
                                    kMaxActs,       0, 1, 0,       &ActItemText};
  m_ActList.Attach(this, &acts);
  m_ActList.SetCommandSet(&g_ListCmdSetC);
  m_CtrlList.PushBack(&m_ActList);
  RegisterCtrls(&m_EditVal);
  RegisterCtrls(&m_EditStr);
  RegisterCtrls(&m_Check);
  RegisterCtrls(&m_Combo);
  RegisterCtrls(&m_Preview);
  RegisterCtrls(&m_Label);
  RegisterCtrls(&m_Button);
  if (IsEditingStartEvent()) {
    m_PageList.Enable(FALSE);
    for (CTRL_CLASS* c : m_CtrlList)
      if (c != &m_PageList && c != &m_ActList) c->Enable(FALSE);
  }
  AddAccelerator(m_PageList.m_hWnd, g_ListCmdSetB.m_nAccelId);
  AddAccelerator(m_ActList.m_hWnd, g_ListCmdSetC.m_nAccelId);
  m_hPageMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_LIST_MENU_B));
  m_hActMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_EVENTACT_MENU));
  m_PageList.SelectOnly(0, TRUE);
  m_ActList.SelectOnly(0, FALSE);
  DataToCtrlAll();
  m_PageList.Redraw();
  m_ActList.Redraw();
  if (!IsEditingStartEvent()) UpdateEnables();
  RebuildPaletteMenus();
  m_bReady = 1;
}

void DLG_EVENT_SET::UpdateEnables() {
  auto Checked = [this](WORD nId) { return FindCtrl(&m_Check, nId)->GetCheck() == BST_CHECKED; };
  auto Value = [this](WORD nId) { return FindCtrl(&m_Combo, nId)->GetValue(); };
  BOOL bA = Checked(IDC_EVSET_TURNA);
  EnableCtrl(&m_EditVal, IDC_EVSET_TURNA1, bA);
  EnableCtrl(&m_EditVal, IDC_EVSET_TURNA2, bA);
  EnableCtrl(&m_Label, IDC_EVSET_PLUS, bA);
  EnableCtrl(&m_Label, IDC_EVSET_MULTIPLE, bA);
  BOOL bB = Checked(IDC_EVSET_TURNB);
  EnableCtrl(&m_EditVal, IDC_EVSET_TURNB1, bB);
  EnableCtrl(&m_EditVal, IDC_EVSET_TURNB2, bB);
  EnableCtrl(&m_Label, IDC_EVSET_TILDE, bB);
  BOOL bEval = Checked(IDC_EVSET_EVAL);
  EnableCtrl(&m_EditVal, IDC_EVSET_EVAL_REF, bEval);
  EnableCtrl(&m_Combo, IDC_EVSET_EVAL_CMP, bEval);
  BOOL bGVal = Value(IDC_EVSET_GVAL) != 0;
  EnableCtrl(&m_EditVal, IDC_EVSET_GVAL_REF, bGVal);
  EnableCtrl(&m_Combo, IDC_EVSET_GVAL_CMP, bGVal);
  int nTiming = Value(IDC_EVSET_TIMING);
  EnableCtrl(&m_EditStr, IDC_EVSET_COMMAND, nTiming == 3 || nTiming == 16);
  BOOL bArea = Value(IDC_EVSET_AREA) != 0;
  int nSubject = Value(IDC_EVSET_SUBJECT);
  // Subjects: 0 character, 1 ally, 2 enemy, 3 acting character, 4 leader, 5 owner.
  BOOL bFriend = bArea && (nSubject == 1 || nSubject == 4 || nSubject == 3 || nSubject == 5);
  BOOL bEnemy = bArea && (nSubject == 2 || nSubject == 3 || nSubject == 5);
  EnableCtrl(&m_Combo, IDC_EVSET_SUBJECT, bArea);
  EnableCtrl(&m_Combo, IDC_EVSET_PRESENCE, bArea);
  EnableCtrl(&m_Combo, IDC_EVSET_GROUPPOS, bArea && Value(IDC_EVSET_AREA) == 3);
  EnableCtrl(&m_Combo, IDC_EVSET_FRIEND, bFriend);
  EnableCtrl(&m_Check, IDC_EVSET_GROUPCOND, bEnemy);
  EnableCtrl(&m_EditVal, IDC_EVSET_GROUP, bEnemy && Checked(IDC_EVSET_GROUPCOND));
  EnableCtrl(&m_Check, IDC_EVSET_CHARAIDCOND, bEnemy);
  EnableCtrl(&m_EditVal, IDC_EVSET_CHARAID, bEnemy && Checked(IDC_EVSET_CHARAIDCOND));
}

void DLG_EVENT_SET::StoreBuffer() {
  if (m_PageList.IsElementLine(m_PageList.m_nCurLine)) {
    m_PageWork.At(m_PageList.m_nCurLine) = m_PageBuf;
    m_PageList.Rebuild();
    m_PageList.Redraw();
  }
}

void DLG_EVENT_SET::AfterActChange() {
  m_ActList.Rebuild();
  m_ActList.Redraw();
  StoreBuffer();
}

// The chooser on the action at the action list's current line; 1 when accepted.
int DLG_EVENT_SET::RunChooser() {
  int nLine = m_ActList.m_nCurLine;
  if (!m_ActList.IsElementLine(nLine)) return 0;
  m_lpChooser = new (std::nothrow) DLG_EVENTACT(this, m_lpWndManager, &m_PageBuf.m_Acts.At(nLine));
  if (!m_lpChooser) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)m_lpChooser->DoModal(0);
  SafeFree(&m_lpChooser);
  g_BgmManager.Stop();
  // An action dialog may have renamed a common variable, even when cancelled.
  BuildGValNames();
  FindCtrl(&m_Combo, IDC_EVSET_GVAL)->SetItems(&m_GValNames, nullptr);
  return r == 1;
}

void DLG_EVENT_SET::InsertAction() {
  m_bInsertMode = 1;
  if (!m_ActList.Insert()) return;
  int nLine = m_ActList.m_nCurLine;
  if (RunChooser()) {
    m_ActList.SelectNext(FALSE);
    AfterActChange();
    return;
  }
  if (m_ActList.IsElementLine(nLine)) m_PageBuf.m_Acts.EraseAt(nLine);
  if (m_ActList.m_SelMarks.Size() > m_ActList.LineCount()) m_ActList.m_SelMarks.Resize(m_ActList.LineCount());
  m_ActList.SelectOnly(nLine, FALSE);
  AfterActChange();
}

void DLG_EVENT_SET::EditAction() {
  m_bInsertMode = 0;
  m_ActList.m_nCurLine = m_ActList.GetCurSel();
  if (RunChooser()) AfterActChange();
}

void DLG_EVENT_SET::RenameGVal() {
  int nVar = FindCtrl(&m_Combo, IDC_EVSET_GVAL)->GetValue();
  if (!RenameCommonVariable(this, nVar, FindCtrl(&m_Button, IDC_EVSET_GVAL_RENAME), FALSE)) return;
  BuildGValNames();
  CTRL_COMBO_CLASS<int>* c = FindCtrl(&m_Combo, IDC_EVSET_GVAL);
  c->SetItems(&m_GValNames, nullptr);
  c->SetCurSel(nVar);
}

void DLG_EVENT_SET::PickGraphic() {
  int nGraphic = 0;
  if (!OpenSelectGraphicEvent(&nGraphic, this, FindCtrl(&m_Button, IDC_EVSET_GRAPHIC_LIST))) return;
  FindCtrl(&m_EditVal, IDC_EVSET_GRAPHIC)->SetText(nGraphic, TRUE);
}

void DLG_EVENT_SET::RebuildPaletteMenus() {
  if (!m_hActMenu) return;
  HMENU hPopup = GetSubMenu(m_hActMenu, 0);
  HMENU hPaste = GetSubMenu(hPopup, ACT_MENU_PASTE);
  HMENU hSave = GetSubMenu(hPopup, ACT_MENU_SAVE);
  HMENU hOverwrite = hSave ? GetSubMenu(hSave, ACT_MENU_SAVE_OVERWRITE) : nullptr;
  if (!hPaste) ECMSP("%s", "err_Menu_Paste");
  if (!hSave) ECMSP("%s", "err_Menu_Save_1");
  if (!hOverwrite) ECMSP("%s", "err_Menu_Save_2");
  for (HMENU h : {hPaste, hOverwrite})
    while (h && GetMenuItemCount(h) > 0) DeleteMenu(h, 0, MF_BYPOSITION);
  int n = g_EventActionPalette.Size();
  if (n > ACT_PALETTE_MENU_ENTRIES) n = ACT_PALETTE_MENU_ENTRIES;
  for (int i = 0; i < n; ++i) {
    std::string strText;
    FormatString(&strText, "%02d %s", i + 1, g_EventActionPalette.At(i).m_strName.c_str());
    if ((hPaste && !AppendMenuA(hPaste, MF_STRING, IDM_EVACT_PASTE_PLT + i, strText.c_str())) ||
        (hOverwrite && !AppendMenuA(hOverwrite, MF_STRING, IDM_EVACT_OVERWRITE_PLT + i, strText.c_str())))
      ECMSP("%s", "err3");
  }
}

void DLG_EVENT_SET::PasteFromPalette(int nEntry) {
  if (nEntry < 0 || nEntry >= g_EventActionPalette.Size()) return;
  m_ActList.m_nCurLine = m_ActList.GetCurSel();
  if (m_ActList.Paste(ActsForPaste(g_EventActionPalette.At(nEntry), IsEditingStartEvent()))) StoreBuffer();
}

void DLG_EVENT_SET::SaveNewPaletteEntry() {
  if (g_EventActionPalette.Size() >= kMaxPaletteEntries) {
    ErrorBoxF("%d個までしか保存できません！", kMaxPaletteEntries);
    return;
  }
  cEventActPlt entry;
  if (!m_ActList.CopySelection(&entry.m_Acts)) return;
  m_PaletteWork = g_EventActionPalette;
  m_PaletteWork.PushBack(entry);
  RunPaletteDialog(1);
}

void DLG_EVENT_SET::OverwritePaletteEntry(int nEntry) {
  if (nEntry < 0 || nEntry >= g_EventActionPalette.Size()) return;
  VECTOR_CLASS<cEventAct> acts;
  if (!m_ActList.CopySelection(&acts)) return;
  std::string strText;
  FormatString(&strText, "「%s」を上書きします。\nよろしいですか？\n",
               g_EventActionPalette.At(nEntry).m_strName.c_str());
  if (ShowMessageBox(m_hWnd, strText.c_str(), "アクションパレットの上書き保存", MB_YESNO) == IDNO) return;
  g_EventActionPalette.At(nEntry).m_Acts = acts;
  const std::string strPath = SavedAlonePath(ALONE_EVENT_ACTION_PALETTE);
  if (!SaveVectorFile(&g_EventActionPalette, strPath.c_str())) ReportSaveFailure(strPath);
}

void DLG_EVENT_SET::ArrangePalette() {
  m_PaletteWork = g_EventActionPalette;
  RunPaletteDialog(0);
}

int DLG_EVENT_SET::RunPaletteDialog(int bSelectLast) {
  DLG_EVENTACTPLT* lpDlg = new (std::nothrow) DLG_EVENTACTPLT(this, m_lpWndManager, &m_PaletteWork, bSelectLast);
  if (!lpDlg) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)lpDlg->DoModal(0);
  delete lpDlg;
  RebuildPaletteMenus();
  return r;
}

void DLG_EVENT_SET::OnOk() {
  m_Event.m_Pages = m_PageWork;
  cEvent* lpTarget = g_StageEditState.g_pEditEvent;
  if (lpTarget) *lpTarget = m_Event;
  if (!IsEditingStartEvent()) {
    if (g_pDlgMain) g_pDlgMain->SaveUndoPoint();
  } else {
    const std::string strPath = SavedAlonePath(ALONE_START_EVENT);
    if (!g_StartEvent.SaveToFile(strPath.c_str())) ReportSaveFailure(strPath);
  }
  End(1);
}

void DLG_EVENT_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  int bStart = IsEditingStartEvent();
  if (nId >= IDM_EVACT_PASTE_PLT && nId < IDM_EVACT_PASTE_PLT + ACT_PALETTE_MENU_ENTRIES) {
    PasteFromPalette(nId - IDM_EVACT_PASTE_PLT);
  } else if (nId >= IDM_EVACT_OVERWRITE_PLT && nId < IDM_EVACT_OVERWRITE_PLT + ACT_PALETTE_MENU_ENTRIES) {
    OverwritePaletteEntry(nId - IDM_EVACT_OVERWRITE_PLT);
  }
  switch (nId) {
    case IDC_EVSET_OK:
      CtrlToDataAll();
      StoreBuffer();
      OnOk();
      return;
    case IDC_EVSET_CANCEL:
      End(0);
      return;
    case IDC_EVSET_GRAPHIC_LIST:
      if (!bStart) PickGraphic();
      break;
    case IDC_EVSET_PAGES:
      if (nCode == LBN_SELCHANGE) {
        m_PageList.ReadSelection();
        m_ActList.m_SelMarks.Clear();
        m_ActList.SelectOnly(0, FALSE);
        m_ActList.Rebuild();
        DataToCtrlOthers(&m_PageList);
      }
      break;
    case IDC_EVSET_PAGE_INSERT:
    case IDM_LIST_INSERT:
      if (!bStart && m_PageList.Insert()) DataToCtrlOthers(&m_PageList);
      break;
    case IDC_EVSET_PAGE_DELETE:
      if (!bStart && m_PageList.Delete(-1, FALSE)) DataToCtrlOthers(&m_PageList);
      break;
    case IDC_EVSET_GVAL_RENAME:
      if (!bStart) RenameGVal();
      break;
    case IDC_EVSET_ACTS:
      if (nCode == LBN_SELCHANGE) m_ActList.ReadSelection();
      if (nCode == LBN_DBLCLK) EditAction();
      break;
    case IDC_EVSET_ACT_INSERT:
    case IDM_LIST2_INSERT:
    case IDM_LIST2_KEY_INSERT:
      InsertAction();
      break;
    case IDC_EVSET_ACT_EDIT:
      EditAction();
      break;
    case IDC_EVSET_ACT_DELETE:
    case IDM_LIST2_DELETE:
      if (m_ActList.Delete(-1, FALSE)) StoreBuffer();
      break;
    case IDM_EVACT_SAVE_NEW:
      SaveNewPaletteEntry();
      break;
    case IDM_EVACT_ARRANGE:
      ArrangePalette();
      break;
    case IDM_LIST2_CUT:
      if (m_ActList.Cut()) StoreBuffer();
      break;
    case IDM_LIST2_COPY:
      m_ActList.Copy();
      break;
    case IDM_LIST2_PASTE:
      if (m_ActList.Paste(m_ActList.m_Clip)) StoreBuffer();
      break;
    case IDM_LIST_CUT:
      if (!bStart && m_PageList.Cut()) DataToCtrlOthers(&m_PageList);
      break;
    case IDM_LIST_COPY:
      m_PageList.Copy();
      break;
    case IDM_LIST_PASTE:
      if (!bStart && m_PageList.Paste(m_PageList.m_Clip)) DataToCtrlOthers(&m_PageList);
      break;
    case IDM_LIST_DELETE:
      if (!bStart && m_PageList.Delete(-1, FALSE)) DataToCtrlOthers(&m_PageList);
      break;
    default:
      if (nId != IDM_LIST2_KEY_INSERT && nId != IDM_LIST_KEY_INSERT && m_ActList.OnCommand(wParam))
        StoreBuffer();
      else if (!bStart && m_PageList.OnCommand(wParam))
        DataToCtrlOthers(&m_PageList);
      break;
  }
  if (!m_bReady || !m_hWnd) return;
  if (!bStart) UpdateEnables();
  if (nId != IDC_EVSET_PAGES && nId != IDC_EVSET_ACTS && FindCommandCtrl(wParam)) {
    CtrlToDataAll();
    StoreBuffer();
  }
  RedrawList();
}

void DLG_EVENT_SET::RedrawList() {
  if (!m_bReady) return;
  m_PageList.Redraw();
  m_ActList.Redraw();
}

void DLG_EVENT_SET::OpenListMenu(HMENU hMenu, CTRL_CLASS* lpList) {
  if (!hMenu) return;
  TrackPopup(GetSubMenu(hMenu, 0));
}

LRESULT DLG_EVENT_SET::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CONTEXTMENU) {
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (!IsEditingStartEvent() && m_PageList.SelectAtPoint(&pt))
      OpenListMenu(m_hPageMenu, &m_PageList);
    else if (m_ActList.SelectAtPoint(&pt))
      OpenListMenu(m_hActMenu, &m_ActList);
    r = 1;
  }
  if (uMsg == WM_CLOSE) {
    End(0);
    return 1;
  }
  if (!r) return 0;
  if (m_bReady && uMsg != WM_DESTROY) OnPaint();
  return 1;
}

void DLG_EVENT_SET::OnPaint() {
  if (m_bReady) DrawGraphicPreview();
}

void DLG_EVENT_SET::DrawGraphicPreview() {
  char szText[32] = "";
  GetDlgItemTextA(m_hWnd, IDC_EVSET_GRAPHIC, szText, sizeof szText);
  ShowEventGraphic(&m_Preview[0].m_Ctrl, atoi(szText));
}

int RunEventSetDialog(WND_CLASS* lpParent) {
  SafeFree(&g_pDlgEventSet);
  g_pDlgEventSet = new (std::nothrow) DLG_EVENT_SET(lpParent, &g_WndManager);
  if (!g_pDlgEventSet) {
    OutOfMemoryBox();
    return 0;
  }
  int r = (int)g_pDlgEventSet->DoModal(RUN_DISABLE_ALL);
  SafeFree(&g_pDlgEventSet);
  return r == 1;
}
