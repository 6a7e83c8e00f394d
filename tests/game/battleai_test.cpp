// The battle's automatic choices: battle-AI rules by priority level and weighted
// draw, their conditions, quicks once per turn and the normal attack that
// remains.
#include <cstdlib>
#include <string>

#include "game/scenes/party.h"
#include "tests/game/battleflow_fixture.h"
#include "tests/model/chara_world.h"

namespace {

class BattleAiTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_LandList.Clear();
    g_LandList.PushBack(cLand());
    g_LandList.PushBack(cLand());
    // Skills 1 and 2 of type 0 for "スキル" (2 also for "クイック"), costing 5
    // and 50 SP; skill 1 of type 1 is worn (kind 7).
    for (int k = 1; k <= 2; ++k) g_SkillLists[0].m_Skills[k].m_bBattleSkill = 1;
    g_SkillLists[0].m_Skills[1].m_nSpCost = 5;
    g_SkillLists[0].m_Skills[2].m_nSpCost = 50;
    g_SkillLists[0].m_Skills[2].m_bBattleQuick = 1;
    g_SkillLists[1].m_Skills[1].m_nKind = 7;
    g_SkillLists[1].m_Skills[1].m_bBattleSkill = 1;

    cBattleChara& u = m_Flow.m_EnemyUnit;
    u.m_nSide = 1;
    u.m_Param[STAT_SP].m_nBase = u.m_Param[STAT_SP].m_nValue = 100;
    u.m_Slots.Resize(2);
    for (int k = 1; k <= 2; ++k) u.m_Slots[0].PushBack(Entry(0, k));
    u.m_Slots[1].PushBack(Entry(1, 1));
    m_Flow.m_AllyUnit.m_nSide = 0;
  }

  static cAcqSkill Entry(int nType, int nSkill) {
    cAcqSkill e;
    e.m_nSkillType = nType;
    e.m_nSkill = nSkill;
    return e;
  }
  // A rule for entry nEntry of skill type nType, which holds skill nSkill.
  static cBattleAI Rule(int nAction, int nType, int nEntry, int nSkill, int nLevel, int nWeight) {
    cBattleAI r;
    r.m_nAction = nAction;
    r.m_nSkillType = nType;
    r.m_nHeldIndex = nEntry;
    r.m_nSkill = nSkill;
    r.m_nPriority = nLevel;
    r.m_nWeight = nWeight;
    return r;
  }
  static cBattleAICond Cond(int nSubject, int nKind, int nValue, int nCompare, int bPercent) {
    cBattleAICond c;
    c.m_nSubject = nSubject;
    c.m_nStatus = nKind;
    c.m_nValue = nValue;
    c.m_nCompare = nCompare;
    c.m_bPercent = bPercent;
    return c;
  }
  // "type/skill" of the enemy-side unit's choice.
  std::string Choose() {
    m_Flow.m_EnemyUnit.m_bQuickUsed = 0;
    m_Flow.ChooseAction(&m_Flow.m_EnemyUnit, &m_Flow.m_AllyUnit);
    return std::to_string(m_Flow.m_nActionType) + "/" + std::to_string(m_Flow.m_nSkill);
  }

  charaworld::TablesScope m_Scope;
  cTestBattle m_Flow;
};

TEST_F(BattleAiTest, TopLevelCandidatesAreDrawnByTheirWeights) {
  struct Case {
    int nWeight1, nWeight2, nLow, nHigh;  // share of the first, per thousand
  } cases[] = {{10, 30, 225, 275}, {30, 10, 725, 775}, {0, 30, 0, 0}, {30, 0, 1000, 1000}};
  for (const Case& c : cases) {
    VECTOR_CLASS<cBattleAI>& rules = m_Flow.m_EnemyUnit.m_BattleAI;
    rules.Clear();
    rules.PushBack(Rule(1, 0, 0, 1, 3, c.nWeight1));
    rules.PushBack(Rule(1, 0, 1, 2, 3, c.nWeight2));
    rules.PushBack(Rule(1, 0, 0, 1, 2, 1000));  // a lower level never plays
    srand(12345);
    int nFirst = 0;
    for (int i = 0; i < 4000; ++i) {
      std::string str = Choose();
      ASSERT_TRUE(str == "1/1" || str == "1/2") << str;
      if (str == "1/1") {
        ++nFirst;
        EXPECT_EQ(&m_Flow.m_EnemyUnit.m_Slots[0][0], m_Flow.m_pChosenSkill);
      }
    }
    EXPECT_GE(nFirst / 4, c.nLow) << c.nWeight1 << ":" << c.nWeight2;
    EXPECT_LE(nFirst / 4, c.nHigh) << c.nWeight1 << ":" << c.nWeight2;
  }
}

