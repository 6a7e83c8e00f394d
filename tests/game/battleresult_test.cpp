// The end of a battle: result texts, experience, money and level-ups of a map
// battle, training scores, and the HP and SP units regain.
#include <string>
#include <vector>

#include "tests/game/battleflow_fixture.h"
#include "game/map/battlerequest.h"
#include "game/scenes/party.h"
#include "tests/model/chara_world.h"

namespace {

class BattleResultTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    m_SavedParty = g_Party;
    m_SavedRequest = g_BattleRequest;
    g_BattleRequest = cBattleRequest();
    cSystem& sys = g_System;
    const char* const kNames[] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷", "LV", "EX"};
    for (int k = 0; k < 11; ++k) {
      sys.m_vParamInfo[k].m_strName = kNames[k];
      sys.m_vParamInfo[k].m_bShow = k == 0 || k == 2;
    }
    sys.m_vMessage[26] = "勝";
    sys.m_vMessage[27] = "の勝利！";
    sys.m_vMessage[52] = "を倒した！";
    sys.m_vMessage[53] = "は倒れた…";
    sys.m_vMessage[54] = "新しいスキルを覚えた！";
    sys.m_nExBase = 10;
    sys.m_dExLevelRate = 1.0;
    sys.m_dExDifficultyRate = 0;
    sys.m_dExFinishRate = 1.0;
    sys.m_nExMin = -100;
    sys.m_nExMax = 9999;
    sys.m_bScoutPower = 0;
    g_ClassList[1].m_nExRate = 100;
    g_Stage.m_nExRate = g_Stage.m_nGoldRate = 100;
    g_Database.m_PartyVals.Clear();
    cPtVal gold;
    gold.m_strName = "お金";
    gold.m_nCommonVar = 3;
    gold.m_nMax = 999999;
    g_Database.m_PartyVals.PushBack(gold);
    g_LandList.Clear();
    g_LandList.PushBack(cLand());
    Prepare();
  }
  void TearDown() override {
    g_Party = m_SavedParty;
    g_BattleRequest = m_SavedRequest;
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  }
  // A new party, an ally at level 1 with 0 experience, an enemy at level 3 and
  // both units.
  void Prepare() {
    g_Party.InitDefault();
    g_Party.m_EnemyMet.Resize(3, 0);
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
    m_Ally = cFriend();
    m_Enemy = cEnemy();
    m_Flow = cTestBattle();
    m_Ally.m_nClass = 1;
    m_Ally.m_nLevel = 1;
    m_Ally.m_nMaxLevel = 5;
    for (int i = 0; i < STAT_COUNT; ++i) {
      m_Ally.m_GrowTable[i].m_v.assign(5, 0);
      m_Ally.m_BonusTable[i].m_v.assign(5, 0);
      m_Ally.m_Param[i].m_nBase = m_Ally.m_Param[i].m_nValue = 40;
      m_Ally.m_nLast[i] = 40;
    }
    m_Ally.m_GrowTable[0][1] = 500;
    m_Ally.m_GrowTable[2][1] = 200;
    m_Enemy.m_nNo = 1;
    m_Enemy.m_nLevel = 3;
    m_Enemy.m_nPtVal = 0;
    m_Enemy.m_nPtValAmount = 50;
    Fill(&m_Flow.m_AllyUnit, &m_Ally, "アレン", 0);
    Fill(&m_Flow.m_EnemyUnit, &m_Enemy, "ゴブリン", 1);
  }
  static void Fill(cBattleChara* lpUnit, cChara* lpChara, const char* lpName, int nSide) {
    lpUnit->m_pChara = lpChara;
    lpUnit->m_strName = lpName;
    lpUnit->m_nSide = nSide;
    lpUnit->m_Param[STAT_HP].m_nBase = 40;
    lpUnit->m_Param[STAT_HP].m_nValue = 30;
    lpUnit->m_Param[STAT_SP].m_nBase = 20;
    lpUnit->m_Param[STAT_SP].m_nValue = 20;
  }
  std::string Results() const {
    std::string str;
    for (const std::string& s : m_Flow.m_Results.m_vItems) str += "[" + s + "]";
    return str;
  }

  charaworld::TablesScope m_Scope;
  cParty m_SavedParty;
  cBattleRequest m_SavedRequest;
  cFriend m_Ally;
  cEnemy m_Enemy;
  cTestBattle m_Flow;
};

