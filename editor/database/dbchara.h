// The ally and enemy pages of the database sheet. Both edit a character's name,
// class, level and stats, and show two value columns: the stats the game gives
// the character at its level, and what the class alone would give.
#pragma once
#include "editor/database/dbclass.h"
#include "editor/database/dbpage.h"
#include "framework/namelist.h"
#include "model/chara.h"
#include "model/globals.h"
#include "model/randomname.h"

// The two value columns, in stat order.
extern const WORD g_DbGameValueIds[STAT_COUNT];
extern const WORD g_DbReferenceValueIds[STAT_COUNT];

// The nine stats of a character at its level, computed from a copy: the class
// applied, level tables built and the level set; then scaled by lpRates when given
// (bForce: every stat, else only those the class decides).
void ComputeGameStats(const cChara& chara, const int* lpRates, bool bForce, int nOut[STAT_COUNT]);

template <class T>
class DLG_DBCHARA : public DLG_DBPAGE<T> {
 public:
  typedef DLG_DBPAGE<T> BASE;
  VECTOR_CLASS<std::string> m_ClassItems;  // classes from 1, "001 name"

  WORD m_nNameListId;    // the random-name list combo
  WORD m_nTimingId;      // the growth timing and its up-down
  WORD m_nTimingSpinId;
  HMENU m_hInnerMenuBar = nullptr;  // right-click menu of the inner list

  DLG_DBCHARA(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, VECTOR_CLASS<T>* lpTable,
              WORD nListId, typename BASE::ROW_TEXT lpfnRowText, WORD nNameListId, WORD nTimingId,
              WORD nTimingSpinId)
      : BASE(nTemplateId, lpOwner, lpManager, lpTable, nListId, lpfnRowText),
        m_nNameListId(nNameListId),
        m_nTimingId(nTimingId),
        m_nTimingSpinId(nTimingSpinId) {
    T& e = this->m_Edit;
    MakeNameList(&m_ClassItems, &g_ClassList);
    this->m_EditStr.Resize(1);
    this->m_EditStr[0].m_Init = {IDC_DBCHARA_NAME, &e.m_strName, 13, 12, 1, 1, nullptr};
    this->m_EditVal.Resize(2 * STAT_COUNT + 2);
    for (int i = 0; i < STAT_COUNT; ++i) {
      this->m_EditVal[i].m_Init = {g_DbInitStatIds[i], &e.m_nOwnInit[i], 0, 999999, g_DbInitStatSpins[i], 1};
      this->m_EditVal[STAT_COUNT + i].m_Init = {g_DbLastStatIds[i], &e.m_nOwnLast[i], 0, 999999, g_DbLastStatSpins[i], 1};
    }
    this->m_EditVal[2 * STAT_COUNT].m_Init = {IDC_DBCHARA_LEVEL, &e.m_nLevel, 1, 99, IDC_DBCHARA_LEVEL_SPIN, 1};
    this->m_EditVal[2 * STAT_COUNT + 1].m_Init = {nTimingId, &e.m_nGrowthTiming, -10, 10, nTimingSpinId, 1};
    this->m_Combo.Resize(2);
    this->m_Combo[0].m_Init = {IDC_DBCHARA_CLASS, &e.m_nClass, nullptr, &m_ClassItems, 1, nullptr};
    this->m_Combo[1].m_Init = {nNameListId, &e.m_nRandomNameList, nullptr, &g_RandomNameLabels, 0, nullptr};
    this->m_Check.Resize(2);
    this->m_Check[0].m_Init = {IDC_DBCHARA_RANDOMNAME, &e.m_bRandomName};
    this->m_Check[1].m_Init = {IDC_DBCHARA_RANDOMGROWTH, &e.m_bRandomGrowth};
  }
  ~DLG_DBCHARA() override {
    if (m_hInnerMenuBar) DestroyMenu(m_hInnerMenuBar);
  }

  // The random-name list only for a random name; the growth timing only without
  // random growth.
  void EnableRules() override {
    HWND hWnd = this->m_hWnd;
    EnableWindow(GetDlgItem(hWnd, m_nNameListId), IsDlgButtonChecked(hWnd, IDC_DBCHARA_RANDOMNAME) == BST_CHECKED);
    BOOL bTiming = IsDlgButtonChecked(hWnd, IDC_DBCHARA_RANDOMGROWTH) != BST_CHECKED;
    EnableWindow(GetDlgItem(hWnd, m_nTimingId), bTiming);
    EnableWindow(GetDlgItem(hWnd, m_nTimingSpinId), bTiming);
  }

