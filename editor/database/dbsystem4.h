// System page 4 (elements, transparent colour, formation background, font with a
// sample, interface sounds and scene music) and the element dialog. The element
// list is the one system table the page edits in a working copy; Apply stores it.
#pragma once
#include <string>

#include "editor/database/dbsystem.h"
#include "model/system.h"

class DLG_DBSYSTEM_4 : public DLG_DBSYSTEM_BASE {
 public:
  VECTOR_CLASS<cElem> m_WorkElem;
  CTRL_LIST_CLASS<cElem> m_ElemList;
  CTRL_LIST_INIT<cElem> m_ElemInit;
  CTRL_VECTOR<CTRL_CHECK_CLASS<unsigned char>> m_CheckByte;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  VECTOR_CLASS<std::string> m_BackItems;
  VECTOR_CLASS<std::string> m_BgmItems;
  HMENU m_hMenuBar = nullptr;
  HMENU m_hMenu = nullptr;  // right-click menu of the element list

  DLG_DBSYSTEM_4(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  ~DLG_DBSYSTEM_4() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSetActive() override;
  void Apply() override;

  void BuildNameLists();

 protected:
  void RegisterPageCtrls() override;
  void OnPageCommand(WPARAM wParam) override;
  int UpdatesStates(WORD nId) override { return 0; }

 private:
  void EditElement();
  void PlaySound(int nRow);
  void BrowseSound(int nRow);
};

// "属性の種類": the one-character name of an element.
class DLG_ELEM : public DLG_CLASS {
 public:
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;

  // Centred on lpPlace (the element list).
  DLG_ELEM(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, std::string* lpName, CTRL_CLASS* lpPlace);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};
