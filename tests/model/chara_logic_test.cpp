// Character logic: the arithmetic helpers, growth seeds and level tables, the
// level walk, stats with skill effects, learning and placing skills, and the
// normalisation against the database.
//
// The random cases use the C runtime's generator (x = x * 214013 + 2531011,
// draw = x >> 16 & 0x7fff); their expected values were worked out with that
// generator from the rules, draw by draw, outside this code.
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "tests/model/chara_world.h"

namespace {

using charaworld::BuildWorld;
using charaworld::TablesScope;

std::vector<int> Row(const VECTOR_CLASS<int>& v) { return v.m_v; }

std::vector<int> SlotSkills(const VECTOR_CLASS<cAcqSkill>& row) {
  std::vector<int> out;
  for (const cAcqSkill& e : row) out.push_back(e.m_nSkill);
  return out;
}

bool LogHasBadIndex(const guikit::ReportLogFile& log) { return log.Text().find("err V[") != std::string::npos; }

TEST(CharaHelpers, PercentOfRoundsHalfAwayFromZero) {
  struct Case {
    int nValue, nPercent, nExpected;
  } cases[] = {
      {5, 50, 3}, {-5, 50, -3}, {7, 0, 0}, {24, 10, 2}, {5, -50, -3}, {200, 150, 300}, {-3, 50, -2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.nExpected, PercentOf(c.nValue, c.nPercent)) << c.nValue << " " << c.nPercent;
}

TEST(CharaHelpers, AddClampedTestsTheLowerBoundFirst) {
  struct Case {
    int nValue, nDelta, nMin, nMax, nExpected;
  } cases[] = {
      {5, 3, 0, 10, 8},
      {5, 10, 0, 10, 10},
      {5, -10, 0, 10, 0},
      {5, -10, 3, 1, 3},  // below min after the addition: min, even above max
      {5, 0, 3, 1, 1},    // not below min: the upper bound applies
      {2147483000, 1000, 0, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    int v = c.nValue;
    EXPECT_EQ(c.nExpected, AddClamped(&v, c.nDelta, c.nMin, c.nMax)) << c.nValue << " " << c.nDelta;
    EXPECT_EQ(c.nExpected, v);
  }
}

class CharaLogicTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildWorld();
    m_Log.emplace("chara_logic");
  }
  TablesScope m_Scope;
  std::optional<guikit::ReportLogFile> m_Log;
};

TEST_F(CharaLogicTest, GrowthRemaindersAreDrawnOnlyForRandomAllies) {
  struct Case {
    const char* lpName;
    int nKind, bRandomGrowth;
    bool bFixed, bRestore;
    std::vector<int> rest, seed;
  } cases[] = {
      {"drawn", 0, 1, false, false, {41, 85, 55, 19, 59, 72, 12, 56, 26}, {41, 85, 55, 19, 59, 72, 12, 56, 26}},
      {"restored", 0, 1, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"fixed", 0, 1, true, false, std::vector<int>(9, 50), std::vector<int>(9, 50)},
      {"no random growth", 0, 0, false, false, std::vector<int>(9, 50), std::vector<int>(9, 50)},
      {"enemy", 1, 1, false, false, std::vector<int>(9, 50), std::vector<int>(9, 50)},
  };
  for (const Case& c : cases) {
    cFriend f;
    f.m_nKind = c.nKind;
    f.m_bRandomGrowth = c.bRandomGrowth;
    for (int i = 0; i < 9; ++i) {
      f.m_nGrowSeed[i] = i + 1;
      f.m_nGrowRest[i] = 99;
    }
    srand(1);
    f.ResetGrowthRemainders(c.bFixed, c.bRestore);
    EXPECT_EQ(c.rest, std::vector<int>(f.m_nGrowRest, f.m_nGrowRest + 9)) << c.lpName;
    EXPECT_EQ(c.seed, std::vector<int>(f.m_nGrowSeed, f.m_nGrowSeed + 9)) << c.lpName;
  }
}

// One stat's walk: level tables, remainder and base before, and after.
TEST_F(CharaLogicTest, LevelWalkCarriesHundredthsAndStopsAtTheHighestLevel) {
  struct Case {
    const char* lpName;
    int nMaxLevel;
    std::vector<int> grow, bonus;
    int nStat, nRest, nBase, nLast, nLevel, nExp;
    bool bExact;
    int nBaseAfter, nRestAfter, nLevelAfter, nExpAfter;
  } cases[] = {
      {"two levels", 3, {0, 150, 250}, {0, 0, 0}, 2, 50, 10, 99, 1, 200, false, 14, 50, 3, 0},
      {"bonus adds", 3, {0, 100, 100}, {0, 30, -30}, 2, 0, 10, 99, 1, 200, false, 12, 0, 3, 0},
      {"negative sum carried positive", 2, {0, -30}, {0, 0}, 2, 20, 10, 99, 1, 100, false, 9, 90, 2, 0},
      {"sum of exactly -100", 2, {0, -120}, {0, 0}, 2, 20, 10, 99, 1, 100, false, 8, 100, 2, 0},
      {"clamped to the limit", 2, {0, 500}, {0, 0}, 2, 0, 998, 999, 1, 100, false, 999, 0, 2, 0},
      {"clamped to 0", 2, {0, -300}, {0, 0}, 2, 0, 1, 99, 1, 100, false, 0, 100, 2, 0},
      {"HP never below 1", 2, {0, -300}, {0, 0}, 0, 0, 1, 99, 1, 100, false, 1, 100, 2, 0},
      {"exp below 100", 3, {0, 100, 100}, {0, 0, 0}, 2, 0, 10, 99, 1, 99, false, 10, 0, 1, 99},
      {"highest level 1", 1, {0}, {0}, 2, 0, 10, 99, 1, 500, false, 10, 0, 1, 0},
      {"above the highest level", 3, {0, 100, 100}, {0, 0, 0}, 2, 0, 10, 99, 7, 300, false, 10, 0, 3, 0},
      {"exact: final value at the top", 3, {0, 150, 250}, {0, 0, 0}, 2, 50, 10, 30, 1, 200, true, 30, 50, 3, 0},
      {"exact: final value limited", 2, {0, 0}, {0, 0}, 2, 0, 10, 5000, 1, 100, true, 999, 0, 2, 0},
      // Not exact, more experience than levels: the walk stops at the top
      // instead of reading past the tables.
      {"walk past the tables", 3, {0, 100, 100}, {0, 0, 0}, 2, 0, 10, 99, 1, 700, false, 12, 0, 3, 0},
      {"tables shorter than the levels", 4, {0, 100}, {0, 0}, 2, 0, 10, 99, 1, 300, false, 11, 0, 4, 0},
      // The top is reached with experience left below a level: it stays.
      {"top with a part level left", 3, {0, 100, 100}, {0, 0, 0}, 2, 0, 10, 99, 1, 250, false, 12, 0, 3, 50},
  };
  for (const Case& c : cases) {
    cFriend f;
    f.m_nMaxLevel = c.nMaxLevel;
    for (int i = 0; i < 9; ++i) {
      f.m_GrowTable[i].m_v.assign(c.grow.size(), 0);
      f.m_BonusTable[i].m_v.assign(c.bonus.size(), 0);
      f.m_Param[i].m_nBase = 50;
      f.m_nGrowRest[i] = 0;
      f.m_nLast[i] = 50;
    }
    f.m_GrowTable[c.nStat].m_v = c.grow;
    f.m_BonusTable[c.nStat].m_v = c.bonus;
    f.m_nGrowRest[c.nStat] = c.nRest;
    f.m_Param[c.nStat].m_nBase = c.nBase;
    f.m_nLast[c.nStat] = c.nLast;
    f.m_nLevel = c.nLevel;
    f.m_nExp = c.nExp;
    f.GrowToLevel(c.bExact);
    EXPECT_EQ(c.nBaseAfter, f.m_Param[c.nStat].m_nBase) << c.lpName;
    EXPECT_EQ(c.nRestAfter, f.m_nGrowRest[c.nStat]) << c.lpName;
    EXPECT_EQ(c.nLevelAfter, f.m_nLevel) << c.lpName;
    EXPECT_EQ(c.nExpAfter, f.m_nExp) << c.lpName;
  }
  EXPECT_FALSE(LogHasBadIndex(*m_Log));
}

TEST_F(CharaLogicTest, GrowthCurveKeepsTheTotalAndShiftsItByTiming) {
  struct Case {
    const char* lpName;
    int nMaxLevel, nTiming, nInit, nLast;
    std::vector<int> table;
  } cases[] = {
      {"even growth", 11, 0, 10, 20, {0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
      {"late growth", 5, 10, 5, 13, {0, 0, 133, 266, 399}},
      {"early growth", 5, -10, 5, 13, {0, 399, 266, 133, 0}},
      // The multiplier comes out a hair below 1 here, and the product is truncated.
      {"negative growth", 5, 0, 13, 5, {0, -198, -198, -198, -198}},
      {"two levels", 2, 5, 5, 13, {0, 0}},
      {"one level", 1, 0, 5, 13, {0}},
  };
  for (const Case& c : cases) {
    cFriend source;
    source.m_nMaxLevel = c.nMaxLevel;
    source.m_nGrowthTiming = c.nTiming;
    source.m_nInit[2] = c.nInit;
    source.m_nLast[2] = c.nLast;
    source.m_bGrows[2] = 1;
    cFriend f;
    f.m_bRandomGrowth = 0;
    f.BuildLevelTables(false, 0, true, true, source);
    EXPECT_EQ(c.table, Row(f.m_GrowTable[2])) << c.lpName;
    EXPECT_EQ(c.nTiming, f.m_nGrowthTiming) << c.lpName;
  }
}

// Growth timing 0 over 11 levels and a difference of 10: one point per level, the
// final value at level 11; two levels: no table at all, yet the exact walk ends
// on the final value.
TEST_F(CharaLogicTest, ExactWalkEndsOnTheFinalValues) {
  struct Case {
    int nMaxLevel, nInit, nLast;
    std::vector<int> bases;  // at levels 1, 2, ...
  } cases[] = {
      {11, 10, 20, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {2, 10, 20, {10, 20}},
  };
  for (const Case& c : cases) {
    g_ClassList[1].m_nMaxLevel = c.nMaxLevel;
    g_ClassList[1].m_nInit[3] = c.nInit;
    g_ClassList[1].m_nLast[3] = c.nLast;
    cFriend rec;
    rec.m_bRandomGrowth = 0;
    cFriend source = rec;
    source.ApplyClass(false);
    for (int lv = 1; lv <= c.nMaxLevel; ++lv) {
      cFriend f = rec;
      f.BuildLevelTables(false, 0, true, false, source);
      f.SetLevel(lv, 1, true, false);
      EXPECT_EQ(c.bases[lv - 1], f.m_Param[3].m_nBase) << c.nMaxLevel << " level " << lv;
      EXPECT_EQ(lv, f.m_nLevel);
    }
  }
}

// The whole random build of an ally for a fixed seed: growth timing, seeds, random
// growth with random change, random senses and random skills, in the order of
// their draws; then the level walk to level 5 learns the skills on the way.
TEST_F(CharaLogicTest, RandomBuildFollowsTheDrawsForAFixedSeed) {
  // Every random part on, with scout power 3.
  auto manyDraws = [](cFriend* lpRec) {
    const double rates[9] = {1.0, 0.5, 1.0, 0.0, 1.5, 1.0, 1.0, 1.0, 0.25};
    for (int i = 0; i < 9; ++i) g_System.m_dStatRate[i] = rates[i];
    g_System.m_nRandGrowthMin = 2;
    g_System.m_nRandGrowthMax = 5;
    g_System.m_dRandGrowthScoutRate = 0.5;
    g_System.m_bRandGrowthCap = 1;
    g_System.m_nRandGrowthUnit = 2;
    g_System.m_bRandChange = 1;
    g_System.m_nRandChangeAmount = 1;
    g_System.m_nRandChangeCount = 2;
    g_System.m_nGrowthTimingMin = -3;
    g_System.m_nGrowthTimingMax = 4;
    g_System.m_nRandSenseMin = 3;
    g_System.m_nRandSenseMax = 6;
    g_System.m_dRandSenseScoutRate = 0.0;
    g_System.m_bRandSenseCap = 1;
    g_System.m_nRandSenseUnit = 2;
    g_System.m_bScoutPower = 1;
    lpRec->m_bRandomSense = 1;
  };
  // Only the timing, the remainders and one growth point of 0.01 are drawn.
  auto fewDraws = [](cFriend* lpRec) {
    for (int i = 0; i < 9; ++i) g_System.m_dStatRate[i] = 0.01;
    g_System.m_nRandGrowthMin = g_System.m_nRandGrowthMax = 1;
    g_System.m_nRandGrowthUnit = 1;
    g_System.m_bRandChange = 0;
    g_System.m_nGrowthTimingMin = 0;
    g_System.m_nGrowthTimingMax = 4;
    g_System.m_bScoutPower = 0;
    lpRec->m_bRandomSense = 0;
    lpRec->m_bRandomSkill = 0;
  };
  auto setLearn = [](int t, int k, int nRate, double dRateSense, int nMin, int nMax, double dLvSense) {
    cSkill& s = g_SkillLists[t].m_Skills[k];
    s.m_nLearnRate = nRate;
    s.m_dLearnRateSense = dRateSense;
    s.m_nLearnLvMin = nMin;
    s.m_nLearnLvMax = nMax;
    s.m_dLearnLvSense = dLvSense;
  };
  setLearn(0, 1, 100, 0.0, 2, 4, 0.5);
  setLearn(0, 2, 30, 10.0, 3, 5, 0.0);
  setLearn(0, 3, 100, 0.0, 2, 2, 0.0);  // unused: never drawn
  setLearn(1, 1, 0, 5.0, 2, 2, 0.0);
  setLearn(1, 2, 50, 0.0, 3, 5, 0.0);

  struct Case {
    std::function<void(cFriend*)> setup;
    unsigned nSeed;
    int nTiming;
    std::vector<int> seeds;
    std::vector<std::vector<int>> grow, bonus;
    std::vector<std::vector<int>> own, sense;
    std::vector<std::vector<int>> learn;  // type, skill, level
    int nNextDraw;
    std::vector<int> bases5, rests5;
    std::vector<int> slots5;  // skills of type 0's slots at level 5
  } cases[] = {
      // Worked out by hand. Class 1 over 5 levels; draws of seed 34 (x = x * 214013
      // + 2531011, draw = x >> 16 & 0x7fff): 149, 12717, 6028, 1389, 31870, 14234,
      // 15884, 31062, 14788, 18186, 824, 29598, 200, 5800, then 21407.
      // - Timing 149 % 5 = 4. Level multipliers lv * 4/15 + 1/15 = 0.6, 0.867,
      //   1.133, 1.4 for levels 2 to 5 (sum 4); a stat's level step s = (last -
      //   initial) * 100 / 4 gives (int)(m * s): stat 0 (20 to 40, s 500) 300, 433,
      //   566, 700; stat 2 (s 200) 120, 173, 226, 280; stat 3 (s 100) 60, 86, 113,
      //   140; stat 5 (s 400) 240, 346, 453, 560; stat 8 (s 50) 30, 43, 56, 70.
      // - Remainders draw % 91: 68, 22, 24, 20, 38, 50, 31, 46, 77.
      // - Growth total 824 % 1 + 1 = 1 point. Stat 29598 % 9 = 6 does not grow and
      //   is drawn again: 200 % 9 = 2 gets 1 * 100 * 0.01 = 1 hundredth, at level
      //   5800 % 4 + 1 = 1.
      // - Level 5: initial + (growth + bonus + remainder) / 100, the rest stays:
      //   stat 0 20 + (1999 + 68) / 100 = 40 rest 67; stat 2 5 + (799 + 1 + 24) / 100
      //   = 13 rest 24; stat 3 5 + (399 + 20) / 100 = 9 rest 19; stat 5 5 + (1599 +
      //   50) / 100 = 21 rest 49; stat 8 5 + (199 + 77) / 100 = 7 rest 76. Stats 1, 4,
      //   6 and 7 gain nothing and keep their remainders.
      // - No random senses or skills: own senses 0, senses those of the class.
      {fewDraws,
       34,
       4,
       {68, 22, 24, 20, 38, 50, 31, 46, 77},
       {{0, 300, 433, 566, 700}, {0, 0, 0, 0, 0}, {0, 120, 173, 226, 280}, {0, 60, 86, 113, 140}, {0, 0, 0, 0, 0},
        {0, 240, 346, 453, 560}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 30, 43, 56, 70}},
       {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
       {{0, 0}, {0}},
       {{2, 1}, {3}},
       {},
       21407,
       {40, 10, 13, 9, 5, 21, 5, 5, 7},
       {67, 22, 24, 19, 38, 49, 31, 46, 76},
       {0, 0}},
      {manyDraws,
       3,
       -3,
       {7, 12, 82, 24, 8, 48, 25, 8, 65},
       {{0, 649, 549, 449, 350}, {0, 0, 0, 0, 0}, {0, 259, 219, 179, 140}, {0, 129, 109, 89, 70}, {0, 0, 0, 0, 0},
        {0, 519, 439, 359, 280}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 64, 54, 44, 35}},
       {{0, 52, 52, 48, 48}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, -40, -37, -39, -34},
        {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 83, 68, 73, 76}, {0, 0, 0, 0, 0}},
       {{2, 4}, {1}},
       {{4, 5}, {4}},
       {{0, 1, 2}, {0, 2, 3}, {1, 2, 4}},
       1397,
       {42, 10, 13, 9, 3, 21, 5, 8, 7},
       {4, 12, 79, 21, 58, 45, 25, 8, 62},
       {1, 2}},
      {manyDraws,
       118,
       4,
       {89, 26, 18, 0, 19, 80, 78, 26, 10},
       {{0, 300, 433, 566, 700}, {0, 0, 0, 0, 0}, {0, 120, 173, 226, 280}, {0, 60, 86, 113, 140}, {0, 0, 0, 0, 0},
        {0, 240, 346, 453, 560}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 30, 43, 56, 70}},
       {{0, 26, 27, 20, 27}, {0, 0, 0, 0, 0}, {0, -17, -21, -34, -28}, {0, 0, 0, 0, 0}, {0, 35, 43, 39, 33},
        {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 12, 11, 16, 11}},
       {{4, 2}, {0}},
       {{6, 3}, {3}},
       {{0, 1, 2}, {0, 2, 4}, {1, 1, 2}, {1, 2, 4}},
       18218,
       {41, 10, 12, 8, 6, 21, 5, 5, 7},
       {88, 26, 17, 99, 69, 79, 78, 26, 59},
       {1, 2}},
  };
  for (const Case& c : cases) {
    cFriend rec;
    c.setup(&rec);
    cFriend source = rec;
    source.ApplyClass(false);
    cFriend f = rec;
    srand(c.nSeed);
    f.BuildLevelTables(true, 3, false, false, source);
    EXPECT_EQ(c.nNextDraw, rand()) << c.nSeed;  // no draw more, none less

    EXPECT_EQ(c.nTiming, f.m_nGrowthTiming) << c.nSeed;
    EXPECT_EQ(c.seeds, std::vector<int>(f.m_nGrowSeed, f.m_nGrowSeed + 9)) << c.nSeed;
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(c.grow[i], Row(f.m_GrowTable[i])) << c.nSeed << " stat " << i;
      EXPECT_EQ(c.bonus[i], Row(f.m_BonusTable[i])) << c.nSeed << " stat " << i;
    }
    EXPECT_EQ(290, f.m_nSenseVersion);
    for (int t = 0; t < 2; ++t) {
      EXPECT_EQ(c.own[t], Row(f.m_OwnSense[t])) << c.nSeed << " type " << t;
      EXPECT_EQ(c.sense[t], Row(f.m_Sense[t])) << c.nSeed << " type " << t;
    }
    std::vector<std::vector<int>> learn;
    for (const cLearnSkill& e : f.m_LearnSkills) learn.push_back({e.m_nSkillType, e.m_nSkill, e.m_nLevel});
    EXPECT_EQ(c.learn, learn) << c.nSeed;
    EXPECT_EQ(std::vector<int>({0, 0}), SlotSkills(f.m_Slots[0])) << "nothing is learned at level 1";
    EXPECT_EQ(20, f.m_Param[0].m_nBase);

    // Walking up with the drawn seeds restored learns every pending skill.
    f.SetLevel(5, 1, false, true);
    EXPECT_EQ(5, f.m_nLevel);
    EXPECT_EQ(1, f.m_nExp);
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(c.bases5[i], f.m_Param[i].m_nBase) << c.nSeed << " stat " << i;
      EXPECT_EQ(c.rests5[i], f.m_nGrowRest[i]) << c.nSeed << " stat " << i;
    }
    EXPECT_EQ(0, f.m_LearnSkills.Size());
    EXPECT_EQ(c.slots5, SlotSkills(f.m_Slots[0])) << c.nSeed;
  }
  EXPECT_FALSE(LogHasBadIndex(*m_Log));
}

