// The battle's course on top of its units and actions: who acts when
// (battletime.cpp, with the time bar), the automatic choice of an action
// (battleai.cpp) and the results (battleresult.cpp). The battle scene derives
// from it and gives it the background.
#pragma once
#include "game/map/battleexec.h"
#include "game/map/battletime.h"
#include "game/map/stringlist.h"

struct DD_SURFACE;

// Stats read by name.
enum { STAT_HP = 0, STAT_SP = 1, STAT_AGILITY = 8 };
// AdvanceTime and TakeAction.
enum { BATTLE_NOBODY = 0, BATTLE_ALLY_ACTS = 1, BATTLE_ENEMY_ACTS = 2, BATTLE_TIME_OVER = 3 };

class cBattleFlow : public cBattleActions {
 public:
  int m_nSlot = 0;        // current time slot
  int m_nLength = 0;      // time slots of the battle
  cStringList m_Results;
  int m_bTrainingQuit = 0;  // the training ends after this bout
  int m_bAttackerJustActed = 0;  // decides a tie in favour of the attacking side
  int m_nBarBlink = 0;

  // The time line (battletime.cpp). AdvanceTime and TakeAction return a
  // BATTLE_ code; a unit with points left acts again in the same slot.
  void Reschedule(int bDrop) override;
  int AdvanceTime();
  int TakeAction();
  // The time skill: n actions of the target back (negative) or forward from its
  // action in the current slot; nothing changes when it has none there.
  void ShiftTime(int n, cBattleChara* lpTarget) override;
  // The bar and its markers, while the system shows the action order.
  void DrawTimeBar(DD_SURFACE* lpDest, int x, int y);

  // Automatic choices (battleai.cpp): the action fields of the unit's turn.
  void ChooseAction(cBattleChara* lpUnit, cBattleChara* lpOpponent);
  // One pass over the unit's battle-AI rules (quick rules or the others); 1 when
  // a rule was drawn.
  int ChooseAiAction(cBattleChara* lpUnit, cBattleChara* lpOpponent, int bQuickPass);
  // Every condition holds; "自分" is the unit that uses the rules, "相手" its
  // opponent.
  int CheckAiConditions(const VECTOR_CLASS<cBattleAICond>& conds, const cBattleChara* lpUnit,
                        const cBattleChara* lpOpponent) const;
  int IsSkillUsable(const cBattleChara* lpUnit, const cAcqSkill* lpEntry, int bQuick) const;
  int IsQuickSkill(int nActionType, int nSkillType, int nSkill) const;
  int IsStockUsable(const cBattleChara* lpUnit, const cHasSkill& entry) const;
  cAcqSkill* GetActiveSkillEntry(cBattleChara* lpUnit) const;

  // The end of the battle (battleresult.cpp): the result texts, and in a map
  // battle experience, money and levels of the ally-side character.
  void BuildResults();
  // HP and SP regained from worn skills, the active skill in auto battle and the
  // terrain; never below 1 HP.
  void Regenerate(cBattleChara* lpUnit);

 private:
  double AiStatValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  double AiClassValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  double AiLevelValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  double AiTurnValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  double AiTurnsLeftValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  double AiTimeValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  double AiTerrainValue(const cBattleChara* lpUnit, int bPercent, int nKind) const;
  void PayRewards(cChara* lpChara, cChara* lpEnemy, int bEnemyDown);
};
