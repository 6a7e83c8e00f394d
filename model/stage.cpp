// Stage records and the stage file. Every element of a stage is normalised against
// g_Stage as it is read (the placed enemies with the stage, once it is read);
// since the file holds the grid size and the position groups before the placed
// enemies, events and condition lines, a stage read into g_Stage is measured
// against its own size and groups.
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

// A placed enemy is read only inside a stage, whose load normalises it.
int cPutEnemy::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 46) m_bGroup = m_nGroup != 0;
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

void cStage::Normalize() {
  if ((unsigned)m_nStartGroupPos >= (unsigned)m_GroupPos.Size()) m_nStartGroupPos = 0;
  if ((unsigned)m_nRewardPtVal >= (unsigned)g_Database.m_PartyVals.Size()) m_nRewardPtVal = 1;
  ClampChips(g_LandList.Size());
  for (cPutEnemy& e : m_PutEnemies) {
    e.Normalize();
    if (e.m_nX >= m_nWidth || e.m_nY >= m_nHeight) {
      e.m_nX = -1;
      e.m_nY = -1;
    }
  }
  DropEventsOutside();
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

int cStage::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (RefuseDamagedGrid(hFile)) return 0;
  Normalize();
  return r;
}

int cStage::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}