// Settings that used to hang or divide by zero: a unit of 0 (the default) deals
// the total out one point at a time; a range whose maximum lies below its minimum
// takes the minimum (and the cap, where it is on).
TEST_F(CharaLogicTest, RandomSettingsOutOfShapeStillFinish) {
  struct Case {
    const char* lpName;
    int nGrowMin, nGrowMax, nGrowUnit, nSenseMin, nSenseMax, nSenseUnit, nTimingMin, nTimingMax, nLvMin, nLvMax;
    int nBonusTotal, nOwnTotal, nTiming, nLearnLevel;
  } cases[] = {
      {"units of 0", 4, 4, 0, 3, 3, 0, 0, 0, 3, 3, 400, 3, 0, 3},
      {"negative units", 4, 4, -2, 3, 3, -1, 0, 0, 3, 3, 400, 3, 0, 3},
      {"maximum below minimum", 5, 3, 1, 4, 2, 1, 2, -2, 6, 4, 300, 2, 2, 6},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 9; ++i) g_System.m_dStatRate[i] = 1.0;
    g_System.m_nRandGrowthMin = c.nGrowMin;
    g_System.m_nRandGrowthMax = c.nGrowMax;
    g_System.m_nRandGrowthUnit = c.nGrowUnit;
    g_System.m_dRandGrowthScoutRate = 0.0;
    g_System.m_bRandGrowthCap = 1;
    g_System.m_bRandChange = 0;
    g_System.m_nRandSenseMin = c.nSenseMin;
    g_System.m_nRandSenseMax = c.nSenseMax;
    g_System.m_nRandSenseUnit = c.nSenseUnit;
    g_System.m_dRandSenseScoutRate = 0.0;
    g_System.m_bRandSenseCap = 1;
    g_System.m_nGrowthTimingMin = c.nTimingMin;
    g_System.m_nGrowthTimingMax = c.nTimingMax;
    for (cSkillList& t : g_SkillLists)
      for (cCateg& k : t.m_Categs) k.m_dRate = 1.0;
    cSkill& s = g_SkillLists[0].m_Skills[1];
    s.m_nLearnRate = 100;
    s.m_nLearnLvMin = c.nLvMin;
    s.m_nLearnLvMax = c.nLvMax;

    cFriend rec;
    rec.m_bRandomSense = 1;
    cFriend source = rec;
    source.ApplyClass(false);
    cFriend f = rec;
    srand(5);
    f.BuildLevelTables(true, 0, false, false, source);
    int nBonus = 0;
    for (int i = 0; i < 9; ++i) nBonus += std::accumulate(f.m_BonusTable[i].begin(), f.m_BonusTable[i].end(), 0);
    int nOwn = 0;
    for (const VECTOR_CLASS<int>& row : f.m_OwnSense) nOwn += std::accumulate(row.begin(), row.end(), 0);
    EXPECT_EQ(c.nBonusTotal, nBonus) << c.lpName;
    EXPECT_EQ(c.nOwnTotal, nOwn) << c.lpName;
    EXPECT_EQ(c.nTiming, f.m_nGrowthTiming) << c.lpName;
    ASSERT_GE(f.m_LearnSkills.Size(), 1) << c.lpName;
    EXPECT_EQ(1, f.m_LearnSkills[0].m_nSkill);
    EXPECT_EQ(c.nLearnLevel, f.m_LearnSkills[0].m_nLevel) << c.lpName;
  }
}

