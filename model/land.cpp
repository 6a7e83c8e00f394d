#include "model/land.h"

#include "model/globals.h"

void cLand::InitDefault() {
  Clear();
  Normalize();
  m_nBattleBack = 1;
  m_nMoveCost = 1;
  m_bTraining = 1;
  m_ElemRates.SetAll(100);
}

void cLand::Normalize() {
  if (m_nMoveCost < 1) m_nMoveCost = 1;
  if ((unsigned)m_nBattleBack >= (unsigned)g_Database.m_Backs.Size()) m_nBattleBack = 1;
  int n = g_System.m_vElem.Size();
  if (m_ElemRates.Size() != n) m_ElemRates.Resize(n, 100);
}

int cLand::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cLand* o = OtherAs<cLand>(lpOther);
  if (!SerializeInt(nMode, &m_nIndex, o ? &o->m_nIndex : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nMoveCost, o ? &o->m_nMoveCost : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bImpassable, o ? &o->m_bImpassable : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nGraphic, o ? &o->m_nGraphic : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bStatPercent, o ? &o->m_bStatPercent : nullptr, hFile)) return 0;
  if (!SerializeIntArray(nMode, m_StatMods, o ? o->m_StatMods : nullptr, 9, hFile)) return 0;
  if (nVersion >= 94 && !SerializeVector(nMode, &m_ElemRates, o ? &o->m_ElemRates : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSpecialEffect, o ? &o->m_nSpecialEffect : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_nSpecialValue, o ? &o->m_nSpecialValue : nullptr, hFile)) return 0;
  if (!SerializeInt(nMode, &m_bTraining, o ? &o->m_bTraining : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile)) return 0;
  if (!SerializeString(nMode, &m_strHelp, o ? &o->m_strHelp : nullptr, hFile)) return 0;
  if (nVersion < 66 && !SerializeString(nMode, &g_ObsoleteStringSink, &g_ObsoleteStringSink, hFile)) return 0;
  if (nVersion >= 66 && !SerializeInt(nMode, &m_nBattleBack, o ? &o->m_nBattleBack : nullptr, hFile)) return 0;
  return 1;
}

int cLand::Load(HANDLE hFile) {
  int r = cSerial::Load(hFile);
  Normalize();
  return r;
}

int cLand::Save(HANDLE hFile) {
  Normalize();
  return cSerial::Save(hFile);
}

int cGValInfo::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  cGValInfo* o = OtherAs<cGValInfo>(lpOther);
  return SerializeString(nMode, &m_strName, o ? &o->m_strName : nullptr, hFile);
}

void FitGValList(VECTOR_CLASS<cGValInfo>* lpList) {
  if (lpList->Size() != GVAL_COUNT) lpList->Resize(GVAL_COUNT);
}
