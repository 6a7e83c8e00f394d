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
  cSaveFileInfo* o = OtherAs<cSaveFileInfo>(lpOther);
  int r = SerializeInt(nMode, &m_bUsed, o ? &o->m_bUsed : nullptr, hFile);
  if (nVersion >= 32) return r & SerializeVector(nMode, &m_vSummary, o ? &o->m_vSummary : nullptr, hFile);
  // Older files hold two words in its place that nothing keeps.
  r &= SerializeInt(nMode, &g_ObsoleteFieldSink, nullptr, hFile);
  return r & SerializeInt(nMode, &g_ObsoleteFieldSink, nullptr, hFile);
}
