// Stage records and the stage file. Every element of a stage is normalised against
// g_Stage as it is read; since the file holds the grid size and the position groups
// before the placed enemies, events and condition lines, a stage read into g_Stage
// is measured against its own size and groups.
#include "model/stage.h"

#include <cstring>

#include "base/path.h"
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
  cGroupPos* o = OtherAs<cGroupPos>(lpOther);
  if (!SerializeInt(nMode, &m_nCenterX, o ? &o->m_nCenterX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCenterY, o ? &o->m_nCenterY : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Cells, o ? &o->m_Cells : nullptr, hFile)) return 0;
  return 1;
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
  cPutEnemy* o = OtherAs<cPutEnemy>(lpOther);
  if (!SerializeInt(nMode, &m_nEnemy, o ? &o->m_nEnemy : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nX, o ? &o->m_nX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nY, o ? &o->m_nY : nullptr, hFile)) return 0;
  if (nVersion >= 46 && !SerializeInt(nMode, &m_bGroup, o ? &o->m_bGroup : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGroup, o ? &o->m_nGroup : nullptr, hFile)) return 0;
  if (nVersion >= 52) {
    if (!SerializeInt(nMode, &m_bCharaId, o ? &o->m_bCharaId : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nCharaId, o ? &o->m_nCharaId : nullptr, hFile)) return 0;
  }
  if (!SerializeVector(nMode, &m_MoveAI, o ? &o->m_MoveAI : nullptr, hFile)) return 0;
  return 1;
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
  cEndCond* o = OtherAs<cEndCond>(lpOther);
  if (!SerializeInt(nMode, &m_nTarget, o ? &o->m_nTarget : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCharaId, o ? &o->m_nCharaId : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGroupPos, o ? &o->m_nGroupPos : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nX, o ? &o->m_nX : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nY, o ? &o->m_nY : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nShowGroupPosNum, o ? &o->m_nShowGroupPosNum : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strText, o ? &o->m_strText : nullptr, hFile)) return 0;
  return 1;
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
  cStage* o = OtherAs<cStage>(lpOther);
  if (!SerializeInt(nMode, &m_nWidth, o ? &o->m_nWidth : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHeight, o ? &o->m_nHeight : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRowStride, o ? &o->m_nRowStride : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nRowShift, o ? &o->m_nRowShift : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nStartGroupPos, o ? &o->m_nStartGroupPos : nullptr, hFile)) return 0;
  if (nVersion >= 87 && !SerializeInt(nMode, &m_nRewardPtVal, o ? &o->m_nRewardPtVal : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nReward, o ? &o->m_nReward : nullptr, hFile)) return 0;
  if (nVersion >= 118 && !SerializeInt(nMode, &m_nRewardTurnCut, o ? &o->m_nRewardTurnCut : nullptr, hFile))
    return 0;
  if (nVersion >= 127 &&
      !SerializeInt(nMode, &m_bRewardTurnCutPercent, o ? &o->m_bRewardTurnCutPercent : nullptr, hFile))
    return 0;
  if (!SerializeInt(nMode, &m_nRewardRepeatRate, o ? &o->m_nRewardRepeatRate : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nExRate, o ? &o->m_nExRate : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nExRateCleared, o ? &o->m_nExRateCleared : nullptr, hFile)) return 0;
  if (nVersion >= 87) {
    if (!SerializeInt(nMode, &m_nGoldRate, o ? &o->m_nGoldRate : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nGoldRateCleared, o ? &o->m_nGoldRateCleared : nullptr, hFile)) return 0;
  }
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (nVersion >= 66 && !SerializeInt(nMode, &m_nBack, o ? &o->m_nBack : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nBgm, o ? &o->m_nBgm : nullptr, hFile)) return 0;
  if (nVersion >= 47 && !SerializeInt(nMode, &m_bAllGroupsAtStart, o ? &o->m_bAllGroupsAtStart : nullptr, hFile))
    return 0;
  if (nVersion >= 84) {
    if (!SerializeInt(nMode, &m_bShowClearImage, o ? &o->m_bShowClearImage : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bShowGameOverImage, o ? &o->m_bShowGameOverImage : nullptr, hFile)) return 0;
  }
  if (!SerializeVector(nMode, &m_Chips, o ? &o->m_Chips : nullptr, hFile)) return 0;
  if (nVersion >= 68) {
    if (!SerializeVector(nMode, &m_GroupPos, o ? &o->m_GroupPos : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_PutEnemies, o ? &o->m_PutEnemies : nullptr, hFile)) return 0;
    if (nVersion < 108) SerializeVector(nMode, &m_OldEvents, (VECTOR_CLASS<cEvent>*)nullptr, hFile);
    if (!SerializeVector(nMode, &m_Events, o ? &o->m_Events : nullptr, hFile)) return 0;
  } else {
    if (!SerializeVector(nMode, &m_PutEnemies, o ? &o->m_PutEnemies : nullptr, hFile)) return 0;
    if (!SerializeVector(nMode, &m_Events, o ? &o->m_Events : nullptr, hFile)) return 0;
    SerializeVector(nMode, &m_OldEvents, (VECTOR_CLASS<cEvent>*)nullptr, hFile);
    if (!SerializeVector(nMode, &m_GroupPos, o ? &o->m_GroupPos : nullptr, hFile)) return 0;
  }
  if (!SerializeVector(nMode, &m_WinConds, o ? &o->m_WinConds : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_LoseConds, o ? &o->m_LoseConds : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_OtherConds, o ? &o->m_OtherConds : nullptr, hFile)) return 0;
  return 1;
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
