// Working state of the stage editor: the open stage, edit mode, tools and brushes.
#pragma once
#include <string>

#include "model/event.h"
#include "model/stage.h"

enum { BRUSH_CELLS = 64 };

// Per edit mode: what SwitchEditMode saves and restores.
struct STAGE_MODE_VIEW {
  int m_nTool;
  int m_nCursorKind;
  int m_nSelIndex;
  int m_nListRow;
  int m_nBrushW;
  int m_nBrushH;
};

class cStageEditState {
 public:
  int m_bStageLoaded = 0;
  std::string m_StagePath;  // file of the open stage
  int m_bStageModified = 0;
  int m_bPaletteModified = 0;
  int m_bWorldMapModified = 0;
  int m_nEditMode = 0;  // 0 map chips, 1 placed enemies, 2 events
  int m_nTool = 0;      // 0 normal, 1 line, 2 rectangle, 3 fill
  int m_nCursorKind = 0;
  int m_aChipBrush[BRUSH_CELLS * BRUSH_CELLS] = {};
  int m_aEnemyBrush[BRUSH_CELLS * BRUSH_CELLS] = {};
  cPutEnemy* m_lpEditEnemy = nullptr;
  cEvent m_PlaceEvent;
  cEvent* g_pEditEvent = nullptr;
  int m_bEditExisting = 0;
  int m_bClipValid = 0;
  cEvent m_ClipEvent;
  int m_nSelIndex = 0;
  int m_nListRow = 0;
  int m_nAnchorX = -1, m_nAnchorY = -1;
  int m_nBrushW = 1, m_nBrushH = 1;
  int m_nLineX = 0, m_nLineY = 0;
  int m_RectStart[2] = {}, m_RectEnd[2] = {};
  STAGE_MODE_VIEW m_ModeView[3];

  cStageEditState();
  cStageEditState(const cStageEditState&) = delete;
  cStageEditState& operator=(const cStageEditState&) = delete;

  // Fresh editing state for the stage in g_Stage; the path, brushes, events and
  // the saved view of chip mode stay.
  void Reset();

 private:
  void ResetFor(int nEvents);
};

extern cStageEditState g_StageEditState;
