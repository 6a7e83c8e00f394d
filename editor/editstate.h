// Working state of the stage editor: the open stage, edit mode, tools and brushes,
// the event clipboard, the per-mode views and the undo and redo histories.
#pragma once
#include <windows.h>

#include <string>

#include "editor/mapeditstate.h"
#include "editor/maphistory.h"
#include "model/container.h"
#include "model/event.h"
#include "model/stage.h"

enum { BRUSH_CELLS = 64 };  // side of the brush grids; a stage is at most this wide and high

enum { EDIT_MODE_CHIPS = 0, EDIT_MODE_ENEMIES = 1, EDIT_MODE_EVENTS = 2, EDIT_MODE_COUNT = 3 };

// Pen tools in tool order; the cursor kind is the tool, or CURSOR_PICKING while a
// brush is picked from the map with the right button.
enum { PEN_NORMAL = 0, PEN_LINE = 1, PEN_RECT = 2, PEN_FILL = 3, PEN_TOOL_COUNT = 4, CURSOR_PICKING = 5 };

// Snapshots of the stage's three editable layers: chips, placed enemies, events.
typedef MAP_HISTORY<int, cPutEnemy, cEvent> STAGE_HISTORY;

class cStageEditState : public cMapEditState {
 public:
  int m_bStageLoaded = 0;
  std::string m_StagePath;  // file of the open stage; empty for a stage never saved
  int m_bStageModified = 0;
  int m_bPaletteModified = 0;
  int m_bWorldMapModified = 0;
  int m_nCursorKind = 0;  // PEN_* or CURSOR_PICKING: the cursor frame drawn
  int m_aChipBrush[BRUSH_CELLS * BRUSH_CELLS] = {};   // chips, row j at j * BRUSH_CELLS
  int m_aEnemyBrush[BRUSH_CELLS * BRUSH_CELLS] = {};  // placed-enemy indexes, -1 none
  cPutEnemy* m_lpEditEnemy = nullptr;
  cEvent m_PlaceEvent;  // the event palette's selected event, placed by the pen
  cEvent* g_pEditEvent = nullptr;  // the event the next event settings dialog edits
  int m_bEditExisting = 0;
  int m_bClipValid = 0;
  cEvent m_ClipEvent;
  int m_nLineX = 0, m_nLineY = 0;
  int m_RectStart[2] = {}, m_RectEnd[2] = {};  // rectangle anchor; rectangle width and height
  MAP_MODE_VIEW m_ModeView[EDIT_MODE_COUNT];  // saved per edit mode by SwitchEditMode
  STAGE_HISTORY m_Undo;
  STAGE_HISTORY m_Redo;

  // The edit mode (m_nEditMode) is EDIT_MODE_*, the tool (m_nTool) the PEN_* of
  // the mouse handler; m_ModeView keeps the cursor kind as m_nCursor.
  cStageEditState();

  // Fresh editing state for the stage in g_Stage; the path, brushes, events,
  // histories and the saved view of chip mode stay.
  void Reset();
  // The space key: the next mode, after events the chips again.
  void NextEditMode();
  // The tool of the mouse handler; a pen tool also becomes the cursor kind.
  void SetPenTool(int nTool);
  int& ChipBrush(int j, int i) { return m_aChipBrush[j * BRUSH_CELLS + i]; }
  int& EnemyBrush(int j, int i) { return m_aEnemyBrush[j * BRUSH_CELLS + i]; }

 private:
  void ResetFor(int nEvents);
};

extern cStageEditState g_StageEditState;

// Edit mode 0, 1 or 2 (others do nothing): the old mode's view is saved and the
// new one's restored, then g_lpfnShowEditMode shows the mode.
void SwitchEditMode(int nMode);
// What shows a switched mode: the stage editor's palettes for it, set by the stage
// editor (editor/dlgmain.h) once made; null: the mode switches alone.
extern void (*g_lpfnShowEditMode)();

// Snapshots kept per history: the editor settings' depth, at least 1.
int StageUndoDepth();
SIZE_T EstimateStageSnapshotSize(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                                 const VECTOR_CLASS<cEvent>& events);
// Appends a snapshot, dropping the oldest beyond the depth. When free memory is not
// above the snapshot's estimate both histories are emptied instead: 0.
int PushUndo(STAGE_HISTORY* lpHistory, const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
             const VECTOR_CLASS<cEvent>& events);
// One step back (or forward): the present layers go to the other history and the
// newest snapshot comes back. 1 when the layers changed.
int UndoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cPutEnemy>* lpEnemies, VECTOR_CLASS<cEvent>* lpEvents);
int RedoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cPutEnemy>* lpEnemies, VECTOR_CLASS<cEvent>* lpEvents);
void ClearStageUndo();