TEST_F(CharaLogicTest, EnemiesDrawNothingAndKeepNoReserve) {
  cEnemy e;
  e.m_bRandomGrowth = 1;
  e.m_bRandomSense = 1;
  e.m_bRandomSkill = 1;
  g_SkillLists[0].m_Skills[1].m_nLearnRate = 100;
  cEnemy source = e;
  source.ApplyClass(false);
  srand(9);
  e.BuildLevelTables(true, 0, false, false, source);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(50, e.m_nGrowRest[i]);
  EXPECT_EQ(0, e.m_LearnSkills.Size());
  e.m_Slots[0][0].m_nSkill = 1;
  e.m_Slots[0][1].m_nSkill = 1;
  EXPECT_FALSE(e.LearnSkill(0, 1, false));
  EXPECT_EQ(std::vector<int>({0, 0}), SlotSkills(e.m_Reserve[0]));
}

TEST_F(CharaLogicTest, LearnSkillTakesTheFirstAcceptingSlotThenTheReserve) {
  cFriend f;
  f.m_Sense[0][0] = 2;
  f.m_Sense[0][1] = 2;
  g_SkillLists[0].m_Skills[2].m_nResourceType = 1;
  g_SkillLists[0].m_Skills[2].m_nUseLimit = 7;

  // Category 1 does not fit slot A (category 0 only): it goes to slot B.
  EXPECT_TRUE(f.LearnSkill(0, 2, true));
  EXPECT_EQ(std::vector<int>({0, 2}), SlotSkills(f.m_Slots[0]));
  EXPECT_EQ(7, f.m_Slots[0][1].m_nUses);
  EXPECT_EQ(0, f.m_Slots[0][1].m_nSkillType);
  // Already held: refused and nothing changes.
  cFriend before = f;
  EXPECT_FALSE(f.LearnSkill(0, 2, true));
  EXPECT_TRUE(f.IsEqual(&before));
  // The same skill again without the refusal: slot A refuses category 1, so the
  // reserve takes it, and the stats are not recomputed for it.
  f.m_Param[2].m_nValue = 77;
  EXPECT_TRUE(f.LearnSkill(0, 2, false));
  EXPECT_EQ(std::vector<int>({0, 2}), SlotSkills(f.m_Slots[0]));
  EXPECT_EQ(std::vector<int>({2, 0}), SlotSkills(f.m_Reserve[0]));
  EXPECT_EQ(7, f.m_Reserve[0][0].m_nUses);
  EXPECT_EQ(77, f.m_Param[2].m_nValue);
  // A placement recomputes them.
  EXPECT_TRUE(f.LearnSkill(0, 1, false));
  EXPECT_EQ(std::vector<int>({1, 2}), SlotSkills(f.m_Slots[0]));
  EXPECT_EQ(f.m_Param[2].m_nBase, f.m_Param[2].m_nValue);
  // Skill 0 is never learned.
  EXPECT_FALSE(f.LearnSkill(0, 0, false));
}

