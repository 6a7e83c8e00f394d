#include "game/map/formula.h"

#include "model/chara.h"
#include "model/globals.h"

int RecoveryFormula(int nMagic, int nEffectValue, int nDamageRate, int nSubHp) {
  int e = PercentOf((int)(nMagic * g_System.m_dAttackRate + nEffectValue), nDamageRate);
  return e < 0 ? nSubHp : e + nSubHp;
}
