#include "editor/event/eventact.h"

#include "editor/dlgmain.h"
#include "editor/event/eactmap.h"
#include "editor/event/eactshow.h"
#include "editor/event/eactskill.h"
#include "editor/event/eactvar.h"
#include "editor/event/eventset.h"
#include "resources/editor/event_rc.h"

DLG_EVENTACT* g_pDlgEventAct = nullptr;

namespace {

// Button, template and dialog of each kind, in kind order. A kind with a template
// but no dialog yet ends the chooser as cancelled.
struct KIND_BUTTON {
  WORD m_nButtonId;
  WORD m_nTemplateId;
  DLG_EACT_BASE* (*m_lpfnCreate)(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
};
const KIND_BUTTON kKindButtons[EACT_COUNT] = {
    {0, 0, nullptr},
    {1267, 171, &CreateActDialog<DLG_EACT_MESSAGE>},
    {1268, 202, &CreateActDialog<DLG_EACT_PICTURE>},
    {1269, 186, &CreateActDialog<DLG_EACT_WAIT>},
    {1270, 174, &CreateActDialog<DLG_EACT_SETMAPCURSOR>},
    {1271, 214, &CreateActDialog<DLG_EACT_WARP>},
    {1272, 176, &CreateActDialog<DLG_EACT_CREASEENEMYGROUP>},
    {1273, 215, &CreateActDialog<DLG_EACT_COPYENEMY>},
    {1274, 224, &CreateActDialog<DLG_EACT_PUTFRIEND>},
    {1275, 221, &CreateActDialog<DLG_EACT_CHANGESTARTPOS>},
    {1276, 185, &CreateActDialog<DLG_EACT_CREASEEVENTVAL>},
    {1277, 177, &CreateActDialog<DLG_EACT_CREASEGVAL>},
    {1278, 178, &CreateActDialog<DLG_EACT_CHANGEMAPCHIP>},
    {1279, 189, &CreateActDialog<DLG_EACT_CHANGEEVENTPIC>},
    {1280, 201, &CreateActDialog<DLG_EACT_PLAYSOUND>},
    {1281, 179, &CreateActDialog<DLG_EACT_CHANGEBGM>},
    {1282, 222, &CreateActDialog<DLG_EACT_STATUS>},
    {1283, 175, &CreateActDialog<DLG_EACT_CREASESALT>},
    {1284, 199, &CreateActDialog<DLG_EACT_ACQUIRESKILL>},
    {1285, 200, &CreateActDialog<DLG_EACT_CREASESTOCK>},
    {1286, 187, &CreateActDialog<DLG_EACT_ADDSHOPSKILL>},
    {1287, 229, &CreateActDialog<DLG_EACT_GETRANDOMSKILL>},
    {1288, 183, &CreateActDialog<DLG_EACT_CHANGEFRIENDSHOP>},
    {1289, 184, &CreateActDialog<DLG_EACT_CHANGEPARTY>},
    {1290, 0, nullptr},
    {1291, 0, nullptr},
    {0, 0, nullptr},
};

// The event editor's action list: the chooser and every parameter dialog open
// centred on it.
CTRL_CLASS* ActListAnchor() { return g_pDlgEventSet ? &g_pDlgEventSet->m_ActList : nullptr; }

}  // namespace

int IsEditingStartEvent() { return g_pDlgMain && g_pDlgMain->m_bStartEvent; }

DLG_EVENTACT::DLG_EVENTACT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cEventAct* lpAct)
    : DLG_CLASS(IDD_EVENTACT, lpParent, 1, lpManager, ActListAnchor(), TRUE), m_lpAct(lpAct) {
  SetClassProc<DLG_EVENTACT>();
  SetLayout(0, 0, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 0);
  m_ButtonInfo.Resize(EACT_COUNT);
  m_Buttons.Resize(EACT_COUNT);
  for (int i = 0; i < EACT_COUNT; ++i) {
    m_ButtonInfo[i] = {kKindButtons[i].m_nButtonId, kKindButtons[i].m_nTemplateId, kKindButtons[i].m_lpfnCreate,
                       g_ActionKindTable[i].m_bStartEvent};
    m_Buttons[i].m_Init = {kKindButtons[i].m_nButtonId};
  }
  g_pDlgEventAct = this;
}