TEST_F(CharaLogicTest, RequirementsOfASkill) {
  cFriend f;
  f.m_Sense[0][0] = 2;
  cSkill& s = g_SkillLists[0].m_Skills[1];
  struct Case {
    const char* lpName;
    int nReqSense, nSkillClass, nCharaClass;
    bool bCheckSense, bExpected;
  } cases[] = {
      {"enough sense", 2, 0, 1, true, true},
      {"too little sense", 3, 0, 1, true, false},
      {"sense not checked", 3, 0, 1, false, true},
      {"other class", 0, 2, 1, true, false},
      {"own class", 0, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    s.m_nReqSense = c.nReqSense;
    s.m_nClass = c.nSkillClass;
    f.m_nClass = c.nCharaClass;
    EXPECT_EQ(c.bExpected, f.MeetsSkillRequirement(0, 1, c.bCheckSense)) << c.lpName;
  }
  EXPECT_FALSE(f.MeetsSkillRequirement(0, 0, false));
  s.m_nClass = 0;
  s.m_nReqSense = 0;
  g_SkillLists[0].m_Skills[2].m_nReqSense = 0;
  EXPECT_TRUE(f.CanPlaceSkill(0, &f.m_Slots[0][0].m_Slot, 0, true, true)) << "an empty slot can always be set";
  EXPECT_TRUE(f.CanPlaceSkillAt(0, 0, 1, true, true));
  EXPECT_FALSE(f.CanPlaceSkillAt(0, 0, 2, true, true)) << "slot A takes category 0 only";
  cSlot none;
  none.m_bAllCategs = 0;
  EXPECT_FALSE(f.CanPlaceSkill(0, &none, 1, false, false)) << "a slot without conditions takes nothing";
  EXPECT_FALSE(f.SlotAcceptsSkill(0, &none, 0, 0));
  EXPECT_TRUE(f.SlotAcceptsSkill(0, &f.m_Slots[0][1].m_Slot, 1, 0));
  EXPECT_FALSE(f.SlotAcceptsSkill(0, &f.m_Slots[0][1].m_Slot, 1, 1)) << "sense of category 1 is 0";
}

TEST_F(CharaLogicTest, LearnListIsWorkedUpToALevel) {
  cFriend f;
  f.m_Sense[1][0] = 5;
  auto add = [&](int t, int k, int lv) {
    cLearnSkill e;
    e.m_nSkillType = t;
    e.m_nSkill = k;
    e.m_nLevel = lv;
    f.m_LearnSkills.PushBack(e);
  };
  add(1, 1, 2);
  add(1, 0, 1);  // no skill: dropped
  add(1, 2, 9);  // above the level: stays
  add(1, 1, 3);  // same skill again; multiple copies allowed
  g_SkillLists[1].m_bMultiSame = 1;
  f.LearnSkillsUpToLevel(3);
  EXPECT_EQ(std::vector<int>({1, 1}), SlotSkills(f.m_Slots[1]));
  ASSERT_EQ(1, f.m_LearnSkills.Size());
  EXPECT_EQ(2, f.m_LearnSkills[0].m_nSkill);

  cFriend g;
  g.m_Sense[1][0] = 5;
  g_SkillLists[1].m_bMultiSame = 0;
  f = g;
  add(1, 1, 2);
  add(1, 1, 2);
  f.LearnSkillsUpToLevel(2);
  EXPECT_EQ(std::vector<int>({1, 0}), SlotSkills(f.m_Slots[1])) << "the duplicate is refused and dropped";
  EXPECT_EQ(0, f.m_LearnSkills.Size());
}

TEST_F(CharaLogicTest, EquippedSkillsChangeTheCurrentStats) {
  cSkill& weapon = g_SkillLists[0].m_Skills[1];
  weapon.m_nKind = 7;
  weapon.m_nEffectValue = 5;
  weapon.m_bSubEffectAPercent = 1;
  weapon.m_SubEffectA[3] = 50;  // defence +50 %
  weapon.m_SubEffectA[0] = 1000;  // HP and SP are only limited
  cSkill& magic = g_SkillLists[1].m_Skills[1];
  magic.m_nKind = 8;
  magic.m_nEffectValue = 3;
  magic.m_SubEffectA[8] = -20;
  cSkill& spell = g_SkillLists[1].m_Skills[2];  // not equipment
  spell.m_nKind = 0;
  spell.m_bBattleSkill = 1;
  spell.m_SubEffectB[5] = 4;

  cFriend f;
  for (int i = 0; i < 9; ++i) f.m_Param[i].m_nBase = f.m_Param[i].m_nValue = 10;
  f.m_Param[0].m_nBase = 1200;
  f.m_Param[8].m_nBase = 15;
  f.m_Slots[0][0].m_nSkill = 1;
  f.m_Slots[1][0].m_nSkill = 1;
  f.m_Slots[1][1].m_nSkill = 2;
  f.m_Slots[1][1].m_bEquipped = 1;
  f.m_Slots[0][1].m_nSkill = 99;  // beyond the skills: passed over
  f.ApplySkillEffects();
  EXPECT_EQ(999, f.m_Param[0].m_nBase);
  EXPECT_EQ(10, f.m_Param[0].m_nValue);
  EXPECT_EQ(15, f.m_Param[2].m_nValue);
  EXPECT_EQ(15, f.m_Param[3].m_nValue);
  EXPECT_EQ(13, f.m_Param[4].m_nValue);
  EXPECT_EQ(10, f.m_Param[5].m_nValue) << "effect B only in auto battle";
  EXPECT_EQ(0, f.m_Param[8].m_nValue);

  g_System.m_nBattleCommandMode = 1;
  f.ApplySkillEffects();
  EXPECT_EQ(14, f.m_Param[5].m_nValue);
  EXPECT_EQ(1, f.m_Slots[1][1].m_bEquipped);
  // A skill that is no longer a battle skill loses its equipped flag first.
  spell.m_bBattleSkill = 0;
  f.ApplySkillEffects();
  EXPECT_EQ(0, f.m_Slots[1][1].m_bEquipped);
  EXPECT_EQ(10, f.m_Param[5].m_nValue);
}

TEST_F(CharaLogicTest, OnlyTheFirstEquippedSkillIsValidated) {
  g_System.m_nBattleCommandMode = 1;
  g_SkillLists[0].m_Skills[1].m_nKind = 9;  // armour cannot be the main skill
  g_SkillLists[0].m_Skills[2].m_nKind = 9;
  cFriend f;
  f.m_Slots[0][0].m_nSkill = 1;
  f.m_Slots[0][0].m_bEquipped = 1;
  f.m_Slots[0][1].m_nSkill = 2;
  f.m_Slots[0][1].m_bEquipped = 1;
  f.ValidateMainSkill();
  EXPECT_EQ(0, f.m_Slots[0][0].m_bEquipped);
  EXPECT_EQ(1, f.m_Slots[0][1].m_bEquipped);
  g_System.m_nBattleCommandMode = 0;
  f.m_Slots[0][1].m_bEquipped = 1;
  f.m_Slots[0][0].m_bEquipped = 1;
  f.ValidateMainSkill();
  EXPECT_EQ(1, f.m_Slots[0][0].m_bEquipped) << "manual battle: nothing is checked";
}

TEST_F(CharaLogicTest, ScaleStatsTouchesOnlyClassStatsUnlessForced) {
  cEnemy e;
  for (int i = 0; i < 9; ++i) e.m_Param[i].m_nBase = 10;
  e.m_nOwnInit[1] = 7;
  int percent[9] = {150, 150, 150, 150, 150, 150, 150, 150, 25};
  e.ScaleStats(percent, false);
  EXPECT_EQ(15, e.m_Param[0].m_nBase);
  EXPECT_EQ(10, e.m_Param[1].m_nBase);
  EXPECT_EQ(3, e.m_Param[8].m_nBase);  // 2.5 rounds up
  EXPECT_EQ(3, e.m_Param[8].m_nValue);
  e.ScaleStats(percent, true);
  EXPECT_EQ(15, e.m_Param[1].m_nBase);
}

TEST_F(CharaLogicTest, ApplyClassTakesOwnValuesOnlyWithTheirInitialValue) {
  cFriend f;
  f.m_nOwnInit[0] = 30;
  f.m_nOwnLast[0] = 60;
  f.m_nOwnInit[1] = 8;  // own initial value, no own final value: no growth
  f.m_nOwnLast[2] = 50;  // own final value without own initial value: ignored
  f.m_nLevel = 3;
  f.ApplyClass(false);
  EXPECT_EQ(30, f.m_nInit[0]);
  EXPECT_EQ(60, f.m_nLast[0]);
  EXPECT_EQ(1, f.m_bGrows[0]);
  EXPECT_EQ(8, f.m_nLast[1]);
  EXPECT_EQ(0, f.m_bGrows[1]);
  EXPECT_EQ(13, f.m_nLast[2]);
  EXPECT_EQ(1, f.m_bGrows[2]);
  EXPECT_EQ(5, f.m_nLast[6]) << "class final value 0: the initial value";
  EXPECT_EQ(0, f.m_bGrows[6]);
  EXPECT_EQ(5, f.m_nMaxLevel);
  EXPECT_EQ(3, f.m_nLevel);
  EXPECT_EQ(30, f.m_Param[0].m_nBase);
  EXPECT_EQ(std::vector<int>({2, 1}), Row(f.m_Sense[0]));
  EXPECT_EQ(std::vector<int>({0, 0}), Row(f.m_OwnSense[0]));
  f.ApplyClass(true);
  EXPECT_EQ(1, f.m_nLevel);
}

// ApplyClass leaves the senses as a reset of the base values would make them,
// the class's with no own part, whatever the build version.
TEST_F(CharaLogicTest, ApplyClassLeavesTheSensesAsTheResetMakesThem) {
  for (int nVersion : {0, 231, 232, 290}) {
    cFriend f;
    f.m_nSenseVersion = nVersion;
    f.m_Sense[0][0] = 7;
    f.m_OwnSense[0][1] = 3;
    f.m_ClassSense[1][0] = 9;
    f.ApplyClass(false);
    cFriend applied = f;
    f.ResetBaseStatus();
    EXPECT_TRUE(f.IsEqual(&applied)) << nVersion;
    EXPECT_EQ(std::vector<int>({2, 1}), Row(f.m_Sense[0])) << nVersion;
    EXPECT_EQ(std::vector<int>({2, 1}), Row(f.m_ClassSense[0])) << nVersion;
    EXPECT_EQ(std::vector<int>({0, 0}), Row(f.m_OwnSense[0])) << nVersion;
  }
}

// Records of version 231 and older hold only sense totals: the own part is
// derived from them; once built anew, the totals are recomputed from the parts.
TEST_F(CharaLogicTest, OldSenseTotalsAreSplitIntoParts) {
  cFriend f;
  f.m_nSenseVersion = 0;
  f.m_Sense[0][0] = 7;
  f.m_Sense[0][1] = 1;
  f.m_Sense[1][0] = 2;
  f.ResetBaseStatus();
  EXPECT_EQ(std::vector<int>({5, 0}), Row(f.m_OwnSense[0]));
  EXPECT_EQ(std::vector<int>({-1}), Row(f.m_OwnSense[1]));
  EXPECT_EQ(std::vector<int>({7, 1}), Row(f.m_Sense[0]));

  f.m_nSenseVersion = 290;
  f.m_OwnSense[0][0] = 1;
  f.ResetBaseStatus();
  EXPECT_EQ(std::vector<int>({3, 1}), Row(f.m_Sense[0]));
}

TEST_F(CharaLogicTest, NormalizeRepairsIndicesAndShapes) {
  cFriend f;
  f.m_nClass = -1;
  f.m_nPtVal = 2;
  f.m_nCompatiType = 5;
  f.m_nLevel = 9;
  for (int i = 0; i < 9; ++i) {
    f.m_GrowTable[i].m_v = {0, 1, 2, 3, 4, 5, 6, 7};
    f.m_BonusTable[i].m_v = {3};
  }
  f.m_Sense.Resize(3);
  f.m_OwnSense.Resize(1);
  f.m_Slots[0][0].m_nSkill = 4;   // beyond the skills of type 0
  f.m_Slots[0][1].m_nSkill = 2;
  f.m_Reserve[0][0].m_nSkill = 7;  // dropped from the reserve
  f.m_Reserve[0][1].m_nSkill = 1;
  cLearnSkill bad;
  bad.m_nSkillType = 2;
  f.m_LearnSkills.PushBack(bad);
  bad.m_nSkillType = 1;
  bad.m_nSkill = 3;
  f.m_LearnSkills.PushBack(bad);
  cLearnSkill good;
  f.m_LearnSkills.PushBack(good);
  f.m_SlotRefs[0][0] = 2;
  f.m_SlotRefs[0][1] = 1;
  f.m_SlotRefs[1][0] = 1;
  f.m_SlotRefs[1][1] = 2;
  f.m_SlotRefs[2][0] = 1;
  f.m_SlotRefs[2][1] = 1;

  f.Normalize();
  EXPECT_EQ(1, f.m_nClass);
  EXPECT_EQ(1, f.m_nPtVal);
  EXPECT_EQ(0, f.m_nCompatiType);
  EXPECT_EQ(5, f.m_nMaxLevel);
  EXPECT_EQ(5, f.m_nLevel);
  EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4}), Row(f.m_GrowTable[0]));
  EXPECT_EQ(std::vector<int>({3, 0, 0, 0, 0}), Row(f.m_BonusTable[8]));
  ASSERT_EQ(2, f.m_Sense.Size());
  ASSERT_EQ(2, f.m_OwnSense.Size());
  EXPECT_EQ(1, f.m_OwnSense[1].Size());
  EXPECT_EQ(std::vector<int>({0, 2}), SlotSkills(f.m_Slots[0]));
  EXPECT_EQ(std::vector<int>({1}), SlotSkills(f.m_Reserve[0]));
  ASSERT_EQ(1, f.m_LearnSkills.Size());
  EXPECT_TRUE(f.m_LearnSkills[0].IsEqual(&good));
  EXPECT_EQ(0, f.m_SlotRefs[0][0]);
  EXPECT_EQ(1, f.m_SlotRefs[0][1]);
  EXPECT_EQ(1, f.m_SlotRefs[1][0]);
  EXPECT_EQ(0, f.m_SlotRefs[1][1]);
  EXPECT_EQ(1, f.m_SlotRefs[2][1]);
  EXPECT_FALSE(LogHasBadIndex(*m_Log));
}

