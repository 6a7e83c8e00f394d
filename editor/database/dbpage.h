// The page mechanics every list page of the database sheet shares.
//
// A page edits a working copy of one global table. The main list shows the
// working copy (record 0 hidden) and loads the current record into the edit
// buffer; every other control of the page edits the edit buffer. After each
// command that a bound control sent, the controls are read back into the buffer
// and the buffer goes into the working copy at the current record, so the working
// copy always holds what the page shows. Apply stores the working copy into the
// global table, but only when the page's window exists: a page never opened still
// equals its table. After an Apply every page re-reads its table on its next
// activation (the refresh flag).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <new>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/input_dialog.h"
#include "base/log.h"
#include "framework/window.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/listcmd_rc.h"

// The stat rows of the class, ally and enemy pages: initial and final value edits
// with their spins, in stat order (HP, SP, 攻撃, 守備, 魔力, 抵抗, 技能, 反応, 敏捷).
enum { DB_STAT_ROWS = 9 };
extern const WORD g_DbInitStatIds[DB_STAT_ROWS];
extern const WORD g_DbInitStatSpins[DB_STAT_ROWS];
extern const WORD g_DbLastStatIds[DB_STAT_ROWS];
extern const WORD g_DbLastStatSpins[DB_STAT_ROWS];

// Answers a notification of the sheet (PSN_...) that the page does not act on
// otherwise: leaving the page, cancel, reset and apply are always allowed. 1 when
// the notification was one of the sheet's.
int AnswerSheetNotify(HWND hWnd, LPARAM lParam);

// The OK and Cancel buttons of the sheet's small modal dialogs: OK stores every
// control and ends with 1, Cancel ends with 0. 1 when nId was one of the two.
int EndOnOkCancel(DLG_CLASS* lpDlg, WORD nId);

// Runs a modal dialog object made by new; 1 after OK, 0 after Cancel or when it
// could not be made (after the out-of-memory message).
template <class D>
int RunModalDialog(D* lpDlg) {
  if (!lpDlg) {
    OutOfMemoryBox();
    return 0;
  }
  int r = lpDlg->DoModal(0) == 1;
  delete lpDlg;
  return r;
}

// Commands of a list of records with the buttons add, clear, data count (1..99)
// and edit (ids in that order), its selection and double click, and its key and
// menu commands; lpfnEdit edits the current record and returns 1 after OK.
// -1 when the command was not the list's, else 1 when the records changed.
template <class T, class F>
int TableListCommand(DLG_CLASS* lpDlg, CTRL_LIST_CLASS<T>* lpList, const WORD nButtons[4], WPARAM wParam,
                     F lpfnEdit) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  BOOL bClicked = nCode == BN_CLICKED;
  if (nId == nButtons[0]) return bClicked && lpList->Add();
  if (nId == nButtons[1]) return bClicked && lpList->Clear();
  if (nId == nButtons[2]) {
    int n = lpList->Count();
    return bClicked &&
           InputNumber(lpDlg, lpDlg->m_lpWndManager, &n, 1, 99, "データ数", FindCtrl<CTRL_CLASS>(lpDlg, nId), FALSE) &&
           lpList->SetCount(n);
  }
  if (nId == nButtons[3]) return bClicked && lpfnEdit();
  if (nId == lpList->m_nId) {
    if (nCode == LBN_SELCHANGE) lpList->ReadSelection();
    return nCode == LBN_DBLCLK && lpfnEdit();
  }
  if (!lpList->OnCommand(wParam) && !lpList->OnEditMenuCommand(wParam)) return -1;
  return 1;
}

// Inserts a default element at the list's current line and runs lpfnEdit (element
// index -> 1 after OK) on it; a cancelled edit takes it out again. 1 when an
// element was added.
template <class T, class F>
int InsertAndEdit(CTRL_LIST_CLASS<T>* lpList, VECTOR_CLASS<T>* lpData, F lpfnEdit) {
  if (!lpList->Insert()) return 0;
  int nAt = lpList->m_nDataOffset + lpList->m_nCurLine;
  int bAdded = lpfnEdit(nAt);
  if (bAdded) {
    lpList->SelectNext(FALSE);
  } else {
    lpData->EraseAt(nAt);
    lpList->SelectOnly(lpList->m_nCurLine, FALSE);
  }
  lpList->Rebuild();
  return bAdded;
}

