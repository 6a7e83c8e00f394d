// The world-map editor window (dialog template 152), opened from the stage editor,
// which it hides until it closes: menu, tool bar, status bar, the map view with its
// scroll bars and the floating palette of the edit mode. It edits g_WorldMap in
// place and writes it to "data\database\WorldMap.dat".
//
// worldmap.cpp holds the window and its commands, worldmap_view.cpp the map view:
// drawing, the mouse, the pen and the brush pick. Every change of the map made here
// first stores an undo point through SaveUndoPoint.
#pragma once
#include "editor/mapeventclip.h"
#include "editor/mapeditor.h"
#include "editor/worldmapstate.h"

class DLG_WORLDCHIP;
class DLG_WORLDEVENT;

class DLG_WORLDMAP : public MAP_EDITOR_CLASS {
 public:
  // Mouse handler of a pen tool, by tool number; the pen is the only one.
  typedef void (DLG_WORLDMAP::*TOOL_HANDLER)(UINT uMsg);
  static const TOOL_HANDLER s_ToolProc[1];

  DLG_WORLDCHIP* m_lpChipPalette = nullptr;
  DLG_WORLDEVENT* m_lpEventPalette = nullptr;
  cWorldEvent m_WorkEvent;             // an event about to be placed

  DLG_WORLDMAP(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_WORLDMAP() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnIdle() override;
  void OnPaint() override;

  // Writes g_WorldMap; a failure is reported with the file's name: 0.
  int Save();
  // The close question; 0 keeps the window.
  int QuerySave();
  void SaveUndoPoint() override;
  void UpdateUndoButtons() override;
  void UpdateUndoMenu() override;
  void UpdatePaletteMenu();
  void UpdatePaletteButtons();
  void OpenChipPalette();
  void OpenEventPalette();
  void OpenModePalette();  // the palette of the current edit mode
  void RefreshPalette() override;
  void ShowWithPalettes(bool bShow);
  void EnableWithPalettes(bool bEnable);

  // Map view (worldmap_view.cpp).
  void UpdateCursorCell();
  void OnMapMouse(UINT uMsg) override;
  void ToolPen(UINT uMsg);
  void PickBrush(UINT uMsg);
  void PlaceEvent(int x, int y);

 private:
  struct COMMAND_ENTRY {
    WORD m_nId;
    int m_bContextMenu;  // a command of the popup menu
    void (DLG_WORLDMAP::*m_lpfnRun)();
  };
  static const COMMAND_ENTRY s_Commands[];

  void CreateBars() override;
  void UpdateCommandStates() override;
  void OnViewReady() override;
  void OpenContextMenu();
  void AfterHistoryStep();
  int AskClear(const char* lpText) override;
  // Gives a placed or pasted event free stage numbers when the palette asks for it;
  // the event now on the cell does not count.
  void AssignFreeStageNumbers(cWorldEvent* lpEvent, int x, int y);
  MAP_EVENT_COMMANDS<DLG_WORLDMAP, cWorldMap, cWorldEvent> EventCommands();
  void FreePalettes();

  void CmdSave();
  void CmdSaveAndClose();
  void CmdClose();
  void CmdUndo();
  void CmdRedo();
  void CmdModeChips();
  void CmdModeEvents();
  void CmdClearChips();
  void CmdClearEvents();
  void CmdSettings();
  void CmdEventCut();
  void CmdEventCopy();
  void CmdEventPaste();
  void CmdEventDelete();
  void CmdEventEdit();
  void CmdEventNew();

  // Drawing (worldmap_view.cpp).
  int DrawMap(DIB_CLASS* lpDib) override;
  void DrawCursor(DIB_CLASS* lpDib) override;
  void DrawWorldBackground(DIB_CLASS* lpDib);
  void DrawWorldChips(DIB_CLASS* lpDib);
  void DrawWorldEvents(DIB_CLASS* lpDib);
  void FinishPick();
};

extern DLG_WORLDMAP* g_pDlgWorldMap;

// Command 40119 of the stage editor: a fresh working state, the previous window
// object deleted and the world-map editor opened over every other window.
void OpenWorldMapEditor(WND_CLASS* lpParent);
// Deletes the window object (the stage editor's end).
void FreeWorldMapEditor();
