// Stand-in for the battle's course until it is merged: the time line, the
// automatic choice and the results with the names the battle scene calls.
#pragma once
#include "game/map/battleexec.h"
#include "game/map/stringlist.h"

struct DD_SURFACE;

enum { BATTLE_NOBODY = 0, BATTLE_ALLY_ACTS = 1, BATTLE_ENEMY_ACTS = 2, BATTLE_TIME_OVER = 3 };

class cBattleFlow : public cBattleActions {
 public:
  int m_nSlot = 0;
  int m_nLength = 0;
  cStringList m_Results;
  int m_bTrainingQuit = 0;

  void Reschedule(int bDrop) override;
  int AdvanceTime();
  void ShiftTime(int n, cBattleChara* lpTarget) override;
  void DrawTimeBar(DD_SURFACE* lpDest, int x, int y);
  void ChooseAction(cBattleChara* lpUnit, cBattleChara* lpOpponent);
  int IsSkillUsable(const cBattleChara* lpUnit, const cAcqSkill* lpEntry, int bQuick) const;
  int IsStockUsable(const cBattleChara* lpUnit, const cHasSkill& entry) const;
  void BuildResults();
};
