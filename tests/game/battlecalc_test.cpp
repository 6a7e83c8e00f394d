// The battle calculation: formulas, guard, attribute and terrain rates,
// compatibility, the random damage range, weapon substitution and the skills a
// calculation refuses.
#include "game/map/battlecalc.h"
#include "tests/game/battleworld.h"

namespace {

class BattleCalcTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildBattleWorld();
    g_ClassList[1].m_ElemRate.Resize(3, 100);
    g_LandList.Clear();
    cLand land;
    land.m_ElemRates.Resize(3, 100);
    g_LandList.PushBack(land);
    g_LandList.PushBack(land);
    g_LandList[1].m_ElemRates[1] = 200;
    for (cBattleChara* u : {&m_A, &m_D}) {
      u->m_pChara = &m_Chara;
      u->m_nClass = 1;
    }
    m_D.m_nSide = BATTLE_SIDE_ENEMY;
    m_Chara.m_nClass = 1;
    m_Chara.m_Slots.Resize(2);
    SetStats(&m_A, 50, 0, 10, 5);
    SetStats(&m_D, 0, 30, 5, 5);
    m_Skill.m_nKind = 0;
    m_Skill.m_nTarget = 1;
    m_Skill.m_nEffectValue = 10;
    m_Skill.m_nDamageRate = 100;
    m_Skill.m_nHitRate = 80;
    m_Skill.m_nCritRate = 5;
  }
  // Attack, defence, skill and reaction.
  static void SetStats(cBattleChara* u, int nAttack, int nDefence, int nSkill, int nReaction) {
    u->m_Param[2].m_nValue = nAttack;
    u->m_Param[3].m_nValue = nDefence;
    u->m_Param[6].m_nValue = nSkill;
    u->m_Param[7].m_nValue = nReaction;
  }
  cBattleCalc Calc(int nTerrain) {
    cBattleCalc calc;
    calc.m_pAllyUnit = &m_A;
    calc.m_pEnemyUnit = &m_D;
    calc.m_nTerrain = nTerrain;
    return calc;
  }
  charaworld::TablesScope m_Scope;
  cFriend m_Chara;
  cBattleChara m_A, m_D;
  cSkill m_Skill;
};

TEST_F(BattleCalcTest, DamageFormula) {
  struct Case {
    int nOffence, nDefence, bFixed, nSubHp, nRate, nExpected;
    const char* lpWhy;
  } cases[] = {
      {50, 30, 0, 0, 100, 45, "trunc(50 x 1.0 + 10 - 30 x 0.5)"},
      {10, 60, 0, -5, 100, 5, "a negative value becomes 0 before the sub effect HP is taken off"},
      {50, 30, 0, 0, 150, 68, "the damage modifier rounds half away from zero"},
      {500, 999, 1, 3, 150, 12, "fixed: the effect value in percent of the modifier, less the sub effect"},
  };
  for (const Case& c : cases) {
    m_Skill.m_bIgnoreStats = c.bFixed;
    m_Skill.m_SubEffectA[0] = c.nSubHp;
    m_Skill.m_nDamageRate = c.nRate;
    EXPECT_EQ(c.nExpected, DamageFormula(c.nOffence, c.nDefence, m_Skill, 0)) << c.lpWhy;
  }
}

TEST_F(BattleCalcTest, HitAndCriticalFormulas) {
  EXPECT_EQ(85, HitRateFormula(80, 10, 5, m_Skill));
  EXPECT_EQ(0, CritRateFormula(0, 90, 5, m_Skill)) << "critical base 0 stays 0";
  EXPECT_EQ(10, CritRateFormula(5, 10, 5, m_Skill));
  m_Skill.m_bIgnoreStats = 1;
  EXPECT_EQ(80, HitRateFormula(80, 10, 5, m_Skill));
  EXPECT_EQ(5, CritRateFormula(5, 10, 5, m_Skill));
}