TEST_F(BattleAiTest, WithoutAnUsableCandidateTheUnitAttacks) {
  struct Case {
    const char* lpName;
    cBattleAI rule;
    int nCompare;  // of the rule's one condition "自分" HP against 0; 0 "=" fails
    const char* lpChoice;
  } cases[] = {
      {"conditions fail", Rule(1, 0, 0, 1, 1, 10), 0, "0/0"},
      {"conditions hold", Rule(1, 0, 0, 1, 1, 10), 4, "1/1"},
      {"weights 0", Rule(1, 0, 0, 1, 1, 0), 4, "0/0"},
      {"more SP than the unit has", Rule(1, 0, 1, 2, 1, 10), 4, "0/0"},
      {"worn skill", Rule(1, 1, 0, 1, 1, 10), 4, "0/0"},
      {"entry outside the list", Rule(1, 0, 5, 1, 1, 10), 4, "0/0"},
      {"attack rule", Rule(0, 0, 0, 1, 1, 10), 4, "0/1"},
  };
  m_Flow.m_EnemyUnit.m_Param[STAT_HP].m_nValue = 30;
  m_Flow.m_EnemyUnit.m_Param[STAT_SP].m_nValue = 20;
  for (const Case& c : cases) {
    VECTOR_CLASS<cBattleAI>& rules = m_Flow.m_EnemyUnit.m_BattleAI;
    rules.Clear();
    rules.PushBack(c.rule);
    rules[0].m_Conds.PushBack(Cond(0, 0, 0, c.nCompare, 0));
    m_Flow.m_nActionType = 9;
    EXPECT_EQ(c.lpChoice, Choose()) << c.lpName;
  }
}

TEST_F(BattleAiTest, AnUnusableHigherLevelLetsTheLowerOneWin) {
  VECTOR_CLASS<cBattleAI>& rules = m_Flow.m_EnemyUnit.m_BattleAI;
  rules.PushBack(Rule(1, 0, 1, 2, 5, 10));
  rules.PushBack(Rule(1, 0, 0, 1, 1, 10));
  EXPECT_EQ("1/2", Choose());
  m_Flow.m_EnemyUnit.m_Param[STAT_SP].m_nValue = 49;
  EXPECT_EQ("1/1", Choose());
}

TEST_F(BattleAiTest, AQuickIsTakenOncePerTurnThenTheUnitChoosesAgain) {
  VECTOR_CLASS<cBattleAI>& rules = m_Flow.m_EnemyUnit.m_BattleAI;
  rules.PushBack(Rule(2, 0, 1, 2, 1, 10));
  rules.PushBack(Rule(1, 0, 0, 1, 1, 10));
  cBattleChara& u = m_Flow.m_EnemyUnit;
  m_Flow.ChooseAction(&u, &m_Flow.m_AllyUnit);
  EXPECT_EQ(BATTLE_ACT_QUICK, m_Flow.m_nActionType);
  EXPECT_EQ(1, u.m_bQuickUsed);
  EXPECT_EQ(&u.m_Slots[0][1], m_Flow.m_pChosenSkill);
  m_Flow.ChooseAction(&u, &m_Flow.m_AllyUnit);
  EXPECT_EQ(BATTLE_ACT_SKILL, m_Flow.m_nActionType);
  EXPECT_EQ(1, m_Flow.m_nSkill);
}

