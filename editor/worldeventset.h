// The world-event dialog (template 161, modal): one world event's name and its
// pages, each page a stage, road or wall with its graphic, stage number and file,
// appearance condition, variation variable and what clearing it leads to. It
// edits a copy and writes it back on OK, after an undo point of the world map.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/worldmap.h"

class DLG_WORLDEVENT_SET : public DLG_CLASS {
 public:
  cWorldEvent* m_lpEvent;  // the event edited: a palette, placed or new event
  int m_bNewEvent;
  cWorldEvent m_Event;                    // working copy
  VECTOR_CLASS<cWorldEventPage> m_Pages;  // the pages as the page list edits them
  cWorldEventPage m_CurPage;              // the page the controls show
  CTRL_LIST_CLASS<cWorldEventPage> m_PageList;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_PICTURE_CLASS> m_Preview;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  VECTOR_CLASS<std::string> m_GraphicItems;
  VECTOR_CLASS<std::string> m_CondVarItems;
  VECTOR_CLASS<std::string> m_VarItems;

  DLG_WORLDEVENT_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cWorldEvent* lpEvent, int bNewEvent);
  ~DLG_WORLDEVENT_SET() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void BuildLists();
  void UpdateEnables();
  void DrawPreview();
  static void PageItemText(std::string& text, int nIndex, const cWorldEventPage& page);

 private:
  HMENU m_hMenu = nullptr;
  std::vector<const char*> m_CompareLabels;
  int m_bReady = 0;

  void StorePage();
  void ShowCurrentPage();
  void ChooseStageFile();
  void RenameVariable(WORD nCombo, WORD nButton);
  void OnOk();
};

// Runs the dialog on the event with every other window disabled; 1 after OK.
int RunWorldEventDialog(WND_CLASS* lpParent, cWorldEvent* lpEvent, int bNewEvent);
