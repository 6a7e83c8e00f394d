#include "editor/mapeditstate.h"

cMapEditState::cMapEditState(int* lpnCursor, MAP_MODE_VIEW* lpViews, int nModes)
    : m_lpnCursor(lpnCursor), m_lpViews(lpViews), m_nModes(nModes) {}

void cMapEditState::ClearModeViews() {
  for (int i = 0; i < m_nModes; ++i) m_lpViews[i] = {0, 0, 0, 0, 1, 1};
}

void cMapEditState::SaveModeView(int nMode) {
  m_lpViews[nMode] = {m_nTool, *m_lpnCursor, m_nSelIndex, m_nListRow, m_nBrushW, m_nBrushH};
}

void cMapEditState::LoadModeView(int nMode) {
  const MAP_MODE_VIEW& v = m_lpViews[nMode];
  m_nTool = v.m_nTool;
  *m_lpnCursor = v.m_nCursor;
  m_nSelIndex = v.m_nSelIndex;
  m_nListRow = v.m_nListRow;
  m_nBrushW = v.m_nBrushW;
  m_nBrushH = v.m_nBrushH;
}

int cMapEditState::ChangeMode(int nMode) {
  if (nMode < 0 || nMode >= m_nModes) return 0;
  if (nMode != m_nEditMode) {
    SaveModeView(m_nEditMode);
    LoadModeView(nMode);
  }
  m_nEditMode = nMode;
  return 1;
}

void cMapEditState::StartPick(int nCol, int nRow, int nCursor) {
  m_nAnchorX = nCol;
  m_nAnchorY = nRow;
  *m_lpnCursor = nCursor;
  m_nSelIndex = -1;
}
