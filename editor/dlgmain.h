// The stage editor window (dialog template 134), owned by the frame VIEW_MAIN:
// menu, tool bar, status bar, the map view with its scroll bars, the floating
// palette of the edit mode, and the commands that open the rest of the editor.
//
// dlgmain.cpp holds the window and its commands, dlgmain_map.cpp the map view:
// drawing, the mouse and the pen tools. Every change of the stage made here first
// stores an undo snapshot through SaveUndoPoint.
#pragma once
#include <string>

#include "editor/editstate.h"
#include "editor/mapeditor.h"
#include "model/event.h"

class DLG_CHIP;
class PROP_DATABASE;
class DLG_EVENT;
class DLG_ENEMY;
class PROP_PROPSHEETSIZE;

class DLG_MAIN : public MAP_EDITOR_CLASS {
 public:
  // Mouse handler of a pen tool, by tool number.
  typedef void (DLG_MAIN::*TOOL_HANDLER)(UINT uMsg);
  static const TOOL_HANDLER s_ToolHandlers[PEN_TOOL_COUNT];

  DLG_CHIP* m_lpChipPalette = nullptr;
  DLG_EVENT* m_lpEventPalette = nullptr;
  DLG_ENEMY* m_lpEnemyPalette = nullptr;
  PROP_PROPSHEETSIZE* m_lpSheetSize = nullptr;  // measuring sheet of the start-up
  PROP_DATABASE* m_lpDatabase = nullptr;        // the open database sheet
  int m_bMinimized = 0;   // hidden with its palettes because the user minimised it
  int m_bStartEvent = 0;  // the event settings dialog edits the start event
  cEvent m_NewEvent;      // an event being created; its position is the target cell

  DLG_MAIN(WND_CLASS* lpParent, int nKind, WND_MANAGER_CLASS* lpManager);
  ~DLG_MAIN() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // Stage files. SaveStage: 1 written; 0 not written, *lpTried then naming the file
  // that could not be written (empty when no file was chosen).
  int SaveStage(int bOverwrite, std::string* lpTried);
  int SaveEventPalette();  // "data\EventPlt.dat"; 1 when written
  int OpenStage();
  int NewStage();
  int ChangeDefaultStage();
  // The close question about the stage, then the event palette; 0 keeps the editor.
  int ConfirmStageClose();
  void UpdateTitle();
  void StartTestPlay();
  // The launch itself: the open stage and palette saved, then the game started.
  void LaunchTestPlay(const char* lpProgram);
  // The world-map editor has closed: with bReturn the stage editor is back in front.
  void OnWorldMapClosed(BOOL bReturn);

  // Runs the event settings dialog on g_StageEditState.g_pEditEvent; 1 after OK.
  int RunEventSettings();
  void SaveUndoPoint() override;
  void UpdateUndoButtons() override;
  void UpdateUndoMenu() override;
  void UpdatePaletteChecks();
  void UpdatePaletteButtons();
  void OpenChipPalette();
  void OpenEnemyPalette();
  void OpenEventPalette();
  // Asks about unsaved palette changes (Yes saves), then closes the event palette.
  void CloseEventPalette();
  void OpenModePalette();  // the palette of the current edit mode
  void RefreshPalette() override;
  void ShowEditorWindows();
  void HideEditorWindows();
  void EnableEditorWindows(BOOL bEnable);
  // The database sheet's window is gone: the open stage is fitted to the tables and
  // the editor windows come back.
  void OnDatabaseClosed();

  // Map view (dlgmain_map.cpp).
  void OnMapMouse(UINT uMsg) override;
  void UpdateCursorFromMouse();
  void ToolPen(UINT uMsg);
  void ToolLine(UINT uMsg);
  void ToolRect(UINT uMsg);
  void ToolFill(UINT uMsg);
  void PickBrush(UINT uMsg);
  void OnMapRightDoubleClick();
  int SelectPickedEnemy();

 private:
  struct COMMAND_ENTRY {
    WORD m_nId;
    int m_bNeedsStage;   // does nothing without a loaded stage
    int m_bContextMenu;  // a command of the context menu
    void (DLG_MAIN::*m_lpfnRun)();
  };
  static const COMMAND_ENTRY s_Commands[];

  void CreateBars() override;
  void UpdateCommandStates() override;
  void OnMouseWheel(WPARAM wParam);
  void OpenContextMenu();
  // Asks about unsaved stage changes before they are dropped; 0 when the user
  // cancelled or the save failed.
  int ConfirmStageDrop();
  int SaveStageReported(int bOverwrite);
  int SaveEventPaletteReported();
  void AfterStageSwitch();
  void AfterHistoryStep();
  void SavePaletteAndStage(int bOverwrite);
  int AskClear(const char* lpText) override;

  // Commands.
  void CmdNew();
  void CmdOpen();
  void CmdClose();
  void CmdSave();
  void CmdSaveAs();
  void CmdSavePalette();
  void CmdDefaultStage();
  void CmdUndo();
  void CmdRedo();
  void CmdModeChips();
  void CmdModeEnemies();
  void CmdModeEvents();
  void CmdClearChips();
  void CmdClearEnemies();
  void CmdClearEvents();
  void CmdTestPlay();
  void CmdTestPlaySettings();
  void CmdDatabase();
  void CmdEventCut();
  void CmdEventCopy();
  void CmdEventPaste();
  void CmdEventDelete();
  void CmdWorldMap();
  void CmdStartEvent();
  void CmdEventEdit();
  void CmdEventNew();
  void CmdStageSettings();
  void CmdGroupPos();

  // Drawing (dlgmain_map.cpp).
  int DrawMap(DIB_CLASS* lpDib) override;
  void DrawCursor(DIB_CLASS* lpDib) override;
  void DrawStartGroup(DIB_CLASS* lpDib);
  void DrawLinePreview(DIB_CLASS* lpDib);
  void DrawRectPreview(DIB_CLASS* lpDib);
  void FrameCells(DIB_CLASS* lpDib, int nCol, int nRow, int nWidth, int nHeight);
  int CellX(int nCol) const;
  int CellY(int nRow) const;
  // Walks the line tool's cells from the start cell to the cursor, calling lpfnCell
  // (column, row, brush column) for each painted position.
  template <class F>
  void WalkLine(F lpfnCell);
  // The rectangle tool's cells with their brush entries, in writing order.
  template <class F>
  void WalkRect(F lpfnCell);
  int FirstBrushChipUsable();
  void PutPaletteEvent(int x, int y);
};

extern DLG_MAIN* g_pDlgMain;