  // Gives the inner list (learned skills, battle AI) its keys and right-click menu.
  template <class E>
  void AttachInnerList(CTRL_LIST_CLASS<E>* lpList) {
    lpList->SetCommandSet(&g_ListCmdSetC);
    this->AddAccelerator(lpList->m_hWnd, g_ListCmdSetC.m_nAccelId);
    if (!m_hInnerMenuBar) m_hInnerMenuBar = LoadMenuA(this->m_hInstance, MAKEINTRESOURCEA(g_ListCmdSetC.m_nMenuId));
  }

  // The enemy page scales the value columns by the system's enemy percentages.
  virtual const int* StatRates() { return nullptr; }

  void OnAfterCommand() override { ShowValueColumns(); }
  void OnRefreshed() override {
    MakeNameList(&m_ClassItems, &g_ClassList);
    FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBCHARA_CLASS)->SetItems(&m_ClassItems, nullptr);
    FindCtrl<CTRL_COMBO_CLASS<int>>(this, m_nNameListId)->SetItems(&g_RandomNameLabels, nullptr);
    EnableRules();
    ShowValueColumns();
  }
  void OnSetActive() override {
    BASE::OnSetActive();
    ShowClassNames();
    ShowValueColumns();
  }

  // The class names as the class page holds them, so a class renamed there shows
  // here before an Apply.
  void ShowClassNames() {
    const DLG_DBCLASS* lpClassPage = static_cast<const DLG_DBCLASS*>(LIVE_WND<DLG_DBCLASS>::s_pInstance);
    const VECTOR_CLASS<cClass>* lpClasses = lpClassPage ? &lpClassPage->m_Work : &g_ClassList;
    MakeNameList(&m_ClassItems, lpClasses);
    if (this->m_hWnd) FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBCHARA_CLASS)->SetItems(&m_ClassItems, nullptr);
  }

  void ShowValueColumns() {
    const T& e = this->m_Edit;
    if (!this->m_hWnd || e.m_nClass < 1 || e.m_nClass >= g_ClassList.Size()) return;
    int nGame[STAT_COUNT], nRef[STAT_COUNT];
    ComputeGameStats(e, StatRates(), false, nGame);
    T ref = e;
    for (int i = 0; i < STAT_COUNT; ++i) ref.m_nOwnInit[i] = ref.m_nOwnLast[i] = 0;
    ComputeGameStats(ref, StatRates(), true, nRef);
    char sz[32];
    for (int i = 0; i < STAT_COUNT; ++i) {
      snprintf(sz, sizeof(sz), "%3d", nGame[i]);
      SetDlgItemTextA(this->m_hWnd, g_DbGameValueIds[i], sz);
      snprintf(sz, sizeof(sz), "%3d", nRef[i]);
      SetDlgItemTextA(this->m_hWnd, g_DbReferenceValueIds[i], sz);
    }
  }
};

class DLG_DBFRIEND : public DLG_DBCHARA<cFriend> {
 public:
  CTRL_LIST_CLASS<cLearnSkill> m_SkillList;
  CTRL_LIST_INIT<cLearnSkill> m_SkillInit;

  DLG_DBFRIEND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void SetIndex(cFriend* lpRecord, int nIndex) override { lpRecord->m_nNo = nIndex; }
  int OnPageCommand(WPARAM wParam) override;

 protected:
  void RegisterPageLists() override;
  int OnRightClick(const POINT* lpPoint) override;

 private:
  // Runs the learned-skill dialog on entry nEntry of the edit buffer; 1 after OK.
  int EditEntry(int nEntry);
};

class DLG_DBENEMY : public DLG_DBCHARA<cEnemy> {
 public:
  CTRL_LIST_CLASS<cBattleAI> m_AIList;
  CTRL_LIST_INIT<cBattleAI> m_AIInit;
  VECTOR_CLASS<std::string> m_PtValItems;   // combo 1625: party variables from 1
  VECTOR_CLASS<std::string> m_SymbolItems;  // combo 1071
  int m_nIcon = 0;  // the icon the description may refer to; not stored

  DLG_DBENEMY(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void SetIndex(cEnemy* lpRecord, int nIndex) override { lpRecord->m_nNo = nIndex; }
  int OnPageCommand(WPARAM wParam) override;
  const int* StatRates() override { return g_System.m_nEnemyStatPercent; }
  void EnableRules() override;
  void OnRefreshed() override;
  void OnAfterCommand() override;
  void OnPaint() override;

 protected:
  void RegisterPageLists() override;
  void RegisterPageCtrls() override;
  int OnRightClick(const POINT* lpPoint) override;

 private:
  // Runs the entry dialog on entry nEntry of the edit buffer; 1 after OK.
  int EditEntry(int nEntry);
};
