// The battle's course, the part of the battle scene that needs no drawing device
// except for the time bar: the two units, who acts when (battletime.cpp), the
// automatic choice of an action (battleai.cpp) and the results (battleresult.cpp).
// The battle scene derives from it.
#pragma once
#include <string>

#include "game/map/battlechara_standin.h"
#include "game/map/battletime.h"

class cHasSkill;
struct DD_SURFACE;

// AdvanceTime and TakeAction.
enum { BATTLE_NOBODY = 0, BATTLE_ALLY_ACTS = 1, BATTLE_ENEMY_ACTS = 2, BATTLE_TIME_OVER = 3 };
// Action types of the scene's choice.
enum {
  BATTLE_ACTION_ATTACK = 0,
  BATTLE_ACTION_SKILL = 1,
  BATTLE_ACTION_QUICK = 2,
  BATTLE_ACTION_STOCK = 3,
  BATTLE_ACTION_NONE = 4,
};

// Texts shown one after another, with the one being shown.
class cStringList {
 public:
  VECTOR_CLASS<std::string> m_Lines;
  int m_nIndex = 0;

  void Add(const std::string& str) { m_Lines.PushBack(str); }
  void Clear() {
    m_Lines.Clear();
    m_nIndex = 0;
  }
  // Moves to the next text; 1 (back at the first) when the last one is passed.
  int Next() {
    if (++m_nIndex < m_Lines.Size()) return 0;
    m_nIndex = 0;
    return 1;
  }
};

class cBattleFlow {
 public:
  cBattleChara m_AllyUnit;   // on the left, side 0
  cBattleChara m_EnemyUnit;  // on the right, side 1
  cBattleChara* m_pAttacker = nullptr;    // the attacking side
  cBattleChara* m_pInterceptor = nullptr;  // the intercepting side
  int m_nSlot = 0;        // current time slot
  int m_nLength = 0;      // time slots of the battle
  int m_bAllyActs = 0;    // the acting unit is the ally-side unit
  int m_nTerrain = 0;     // row of g_LandList
  int m_nActionType = 0;  // BATTLE_ACTION_
  int m_nSkillType = 0;   // row of g_SkillLists
  int m_nSkill = 0;
  cAcqSkill* m_pChosenEntry = nullptr;  // the learned skill that pays the cost
  cStringList m_Results;
  int m_bTrainingQuit = 0;  // the training ends after this bout
  int m_bAttackerJustActed = 0;  // decides a tie in favour of the attacking side
  int m_nBarBlink = 0;

  // The time line (battletime.cpp). AdvanceTime and TakeAction return a
  // BATTLE_ code; a unit with points left acts again in the same slot.
  void Reschedule(int bDrop);
  int AdvanceTime();
  int TakeAction();
  // The time skill: n actions of the target back (negative) or forward from its
  // action in the current slot; 0, nothing changed, when it has none there.
  int ShiftTime(int n, cBattleChara* lpTarget);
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
