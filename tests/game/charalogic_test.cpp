// The game's character operations: levelling from experience, recovery, learning
// every skill, slot search, experience of a fight and prices.
#include <cstdlib>
#include <vector>

#include "game/map/charalogic.h"
#include "tests/model/chara_world.h"

namespace {

class GameCharaTest : public testing::Test {
 protected:
  void SetUp() override { charaworld::BuildWorld(); }

  // A class-1 enemy (no random remainders) at level 1 with flat tables.
  static cEnemy MakeUnit(int nMaxLevel) {
    cEnemy e;
    e.m_nKind = 1;
    e.m_nClass = 1;
    e.m_nMaxLevel = nMaxLevel;
    e.m_nLevel = 1;
    for (int i = 0; i < STAT_COUNT; ++i) {
      e.m_GrowTable[i].m_v.assign(nMaxLevel, 0);
      e.m_BonusTable[i].m_v.assign(nMaxLevel, 0);
      e.m_Param[i].m_nBase = e.m_Param[i].m_nValue = 10;
      e.m_nLast[i] = 10;
    }
    return e;
  }
  charaworld::TablesScope m_Scope;
};

TEST_F(GameCharaTest, UpdateLevelWalksOrJumpsToTheTop) {
  struct Case {
    const char* lpName;
    int nMaxLevel, nLevel, nExp, nRest;
    std::vector<int> grow, bonus;
    int nLast, nBaseAfter, nRestAfter, nLevelAfter, nExpAfter;
  } cases[] = {
      {"a -30 remainder lowers by 1 and leaves 70", 4, 1, 100, 0, {0, -30, 0, 0}, {0, 0, 0, 0}, 10, 9, 70, 2, 0},
      {"fixed and random growth add up", 4, 1, 250, 0, {0, 120, 90, 0}, {0, 30, 10, 0}, 10, 12, 50, 3, 50},
      // Passing the top at once: final value plus all random growth, no fixed
      // growth; the remainders start again from 50.
      {"passing the top at once", 3, 1, 500, 7, {0, 500, 500}, {0, 30, 40}, 13, 14, 20, 3, 0},
      {"reaching the top exactly", 3, 1, 200, 7, {0, 500, 500}, {0, -60, 0}, 13, 12, 90, 3, 0},
      {"already at the top", 3, 3, 80, 7, {0, 500, 500}, {0, 30, 40}, 13, 10, 7, 3, 0},
      {"highest level 1", 1, 1, 300, 7, {0}, {0}, 13, 10, 7, 1, 0},
  };
  for (const Case& c : cases) {
    cEnemy e = MakeUnit(c.nMaxLevel);
    e.m_nLevel = c.nLevel;
    e.m_nExp = c.nExp;
    e.m_GrowTable[2].m_v = c.grow;
    e.m_BonusTable[2].m_v = c.bonus;
    e.m_nGrowRest[2] = c.nRest;
    e.m_nLast[2] = c.nLast;
    srand(3);
    e.UpdateLevel(0);
    EXPECT_EQ(c.nBaseAfter, e.m_Param[2].m_nBase) << c.lpName;
    EXPECT_EQ(c.nRestAfter, e.m_nGrowRest[2]) << c.lpName;
    EXPECT_EQ(c.nLevelAfter, e.m_nLevel) << c.lpName;
    EXPECT_EQ(c.nExpAfter, e.m_nExp) << c.lpName;
  }
}

// A random ally built at a fixed seed and raised past its top in one go ends on
// the final values plus its whole random table, from its drawn remainders.
TEST_F(GameCharaTest, RandomAllyPassingTheTopGetsAllItsRandomGrowth) {
  g_System.m_nRandGrowthMin = g_System.m_nRandGrowthMax = 20;
  for (double& r : g_System.m_dStatRate) r = 1.0;
  cFriend f;
  f.m_nClass = 1;
  f.m_bRandomGrowth = 1;
  srand(7);
  f.ApplyClass(false);
  f.BuildLevelTables(true, 0, false, false, f);
  int nRandomTotal = 0;
  for (int i = 0; i < STAT_COUNT; ++i)
    for (int v : f.m_BonusTable[i]) nRandomTotal += v;
  EXPECT_GT(nRandomTotal, 0);
  cFriend walked = f;
  f.m_nExp = 1000;
  f.UpdateLevel(1);
  EXPECT_EQ(5, f.m_nLevel);
  for (int i = 0; i < STAT_COUNT; ++i) {
    int nRest = f.m_nGrowSeed[i], nBase = f.m_nLast[i];
    for (int j = 1; j < 5; ++j) {
      nRest += f.m_BonusTable[i][j];
      nBase += nRest >= 0 ? nRest / 100 : nRest / 100 - 1;
      nRest = nRest >= 0 ? nRest % 100 : nRest % 100 + 100;
    }
    EXPECT_EQ(std::max(nBase, i == 0 ? 1 : 0), f.m_Param[i].m_nBase) << i;
  }
  EXPECT_EQ(f.m_BonusTable[2].m_v, walked.m_BonusTable[2].m_v);
}

TEST_F(GameCharaTest, RecoverAllFillsPointsAndUses) {
  g_SkillLists[0].m_bRestoreUses = 1;
  g_SkillLists[0].m_Skills[1].m_nResourceType = 1;
  g_SkillLists[0].m_Skills[1].m_nUseLimit = 4;
  g_SkillLists[1].m_bRestoreUses = 0;
  g_SkillLists[1].m_Skills[1].m_nResourceType = 1;
  g_SkillLists[1].m_Skills[1].m_nUseLimit = 4;
  cEnemy e = MakeUnit(3);
  e.RebuildSkillSlots(true);
  e.m_Slots[0][0].m_nSkill = 1;
  e.m_Slots[1][0].m_nSkill = 1;
  e.m_Param[0].m_nBase = 30;
  e.m_Param[0].m_nValue = 3;
  e.m_Param[1].m_nBase = 8;
  e.m_Param[1].m_nValue = 0;
  e.RecoverAll();
  EXPECT_EQ(30, e.m_Param[0].m_nValue);
  EXPECT_EQ(8, e.m_Param[1].m_nValue);
  EXPECT_EQ(4, e.m_Slots[0][0].m_nUses);
  EXPECT_EQ(0, e.m_Slots[1][0].m_nUses);  // its list keeps used uses
}

TEST_F(GameCharaTest, LearnAllSkillsSkipsUnusedSkillsAndListsWithoutTheFlag) {
  g_SkillLists[0].m_bTestLearnAll = 1;
  g_SkillLists[1].m_bTestLearnAll = 0;
  cFriend f;
  f.m_nClass = 1;
  f.ApplyClass(false);
  f.RebuildSkillSlots(true);
  f.LearnAllSkills();
  std::vector<int> learned;
  for (const cAcqSkill& e : f.m_Slots[0]) learned.push_back(e.m_nSkill);
  for (const cAcqSkill& e : f.m_Reserve[0]) learned.push_back(e.m_nSkill);
  EXPECT_EQ(std::vector<int>({1, 2, 0, 0}), learned);
  for (const cAcqSkill& e : f.m_Slots[1]) EXPECT_EQ(0, e.m_nSkill);
  EXPECT_EQ(1, f.FindLearnedSlot(0, 2));
  EXPECT_EQ(-1, f.FindLearnedSlot(0, 3));
  EXPECT_EQ(-1, f.FindLearnedSlot(5, 1));
}

TEST_F(GameCharaTest, BattleExperience) {
  g_System.m_nExBase = 10;
  g_System.m_dExLevelRate = 2.5;
  g_System.m_dExDifficultyRate = 0.5;
  g_System.m_dExFinishRate = 1.5;
  g_System.m_nExMin = 1;
  g_System.m_nExMax = 100;
  g_ClassList[1].m_nExRate = 50;
  struct Case {
    const char* lpName;
    int nLevel, nEnemyLevel, bFinished, bFixed, nFixed, nDifficulty, nExp;
  } cases[] = {
      {"same level", 3, 3, 0, 0, 0, 2, 10},             // 10 x 2 x 50%
      {"finished off", 3, 3, 1, 0, 0, 2, 15},           // 20 x 1.5 = 30, x 50%
      {"two levels above", 3, 5, 0, 0, 0, 0, 7},        // 15 x 50% = 7
      {"far below, lowest gain", 9, 1, 0, 0, 0, 0, 1},  // 10 - 20 < 0
      {"fixed amount clamped", 3, 3, 0, 1, 900, 0, 100},
      {"fixed amount", 3, 3, 0, 1, 40, 5, 20},
  };
  for (const Case& c : cases) {
    cEnemy e = MakeUnit(10);
    e.m_nLevel = c.nLevel;
    EXPECT_EQ(c.nExp, e.GetBattleExp(c.nEnemyLevel, c.bFinished, c.bFixed, c.nFixed, c.nDifficulty)) << c.lpName;
  }
}

TEST_F(GameCharaTest, PricesOfMembers) {
  g_System.m_nHireCost = 100;
  g_System.m_nHireCostPerLevel = 20;
  g_System.m_nReleasePrice = 5;
  g_System.m_nReleasePricePerLevel = 3;
  cFriend f;
  f.m_nClass = 0;
  EXPECT_EQ(0, f.GetHirePrice());  // an empty member slot
  EXPECT_EQ(0, f.GetReleaseValue());
  f.m_nClass = 1;
  f.m_nLevel = 4;
  EXPECT_EQ(180, f.GetHirePrice());
  EXPECT_EQ(17, f.GetReleaseValue());
  f.m_bNoDismiss = 1;
  EXPECT_EQ(0, f.GetReleaseValue());
}

}  // namespace
