// The help page of the database sheet and its text editor. A topic has a parent
// heading, a heading and pages of text (29 lines of 39 characters each); the
// symbol reference shows the icon a "#P" code of a text names.
#pragma once
#include "editor/database/dbpage.h"
#include "editor/database/dbrules.h"
#include "model/dbtables.h"
#include "resources/editor/dbrules_rc.h"

// Edits one page's text in place on OK.
class DLG_TEXT : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  SYMBOL_REFERENCE m_Symbol;

  DLG_TEXT(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cEdHelpText* lpText);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

class DLG_DB_HELP : public DLG_DBPAGE<cEdHelp> {
 public:
  CTRL_LIST_CLASS<cEdHelpText> m_PageList;
  CTRL_LIST_INIT<cEdHelpText> m_PageInit;
  SYMBOL_REFERENCE m_Symbol;

  DLG_DB_HELP(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnPageCommand(WPARAM wParam) override;
  int OnRightClick(const POINT* lpPoint) override;
  void OnPaint() override;

 protected:
  void RegisterPageLists() override;
  void RegisterPageCtrls() override;

 private:
  int EditPage(int nPage);
};
