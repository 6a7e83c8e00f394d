// System pages 5 to 9: status names and limits, the game's menus (each command a
// shown flag and a caption), its terms and messages, and the System.ini keys.
//
// A page has a fixed number of rows per menu; it binds only the rows that both
// the page and the list have and leaves the others empty and greyed, so a list of
// another length never reaches past its end.
#pragma once
#include "editor/database/dbsystem.h"
#include "model/system.h"
#include "resources/editor/dbsysmenu_rc.h"

// The rows of one menu on a page.
struct SYS_MENU_ROWS {
  VECTOR_CLASS<cCmd> cSystem::*m_lpMenu;
  WORD m_nCheckId;  // first row's check (the shown flag); the rows follow
  WORD m_nNameId;   // first row's caption edit
  int m_nRows;
  int m_nChars;   // caption limit
  int m_bGreys;   // an unchecked command greys its caption
};

// One term edit: the page's term base id plus the term's number.
struct SYS_TERM_ROW {
  int m_nTerm;
  int m_nChars;
};

class DLG_DBSYSTEM_MENUPAGE : public DLG_DBSYSTEM_BASE {
 public:
  DLG_DBSYSTEM_MENUPAGE(WORD nTemplateId, WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager,
                        const SYS_MENU_ROWS* lpMenus, int nMenus, WORD nTermId, const SYS_TERM_ROW* lpTerms,
                        int nTerms);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateControlStates() override;

 protected:
  // 1 when the captions of menu nMenu may be enabled at all.
  virtual int MenuCaptionsAllowed(int nMenu) { return 1; }
  // Greys the controls of rows nFrom to nRows - 1 (ids from nFirstId on).
  void GreyRows(WORD nFirstId, int nFrom, int nRows);
  int CheckOn(WORD nId);

 private:
  const SYS_MENU_ROWS* m_lpMenus;
  int m_nMenus;
  VECTOR_CLASS<int> m_vBound;  // bound rows of each menu
};

// Page 5: status rows, prediction window, skill terms, title and option menus.
class DLG_DBSYSTEM_5 : public DLG_DBSYSTEM_MENUPAGE {
 public:
  DLG_DBSYSTEM_5(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void UpdateControlStates() override;

 protected:
  int MenuCaptionsAllowed(int nMenu) override;

 private:
  int m_nParams = 0;
  int m_nPredictions = 0;
};

// Page 6: formation menu and its sub-menus, window settings, shop and skill terms.
class DLG_DBSYSTEM_6 : public DLG_DBSYSTEM_MENUPAGE {
 public:
  DLG_DBSYSTEM_6(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};

// Page 7: training, entry and pre-stage menus with their terms.
class DLG_DBSYSTEM_7 : public DLG_DBSYSTEM_MENUPAGE {
 public:
  DLG_DBSYSTEM_7(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};

// Page 8: the stage map's system and test menus with their terms.
class DLG_DBSYSTEM_8 : public DLG_DBSYSTEM_MENUPAGE {
 public:
  DLG_DBSYSTEM_8(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
};

// Page 9: action and manual-battle menus, battle messages, the System.ini keys.
class DLG_DBSYSTEM_9 : public DLG_DBSYSTEM_MENUPAGE {
 public:
  DLG_DBSYSTEM_9(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nKeys = 0;
  int m_bDefaultBound[SYSTEM_INI_KEY_COUNT] = {};
};
