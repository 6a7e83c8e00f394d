// The battle calculation: hit rate, critical rate, effect value, compatibility type
// and attribute of one action, from the acting unit, its target, the skill, the
// terrain and the system's formula constants.
//
// Values are ints; a floating-point result is truncated toward zero and
// percentages go through PercentOf. An effect value above 0 is damage to the
// target, below 0 HP it recovers.
#pragma once
#include "game/map/battlechara.h"
#include "game/map/formula.h"

class cSkill;

// Skill kinds with a calculator and an apply handler (0-6); 7, 8 and 9 are worn.
enum { BATTLE_KIND_COUNT = 7 };
enum { BATTLE_SURE_HIT = 999 };
enum { COMPATI_LIMIT = 999999 };

class cBattleCalc;
typedef void (cBattleCalc::*BATTLE_CALCULATOR)(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);

class cBattleCalc {
 public:
  cBattleChara* m_pAllyUnit = nullptr;
  cBattleChara* m_pEnemyUnit = nullptr;
  cBattleChara* m_pActor = nullptr;
  cBattleChara* m_pOpponent = nullptr;
  int m_nTerrain = 0;                 // row of g_LandList
  int m_nActionType = 0;              // BATTLE_ACT_*
  int m_bQuick = 0;
  int m_nSkillType = 0;               // row of g_SkillLists
  int m_nSkill = 0;
  cBattleChara* m_pTarget = nullptr;  // the unit the action works on; none for time and terrain
  int m_nHitRate = 0;                 // percent; BATTLE_SURE_HIT hits for sure
  int m_nCritRate = 0;                // percent
  int m_nEffectValue = 0;             // > 0 damage, < 0 recovery
  int m_nCompatiType = 0;             // row of g_Database.m_CompatiTypes; 0 none
  int m_nAttribute = 0;               // row of g_System.m_vElem; 0 none
  BATTLE_CALCULATOR m_Calculators[BATTLE_KIND_COUNT] = {};

  cBattleCalc() { Init(); }
  // Fills the calculator table.
  void Init();
  // Stores the action and calculates it.
  void Setup(cBattleChara* lpAlly, cBattleChara* lpEnemy, cBattleChara* lpActor, cBattleChara* lpOpponent,
             int nTerrain, int nActionType, int bQuick, int nSkillType, int nSkill);
  // Calculates the stored action: a normal attack, or a skill of types 1-3.
  void Calculate();
  // The kind-0 calculation with the default attack skill of A's class.
  void CalcNormalAttack(cBattleChara* lpActor, cBattleChara* lpTarget);

  void CalcPhysical(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  void CalcMagic(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  void CalcRecovery(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  void CalcFixed(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);
  void CalcNoEffect(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget);

  // Damage to D after its guard, its attribute rate and the terrain, 0 .. HP limit.
  int AdjustDamage(const cBattleChara* lpTarget, int nDamage, int nAttribute) const;
  // Recovery (<= 0) after D's attribute rate, the terrain and the battle recovery
  // percentage, -HP limit .. 0.
  int AdjustRecovery(const cBattleChara* lpTarget, int nValue, int nAttribute) const;

 private:
  // Kinds 0 and 1: stat formulas with the hit base and the offence and defence stats.
  void CalcAttack(cBattleChara* lpActor, const cSkill& skill, cBattleChara* lpTarget, int nHitBase, int nOffence,
                  int nDefence);
  // Kinds 2-6: the skill's own hit rate and the critical rate without formulas.
  void CalcPlain(cBattleChara* lpActor, const cSkill& skill);
  // A recovery (< 0) or damage (> 0) effect value after the target's adjustments.
  void AdjustEffect(const cBattleChara* lpTarget, int nValue);
};

// Kinds 0-6 have a calculator and a handler; all but time (4) and terrain (6)
// work on a target unit, so without one they do not apply.
int IsSkillKindApplicable(int nKind, const cBattleChara* lpTarget);

// The effect target by the skill's target code, then the calculator of its kind.
// A skill of a kind without a calculator, or one that needs a target unit and
// aims at time or terrain, calculates as a sure miss.
void ApplySkillEffectByKind(cBattleCalc* lpCalc, cBattleChara* lpActor, const cSkill& skill);

// The default attack skill of a class; a placeholder skill for a class outside
// the table or one without such a skill.
const cSkill& DefaultAttackSkill(int nClass);
// The skill of a type and index; the placeholder skill when there is none.
const cSkill& SkillOrPlaceholder(int nSkillType, int nSkill);

int HitRateFormula(int nBase, int nSkill, int nReaction, const cSkill& skill);
int CritRateFormula(int nBase, int nSkill, int nReaction, const cSkill& skill);
// The skill's damage for offence and defence, less its sub effect A HP; below 0
// only with bAllowNegative before the sub effect.
int DamageFormula(int nOffence, int nDefence, const cSkill& skill, int bAllowNegative);
// The influences of compatibility type a against type b on hit, critical and damage.
void ApplyCompatibility(int* lpHit, int* lpCrit, int* lpDamage, int a, int b);
// Operation 0 = 1 + 2 - 3 x (saturating) 4 / 5 remainder 6 percent, then nMin .. nMax.
int ApplyOperation(int nValue, int nOperand, int nOperation, int nMin, int nMax);
// v through the unit's attribute rate and the terrain's rate for the attribute.
int ApplyAttributeRate(int nValue, int nAttribute, int nRate, int nTerrain);
// v in percent of a random draw over the system's damage range.
int RandomDamageRate(int nValue);
