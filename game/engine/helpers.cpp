#include "game/engine/helpers.h"

#include <algorithm>

#include "model/globals.h"

int MapCellIndex(int x, int y) {
  x = std::max(0, std::min(x, g_Stage.m_nWidth - 1));
  if (y < 0) return x;
  y = std::min(y, g_Stage.m_nHeight - 1);
  return x + (y << g_Stage.m_nRowShift);
}

int MapCellIndexOf(const CURSOR_RECORD& rec) { return MapCellIndex(rec.m_nCol, rec.m_nRow); }

int MapCellIndexAtCursor(CURSOR_CLASS* lpCursor) { return MapCellIndexOf(*lpCursor->m_lpTop); }

int MapLayerAt(int x, int y) { return g_Stage.m_Chips[MapCellIndex(x, y)]; }

int MapLayerAtCursor(CURSOR_CLASS* lpCursor) { return g_Stage.m_Chips[MapCellIndexAtCursor(lpCursor)]; }

int IsCursorInPointList(const CURSOR_RECORD& rec, const VECTOR_CLASS<cCellPos>& vPoints) {
  for (const cCellPos& p : vPoints)
    if (p.x == rec.m_nCol && p.y == rec.m_nRow) return 1;
  return 0;
}

VECTOR_CLASS<cSaveFileInfo> g_SaveSlotInfo;

int cSaveFileInfo::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cSaveFileInfo> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cSaveFileInfo::m_bUsed);
  f.Vector(&cSaveFileInfo::m_vSummary, Since(32));
  f.SkipInts(2, Before(32));  // older files hold two words in its place that nothing keeps
  return f.Result();
}