// 1 when the command is a control's notice that it gained or lost the focus.
int IsFocusNotice(DLG_CLASS* lpDlg, WPARAM wParam);

// 1 when the command is a list box's notice that its selection moved.
int IsSelectionNotice(DLG_CLASS* lpDlg, WPARAM wParam);

// Shared part of all 25 pages: what the sheet calls on each of them.
class DLG_DBPAGE_BASE : public DLG_CLASS {
 public:
  DLG_DBPAGE_BASE(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
      : DLG_CLASS(nTemplateId, lpOwner, 2, lpManager) {}
  virtual void Apply() {}
  virtual void OnSetActive() {}
  // The sheet's idle drawing while the page is current; the animation pages play
  // their preview (bAnimate: one tick on).
  virtual void DrawPreview(int bAnimate) { OnPaint(); }

 protected:
  // Shows the page (PSN_SETACTIVE): what it loads into its controls then, after an
  // Apply above all, is no change of the author's.
  void ShowPage() {
    Fill([this] { OnSetActive(); });
  }
  // Runs f as the page loading its controls: the notices that it causes change
  // nothing.
  template <class F>
  void Fill(F f) {
    int bWasFilling = m_bFilling;
    m_bFilling = 1;
    f();
    m_bFilling = bWasFilling;
  }
  // A line chosen in a list only shows what is there: the command is run as a
  // fill, and the sheet stays unchanged. 1 when the command was such a choice.
  template <class F>
  int RunSelectionNotice(WPARAM wParam, F f) {
    if (!IsSelectionNotice(this, wParam)) return 0;
    Fill(f);
    return 1;
  }
  // 1 when a command only reports what the page did to its own control: it fills
  // its controls, or a control only gained or lost the focus (a message box took
  // it, say). Such a command stores nothing and leaves the sheet unchanged.
  int IsFillNotice(WPARAM wParam) { return !m_bInit || m_bFilling || IsFocusNotice(this, wParam); }

 private:
  int m_bFilling = 0;  // the page is loading its controls
};

// A page over the table VECTOR_CLASS<T> with its main list.
template <class T>
class DLG_DBPAGE : public DLG_DBPAGE_BASE {
 public:
  typedef void (*ROW_TEXT)(std::string& text, int nIndex, const T& record);

  VECTOR_CLASS<T>* m_lpTable;
  VECTOR_CLASS<T> m_Work;  // working copy
  T m_Edit;                // edit buffer
  CTRL_LIST_CLASS<T> m_MainList;
  CTRL_LIST_INIT<T> m_MainInit;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  HMENU m_hMenuBar = nullptr;
  HMENU m_hMenu = nullptr;  // right-click menu of the main list
  HMENU m_hInnerMenuBar = nullptr;  // right-click menu of an inner list

  // nFirst: the first record the main list shows (record 0 of most tables is
  // hidden); nMaxCount: the most records it shows; the table is grown to nGrowTo
  // records (-1: its hidden records and one shown record).
  DLG_DBPAGE(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, VECTOR_CLASS<T>* lpTable,
             WORD nListId, ROW_TEXT lpfnRowText, int nFirst = 1, int nMaxCount = 999, int nGrowTo = -1)
      : DLG_DBPAGE_BASE(nTemplateId, lpOwner, lpManager), m_lpTable(lpTable) {
    if (nGrowTo < 0) nGrowTo = nFirst + 1;
    if (m_lpTable->Size() < nGrowTo) m_lpTable->Resize(nGrowTo);
    m_Work = *m_lpTable;
    m_MainInit = {nListId, 1, 1, m_lpTable, &m_Work, &m_Edit, 1, 1, nMaxCount, nFirst, 1, 0, lpfnRowText};
    m_Button.Resize(3);
    m_Button[0].m_Init = {IDC_DB_ADD};
    m_Button[1].m_Init = {IDC_DB_CLEAR};
    m_Button[2].m_Init = {IDC_DB_COUNT};
  }
  ~DLG_DBPAGE() override {
    if (m_hMenuBar) DestroyMenu(m_hMenuBar);
    if (m_hInnerMenuBar) DestroyMenu(m_hInnerMenuBar);
  }

