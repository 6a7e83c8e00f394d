// The class page (first tab of the database sheet): graphic with colour shift,
// movement, stats, normal attack, and the sense, resistance and slot tables of
// each class. It also applies the whole sheet and tells the stage editor when
// the sheet is gone.
#pragma once
#include "editor/database/dbpage.h"
#include "framework/ctrl_slider.h"
#include "model/chara.h"

class DLG_DBCLASS : public DLG_DBPAGE<cClass> {
 public:
  CTRL_LIST_CLASS<VECTOR_CLASS<int>> m_SenseList;
  CTRL_LIST_INIT<VECTOR_CLASS<int>> m_SenseInit;
  CTRL_LIST_CLASS<int> m_ResistList;
  CTRL_LIST_INIT<int> m_ResistInit;
  CTRL_LIST_CLASS<cOrgSlotList> m_SlotList;
  CTRL_LIST_INIT<cOrgSlotList> m_SlotInit;
  CTRL_VECTOR<CTRL_SLIDER_CLASS<short>> m_Slider;
  VECTOR_CLASS<std::string> m_TypeItems;   // combo 1517
  VECTOR_CLASS<std::string> m_SkillItems;  // combo 1518
  // What the preview image shows: graphic, hue, saturation, brightness (-1: nothing yet).
  int m_nShown[4] = {-1, -1, -1, -1};

  DLG_DBCLASS(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSetActive() override;
  int OnPageCommand(WPARAM wParam) override;
  void EnableRules() override;
  void OnRefreshed() override;
  void OnAfterCommand() override;
  void SetIndex(cClass* lpRecord, int nIndex) override { lpRecord->m_nNo = nIndex; }

  void UpdatePreview();

 protected:
  void RegisterPageLists() override;
  void RegisterPageCtrls() override;

 private:
  void EditSense();
  void EditOwnSlots();
  void EditResistance();
  void BuildComboItems();
};
