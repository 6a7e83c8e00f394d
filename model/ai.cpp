#include "model/ai.h"

#include <cstring>

#include "model/globals.h"

void cBattleAICond::InitDefault() {
  Clear();
  m_bPercent = 0;
}

int cBattleAICond::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cBattleAICond> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cBattleAICond::m_nSubject);
  f.Int(&cBattleAICond::m_nStatus);
  f.Int(&cBattleAICond::m_nValue);
  f.Int(&cBattleAICond::m_nCompare);
  f.Int(&cBattleAICond::m_bPercent);
  return f.Result();
}

void cBattleAI::InitDefault() {
  Clear();
  m_nSkill = 1;
  m_nPriority = 1;
  m_nWeight = 10;
}

// With no skill types at all there is no skill list to test the skill against.
void cBattleAI::Normalize() {
  if (m_nAction != 1 && m_nAction != 2) return;
  if ((unsigned)m_nSkillType >= (unsigned)g_SkillLists.Size()) m_nSkillType = 0;
  if (g_SkillLists.Size() == 0) return;
  if ((unsigned)m_nSkill >= (unsigned)g_SkillLists[m_nSkillType].m_Skills.Size()) m_nSkill = 0;
}

int cBattleAI::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cBattleAI> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cBattleAI::m_nAction);
  f.Int(&cBattleAI::m_nSkillType);
  f.Int(&cBattleAI::m_nHeldIndex);
  f.Int(&cBattleAI::m_nSkill);
  f.Int(&cBattleAI::m_nPriority);
  f.Int(&cBattleAI::m_nWeight);
  f.Int(&cBattleAI::m_bIgnoreForTarget, Since(250));
  f.Vector(&cBattleAI::m_Conds);
  return f.Result();
}

void cMoveAI::InitDefault() { *this = cMoveAI(); }

bool cMoveAI::HasConditions() const { return m_bGroupAlly || m_bStatusCond || m_bGValCond || m_bActed; }

void cMoveAI::NormalizeSkill() {
  if ((unsigned)m_nSkillType >= (unsigned)g_SkillLists.Size()) m_nSkillType = 0;
  if (g_SkillLists.Size() == 0) return;
  if ((unsigned)m_nSkill >= (unsigned)g_SkillLists[m_nSkillType].m_Skills.Size()) m_nSkill = 0;
}

void cMoveAI::Normalize() {
  NormalizeSkill();
  m_nDest = GetDest(g_Stage.m_GroupPos.Size());
}

int cMoveAI::GetDest(int nGroupCount) const {
  return (unsigned)m_nDest < (unsigned)nGroupCount ? m_nDest : 0;
}

int cMoveAI::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cMoveAI> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cMoveAI::m_nArea);
  f.Int(&cMoveAI::m_nTarget);
  f.Int(&cMoveAI::m_nAction);
  f.Int(&cMoveAI::m_nSkillType);
  f.Int(&cMoveAI::m_nSkill);
  f.Int(&cMoveAI::m_nDest);
  f.Int(&cMoveAI::m_bHasCond, Since(113));
  f.Int(&cMoveAI::m_bGroupAlly, Since(44));
  f.Int(&cMoveAI::m_bLatch, Since(44));
  f.Int(&cMoveAI::m_bStatusCond, Since(44));
  f.Int(&cMoveAI::m_nStatusKind, Since(44));
  f.Int(&cMoveAI::m_nStatusValue, Since(44));
  f.Int(&cMoveAI::m_bStatusPercent, Since(44));
  f.Int(&cMoveAI::m_nStatusCompare, Since(44));
  f.Int(&cMoveAI::m_bGValCond, Since(44));
  f.Int(&cMoveAI::m_nGVal, Since(44));
  f.Int(&cMoveAI::m_nGValValue, Since(44));
  f.Int(&cMoveAI::m_nGValCompare, Since(44));
  f.Int(&cMoveAI::m_bActed, Since(51));
  f.Int(&cMoveAI::m_nJudge, Since(112));
  f.Int(&cMoveAI::m_bSatisfied, Since(45));
  return f.Result();
}

void cMoveAI::AfterRead() {
  if (g_FileVersion < 48 && m_nTarget >= 5) m_nTarget += 1;
  if (g_FileVersion < 50 && m_nTarget >= 3) m_nTarget += 1;
  if (g_FileVersion < 113 && (m_bActed || m_bGValCond || m_bGroupAlly || m_bStatusCond)) m_bHasCond = 1;
  NormalizeSkill();
}

int cMoveAI::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  AfterRead();
  return r;
}

// The numbers in the order of Serialize.
bool cMoveAI::ReadWhole(const BYTE* lpBytes) {
  if (g_FileVersion < 113) return false;
  int n[kWholeBytes / 4];
  memcpy(n, lpBytes, sizeof(n));
  m_nArea = n[0];
  m_nTarget = n[1];
  m_nAction = n[2];
  m_nSkillType = n[3];
  m_nSkill = n[4];
  m_nDest = n[5];
  m_bHasCond = n[6];
  m_bGroupAlly = n[7];
  m_bLatch = n[8];
  m_bStatusCond = n[9];
  m_nStatusKind = n[10];
  m_nStatusValue = n[11];
  m_bStatusPercent = n[12];
  m_nStatusCompare = n[13];
  m_bGValCond = n[14];
  m_nGVal = n[15];
  m_nGValValue = n[16];
  m_nGValCompare = n[17];
  m_bActed = n[18];
  m_nJudge = n[19];
  m_bSatisfied = n[20];
  AfterRead();
  return true;
}

int cMoveAI::Save(HANDLE hFile) {
  NormalizeSkill();
  return cSerial::Save(hFile);
}

int cMoveAITemplate::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cMoveAITemplate> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cMoveAITemplate::m_strName, Since(49));
  f.String(&cMoveAITemplate::m_strComment, Since(58));
  f.Vector(&cMoveAITemplate::m_Rules);
  return f.Result();
}
