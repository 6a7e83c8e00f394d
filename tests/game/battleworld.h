// The formula constants of the battle tests: hit and critical factors 1.0, attack
// 1.0, defence 0.5, an HP limit of 9999 and full battle recovery, on top of the
// small database of tests/model/chara_world.h.
#pragma once
#include "tests/model/chara_world.h"

inline void BuildBattleWorld() {
  charaworld::BuildWorld();
  g_System.m_dHitRate = 1.0;
  g_System.m_dCriticalRate = 1.0;
  g_System.m_dAttackRate = 1.0;
  g_System.m_dDefenceRate = 0.5;
  g_System.m_nDamageMax = 9999;
  g_System.m_nBattleHealPercent = 100;
}