TEST_F(BattleResultTest, MapBattlePaysExperienceAndMoneyByHowItEnded) {
  struct Case {
    const char* lpName;
    int nAllyDown, nEnemyDown, nAllyLevel, nEnemyLevel;
    double dFinish;
    const char* lpResults;
    int nExp, nMoney, nMet;
  } cases[] = {
      {"time out", 0, 0, 1, 3, 2.0, "[EX + 12]", 12, 0, 0},
      {"enemy defeated", 0, 1, 1, 3, 1.0, "[ゴブリンを倒した！][EX + 12\nお金 + 50]", 12, 50, 1},
      {"finishing factor 2.0", 0, 1, 1, 3, 2.0, "[ゴブリンを倒した！][EX + 24\nお金 + 50]", 24, 50, 1},
      {"ally defeated", 1, 0, 1, 3, 1.0, "[アレンは倒れた…]", 0, 0, 0},
      {"highest level", 0, 1, 5, 3, 1.0, "[ゴブリンを倒した！][\nお金 + 50]", 0, 50, 1},
      {"negative experience", 0, 0, 1, -30, 1.0, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Prepare();
    m_Flow.m_AllyUnit.m_nDefeated = c.nAllyDown;
    m_Flow.m_EnemyUnit.m_nDefeated = c.nEnemyDown;
    m_Ally.m_nLevel = c.nAllyLevel;
    m_Enemy.m_nLevel = c.nEnemyLevel;
    g_System.m_dExFinishRate = c.dFinish;
    m_Flow.BuildResults();
    EXPECT_EQ(c.lpResults, Results()) << c.lpName;
    EXPECT_EQ(c.nExp, m_Ally.m_nExp) << c.lpName;
    EXPECT_EQ(c.nMoney, g_Party.GetPtVal(0)) << c.lpName;
    EXPECT_EQ(c.nMet, g_Party.m_EnemyMet[1]) << c.lpName;
  }
}

TEST_F(BattleResultTest, LevelUpListsTheShownStatsAndKeepsTheHpGain) {
  g_System.m_nExBase = 108;  // 110 with the level difference: one level and 10 over
  m_Flow.BuildResults();
  EXPECT_EQ("[EX + 110][LV + 1\nHP   + 5\n攻撃 + 2]", Results());
  EXPECT_EQ(2, m_Ally.m_nLevel);
  EXPECT_EQ(10, m_Ally.m_nExp);
  EXPECT_EQ(35, m_Flow.m_AllyUnit.m_Param[STAT_HP].m_nValue);
}

TEST_F(BattleResultTest, TrainingBoutsKeepScoreAndEndTheTraining) {
  struct Case {
    int nBoutsToWin, nAllyBouts, nEnemyBouts, nAllyDown, nEnemyDown;
    const char* lpResults;
    int nAllyBoutsAfter, nEnemyBoutsAfter, bQuit;
  } cases[] = {
      {2, 0, 0, 0, 1, "[アレン 1勝]", 1, 0, 0},
      {2, 1, 0, 0, 1, "[2 - 0 アレンの勝利！]", 2, 0, 1},
      {2, 1, 1, 1, 0, "[1 - 2 ゴブリンの勝利！]", 1, 2, 1},
      {2, 1, 0, 0, 0, "", 1, 0, 0},
      {0, 0, 0, 1, 0, "[ゴブリンの勝利！]", 0, 0, 0},
      {0, 0, 0, 0, 0, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Prepare();
    cBattleRequest& req = g_BattleRequest;
    req.m_nKind = BATTLE_KIND_TRAINING;
    req.m_nBoutsToWin = c.nBoutsToWin;
    req.m_nAllyBouts = c.nAllyBouts;
    req.m_nEnemyBouts = c.nEnemyBouts;
    m_Flow.m_AllyUnit.m_nDefeated = c.nAllyDown;
    m_Flow.m_EnemyUnit.m_nDefeated = c.nEnemyDown;
    m_Flow.BuildResults();
    EXPECT_EQ(c.lpResults, Results());
    EXPECT_EQ(c.nAllyBoutsAfter, req.m_nAllyBouts) << c.lpResults;
    EXPECT_EQ(c.nEnemyBoutsAfter, req.m_nEnemyBouts) << c.lpResults;
    EXPECT_EQ(c.bQuit, m_Flow.m_bTrainingQuit) << c.lpResults;
    EXPECT_EQ(0, m_Ally.m_nExp);
  }
}

TEST_F(BattleResultTest, RegenerationFromWornSkillsActiveSkillAndTerrainLeavesOneHp) {
  // Type 1 skill 1 is worn (kind 7), skill 2 may be active.
  cSkill& worn = g_SkillLists[1].m_Skills[1];
  worn.m_nKind = 7;
  worn.m_SubEffectA[STAT_HP] = 10;
  worn.m_bSubEffectAPercent = 1;  // 10 % of 40
  worn.m_SubEffectA[STAT_SP] = 3;  // 3 % of 30, rounded
  cSkill& active = g_SkillLists[1].m_Skills[2];
  active.m_SubEffectB[STAT_HP] = 2;
  active.m_SubEffectB[STAT_SP] = 1;
  struct Case {
    const char* lpName;
    int bAuto, bEquipped, nTerrainHp, bTerrainPercent, nHp, nSp;
  } cases[] = {
      {"worn skill", 0, 1, 0, 0, 24, 11},
      {"active skill in auto battle", 1, 1, 0, 0, 26, 12},
      {"not marked active", 1, 0, 0, 0, 24, 11},
      {"terrain", 0, 0, 5, 0, 29, 11},
      {"terrain in percent, up to the maximum", 0, 0, 50, 1, 40, 11},
      {"terrain -50 leaves 1 HP", 0, 0, -50, 0, 1, 11},
  };
  for (const Case& c : cases) {
    g_System.m_nBattleCommandMode = c.bAuto;
    g_LandList[0].m_StatMods[STAT_HP] = c.nTerrainHp;
    g_LandList[0].m_bStatPercent = c.bTerrainPercent;
    cBattleChara u;
    u.m_Param[STAT_HP].m_nBase = 40;
    u.m_Param[STAT_HP].m_nValue = 20;
    u.m_Param[STAT_SP].m_nBase = 30;
    u.m_Param[STAT_SP].m_nValue = 10;
    u.m_Slots.Resize(2);
    cAcqSkill e;
    e.m_nSkillType = 1;
    e.m_nSkill = 1;
    u.m_Slots[1].PushBack(e);
    e.m_nSkill = 2;
    e.m_bEquipped = c.bEquipped;
    u.m_Slots[1].PushBack(e);
    m_Flow.Regenerate(&u);
    EXPECT_EQ(c.nHp, u.m_Param[STAT_HP].m_nValue) << c.lpName;
    EXPECT_EQ(c.nSp, u.m_Param[STAT_SP].m_nValue) << c.lpName;
  }
}

}  // namespace
