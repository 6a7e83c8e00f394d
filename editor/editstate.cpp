#include "editor/editstate.h"

#include "model/globals.h"

cStageEditState g_StageEditState;

cStageEditState::cStageEditState() : cMapEditState(&m_nCursorKind, m_ModeView, EDIT_MODE_COUNT) {
  ClearModeViews();
  // A default stage has no events; g_Stage itself may not be built yet.
  ResetFor(0);
}

void cStageEditState::Reset() { ResetFor(g_Stage.m_Events.Size()); }

void cStageEditState::ResetFor(int nEvents) {
  m_bStageLoaded = 0;
  m_bStageModified = 0;
  m_bPaletteModified = 0;
  m_bWorldMapModified = 0;
  m_nEditMode = EDIT_MODE_CHIPS;
  m_nTool = PEN_NORMAL;
  m_nCursorKind = PEN_NORMAL;
  m_lpEditEnemy = nullptr;
  g_pEditEvent = nullptr;
  m_nSelIndex = 0;
  m_nAnchorX = m_nAnchorY = -1;
  m_nBrushW = m_nBrushH = 1;
  MAP_MODE_VIEW& enemies = m_ModeView[EDIT_MODE_ENEMIES];
  enemies.m_nSelIndex = enemies.m_nListRow = -1;
  enemies.m_nBrushW = enemies.m_nBrushH = 0;
  MAP_MODE_VIEW& events = m_ModeView[EDIT_MODE_EVENTS];
  events.m_nListRow = 0;
  bool bHasEvent = nEvents > 0;
  events.m_nSelIndex = bHasEvent ? 0 : -1;
  events.m_nBrushW = events.m_nBrushH = bHasEvent ? 1 : 0;
}

void cStageEditState::NextEditMode() { SwitchEditMode(NextMode()); }

void cStageEditState::SetPenTool(int nTool) {
  m_nTool = nTool;
  if (nTool >= 0 && nTool < PEN_TOOL_COUNT) m_nCursorKind = nTool;
}

void (*g_lpfnShowEditMode)() = nullptr;

void SwitchEditMode(int nMode) {
  if (!g_StageEditState.ChangeMode(nMode) || !g_lpfnShowEditMode) return;
  g_lpfnShowEditMode();
}

// Undo and redo.

namespace {

// The estimate's sizes of one movement-AI entry and one event page.
const SIZE_T kMoveAIEntryBytes = 24;
const SIZE_T kEventPageBytes = 24;

}  // namespace

int StageUndoDepth() { return g_EditConfig.m_nUndoDepth < 1 ? 1 : g_EditConfig.m_nUndoDepth; }

SIZE_T EstimateStageSnapshotSize(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                                 const VECTOR_CLASS<cEvent>& events) {
  SIZE_T n = (SIZE_T)chips.Size() * sizeof(int);
  for (const cPutEnemy& e : enemies) n += sizeof(cPutEnemy) + kMoveAIEntryBytes * (SIZE_T)e.m_MoveAI.Size();
  for (const cEvent& e : events) n += sizeof(cEvent) + kEventPageBytes * (SIZE_T)e.m_Pages.Size();
  return n;
}

int PushUndo(STAGE_HISTORY* lpHistory, const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
             const VECTOR_CLASS<cEvent>& events) {
  return lpHistory->Push(StageUndoDepth(), EstimateStageSnapshotSize(chips, enemies, events), ClearStageUndo, chips,
                         enemies, events);
}

int UndoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cPutEnemy>* lpEnemies, VECTOR_CLASS<cEvent>* lpEvents) {
  return g_StageEditState.m_Undo.Step(&g_StageEditState.m_Redo, StageUndoDepth(),
                                      EstimateStageSnapshotSize(*lpChips, *lpEnemies, *lpEvents), ClearStageUndo, lpChips,
                                      lpEnemies, lpEvents);
}

int RedoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cPutEnemy>* lpEnemies, VECTOR_CLASS<cEvent>* lpEvents) {
  return g_StageEditState.m_Redo.Step(&g_StageEditState.m_Undo, StageUndoDepth(),
                                      EstimateStageSnapshotSize(*lpChips, *lpEnemies, *lpEvents), ClearStageUndo, lpChips,
                                      lpEnemies, lpEvents);
}

void ClearStageUndo() {
  g_StageEditState.m_Undo.Clear();
  g_StageEditState.m_Redo.Clear();
}