// A second normalisation of a normalised character, its stats recomputed in
// between, changes nothing but a reserve the first shortened, which it fills up
// again: NormalizeAgain gives the same.
TEST_F(CharaLogicTest, NormalizeAgainIsASecondNormalization) {
  struct Case {
    const char* lpName;
    int nReserveOnce, nReserveTwice;
    std::function<void(cFriend*)> damage;
  } cases[] = {
      {"indices and shapes", 1, 2, [](cFriend* f) {
         f->m_nClass = 7;
         f->m_nPtVal = -2;
         f->m_nCompatiType = 5;
         f->m_nLevel = 9;
         f->m_GrowTable[3].m_v = {1, 2, 3, 4, 5, 6, 7, 8};
         f->m_Sense.Resize(3);
         f->m_OwnSense[0].Resize(5);
         f->m_Slots.Resize(1);
         f->m_Slots[0][1].m_nSkill = 9;
         f->m_Reserve[0][0].m_nSkill = -1;
         cLearnSkill bad;
         bad.m_nSkillType = 4;
         f->m_LearnSkills.PushBack(bad);
         f->m_SlotRefs[0][0] = 1;
         f->m_SlotRefs[0][1] = 5;
         f->m_SlotRefs[2][0] = -3;
       }},
      {"auto battle: equip marks on skills that cannot be active", 2, 2, [](cFriend* f) {
         g_System.m_nBattleCommandMode = 1;
         for (int l = 0; l < 2; ++l)
           for (cAcqSkill& e : f->m_Slots[l]) {
             e.m_nSkill = 1;
             e.m_bEquipped = 1;
           }
       }},
      {"one slot a type, own empty layouts", 2, 2, [](cFriend* f) {
         g_SkillLists[1].m_nSlotType = 2;
         g_ClassList[1].m_OrgSlots[0].m_bOwnSlots = 1;
         g_ClassList[1].m_OrgSlots[0].m_Slots.Clear();
         f->m_Slots[1][0].m_nSkill = 2;
         f->m_Slots[0][0].m_nSkill = 1;
       }},
      {"no classes", 1, 1, [](cFriend* f) {
         g_ClassList.Clear();
         f->m_nClass = 3;
         f->m_Reserve[0].Resize(1);
       }},
  };
  for (const Case& c : cases) {
    BuildWorld();
    cFriend f;
    c.damage(&f);
    f.Normalize();
    EXPECT_EQ(c.nReserveOnce, f.m_Reserve[0].Size()) << c.lpName;
    cFriend again = f;
    f.cChara::Normalize();
    EXPECT_EQ(c.nReserveTwice, f.m_Reserve[0].Size()) << c.lpName;
    again.NormalizeAgain();
    EXPECT_TRUE(f.IsEqual(&again)) << c.lpName;
  }
  EXPECT_FALSE(LogHasBadIndex(*m_Log));
}