// What the command menus and the rules may use: learned skills by the skill
// or quick flag and SP, quicks by type, stock entries by the stock flag, count
// and, for a type bound to classes, the user's class.
TEST_F(BattleAiTest, SkillQuickAndStockUsability) {
  cBattleChara& u = m_Flow.m_EnemyUnit;
  u.m_Param[STAT_SP].m_nValue = 50;
  EXPECT_EQ(1, m_Flow.IsSkillUsable(&u, &u.m_Slots[0][1], 0));
  EXPECT_EQ(1, m_Flow.IsSkillUsable(&u, &u.m_Slots[0][1], 1));
  EXPECT_EQ(0, m_Flow.IsSkillUsable(&u, &u.m_Slots[0][0], 1)) << "not a quick";
  EXPECT_EQ(0, m_Flow.IsSkillUsable(&u, nullptr, 0));
  u.m_Param[STAT_SP].m_nValue = 49;
  EXPECT_EQ(0, m_Flow.IsSkillUsable(&u, &u.m_Slots[0][1], 0)) << "too little SP";

  EXPECT_EQ(1, m_Flow.IsQuickSkill(BATTLE_ACT_QUICK, 0, 2));
  EXPECT_EQ(1, m_Flow.IsQuickSkill(BATTLE_ACT_SKILL, 0, 2));
  EXPECT_EQ(0, m_Flow.IsQuickSkill(BATTLE_ACT_QUICK, 0, 1));
  EXPECT_EQ(0, m_Flow.IsQuickSkill(BATTLE_ACT_STOCK, 0, 2));

  cEnemy chara;
  u.m_pChara = &chara;
  cSkill& s = g_SkillLists[0].m_Skills[1];
  s.m_nClass = 1;
  s.m_nReqSense = 0;
  cHasSkill e;
  e.m_nList = 0;
  e.m_nSkill = 1;
  e.m_nCount = 1;
  struct Case {
    const char* lpName;
    int bFlag, nCount, bBound, nClass, nResult;
  } cases[] = {
      {"in stock", 1, 1, 0, 0, 1},   {"none left", 1, 0, 0, 0, 0},      {"not for the stock", 0, 1, 0, 0, 0},
      {"other class", 1, 1, 1, 0, 0}, {"the skill's class", 1, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    s.m_bBattleStock = c.bFlag;
    e.m_nCount = c.nCount;
    g_SkillLists[0].m_bStockCondSame = c.bBound;
    chara.m_nClass = c.nClass;
    EXPECT_EQ(c.nResult, m_Flow.IsStockUsable(&u, e)) << c.lpName;
  }
}

// In auto battle the unit uses its active skill, whatever its rules say, and
// does nothing when it cannot.
TEST_F(BattleAiTest, AutoBattleUsesTheActiveSkillOrNothing) {
  struct Case {
    const char* lpName;
    int bMarked, nSp;
    const char* lpChoice;
  } cases[] = {
      {"usable", 1, 100, "1/2"},
      {"too little SP", 1, 49, "4/0"},
      {"no active skill", 0, 100, "4/0"},
  };
  g_System.m_nBattleCommandMode = 1;
  cBattleChara& u = m_Flow.m_EnemyUnit;
  u.m_BattleAI.PushBack(Rule(1, 0, 0, 1, 1, 10));
  cEnemy chara;
  u.m_pChara = &chara;
  for (const Case& c : cases) {
    u.m_Slots[0][1].m_bEquipped = c.bMarked;
    chara.m_Slots = u.m_Slots;
    u.m_Param[STAT_SP].m_nValue = c.nSp;
    EXPECT_EQ(c.lpChoice, Choose()) << c.lpName;
    EXPECT_EQ(c.bMarked && c.nSp == 100 ? &u.m_Slots[0][1] : nullptr, m_Flow.m_pChosenSkill) << c.lpName;
  }
}

// The unit that uses the rules is the ally-side unit: "自分" reads it, "相手" the
// enemy-side unit, whatever side the user is on.
TEST_F(BattleAiTest, ConditionsReadTheUserAndItsOpponent) {
  cEnemy level7;
  level7.m_nLevel = 7;
  cBattleChara& u = m_Flow.m_AllyUnit;
  cBattleChara& o = m_Flow.m_EnemyUnit;
  u.m_Param[STAT_HP].m_nBase = 200;
  u.m_Param[STAT_HP].m_nValue = 50;
  u.m_Param[4].m_nBase = 0;
  u.m_Param[4].m_nValue = 8;
  u.m_nClass = 1;
  u.m_pChara = &level7;
  u.m_nTurn = 3;
  o.m_Param[STAT_HP].m_nBase = 80;
  o.m_Param[STAT_HP].m_nValue = 80;
  for (int s : {10, 20, 30}) {
    cActTimeInfo e;
    e.m_nSlot = s;
    e.m_bDone = s == 10;
    u.m_Schedule.PushBack(e);
  }
  m_Flow.m_nSlot = 25;
  m_Flow.m_nLength = 99;
  m_Flow.m_nTerrain = 1;
  struct Case {
    const char* lpName;
    cBattleAICond cond;
    int nResult;
  } cases[] = {
      {"own HP", Cond(0, 0, 50, 0, 0), 1},
      {"opponent's HP", Cond(1, 0, 80, 0, 0), 1},
      {"own HP 25 percent", Cond(0, 0, 25, 0, 1), 1},
      {"opponent's HP 100 percent", Cond(1, 0, 100, 0, 1), 1},
      {"own HP below 25 percent", Cond(0, 0, 25, 5, 1), 0},
      {"magic of a base 0 in percent", Cond(0, 4, 0, 0, 1), 1},
      {"class", Cond(0, 9, 1, 0, 0), 1},
      {"level", Cond(0, 10, 7, 0, 0), 1},
      {"turn", Cond(0, 11, 3, 0, 0), 1},
      {"turns left", Cond(0, 12, 2, 0, 0), 1},
      {"time", Cond(1, 13, 25, 0, 0), 1},
      {"time in percent", Cond(1, 13, 25, 0, 1), 1},
      {"terrain", Cond(0, 14, 2, 0, 0), 1},
      {"another subject passes", Cond(2, 0, 1, 0, 0), 1},
      {"another subject reads the time", Cond(2, 13, 1, 0, 0), 0},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<cBattleAICond> conds;
    conds.PushBack(c.cond);
    EXPECT_EQ(c.nResult, m_Flow.CheckAiConditions(conds, &u, &o)) << c.lpName;
  }
  VECTOR_CLASS<cBattleAICond> none;
  EXPECT_EQ(1, m_Flow.CheckAiConditions(none, &u, &o));
}

}  // namespace
