// The world-event palette (template 158, modeless) of the world-map editor's event
// mode: the template events of g_WorldMap's event palette, of which the pen places
// copies, and the three check boxes that decide how events are placed. Every edit
// changes g_WorldMap at once.
#pragma once
#include "editor/palettewnd.h"
#include "model/worldmap.h"

class DLG_WORLDEVENT : public EVENT_PALETTE_CLASS<cWorldEvent> {
 public:
  DLG_WORLDEVENT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The palette's place is written to the editor settings file at once.
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The current line becomes the pen's event (none on the append line).
  void ApplySelection();
  // The list's lines built and drawn again from the palette.
  void Refresh();

 private:
  int EditCurrent();
  void OnLineChosen() override;
  void Edit() override;
  void Insert();
  void SetCount();
};