TEST_F(BattleCalcTest, PhysicalAttackAgainstGuardAttributeAndTerrain) {
  cBattleCalc calc = Calc(0);
  calc.CalcPhysical(&m_A, m_Skill, &m_D);
  EXPECT_EQ(85, calc.m_nHitRate);
  EXPECT_EQ(10, calc.m_nCritRate);
  EXPECT_EQ(45, calc.m_nEffectValue);

  m_D.m_bGuard = 1;
  m_D.m_nGuardReduction = 30;
  m_D.m_nGuardPercent = 50;
  EXPECT_EQ(35, calc.AdjustDamage(&m_D, 100, 0)) << "(100 - 30) x 50 %";
  g_System.m_bNoEvadeWhileGuard = 1;
  calc.CalcPhysical(&m_A, m_Skill, &m_D);
  EXPECT_EQ(BATTLE_SURE_HIT, calc.m_nHitRate);
  m_D.m_bGuard = 0;

  m_Skill.m_nElement = 1;
  g_ClassList[1].m_ElemRate[1] = 0;
  calc.CalcPhysical(&m_A, m_Skill, &m_D);
  EXPECT_EQ(0, calc.m_nEffectValue) << "attribute rate 0";
  g_ClassList[1].m_ElemRate[1] = 100;
  EXPECT_EQ(90, Calc(1).AdjustDamage(&m_D, 45, 1)) << "terrain rate 200";
  EXPECT_EQ(45, Calc(1).AdjustDamage(&m_D, 45, 0)) << "attribute 0 ignores the rates";
}

// A terrain number outside the terrain table leaves an attribute's damage alone.
TEST_F(BattleCalcTest, AttributeOnATerrainOutsideTheTable) {
  for (int nTerrain : {2, 1000, -1}) {
    EXPECT_EQ(45, Calc(nTerrain).AdjustDamage(&m_D, 45, 1)) << nTerrain;
    EXPECT_EQ(45, ApplyAttributeRate(45, 1, 100, nTerrain)) << nTerrain;
  }
  EXPECT_EQ(90, ApplyAttributeRate(45, 1, 100, 1));
}

TEST_F(BattleCalcTest, CompatibilityMultiplySaturates) {
  g_Database.m_CompatiTypes.Resize(3);
  cInfl e;
  e.m_nVersusType = 2;
  e.m_nKind = 2;
  e.m_nOperator = 3;
  e.m_nValue = 1000000;
  g_Database.m_CompatiTypes[1].m_Infls.PushBack(e);
  int nHit = 80, nCrit = 5;
  for (int nDamage : {45, -45}) {
    int d = nDamage;
    ApplyCompatibility(&nHit, &nCrit, &d, 1, 2);
    EXPECT_EQ(nDamage > 0 ? 999999 : -999999, d);
  }
  int d = 45;
  ApplyCompatibility(&nHit, &nCrit, &d, 2, 1);
  ApplyCompatibility(&nHit, &nCrit, &d, 1, 3);
  EXPECT_EQ(45, d) << "other pairs and types outside the table change nothing";
  EXPECT_EQ(80, nHit);
  EXPECT_EQ(999999, ApplyOperation(-2147483647 - 1, -1, 3, -999999, 999999)) << "the product's overflow";
}

TEST_F(BattleCalcTest, ApplyOperation) {
  struct Case {
    int nValue, nOperand, nOperation, nExpected;
  } cases[] = {
      {7, 3, 0, 3}, {7, 3, 1, 10}, {7, 3, 2, 4}, {7, 3, 3, 21}, {7, 2, 4, 3},
      {7, 0, 4, 7}, {7, 3, 5, 1}, {7, 0, 5, 7}, {7, 150, 6, 11}, {999990, 20, 1, 999999},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.nExpected, ApplyOperation(c.nValue, c.nOperand, c.nOperation, -999999, 999999))
        << c.nValue << " op " << c.nOperation << " " << c.nOperand;
}

TEST_F(BattleCalcTest, RandomDamageRateUsesTheMinimumForAnInvertedRange) {
  g_System.m_nDamagePercentMin = 120;
  g_System.m_nDamagePercentMax = 80;
  EXPECT_EQ(120, RandomDamageRate(100));
  g_System.m_nDamagePercentMin = g_System.m_nDamagePercentMax = 90;
  EXPECT_EQ(45, RandomDamageRate(50));
}

TEST_F(BattleCalcTest, RecoveryAndFixedKindsGiveNegativeValues) {
  cBattleCalc calc = Calc(0);
  m_A.m_Param[4].m_nValue = 20;
  m_Skill.m_nKind = 2;
  m_Skill.m_nEffectValue = 10;
  m_Skill.m_SubEffectA[0] = 5;
  calc.CalcRecovery(&m_A, m_Skill, &m_D);
  EXPECT_EQ(-35, calc.m_nEffectValue) << "magic 20 + 10, plus the sub effect HP";
  EXPECT_EQ(80, calc.m_nHitRate) << "the skill's own rate";
  g_System.m_nBattleHealPercent = 50;
  calc.CalcRecovery(&m_A, m_Skill, &m_D);
  EXPECT_EQ(-18, calc.m_nEffectValue);
  calc.CalcFixed(&m_A, m_Skill, &m_D);
  EXPECT_EQ(-3, calc.m_nEffectValue);
  m_Skill.m_SubEffectA[0] = -7;
  calc.CalcFixed(&m_A, m_Skill, &m_D);
  EXPECT_EQ(7, calc.m_nEffectValue) << "a negative sub effect HP is damage";
}

