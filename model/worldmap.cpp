// World map records. The file holds three reserved bytes and two reserved ints after
// the background index; they are read and discarded, and written as zeros.
#include "model/worldmap.h"

#include "model/globals.h"
#include "model/stage.h"

// ---- cWorldChip

cWorldChip::cWorldChip() { Clear(); }

int cWorldChip::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cWorldChip* o = OtherAs<cWorldChip>(lpOther);
  if (!SerializeInt(nMode, &m_nNo, o ? &o->m_nNo : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bBlocked, o ? &o->m_bBlocked : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGraphic, o ? &o->m_nGraphic : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strSpare, o ? &o->m_strSpare : nullptr, hFile)) return 0;
  return 1;
}

// ---- cWorldEventPage

cWorldEventPage::cWorldEventPage() { InitDefault(); }

void cWorldEventPage::InitDefault() {
  Clear();
  m_nSetGVal = 1;
}

int cWorldEventPage::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cWorldEventPage* o = OtherAs<cWorldEventPage>(lpOther);
  if (!SerializeInt(nMode, &m_nKind, o ? &o->m_nKind : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGraphic, o ? &o->m_nGraphic : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nStageNo, o ? &o->m_nStageNo : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bPassable, o ? &o->m_bPassable : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bReplayable, o ? &o->m_bReplayable : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nAfterClear, o ? &o->m_nAfterClear : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCondStage, o ? &o->m_nCondStage : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCondGVal, o ? &o->m_nCondGVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCondValue, o ? &o->m_nCondValue : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCondOp, o ? &o->m_nCondOp : nullptr, hFile)) return 0;
  if (nVersion >= 54) {
    if (!SerializeInt(nMode, &m_bSetGVal, o ? &o->m_bSetGVal : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nSetGVal, o ? &o->m_nSetGVal : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nSetValue, o ? &o->m_nSetValue : nullptr, hFile)) return 0;
  }
  if (nVersion >= 107 && !SerializeString(nMode, &m_strStageName, o ? &o->m_strStageName : nullptr, hFile))
    return 0;
  if (!SerializeString(nMode, &m_strStagePath, o ? &o->m_strStagePath : nullptr, hFile)) return 0;
  return 1;
}

// Stage files were renamed to the "stg2" extension in version 106; stage names came
// in 107.
int cWorldEventPage::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 106 && !m_strStagePath.empty()) SetStageExtension(&m_strStagePath);
  if (g_FileVersion < 107) m_strStageName.clear();
  return r;
}

// ---- cWorldEvent

cWorldEvent::cWorldEvent() { InitDefault(); }

void cWorldEvent::InitDefault() {
  Clear();
  m_Pages.Clear();
  m_Pages.Resize(1);
}

int cWorldEvent::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cWorldEvent* o = OtherAs<cWorldEvent>(lpOther);
  if (!SerializeInt(nMode, &m_nX, o ? &o->m_nX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nY, o ? &o->m_nY : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Pages, o ? &o->m_Pages : nullptr, hFile)) return 0;
  return 1;
}

// ---- cWorldMap

void CalcRowStride(int* lpStride, int* lpShift, int nWidth) {
  *lpShift = 0;
  for (int n = nWidth - 1; n != 0; n /= 2) ++*lpShift;
  *lpStride = 1 << *lpShift;
}

cWorldMap::cWorldMap() { InitDefault(); }

void cWorldMap::InitDefault() {
  Clear();
  m_strName = "ワールド";
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBackIndex = 1;
  m_bBackImage = 0;
  Resize(20, 15);
  m_Events.Clear();
  m_EventPalette.Clear();
  m_EventPalette.Resize(1);
  m_EventPalette[0].m_strName = "デフォルト";
}

void cWorldMap::Resize(int nWidth, int nHeight) {
  VECTOR_CLASS<int> old;
  int nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldShift = m_nRowShift;
  int bKeep = m_Chips.Size() > 0;
  if (bKeep) old = m_Chips;
  m_nHeight = nHeight;
  m_nWidth = nWidth;
  CalcRowStride(&m_nRowStride, &m_nRowShift, nWidth);
  m_Chips.Clear();
  m_Chips.Resize(m_nRowStride * m_nHeight, 0);
  if (!bKeep) return;
  for (int y = 0; y < nOldHeight && y < nHeight; ++y)
    for (int x = 0; x < nOldWidth && x < nWidth; ++x)
      m_Chips[(y << m_nRowShift) + x] = old[(y << nOldShift) + x];
}

void cWorldMap::ClearChips() { m_Chips.SetAll(0); }

bool cWorldMap::HasEventAt(int x, int y) { return FindEventAt(x, y) != nullptr; }

cWorldEvent* cWorldMap::FindEventAt(int x, int y) {
  for (cWorldEvent& e : m_Events)
    if (e.m_nX == x && e.m_nY == y) return &e;
  return nullptr;
}

