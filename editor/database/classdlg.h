// The class page's dialogs over one skill type's tables of a class: its sense
// values (one per category) and its own slots. Both edit a copy and write it back
// into the class on OK only.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/window.h"
#include "model/skill.h"

class DLG_SENSE : public DLG_CLASS {
 public:
  int m_nType;                // skill type of the values
  VECTOR_CLASS<int> m_Work;   // working copy of the values
  CTRL_LIST_CLASS<int> m_List;
  CTRL_LIST_INIT<int> m_ListInit;

  DLG_SENSE(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace, VECTOR_CLASS<int>* lpValues,
            int nType);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  static void ValueItemText(std::string& text, int nIndex, const int& nValue);

 private:
  void EditValue();
};

class DLG_ORGSLOT : public DLG_CLASS {
 public:
  int m_nType;               // skill type of the slots
  VECTOR_CLASS<cSlot> m_Work;  // working copy of the slots
  CTRL_LIST_CLASS<cSlot> m_List;
  CTRL_LIST_INIT<cSlot> m_ListInit;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  HMENU m_hMenuBar = nullptr;

  DLG_ORGSLOT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlace, cOrgSlotList* lpSlots,
              int nType);
  ~DLG_ORGSLOT() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void UpdateEnables();
  static void SlotItemText(std::string& text, int nIndex, const cSlot& slot);

 private:
  int EditSlot();  // on the current slot; 1 after OK
};