TEST_F(BattleCalcTest, WeaponSubstitution) {
  g_SkillLists[0].m_Skills[1].m_nKind = 7;
  g_SkillLists[0].m_Skills[1].m_nHitRate = 70;
  g_SkillLists[0].m_Skills[1].m_nCritRate = 4;
  g_SkillLists[0].m_Skills[1].m_nElement = 2;
  g_SkillLists[0].m_Skills[2].m_nKind = 9;
  g_SkillLists[0].m_Skills[2].m_nElement = 2;
  g_SkillLists[0].m_Skills[2].m_nElementValue = -40;
  m_Chara.m_Slots[0].Resize(2);
  m_Chara.m_Slots[0][0].m_nSkill = 1;
  m_Chara.m_Slots[0][1].m_nSkill = 2;
  m_Skill.m_bSameHitAsWeapon = m_Skill.m_bAddWeaponCrit = m_Skill.m_bSameElementAsWeapon = 1;
  EXPECT_EQ(70, m_A.GetSkillAccuracy(m_Skill));
  EXPECT_EQ(9, m_A.GetSkillCritRate(m_Skill));
  EXPECT_EQ(2, m_A.GetSkillAttribute(m_Skill));
  m_Skill.m_nWeaponType = 1;
  EXPECT_EQ(0, m_A.GetSkillAccuracy(m_Skill)) << "no magic weapon learned";
  g_ClassList[1].m_ElemRate[2] = 100;
  EXPECT_EQ(60, m_A.GetAttributeRate(2)) << "the armour's attribute value is added";
  g_ClassList[1].m_ElemRate[2] = 1200;
  EXPECT_EQ(999, m_A.GetAttributeRate(2));
  EXPECT_EQ(100, m_A.GetAttributeRate(0));
}

TEST_F(BattleCalcTest, SkillsWithoutCalculatorOrTargetUnitCalculateAMiss) {
  struct Case {
    int nKind, nTarget;
  } cases[] = {{7, 1}, {8, 1}, {9, 0}, {10, 1}, {-1, 1}, {0, 2}, {1, 3}, {2, 2}, {3, 3}, {5, 2}};
  for (const Case& c : cases) {
    cBattleCalc calc = Calc(0);
    calc.m_nHitRate = 50;
    m_Skill.m_nKind = c.nKind;
    m_Skill.m_nTarget = c.nTarget;
    ApplySkillEffectByKind(&calc, &m_A, m_Skill);
    EXPECT_EQ(0, calc.m_nHitRate) << "kind " << c.nKind << " target " << c.nTarget;
    EXPECT_EQ(0, calc.m_nEffectValue);
  }
  m_Skill.m_nKind = 4;
  m_Skill.m_nTarget = 2;
  cBattleCalc calc = Calc(0);
  ApplySkillEffectByKind(&calc, &m_A, m_Skill);
  EXPECT_EQ(nullptr, calc.m_pTarget);
  EXPECT_EQ(80, calc.m_nHitRate) << "a time skill needs no unit";
}

TEST_F(BattleCalcTest, NormalAttackUsesTheClassSkillAsKindZero) {
  g_ClassList[1].m_nAttackType = 1;
  g_ClassList[1].m_nAttackSkill = 2;
  cSkill& s = g_SkillLists[1].m_Skills[2];
  s.m_nKind = 2;  // a recovery skill still calculates as a physical attack
  s.m_nEffectValue = 10;
  s.m_nDamageRate = 100;
  s.m_nHitRate = 90;
  cBattleCalc calc = Calc(0);
  calc.Setup(&m_A, &m_D, &m_A, &m_D, 0, BATTLE_ACT_ATTACK, 0, 0, 0);
  EXPECT_EQ(&m_D, calc.m_pTarget);
  EXPECT_EQ(45, calc.m_nEffectValue);
  EXPECT_EQ(95, calc.m_nHitRate);
}

}  // namespace
