// The event palette (template 166, modeless): the event templates of
// g_EventPalette. The chosen template is the stage editor's brush in event mode;
// the palette inserts, edits (in the event settings dialog), deletes, cuts,
// copies and pastes templates and sets their count.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/window.h"
#include "model/event.h"

class DLG_EVENT : public DLG_CLASS {
 public:
  CTRL_LIST_CLASS<cEvent> m_EventList;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;

  DLG_EVENT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EVENT() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The current line becomes the brush.
  void UpdateBrush();

 private:
  HMENU m_hMenu = nullptr;

  int EditTemplate();
  void Edit();
  void Insert();
  void SetCount();
};