DLG_EVENTACT::~DLG_EVENTACT() {
  if (g_pDlgEventAct == this) g_pDlgEventAct = nullptr;
  if (m_hWnd && IsWindow(m_hWnd)) {
    End(0);
    if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  }
}

void DLG_EVENTACT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  for (int i = 0; i < EACT_COUNT; ++i) {
    CTRL_ENTRY<CTRL_BUTTON_CLASS>& e = m_Buttons[i];
    if (!e.m_Init.m_nId) continue;
    e.m_Ctrl.Create(this, &e.m_Init);
    m_CtrlList.PushBack(&e.m_Ctrl);
    SetWindowTextA(e.m_Ctrl.m_hWnd, g_ActionKindTable[i].m_strName.c_str());
    if (IsEditingStartEvent() && !m_ButtonInfo[i].m_bStartEvent) e.m_Ctrl.Enable(FALSE);
  }
  DataToCtrlAll();
  // The first enabled button takes the focus as the default one, so that Enter
  // presses it as Space does.
  if (HWND hFirst = GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)hFirst, TRUE);
  const int bInsert = g_pDlgEventSet ? g_pDlgEventSet->m_bInsertMode : 1;
  if (!bInsert && IsActionKind(m_lpAct->m_nKind) && m_ButtonInfo[m_lpAct->m_nKind].m_nButtonId)
    SendMessageA(m_hWnd, WM_COMMAND, m_ButtonInfo[m_lpAct->m_nKind].m_nButtonId, 0);
  m_bInit = 1;
}

void DLG_EVENTACT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD nId = LOWORD(wParam);
  int nKind = -1;
  for (int i = 0; i < m_ButtonInfo.Size(); ++i)
    if (m_ButtonInfo[i].m_nButtonId && m_ButtonInfo[i].m_nButtonId == nId) nKind = i;
  if (nKind < 0) return;
  cEventAct kept = *m_lpAct;
  m_lpAct->m_nKind = nKind;
  int r = 1;
  const ACT_BUTTON_INFO& row = m_ButtonInfo[nKind];
  if (row.m_nTemplateId) {
    r = 0;
    if (row.m_lpfnCreate) {
      Enable(FALSE);
      m_lpParamDlg = row.m_lpfnCreate(this, m_lpWndManager);
      if (!m_lpParamDlg) {
        OutOfMemoryBox();
      } else {
        r = (int)m_lpParamDlg->DoModal(0);
        SafeFree(&m_lpParamDlg);
      }
    }
  } else {
    m_lpAct->m_Params.Resize(g_ActionKindTable[nKind].m_nParams);
    m_lpAct->m_Texts.Resize(g_ActionKindTable[nKind].m_nTexts);
  }
  if (r != 1) *m_lpAct = kept;
  End(r == 1);
}

LRESULT DLG_EVENTACT::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}

void DLG_EVENTACT::OnPaint() {
  if (m_lpParentClass) m_lpParentClass->RedrawList();
}

DLG_EACT_BASE::DLG_EACT_BASE(WORD nTemplateId, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager)
    : DLG_CLASS(nTemplateId, lpParent, 1, lpManager, ActListAnchor(), TRUE),
      m_lpAct(g_pDlgEventAct ? g_pDlgEventAct->m_lpAct : nullptr),
      m_bNewAction(g_pDlgEventSet ? g_pDlgEventSet->m_bInsertMode : 1) {
  SetLayout(0, 0, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 0);
  if (!m_lpAct || !IsActionKind(m_lpAct->m_nKind)) return;
  m_lpAct->m_Params.Resize(g_ActionKindTable[m_lpAct->m_nKind].m_nParams);
  m_lpAct->m_Texts.Resize(g_ActionKindTable[m_lpAct->m_nKind].m_nTexts);
}

void DLG_EACT_BASE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  if (g_pDlgEventSet) g_pDlgEventSet->RedrawList();
  DLG_CLASS::OnInitDialog(wParam, lParam);
}

void DLG_EACT_BASE::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDOK:
    case IDC_EACT_OK:
      if (RefuseOk()) return;
      StoreAll();
      End(1);
      return;
    case IDCANCEL:
    case IDC_EACT_CANCEL:
      End(0);
      return;
  }
  if (m_bInit && m_hWnd && FindCommandCtrl(wParam)) UpdateEnable();
}

LRESULT DLG_EACT_BASE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
}