  // What OnPageCommand answers: not the page's id, the page's, the page's with
  // nothing done (no write-back, redraw or change notice follows), or the page's
  // with the controls showing the current record anew (no write-back, as after a
  // click on a line).
  enum { PAGE_COMMAND_NONE = 0, PAGE_COMMAND_DONE = 1, PAGE_COMMAND_ENDED = 2, PAGE_COMMAND_LOADED = 3 };

  // Per page: the page's own commands (a PAGE_COMMAND_ answer), enable rules,
  // what a page rebuilds after a refresh, the index field Apply renumbers.
  virtual int OnPageCommand(WPARAM wParam) { return PAGE_COMMAND_NONE; }
  virtual void EnableRules() {}
  virtual void OnRefreshed() {}
  virtual void OnAfterCommand() {}
  virtual void SetIndex(T* lpRecord, int nIndex) {}

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_DB_DRAW), SW_HIDE);
    m_MainList.Create(this, &m_MainInit);
    m_CtrlList.PushBack(&m_MainList);
    RegisterPageLists();
    RegisterCtrls(&m_EditVal);
    RegisterCtrls(&m_EditStr);
    RegisterCtrls(&m_Check);
    RegisterCtrls(&m_Combo);
    RegisterPageCtrls();
    RegisterCtrls(&m_Button);
    AddAccelerator(m_MainList.m_hWnd, IDR_DBLIST_ACCEL);
    m_MainList.SetCommandSet(&g_ListCmdSetA);
    m_hMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_DBLIST_MENU));
    m_hMenu = m_hMenuBar ? GetSubMenu(m_hMenuBar, 0) : nullptr;
    OnSetActive();
    m_MainList.SelectOnly(0, TRUE);
    DataToCtrlAll();
    EnableRules();
    // What a command does afterwards, done once for the filled page.
    RedrawList();
    OnAfterCommand();
    m_bInit = 1;
  }

  // After OnInitDialog: the keys and the right-click menu of an inner list of the
  // current record, whose first line becomes current.
  template <class E>
  void BindInnerList(CTRL_LIST_CLASS<E>* lpList, const LIST_COMMAND_SET* lpSet) {
    AddAccelerator(lpList->m_hWnd, lpSet->m_nAccelId);
    m_hInnerMenuBar = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(lpSet->m_nMenuId));
    lpList->SelectOnly(0, TRUE);
    lpList->Redraw();
  }

  // The record of the main list's current line; -1 when no record line is current.
  int CurrentRecord() {
    return m_MainList.IsElementLine(m_MainList.m_nCurLine) ? m_MainList.m_nDataOffset + m_MainList.m_nCurLine : -1;
  }

  void OnSetActive() override {
    int nPos = CurrentRecord();
    if (nPos < 0) nPos = m_MainList.m_nDataOffset;
    if (nPos < m_Work.Size()) m_Edit = m_Work.At(nPos);
    if (m_bRefreshNeeded) {
      RefreshAll((UINT)-1);
      m_bRefreshNeeded = 0;
      OnRefreshed();
    }
  }

  void Apply() override {
    for (int i = 0; i < m_Work.Size(); ++i) SetIndex(&m_Work.At(i), i);
    if (m_hWnd) m_MainList.CtrlToData();
  }

  // Writes the edit buffer into the working copy at the current record.
  void StoreCurrentItem() {
    int nPos = CurrentRecord();
    if (nPos < 0 || nPos >= m_Work.Size()) return;
    m_Work.At(nPos) = m_Edit;
    m_MainList.Rebuild();
    m_MainList.Redraw();
  }

  // Commands of the inner list (learned skills, battle AI, frames): its insert, edit and
  // delete buttons (nButtons), selection, double click, and its key and menu
  // commands; lpfnEdit (element index -> 1 after OK) edits one element. The delete
  // button takes the current element, or with bDeleteMarked every marked one. A
  // change goes into the working copy. 1 when the command was the list's.
  template <class E, class F>
  int InnerListCommand(WPARAM wParam, CTRL_LIST_CLASS<E>* lpList, VECTOR_CLASS<E>* lpData, const WORD nButtons[3],
                       F lpfnEdit, BOOL bDeleteMarked = FALSE) {
    WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
    int bChanged = 0;
    if (nId == nButtons[0]) {
      bChanged = nCode == BN_CLICKED && InsertAndEdit(lpList, lpData, lpfnEdit);
    } else if (nId == nButtons[1]) {
      bChanged = nCode == BN_CLICKED && lpfnEdit(lpList->GetDataPos());
    } else if (nId == nButtons[2]) {
      bChanged = nCode == BN_CLICKED && lpList->Delete(-1, !bDeleteMarked);
    } else if (nId == lpList->m_nId) {
      if (nCode == LBN_SELCHANGE) lpList->ReadSelection();
      bChanged = nCode == LBN_DBLCLK && lpfnEdit(lpList->GetDataPos());
    } else if (!lpList->OnCommand(wParam) && !lpList->OnEditMenuCommand(wParam)) {
      return 0;
    } else {
      bChanged = 1;
    }
    if (bChanged) {
      lpList->Rebuild();
      StoreCurrentItem();
    }
    return 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!AllowCommand(wParam)) return;
    // While the page fills its controls, their notifications reach the control
    // only: nothing is stored, no list redrawn and the sheet not marked changed.
    if (IsFillNotice(wParam)) {
      NotifyCtrl(wParam);
      return;
    }
    if (RunSelectionNotice(wParam, [&] { RunPageCommand(wParam, lParam); })) return;
    if (RunPageCommand(wParam, lParam) && m_hSheetWnd) SendMessageA(m_hSheetWnd, PSM_CHANGED, (WPARAM)m_hWnd, 0);
  }

  // What a command does on the page; 0 when the page's own command ended it.
  int RunPageCommand(WPARAM wParam, LPARAM lParam) {
    DLG_CLASS::OnCommand(wParam, lParam);
    WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
    int nPage = PAGE_COMMAND_NONE;
    if (nId == m_MainList.m_nId && nCode == LBN_SELCHANGE) {
      m_MainList.ReadSelection();
      RefreshOthers(nId, &m_MainList);
    } else if (nId == IDC_DB_ADD || nId == IDC_DB_CLEAR || nId == IDC_DB_COUNT) {
      if (nCode == BN_CLICKED && RunListButton(nId)) RefreshOthers(nId, &m_MainList);
    } else {
      nPage = OnPageCommand(wParam);
      if (nPage == PAGE_COMMAND_ENDED) return 0;
      if (nPage == PAGE_COMMAND_NONE && (m_MainList.OnCommand(wParam) || m_MainList.OnEditMenuCommand(wParam)))
        RefreshOthers(nId, &m_MainList);
    }
    if (m_bInit) {
      EnableRules();
      // "新規" and "ｸﾘｱ" act by their ids only: the record they leave current is
      // shown, not overwritten with what the controls held before.
      if (nId != IDC_DB_ADD && nId != IDC_DB_CLEAR && nPage != PAGE_COMMAND_LOADED && FindCommandCtrl(wParam)) {
        for (CTRL_CLASS* c : m_CtrlList)
          if (c->m_nType != CTRL_TYPE_LIST) c->CtrlToData();
        StoreCurrentItem();
      }
    }
    RedrawList();
    OnAfterCommand();
    return 1;
  }

  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    LRESULT r = BaseProc(hWnd, uMsg, wParam, lParam);
    if (IsRightClicked()) {
      POINT pt = {m_nMouseScreenX, m_nMouseScreenY};
      OnRightClick(&pt);
    }
    if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)PSN_SETACTIVE) ShowPage();
    if (uMsg == WM_NOTIFY && AnswerSheetNotify(hWnd, lParam)) return 1;
    return r;
  }

 protected:
  virtual void RegisterPageLists() {}
  virtual void RegisterPageCtrls() {}
  // Opens the menu of the list under a right click (screen point); 1 when one opened.
  virtual int OnRightClick(const POINT* lpPoint) {
    if (!m_hMenu || !m_MainList.SelectAtPoint(lpPoint)) return 0;
    TrackPopup(m_hMenu);
    return 1;
  }

 private:
  int RunListButton(WORD nId) {
    if (nId == IDC_DB_ADD) return m_MainList.Add();
    if (nId == IDC_DB_CLEAR) return m_MainList.Clear();
    int n = m_Work.Size() - m_MainList.m_nDataOffset;
    if (!InputNumber(this, m_lpWndManager, &n, 1, m_MainList.m_nMaxCount, "データ数", FindCtrl<CTRL_CLASS>(this, IDC_DB_COUNT), FALSE)) return 0;
    return m_MainList.SetCount(n);
  }
};
