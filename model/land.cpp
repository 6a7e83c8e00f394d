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
  SERIAL_FIELDS<cLand> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cLand::m_nIndex);
  f.Int(&cLand::m_nMoveCost);
  f.Int(&cLand::m_bImpassable);
  f.Int(&cLand::m_nGraphic);
  f.Int(&cLand::m_bStatPercent);
  f.Ints(&cLand::m_StatMods);
  f.Vector(&cLand::m_ElemRates, Since(94));
  f.Int(&cLand::m_nSpecialEffect);
  f.Int(&cLand::m_nSpecialValue);
  f.Int(&cLand::m_bTraining);
  f.String(&cLand::m_strName);
  f.String(&cLand::m_strHelp);
  f.SkipString(Before(66));
  f.Int(&cLand::m_nBattleBack, Since(66));
  return f.Result();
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
  SERIAL_FIELDS<cGValInfo> f(nMode, this, lpOther, hFile, nVersion);
  f.String(&cGValInfo::m_strName);
  return f.Result();
}

void FitGValList(VECTOR_CLASS<cGValInfo>* lpList) {
  if (lpList->Size() != GVAL_COUNT) lpList->Resize(GVAL_COUNT);
}
