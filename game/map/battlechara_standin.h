// Stand-in for the battle unit record until it is built: the fields the time
// line, the battle AI and the results read.
#pragma once
#include <string>

#include "model/chara.h"

enum { STAT_HP = 0, STAT_SP = 1, STAT_AGILITY = 8 };

class cActTimeInfo : public cSerial {
 public:
  int m_nSlot = 0;
  int m_bDone = 0;
};

class cBattleChara {
 public:
  cChara* m_pSource = nullptr;
  std::string m_strName;
  int m_bEnemy = 0;
  int m_nSide = 0;
  int m_nClass = 0;
  cParam m_Param[STAT_COUNT];
  ACQ_ROWS m_Skills;
  VECTOR_CLASS<cBattleAI> m_BattleAI;
  int m_nTurn = 0;
  int m_nActionPoints = 0;
  VECTOR_CLASS<cActTimeInfo> m_Schedule;
  int m_bAttacking = 0;
  int m_bHasActed = 0;
  int m_bQuickUsed = 0;
  int m_nDefeated = 0;

  int GetActionGain(int nOtherAgility) const;
  int GetActiveSkillList() const { return -1; }
  int GetActiveSkillSlot() const { return -1; }
};
