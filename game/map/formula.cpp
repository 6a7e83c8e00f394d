#include "game/map/formula.h"

#include "model/chara.h"
#include "model/globals.h"

int RecoveryFormula(int nMagic, int nEffectValue, int nDamageRate, int nSubHp) {
  int e = PercentOf((int)(nMagic * g_System.m_dAttackRate + nEffectValue), nDamageRate);
  return e < 0 ? nSubHp : e + nSubHp;
}

int ApplyOperation(int nValue, int nOperand, int nOp, int nMin, int nMax) {
  long long v = nValue, b = nOperand;
  switch (nOp) {
    case 0: v = b; break;
    case 1: v += b; break;
    case 2: v -= b; break;
    case 3: v *= b; break;
    case 4: if (b) v /= b; break;
    case 5: if (b) v %= b; break;
    case 6: v = PercentOf(nValue, nOperand); break;
    default: break;
  }
  if (v > nMax) v = nMax;
  if (v < nMin) v = nMin;
  return (int)v;
}

int ApplyInfluence(int* lpValue, int nOperand, int nOp, int bPercent, int nBase, int nMin, int nMax) {
  if (bPercent) nOperand = PercentOf(nBase, nOperand);
  return *lpValue = ApplyOperation(*lpValue, nOperand, nOp, nMin, nMax);
}
