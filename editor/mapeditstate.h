// What the working states of both map editors (cStageEditState and
// cWorldMapEditState) share: the edit mode with the view each mode keeps, the
// palette selection, the brush size and the anchor of a brush pick.
#pragma once

// The view of one edit mode that a mode switch saves and restores. m_nCursor is
// the stage editor's cursor kind, the world-map editor's selecting flag.
struct MAP_MODE_VIEW {
  int m_nTool;
  int m_nCursor;
  int m_nSelIndex;
  int m_nListRow;
  int m_nBrushW;
  int m_nBrushH;
};

class cMapEditState {
 public:
  int m_nEditMode = 0;
  int m_nTool = 0;
  int m_nSelIndex = 0;  // palette selection; -1 none
  int m_nListRow = 0;   // palette view position
  int m_nAnchorX = -1, m_nAnchorY = -1;  // where a brush pick started
  int m_nBrushW = 1, m_nBrushH = 1;

  cMapEditState(const cMapEditState&) = delete;
  cMapEditState& operator=(const cMapEditState&) = delete;

  void SaveModeView(int nMode);
  void LoadModeView(int nMode);
  // Mode nMode (others do nothing: 0): the old mode's view saved and the new
  // one's loaded when it changes.
  int ChangeMode(int nMode);
  // The mode after the current one, after the last the first again.
  int NextMode() const { return m_nEditMode + 1 < m_nModes ? m_nEditMode + 1 : 0; }
  // A brush pick starts at the cell: the anchor, the cursor value nCursor, no
  // palette selection.
  void StartPick(int nCol, int nRow, int nCursor);

 protected:
  // lpnCursor: the state's field kept as m_nCursor; lpViews: the nModes views.
  cMapEditState(int* lpnCursor, MAP_MODE_VIEW* lpViews, int nModes);
  // Every view: tool 0, cursor 0, selection 0, list row 0, a 1 by 1 brush.
  void ClearModeViews();

 private:
  int* m_lpnCursor;
  MAP_MODE_VIEW* m_lpViews;
  int m_nModes;
};
