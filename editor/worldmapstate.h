// Working state of the world-map editor: edit mode, brush, palette selection, the
// event to place, the event clipboard, the per-mode views and the undo and redo
// histories of the world map's chips and placed events.
#pragma once
#include <windows.h>

#include "editor/mapeditstate.h"
#include "editor/maphistory.h"
#include "model/worldmap.h"

enum { WORLD_MODE_CHIPS = 0, WORLD_MODE_EVENTS = 1, WORLD_MODE_COUNT = 2 };

// The largest world map; the brush holds a capture of all of it.
enum { WORLD_BRUSH_W = 200, WORLD_BRUSH_H = 150 };
enum { WORLD_UNDO_DEPTH = 3 };

typedef MAP_HISTORY<int, cWorldEvent> WORLD_HISTORY;

class cWorldMapEditState : public cMapEditState {
 public:
  int m_bSelecting = 0;   // a brush is being picked with the right button
  int m_aBrush[WORLD_BRUSH_H * WORLD_BRUSH_W] = {};  // chips, row j at j * WORLD_BRUSH_W; -1 none
  cWorldEvent m_PlaceEvent;  // copy of the selected palette event, placed by the pen
  cWorldEvent* m_lpHitEvent = nullptr;  // placed event under the popup menu
  int m_bClipValid = 0;
  cWorldEvent m_ClipEvent;
  int m_bDragging = 0;  // the right button is held for a pick
  MAP_MODE_VIEW m_ModeView[WORLD_MODE_COUNT];  // saved per mode by SetWorldMapMode
  WORLD_HISTORY m_Undo;
  WORLD_HISTORY m_Redo;

  // The edit mode (m_nEditMode) is WORLD_MODE_*, the tool (m_nTool) always the
  // pen, the selection (m_nSelIndex) a chip or palette event; m_ModeView keeps
  // the selecting flag as m_nCursor.
  cWorldMapEditState();

  // Start values for g_WorldMap, histories emptied; the event mode's view selects
  // palette entry 0, or nothing for an empty palette.
  void Reset();
  void SetPickMode(int nTool);
  int& Brush(int j, int i) { return m_aBrush[j * WORLD_BRUSH_W + i]; }

  // Undo points of g_WorldMap's chips and placed events.
  int PushUndo();
  int Undo();
  int Redo();
};

extern cWorldMapEditState g_WorldMapEditState;

// Mode 0 or 1 (others do nothing): the old mode's view is saved and the new one's
// restored, then the world-map editor shows the mode's palette.
void SetWorldMapMode(int nMode);
void ToggleWorldMapMode();
SIZE_T EstimateWorldMapSnapshotSize(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cWorldEvent>& events);
// Appends a step to the history; with too little free memory every history is
// emptied instead: 0.
int PushWorldMapSnapshot(WORLD_HISTORY* lpHistory, const VECTOR_CLASS<int>& chips,
                         const VECTOR_CLASS<cWorldEvent>& events);
int WorldMapUndoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cWorldEvent>* lpEvents);
int WorldMapRedoStep(VECTOR_CLASS<int>* lpChips, VECTOR_CLASS<cWorldEvent>* lpEvents);
void ClearWorldMapUndo();
