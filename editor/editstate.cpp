#include "editor/editstate.h"

#include "model/globals.h"

cStageEditState g_StageEditState;

cStageEditState::cStageEditState() {
  for (STAGE_MODE_VIEW& v : m_ModeView) v = {0, 0, 0, 0, 1, 1};
  // A default stage has no events; g_Stage itself may not be built yet.
  ResetFor(0);
}

void cStageEditState::Reset() { ResetFor(g_Stage.m_Events.Size()); }

void cStageEditState::ResetFor(int nEvents) {
  m_bStageLoaded = 0;
  m_bStageModified = 0;
  m_bPaletteModified = 0;
  m_bWorldMapModified = 0;
  m_nEditMode = 0;
  m_nTool = 0;
  m_nCursorKind = 0;
  m_lpEditEnemy = nullptr;
  g_pEditEvent = nullptr;
  m_nSelIndex = 0;
  m_nAnchorX = m_nAnchorY = -1;
  m_nBrushW = m_nBrushH = 1;
  STAGE_MODE_VIEW& enemies = m_ModeView[1];
  enemies.m_nSelIndex = enemies.m_nListRow = -1;
  enemies.m_nBrushW = enemies.m_nBrushH = 0;
  STAGE_MODE_VIEW& events = m_ModeView[2];
  events.m_nListRow = 0;
  bool bHasEvent = nEvents > 0;
  events.m_nSelIndex = bHasEvent ? 0 : -1;
  events.m_nBrushW = events.m_nBrushH = bHasEvent ? 1 : 0;
}