TEST_F(CharaLogicTest, NormalizeWithoutClassesChangesNothing) {
  cFriend f;
  f.m_nClass = -1;
  f.m_nPtVal = 9;
  f.m_Slots[0][0].m_nSkill = 40;
  g_ClassList.Clear();
  cFriend before = f;
  f.Normalize();
  EXPECT_TRUE(f.IsEqual(&before));
}

// Rebuilding the slots keeps the placed skills, and keeps the reserve too: a
// party member's reserve holds skills it owns, and a save slot writes members
// through the same load and save as the ally table. Only a rebuild from scratch
// empties it.
TEST_F(CharaLogicTest, RebuildingSlotsKeepsSkillsAndReserve) {
  cFriend f;
  f.m_Slots[0][1].m_nSkill = 2;
  f.m_Slots[1][0].m_nSkill = 1;
  f.m_Reserve[0][0].m_nSkill = 1;
  f.m_Reserve[0][0].m_nSkillType = 0;
  f.RebuildSkillSlots(false);
  EXPECT_EQ(std::vector<int>({0, 2}), SlotSkills(f.m_Slots[0]));
  EXPECT_EQ(std::vector<int>({1, 0}), SlotSkills(f.m_Slots[1]));
  EXPECT_EQ(std::vector<int>({1, 0}), SlotSkills(f.m_Reserve[0]));
  EXPECT_EQ(0, f.m_Reserve[1].Size()) << "type 1 keeps no reserve";
  EXPECT_EQ(0, f.m_Slots[0][0].m_Slot.m_bAllCategs) << "slot definitions follow the layout";

  // The reserve count of the type decides the length.
  g_SkillLists[0].m_nReserveCount = 3;
  f.RebuildSkillSlots(false);
  EXPECT_EQ(std::vector<int>({1, 0, 0}), SlotSkills(f.m_Reserve[0]));
  EXPECT_EQ(1, f.m_Reserve[0][2].m_Slot.m_bAllCategs);

  f.RebuildSkillSlots(true);
  EXPECT_EQ(std::vector<int>({0, 0}), SlotSkills(f.m_Slots[0]));
  EXPECT_EQ(std::vector<int>({0, 0, 0}), SlotSkills(f.m_Reserve[0]));
}

