// The world-event palette (template 158, modeless) of the world-map editor's event
// mode: the template events of g_WorldMap's event palette, of which the pen places
// copies, and the three check boxes that decide how events are placed. Every edit
// changes g_WorldMap at once.
#pragma once
#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/window.h"
#include "model/worldmap.h"

class DLG_WORLDEVENT : public DLG_CLASS {
 public:
  CTRL_LIST_CLASS<cWorldEvent> m_EventList;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;

  DLG_WORLDEVENT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_WORLDEVENT() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The current line becomes the pen's event (none on the append line).
  void ApplySelection();
  // The list's lines built and drawn again from the palette.
  void Refresh();

 private:
  HMENU m_hMenu = nullptr;

  int EditCurrent();
  void Edit();
  void Insert();
  void SetCount();
};
