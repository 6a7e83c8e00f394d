// World map records. The file holds three reserved bytes and two reserved ints after
// the background index; they are read and discarded, and written as zeros.
#include "model/worldmap.h"

#include "model/globals.h"
#include "model/ranges.h"
#include "model/stage.h"

// ---- cWorldChip

cWorldChip::cWorldChip() { Clear(); }

int cWorldChip::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cWorldChip> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cWorldChip::m_nNo);
  f.Int(&cWorldChip::m_bBlocked);
  f.Int(&cWorldChip::m_nGraphic);
  f.String(&cWorldChip::m_strName);
  f.String(&cWorldChip::m_strSpare);
  return f.Result();
}

// ---- cWorldEventPage

cWorldEventPage::cWorldEventPage() { InitDefault(); }

void cWorldEventPage::InitDefault() {
  Clear();
  m_nSetGVal = 1;
}

int cWorldEventPage::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cWorldEventPage> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cWorldEventPage::m_nKind);
  f.Int(&cWorldEventPage::m_nGraphic);
  f.Int(&cWorldEventPage::m_nStageNo);
  f.Int(&cWorldEventPage::m_bPassable);
  f.Int(&cWorldEventPage::m_bReplayable);
  f.Int(&cWorldEventPage::m_nAfterClear);
  f.Int(&cWorldEventPage::m_nCondStage);
  f.Int(&cWorldEventPage::m_nCondGVal);
  f.Int(&cWorldEventPage::m_nCondValue);
  f.Int(&cWorldEventPage::m_nCondOp);
  f.Int(&cWorldEventPage::m_bSetGVal, Since(54));
  f.Int(&cWorldEventPage::m_nSetGVal, Since(54));
  f.Int(&cWorldEventPage::m_nSetValue, Since(54));
  f.String(&cWorldEventPage::m_strStageName, Since(107));
  f.String(&cWorldEventPage::m_strStagePath);
  return f.Result();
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
  SERIAL_FIELDS<cWorldEvent> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cWorldEvent::m_nX);
  f.Int(&cWorldEvent::m_nY);
  f.String(&cWorldEvent::m_strName);
  f.Vector(&cWorldEvent::m_Pages);
  return f.Result();
}

// ---- cWorldMap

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
  ClampChips(m_WorldChips.Size());
  DropEventsOutside();
  m_nBackIndex = RowInTable(m_nBackIndex, g_Database.m_Backs.Size(), 1);
}

int cWorldMap::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cWorldMap> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cWorldMap::m_nWidth);
  f.Int(&cWorldMap::m_nHeight);
  f.Int(&cWorldMap::m_nRowStride);
  f.Int(&cWorldMap::m_nRowShift);
  f.Int(&cWorldMap::m_nStartX);
  f.Int(&cWorldMap::m_nStartY);
  f.Int(&cWorldMap::m_nBackIndex);
  f.SkipBytes(3);
  f.SkipInts(2);
  f.Int(&cWorldMap::m_bBackImage);
  f.String(&cWorldMap::m_strName);
  f.String(&cWorldMap::m_strBackImage);
  f.Vector(&cWorldMap::m_WorldChips);
  f.Vector(&cWorldMap::m_Chips);
  f.Vector(&cWorldMap::m_Events);
  f.Vector(&cWorldMap::m_EventPalette);
  return f.Result();
}

// Before version 98 the chip kinds were fixed: ten chips, the first five blocked.
int cWorldMap::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (RefuseDamagedGrid(hFile)) return 0;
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
