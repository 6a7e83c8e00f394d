// The system pages of the database sheet (tabs 16 to 25). Their controls are
// bound straight to the fields of g_System: typing changes only the controls,
// Apply stores them, and only when the page's window exists, so a page never
// opened leaves its fields alone. After an Apply every page loads its fields
// again when it is next shown.
#pragma once
#include <string>

#include "editor/database/dbpage.h"
#include "resources/editor/dbsystem_rc.h"

// What every system page shares: control vectors, Apply, the refresh step, the
// black background and the sheet's change mark after every command.
class DLG_DBSYSTEM_BASE : public DLG_DBPAGE_BASE {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditInt;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<double>> m_EditDbl;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<short>> m_EditShort;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<unsigned char>> m_EditByte;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;

  DLG_DBSYSTEM_BASE(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
      : DLG_DBPAGE_BASE(nTemplateId, lpOwner, lpManager) {}

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void Apply() override;
  void OnSetActive() override;

  // Enabling rules and computed displays, from what the controls show.
  virtual void UpdateControlStates() {}

 protected:
  // 1 when a command from this control runs UpdateControlStates.
  virtual int UpdatesStates(WORD nId) { return 1; }
  // After the refresh step has loaded the fields again.
  virtual void OnRefreshed() {}
  // Page-specific reactions to a command, before the change mark.
  virtual void OnPageCommand(WPARAM wParam) {}
  // Controls of the page's own kinds, registered after the shared vectors.
  virtual void RegisterPageCtrls() {}

  // Binding helpers; each appends one control to its vector.
  void BindInt(WORD nId, int* lpField, int nMin, int nMax, WORD nSpinId);
  void BindDouble(WORD nId, double* lpField, double dMin, double dMax, WORD nSpinId, double dStep);
  // A one-line text of nChars characters (a double-byte character counts one), or
  // of nChars bytes when bBytes is set.
  void BindText(WORD nId, std::string* lpField, int nChars, int bBytes = 0);
  void BindCheck(WORD nId, int* lpField);
  void BindCombo(WORD nId, int* lpField, const char* const* lpLabels, VECTOR_CLASS<std::string>* lpItems,
                 int nOffset);
};

// The party-variable combos of pages 1 to 3: "001 name" from record 1, stored as
// the record index.
class DLG_DBSYSTEM_PTVAL : public DLG_DBSYSTEM_BASE {
 public:
  VECTOR_CLASS<std::string> m_PtValItems;

  DLG_DBSYSTEM_PTVAL(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void BuildPartyValNames();

 protected:
  void BindPartyVal(WORD nId, int* lpField) { BindCombo(nId, lpField, nullptr, &m_PtValItems, 1); }
  void OnRefreshed() override;
};

// Page 1: game name and random growth.
class DLG_DBSYSTEM : public DLG_DBSYSTEM_PTVAL {
 public:
  DLG_DBSYSTEM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void UpdateControlStates() override;
};

// Page 2: enemy stat correction, money and experience.
class DLG_DBSYSTEM_2 : public DLG_DBSYSTEM_PTVAL {
 public:
  DLG_DBSYSTEM_2(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};

// Page 3: battle system and difficulty, with the reference numbers of actions.
class DLG_DBSYSTEM_3 : public DLG_DBSYSTEM_PTVAL {
 public:
  DLG_DBSYSTEM_3(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void UpdateControlStates() override;

 protected:
  int UpdatesStates(WORD nId) override;
};

// Page 10: an empty tab.
class DLG_DBSYSTEM_10 : public DLG_DBSYSTEM_BASE {
 public:
  DLG_DBSYSTEM_10(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
      : DLG_DBSYSTEM_BASE(IDD_DBSYSTEM_10, lpOwner, lpManager) {
    SetClassProc<DLG_DBSYSTEM_10>();
  }
};
