// The two units of a battle, the action chosen for the acting unit and its
// execution: the calculation, the hit and critical rolls, the handler of the
// skill's kind and the cost. The battle scene derives from cBattleActions and
// gives it the time line and the background.
#pragma once
#include "game/map/battlecalc.h"
#include "game/map/stringlist.h"

class cAcqSkill;
class cHasSkill;
class cLand;

class cBattleActions;
// An apply handler: 1 when the skill took effect.
typedef int (cBattleActions::*BATTLE_KIND_HANDLER)(cBattleChara* lpActor, const cSkill& skill,
                                                    cBattleChara* lpTarget);

class cBattleActions {
 public:
  cBattleChara m_AllyUnit;                 // the unit on the left, side 0
  cBattleChara m_EnemyUnit;                // the unit on the right, side 1
  cBattleChara* m_pAttacker = nullptr;     // the attacking side
  cBattleChara* m_pInterceptor = nullptr;  // the intercepting side
  cBattleChara* m_pActor = nullptr;        // the unit whose action is chosen or shown
  cBattleChara* m_pOpponent = nullptr;
  int m_bAllyActs = 0;                     // 1 when the ally-side unit acts
  int m_nTerrain = 0;                      // row of g_LandList
  int m_nActionType = 0;                   // BATTLE_ACT_*
  int m_bQuick = 0;                        // a quick is being chosen
  int m_nSkillType = 0;
  int m_nSkill = 0;
  cAcqSkill* m_pChosenSkill = nullptr;     // the learned entry that pays, or none
  cHasSkill* m_lpAcqSkill = nullptr;       // the party's stock entry that pays, or none
  cBattleCalc m_Calc;                      // the current action
  cStringList m_Messages;                  // "%s + %d" lines of the current action
  BATTLE_KIND_HANDLER m_KindHandlers[BATTLE_KIND_COUNT] = {};

  cBattleActions();
  virtual ~cBattleActions() {}

  // Copies the choice into the calculation and calculates it.
  void PrepareCalc();
  // Runs the chosen action of the acting unit (by m_bAllyActs) against the other.
  void ExecuteAction();
  void ExecuteNormalAttack(cBattleChara* lpActor, cBattleChara* lpTarget);
  void ExecuteSkill(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpOpponent);

  int ApplyAttack(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  int ApplyRecovery(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  int ApplyGuard(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  int ApplyTime(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  int ApplyTerrain(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  // The skill's sub effects A on stats 1-8 of the target, with messages.
  void ApplySubEffects(const cSkill& skill, cBattleChara* lpTarget);

 protected:
  // The time line (Reschedule with the drop flag, ShiftTime by n of the target's
  // actions) and the terrain's background belong to the scene.
  virtual void Reschedule(int bDrop) = 0;
  virtual void ShiftTime(int n, cBattleChara* lpTarget) = 0;
  virtual void LoadBackground() = 0;

 private:
  // Pays the skill's SP or use from the chosen entry, else takes it from the stock.
  void PayCost(cBattleChara* lpActor);
  // A hit or recovery of the calculation's effect value on the target (kinds 2, 3, 5).
  void ApplyEffectValue(cBattleChara* lpTarget, int nValue);
};

// The damage dealt to U after the random rate: HP falls, a unit at 0 is defeated,
// the number shows it and the unit blinks.
int ApplyDamageToUnit(cBattleChara* lpUnit, int nDamage);
// A recovery nValue <= 0: HP rises by -nValue; the number shows it.
int ApplyRecoveryToUnit(cBattleChara* lpUnit, int nValue);
