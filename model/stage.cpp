// Stage records and the stage file. Every element of a stage is normalised against
// g_Stage as it is read; since the file holds the grid size and the position groups
// before the placed enemies, events and condition lines, a stage read into g_Stage
// is measured against its own size and groups.
#include "model/stage.h"

#include <cstring>

#include "framework/util.h"
#include "model/globals.h"

int SetStageExtension(std::string* lpPath) {
  char szPath[MAX_PATH];
  if (!ChangeExtension(szPath, lpPath->c_str(), g_FileExtensions[0])) return 0;
  lpPath->assign(szPath);
  return 1;
}

int IsGridConsistent(int nWidth, int nHeight, int nStride, int nShift, int nCells) {
  if (nShift < 0 || nShift > 30 || nStride != 1 << nShift) return 0;
  if (nWidth < 0 || nWidth > nStride || nHeight < 0) return 0;
  return (long long)nStride * nHeight == nCells;
}

// ---- cGroupPos

cGroupPos::cGroupPos() { InitDefault(); }

void cGroupPos::InitDefault() {
  Clear();
  m_Cells.Clear();
}

void cGroupPos::Normalize() {
  for (int i = 0; i < m_Cells.Size();) {
    const cCellPos& c = m_Cells[i];
    if (c.x >= g_Stage.m_nWidth || c.y >= g_Stage.m_nHeight)
      m_Cells.EraseAt(i);
    else
      ++i;
  }
  if (m_nCenterX >= g_Stage.m_nWidth) m_nCenterX = 0;
  if (m_nCenterY >= g_Stage.m_nHeight) m_nCenterY = 0;
}

int cGroupPos::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cGroupPos> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cGroupPos::m_nCenterX);
  f.Int(&cGroupPos::m_nCenterY);
  f.String(&cGroupPos::m_strName);
  f.Vector(&cGroupPos::m_Cells);
  return f.Result();
}

int cGroupPos::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  Normalize();
  return r;
}

int cGroupPos::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// ---- cPutEnemy

cPutEnemy::cPutEnemy() {
  Clear();
  m_nX = -1;
  m_nY = -1;
}

void cPutEnemy::Normalize() {
  if (!g_KeepPlacedEnemyIndex && (unsigned)m_nEnemy >= (unsigned)g_EnemyList.Size()) m_nEnemy = 0;
  for (cMoveAI& ai : m_MoveAI) ai.Normalize();
}

int cPutEnemy::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cPutEnemy> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cPutEnemy::m_nEnemy);
  f.Int(&cPutEnemy::m_nX);
  f.Int(&cPutEnemy::m_nY);
  f.Int(&cPutEnemy::m_bGroup, Since(46));
  f.Int(&cPutEnemy::m_nGroup);
  f.Int(&cPutEnemy::m_bCharaId, Since(52));
  f.Int(&cPutEnemy::m_nCharaId, Since(52));
  f.Vector(&cPutEnemy::m_MoveAI);
  return f.Result();
}

int cPutEnemy::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 46) m_bGroup = m_nGroup != 0;
  Normalize();
  return r;
}

int cPutEnemy::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

// ---- cEndCond

cEndCond::cEndCond() { Clear(); }

void cEndCond::Normalize() {
  if ((unsigned)m_nGroupPos >= (unsigned)g_Stage.m_GroupPos.Size()) m_nGroupPos = 1;
  if (m_nX >= g_Stage.m_nWidth) m_nX = g_Stage.m_nWidth - 1;
  if (m_nY >= g_Stage.m_nHeight) m_nY = g_Stage.m_nHeight - 1;
  if ((unsigned)m_nShowGroupPosNum >= (unsigned)g_Stage.m_GroupPos.Size()) m_nShowGroupPosNum = 0;
}

int cEndCond::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cEndCond> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cEndCond::m_nTarget);
  f.Int(&cEndCond::m_nCharaId);
  f.Int(&cEndCond::m_nGroupPos);
  f.Int(&cEndCond::m_nX);
  f.Int(&cEndCond::m_nY);
  f.Int(&cEndCond::m_nShowGroupPosNum);
  f.String(&cEndCond::m_strText);
  return f.Result();
}

// ---- cStage

cStage::cStage() { InitDefault(); }

void cStage::InitDefault() {
  Clear();
  m_strName = "ステージ";
  m_lpStartGroupPos = nullptr;
  Resize(20, 15);
  m_PutEnemies.Clear();
  m_Events.Clear();
  m_GroupPos.Clear();
  m_GroupPos.Resize(2);
  m_WinConds.Clear();
  m_LoseConds.Clear();
  m_OtherConds.Clear();
  m_nRewardPtVal = 1;
  m_bRewardTurnCutPercent = 1;
  m_nRewardRepeatRate = 50;
  m_nExRate = 100;
  m_nExRateCleared = 50;
  m_nGoldRate = 100;
  m_nGoldRateCleared = 50;
  m_nBack = 1;
  m_bAllGroupsAtStart = 1;
  m_bShowClearImage = 1;
  m_bShowGameOverImage = 1;
}

