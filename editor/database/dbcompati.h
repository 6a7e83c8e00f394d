// The compatibility-type page of the database sheet and its influence editor. A
// type lists its influences on other types: what changes (hit, critical, damage)
// against which type, by which operator and value.
#pragma once
#include "editor/database/dbpage.h"
#include "model/dbtables.h"
#include "resources/editor/dbrules_rc.h"

// Edits one influence in place on OK. OK with no type chosen keeps the stored
// type (one that names no record of the stored table shows no choice).
class DLG_INFL : public DLG_CLASS {
 public:
  cInfl* m_lpInfl;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_TypeItems;  // stored types 1 .. n - 1, "001 name"
  VECTOR_CLASS<std::string> m_OpItems;

  DLG_INFL(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cInfl* lpInfl);
  void BuildTypeList();
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

class DLG_DBSKILLTYPE : public DLG_DBPAGE<cCompatiType> {
 public:
  CTRL_LIST_CLASS<cInfl> m_InflList;
  CTRL_LIST_INIT<cInfl> m_InflInit;

  DLG_DBSKILLTYPE(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnPageCommand(WPARAM wParam) override;
  int OnRightClick(const POINT* lpPoint) override;

 protected:
  void RegisterPageLists() override;

 private:
  int EditInfl(int nInfl);
};