bool cWorldMap::RemoveEventsAt(int x, int y) {
  bool bRemoved = false;
  for (int i = 0; i < m_Events.Size();) {
    if (m_Events[i].m_nX == x && m_Events[i].m_nY == y) {
      m_Events.EraseAt(i);
      bRemoved = true;
    } else {
      ++i;
    }
  }
  return bRemoved;
}

bool cWorldMap::RemoveEvent(cWorldEvent* lpEvent) { return m_Events.Remove(lpEvent) != 0; }

// The copy is taken before the cell is emptied, so an event of this map can be
// passed in.
void cWorldMap::PutEventAt(const cWorldEvent& event, int x, int y) {
  cWorldEvent copy(event);
  copy.m_nX = x;
  copy.m_nY = y;
  RemoveEventsAt(x, y);
  m_Events.PushBack(copy);
}

int cWorldMap::FindFreeStageId(const cWorldEvent* lpExcept) {
  const int nMax = 999;
  bool bTaken[nMax + 1] = {};
  for (cWorldEvent& e : m_Events) {
    if (&e == lpExcept) continue;
    for (cWorldEventPage& p : e.m_Pages)
      if (p.m_nKind == WEVENT_STAGE && p.m_nStageNo >= 1 && p.m_nStageNo <= nMax) bTaken[p.m_nStageNo] = true;
  }
  for (int n = 1; n <= nMax; ++n)
    if (!bTaken[n]) return n;
  return 0;
}

void cWorldMap::AssignStageIds(cWorldEvent& event, const cWorldEvent* lpExcept) {
  for (cWorldEventPage& p : event.m_Pages)
    if (p.m_nKind == WEVENT_STAGE) p.m_nStageNo = FindFreeStageId(lpExcept);
}

void cWorldMap::Normalize() {
  if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
  if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      int& nCell = m_Chips[(y << m_nRowShift) + x];
      if ((unsigned)nCell >= (unsigned)m_WorldChips.Size()) nCell = 0;
    }
  for (int i = 0; i < m_Events.Size();) {
    if (m_Events[i].m_nX >= m_nWidth || m_Events[i].m_nY >= m_nHeight)
      m_Events.EraseAt(i);
    else
      ++i;
  }
  if ((unsigned)m_nBackIndex >= (unsigned)g_Database.m_Backs.Size()) m_nBackIndex = 1;
}

int cWorldMap::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cWorldMap* o = OtherAs<cWorldMap>(lpOther);
  if (!SerializeInt(nMode, &m_nWidth, o ? &o->m_nWidth : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHeight, o ? &o->m_nHeight : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRowStride, o ? &o->m_nRowStride : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRowShift, o ? &o->m_nRowShift : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nStartX, o ? &o->m_nStartX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nStartY, o ? &o->m_nStartY : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nBackIndex, o ? &o->m_nBackIndex : nullptr, hFile)) return 0;
  if (nMode == SERIAL_READ) {
    for (int i = 0; i < 3; ++i) SerializeByte(nMode, &g_ObsoleteByteSink, nullptr, hFile);
    for (int i = 0; i < 2; ++i) SerializeInt(nMode, &g_ObsoleteFieldSink, nullptr, hFile);
  } else if (nMode == SERIAL_WRITE) {
    BYTE byZero = 0;
    int nZero = 0;
    for (int i = 0; i < 3; ++i) SerializeByte(nMode, &byZero, nullptr, hFile);
    for (int i = 0; i < 2; ++i) SerializeInt(nMode, &nZero, nullptr, hFile);
  }
  if (!SerializeInt(nMode, &m_bBackImage, o ? &o->m_bBackImage : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strBackImage, o ? &o->m_strBackImage : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_WorldChips, o ? &o->m_WorldChips : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Chips, o ? &o->m_Chips : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Events, o ? &o->m_Events : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_EventPalette, o ? &o->m_EventPalette : nullptr, hFile)) return 0;
  return 1;
}

// Before version 98 the chip kinds were fixed: ten chips, the first five blocked.
// A grid that does not match its stored size comes from a damaged file: the file is
// refused and the map becomes a new one.
int cWorldMap::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (!IsGridConsistent(m_nWidth, m_nHeight, m_nRowStride, m_nRowShift, m_Chips.Size())) {
    MarkDataFileDamaged(hFile);
    InitDefault();
    return 0;
  }
  if (g_FileVersion < 98) {
    m_WorldChips.Resize(10);
    for (int i = 0; i < 10; ++i) {
      m_WorldChips[i].m_nGraphic = i;
      m_WorldChips[i].m_bBlocked = i < 5;
      m_WorldChips[i].m_strSpare.clear();
    }
  }
  Normalize();
  return r;
}

int cWorldMap::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}
