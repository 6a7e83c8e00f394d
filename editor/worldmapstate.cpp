#include "editor/worldmapstate.h"

#include "editor/worldmap.h"
#include "model/globals.h"

cWorldMapEditState g_WorldMapEditState;

namespace {

const SIZE_T kEventPageBytes = 24;  // the estimate's size of one world-event page

}  // namespace

cWorldMapEditState::cWorldMapEditState() : cMapEditState(&m_bSelecting, m_ModeView, WORLD_MODE_COUNT) {
  ClearModeViews();
}

void cWorldMapEditState::Reset() {
  m_nEditMode = WORLD_MODE_CHIPS;
  m_nTool = 0;
  m_bSelecting = 0;
  m_lpHitEvent = nullptr;
  m_bClipValid = 0;
  m_nSelIndex = 0;
  m_nListRow = 0;
  m_nBrushW = m_nBrushH = 1;
  m_nAnchorX = m_nAnchorY = -1;
  m_bDragging = 0;
  MAP_MODE_VIEW& events = m_ModeView[WORLD_MODE_EVENTS];
  bool bHasEntry = g_WorldMap.m_EventPalette.Size() > 0;
  events.m_nSelIndex = events.m_nListRow = bHasEntry ? 0 : -1;
  events.m_nBrushW = events.m_nBrushH = bHasEntry ? 1 : 0;
  if (bHasEntry) m_PlaceEvent = g_WorldMap.m_EventPalette[0];
  ClearWorldMapUndo();
}

void cWorldMapEditState::SetPickMode(int nTool) {
  m_nTool = nTool;
  if (nTool == 0) m_bSelecting = 0;
}

int cWorldMapEditState::PushUndo() {
  int r = PushWorldMapSnapshot(&m_Undo, g_WorldMap.m_Chips, g_WorldMap.m_Events);
  m_Redo.Clear();
  return r;
}

int cWorldMapEditState::Undo() { return WorldMapUndoStep(&g_WorldMap.m_Chips, &g_WorldMap.m_Events); }

int cWorldMapEditState::Redo() { return WorldMapRedoStep(&g_WorldMap.m_Chips, &g_WorldMap.m_Events); }

void SetWorldMapMode(int nMode) {
  if (!g_WorldMapEditState.ChangeMode(nMode) || !g_pDlgWorldMap || !g_pDlgWorldMap->m_hWnd) return;
  g_pDlgWorldMap->UpdatePaletteMenu();
  g_pDlgWorldMap->UpdatePaletteButtons();
  g_pDlgWorldMap->OpenModePalette();
}

void ToggleWorldMapMode() { SetWorldMapMode(g_WorldMapEditState.NextMode()); }

SIZE_T EstimateWorldMapSnapshotSize(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cWorldEvent>& events) {
  SIZE_T n = (SIZE_T)chips.Size() * sizeof(int);
  for (const cWorldEvent& e : events) n += sizeof(cWorldEvent) + kEventPageBytes * (SIZE_T)e.m_Pages.Size();
  return n;
}

int PushWorldMapSnapshot(WORLD_HISTORY* lpHistory, const VECTOR_CLASS<int>& chips,
                         const VECTOR_CLASS<cWorldEvent>& events) {
  return lpHistory->Push(WORLD_UNDO_DEPTH, EstimateWorldMapSnapshotSize(chips, events), ClearWorldMapUndo, chips,
                         events);
}

int WorldMapUndoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cWorldEvent>* lpEvents) {
  cWorldMapEditState& s = g_WorldMapEditState;
  return s.m_Undo.Step(&s.m_Redo, WORLD_UNDO_DEPTH, EstimateWorldMapSnapshotSize(*lpChips, *lpEvents),
                       ClearWorldMapUndo, lpChips, lpEvents);
}

int WorldMapRedoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cWorldEvent>* lpEvents) {
  cWorldMapEditState& s = g_WorldMapEditState;
  return s.m_Redo.Step(&s.m_Undo, WORLD_UNDO_DEPTH, EstimateWorldMapSnapshotSize(*lpChips, *lpEvents),
                       ClearWorldMapUndo, lpChips, lpEvents);
}

void ClearWorldMapUndo() {
  g_WorldMapEditState.m_Undo.Clear();
  g_WorldMapEditState.m_Redo.Clear();
}