// The entries of skills outside their type leave the reserve wherever they stand;
// the others keep their order and their values.
TEST_F(CharaLogicTest, NormalizeKeepsTheReserveOrderAroundDroppedEntries) {
  struct Case {
    const char* lpName;
    std::vector<int> skills, kept;
  } cases[] = {
      {"none dropped", {1, 0, 3, 2, 0, 1}, {1, 0, 3, 2, 0, 1}},
      {"first, middle and last", {4, 1, 9, 0, 2, 4, 3, -1}, {1, 0, 2, 3}},
      {"two in a row", {1, 5, 6, 2}, {1, 2}},
      {"all", {4, 5, 6}, {}},
  };
  for (const Case& c : cases) {
    g_SkillLists[0].m_nReserveCount = (int)c.skills.size();
    cFriend f;
    ASSERT_EQ((int)c.skills.size(), f.m_Reserve[0].Size()) << c.lpName;
    for (int k = 0; k < f.m_Reserve[0].Size(); ++k) {
      f.m_Reserve[0][k].m_nSkill = c.skills[k];
      f.m_Reserve[0][k].m_nUses = 100 + c.skills[k];
    }
    f.Normalize();
    EXPECT_EQ(c.kept, SlotSkills(f.m_Reserve[0])) << c.lpName;
    for (const cAcqSkill& e : f.m_Reserve[0]) EXPECT_EQ(100 + e.m_nSkill, e.m_nUses) << c.lpName;
  }
}

