#include "model/ai.h"

#include "model/globals.h"

void cBattleAICond::InitDefault() {
  Clear();
  m_bPercent = 0;
}

int cBattleAICond::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cBattleAICond* o = OtherAs<cBattleAICond>(lpOther);
  if (!SerializeInt(nMode, &m_nSubject, o ? &o->m_nSubject : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nStatus, o ? &o->m_nStatus : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nValue, o ? &o->m_nValue : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nCompare, o ? &o->m_nCompare : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bPercent, o ? &o->m_bPercent : nullptr, hFile)) return 0;
  return 1;
}

void cBattleAI::InitDefault() {
  Clear();
  m_nSkill = 1;
  m_nPriority = 1;
  m_nWeight = 10;
}

void cBattleAI::Normalize() {
  if (m_nAction != 1 && m_nAction != 2) return;
  if ((unsigned)m_nSkillType >= (unsigned)g_SkillLists.Size()) m_nSkillType = 0;
  if ((unsigned)m_nSkill >= (unsigned)g_SkillLists[m_nSkillType].m_Skills.Size()) m_nSkill = 0;
}

int cBattleAI::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cBattleAI* o = OtherAs<cBattleAI>(lpOther);
  if (!SerializeInt(nMode, &m_nAction, o ? &o->m_nAction : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSkillType, o ? &o->m_nSkillType : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nHeldIndex, o ? &o->m_nHeldIndex : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSkill, o ? &o->m_nSkill : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nPriority, o ? &o->m_nPriority : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nWeight, o ? &o->m_nWeight : nullptr, hFile)) return 0;
  if (nVersion >= 250 &&
      !SerializeInt(nMode, &m_bIgnoreForTarget, o ? &o->m_bIgnoreForTarget : nullptr, hFile))
    return 0;
  if (!SerializeVector(nMode, &m_Conds, o ? &o->m_Conds : nullptr, hFile)) return 0;
  return 1;
}

void cMoveAI::InitDefault() {
  Clear();
  m_pDest = nullptr;
  m_nGVal = 1;
}

int cMoveAI::HasConditions() const { return m_bGroupAlly || m_bStatusCond || m_bGValCond || m_bActed; }

void cMoveAI::NormalizeSkill() {
  if ((unsigned)m_nSkillType >= (unsigned)g_SkillLists.Size()) m_nSkillType = 0;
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
  cMoveAI* o = OtherAs<cMoveAI>(lpOther);
  if (!SerializeInt(nMode, &m_nArea, o ? &o->m_nArea : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nTarget, o ? &o->m_nTarget : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nAction, o ? &o->m_nAction : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSkillType, o ? &o->m_nSkillType : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSkill, o ? &o->m_nSkill : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nDest, o ? &o->m_nDest : nullptr, hFile)) return 0;
  if (nVersion >= 113 && !SerializeInt(nMode, &m_bHasCond, o ? &o->m_bHasCond : nullptr, hFile)) return 0;
  if (nVersion >= 44) {
    if (!SerializeInt(nMode, &m_bGroupAlly, o ? &o->m_bGroupAlly : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bLatch, o ? &o->m_bLatch : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bStatusCond, o ? &o->m_bStatusCond : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nStatusKind, o ? &o->m_nStatusKind : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nStatusValue, o ? &o->m_nStatusValue : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bStatusPercent, o ? &o->m_bStatusPercent : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nStatusCompare, o ? &o->m_nStatusCompare : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_bGValCond, o ? &o->m_bGValCond : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nGVal, o ? &o->m_nGVal : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nGValValue, o ? &o->m_nGValValue : nullptr, hFile)) return 0;
    if (!SerializeInt(nMode, &m_nGValCompare, o ? &o->m_nGValCompare : nullptr, hFile)) return 0;
  }
  if (nVersion >= 51 && !SerializeInt(nMode, &m_bActed, o ? &o->m_bActed : nullptr, hFile)) return 0;
  if (nVersion >= 112 && !SerializeInt(nMode, &m_nJudge, o ? &o->m_nJudge : nullptr, hFile)) return 0;
  if (nVersion >= 45 && !SerializeInt(nMode, &m_bSatisfied, o ? &o->m_bSatisfied : nullptr, hFile)) return 0;
  return 1;
}

int cMoveAI::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  if (g_FileVersion < 48 && m_nTarget >= 5) m_nTarget += 1;
  if (g_FileVersion < 50 && m_nTarget >= 3) m_nTarget += 1;
  if (g_FileVersion < 113 && (m_bActed || m_bGValCond || m_bGroupAlly || m_bStatusCond)) m_bHasCond = 1;
  NormalizeSkill();
  return r;
}

int cMoveAI::Save(HANDLE hFile) {
  NormalizeSkill();
  return cSerial::Save(hFile);
}

int cMoveAITemplate::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cMoveAITemplate* o = OtherAs<cMoveAITemplate>(lpOther);
  if (nVersion >= 49 && !SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (nVersion >= 58 && !SerializeString(nMode, &m_strComment, o ? &o->m_strComment : nullptr, hFile)) return 0;
  if (!SerializeVector(nMode, &m_Rules, o ? &o->m_Rules : nullptr, hFile)) return 0;
  return 1;
}