void cStage::Resize(int nWidth, int nHeight) {
  VECTOR_CLASS<int> old;
  int nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldStride = m_nRowStride;
  int bKeep = m_Chips.Size() > 0;
  if (bKeep) old = m_Chips;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nRowShift = 0;
  for (int n = nWidth; n != 0; n /= 2) ++m_nRowShift;
  m_nRowStride = 1 << m_nRowShift;
  m_Chips.Resize(m_nRowStride * m_nHeight);
  if (!bKeep) return;
  m_Chips.SetAll(0);
  for (int y = 0; y < nOldHeight && y < nHeight; ++y)
    for (int x = 0; x < nOldWidth && x < nWidth; ++x) m_Chips[(y << m_nRowShift) + x] = old[y * nOldStride + x];
}

void cStage::ClearChips() { m_Chips.SetAll(0); }

int cStage::HasEventAt(int x, int y) { return FindEventAt(x, y) != nullptr; }

cEvent* cStage::FindEventAt(int x, int y) {
  for (cEvent& e : m_Events)
    if (e.m_nX == x && e.m_nY == y) return &e;
  return nullptr;
}

int cStage::RemoveEventsAt(int x, int y) {
  int bRemoved = 0;
  for (int i = 0; i < m_Events.Size();) {
    if (m_Events[i].m_nX == x && m_Events[i].m_nY == y) {
      m_Events.EraseAt(i);
      bRemoved = 1;
    } else {
      ++i;
    }
  }
  return bRemoved;
}

int cStage::RemoveEvent(cEvent* lpEvent) { return m_Events.Remove(lpEvent); }

// The copy is taken before the cell is emptied, so an event of this stage can be
// moved by passing it in.
void cStage::PutEventAt(cEvent& event, int x, int y) {
  event.m_nX = x;
  event.m_nY = y;
  cEvent copy(event);
  RemoveEventsAt(x, y);
  m_Events.PushBack(copy);
}

void cStage::Normalize() {
  if ((unsigned)m_nStartGroupPos >= (unsigned)m_GroupPos.Size()) m_nStartGroupPos = 0;
  if ((unsigned)m_nRewardPtVal >= (unsigned)g_Database.m_PartyVals.Size()) m_nRewardPtVal = 1;
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      int& nCell = m_Chips[(y << m_nRowShift) + x];
      if ((unsigned)nCell >= (unsigned)g_LandList.Size()) nCell = 0;
    }
  for (cPutEnemy& e : m_PutEnemies) {
    e.Normalize();
    if (e.m_nX >= m_nWidth || e.m_nY >= m_nHeight) {
      e.m_nX = -1;
      e.m_nY = -1;
    }
  }
  for (int i = 0; i < m_Events.Size();) {
    if (m_Events[i].m_nX >= m_nWidth || m_Events[i].m_nY >= m_nHeight)
      m_Events.EraseAt(i);
    else
      ++i;
  }
  for (cGroupPos& g : m_GroupPos) g.Normalize();
  for (cEndCond& c : m_WinConds) c.Normalize();
  for (cEndCond& c : m_LoseConds) c.Normalize();
  for (cEndCond& c : m_OtherConds) c.Normalize();
  if ((unsigned)m_nBack >= (unsigned)g_Database.m_Backs.Size()) m_nBack = 1;
  if ((unsigned)m_nBgm >= (unsigned)g_Database.m_Bgms.Size()) m_nBgm = 0;
}

int cStage::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cStage> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cStage::m_nWidth);
  f.Int(&cStage::m_nHeight);
  f.Int(&cStage::m_nRowStride);
  f.Int(&cStage::m_nRowShift);
  f.Int(&cStage::m_nStartGroupPos);
  f.Int(&cStage::m_nRewardPtVal, Since(87));
  f.Int(&cStage::m_nReward);
  f.Int(&cStage::m_nRewardTurnCut, Since(118));
  f.Int(&cStage::m_bRewardTurnCutPercent, Since(127));
  f.Int(&cStage::m_nRewardRepeatRate);
  f.Int(&cStage::m_nExRate);
  f.Int(&cStage::m_nExRateCleared);
  f.Int(&cStage::m_nGoldRate, Since(87));
  f.Int(&cStage::m_nGoldRateCleared, Since(87));
  f.String(&cStage::m_strName);
  f.Int(&cStage::m_nBack, Since(66));
  f.Int(&cStage::m_nBgm);
  f.Int(&cStage::m_bAllGroupsAtStart, Since(47));
  f.Int(&cStage::m_bShowClearImage, Since(84));
  f.Int(&cStage::m_bShowGameOverImage, Since(84));
  // Files older than 68 hold the position groups after the events.
  f.Vector(&cStage::m_Chips);
  f.Vector(&cStage::m_GroupPos, Since(68));
  f.Vector(&cStage::m_PutEnemies);
  f.OldVector(&cStage::m_OldEvents, Between(68, 107));
  f.Vector(&cStage::m_Events);
  f.OldVector(&cStage::m_OldEvents, Before(68));
  f.Vector(&cStage::m_GroupPos, Before(68));
  f.Vector(&cStage::m_WinConds);
  f.Vector(&cStage::m_LoseConds);
  f.Vector(&cStage::m_OtherConds);
  return f.Result();
}

// A grid whose cell count does not match its stored size comes from a damaged file:
// the file is refused and the stage becomes a new one.
int cStage::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (!IsGridConsistent(m_nWidth, m_nHeight, m_nRowStride, m_nRowShift, m_Chips.Size())) {
    MarkDataFileDamaged(hFile);
    InitDefault();
    return 0;
  }
  Normalize();
  return r;
}

int cStage::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}