TEST_F(CharaLogicTest, SlotRowsFollowTheSlotMode) {
  cFriend f;
  // The class's own slot list switched on but empty: the row stays as it is.
  g_ClassList[1].m_OrgSlots[0].m_bOwnSlots = 1;
  g_ClassList[1].m_OrgSlots[0].m_Slots.Clear();
  f.m_Slots[0][0].m_nSkill = 1;
  f.RebuildSkillSlots(false);
  ASSERT_EQ(2, f.m_Slots[0].Size());
  EXPECT_EQ(1, f.m_Slots[0][0].m_nSkill);
  EXPECT_EQ(0, f.m_Slots[0][0].m_Slot.m_bAllCategs);
  // With slots of its own, the class's layout is taken.
  cSlot own;
  own.m_nSymbol = 4;
  g_ClassList[1].m_OrgSlots[0].m_Slots.PushBack(own);
  f.RebuildSkillSlots(false);
  ASSERT_EQ(1, f.m_Slots[0].Size());
  EXPECT_EQ(4, f.m_Slots[0][0].m_Slot.m_nSymbol);
  // Mode 2: one empty slot, whatever reset says; other modes leave the row.
  g_SkillLists[1].m_nSlotType = 2;
  f.m_Slots[1][0].m_nSkill = 2;
  f.RebuildSkillSlots(false);
  EXPECT_EQ(std::vector<int>({0}), SlotSkills(f.m_Slots[1]));
  g_SkillLists[1].m_nSlotType = 7;
  f.m_Slots[1][0].m_nSkill = 2;
  f.RebuildSkillSlots(false);
  EXPECT_EQ(std::vector<int>({2}), SlotSkills(f.m_Slots[1]));
}

// A skill type without categories: sense lookups give 0 instead of reading past
// the sense row, and random senses never draw from it.
TEST_F(CharaLogicTest, SkillTypeWithoutCategories) {
  g_SkillLists[1].m_Categs.Clear();
  g_SkillLists[1].m_Skills[1].m_nLearnRate = 100;
  g_SkillLists[1].m_Skills[1].m_nReqSense = 0;
  g_System.m_nRandSenseMin = g_System.m_nRandSenseMax = 4;
  g_System.m_nRandSenseUnit = 1;
  g_ClassList[1].Normalize();
  cFriend rec;
  rec.m_bRandomSense = 1;
  cFriend source = rec;
  source.ApplyClass(false);
  srand(2);
  rec.BuildLevelTables(true, 0, false, false, source);
  EXPECT_EQ(0, rec.m_Sense[1].Size());
  // Four draws of one point, each worth the rate of its category (1.0 or 2.0).
  int nOwn = rec.m_OwnSense[0][0] + rec.m_OwnSense[0][1];
  EXPECT_GE(nOwn, 4);
  EXPECT_LE(nOwn, 8);
  EXPECT_FALSE(rec.HasSense(1, 0, 1));
  EXPECT_TRUE(rec.HasSense(1, 0, 0));
  EXPECT_TRUE(rec.LearnSkill(1, 1, false));
  EXPECT_FALSE(LogHasBadIndex(*m_Log));
}

}  // namespace
