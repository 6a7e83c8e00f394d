// Executing battle actions: the normal attack, the kind handlers, sub effects with
// their messages, the cost rule, time and terrain skills, and the skills that have
// no handler or no target unit.
#include <string>
#include <vector>

#include "game/map/battleexec.h"
#include "game/scenes/party.h"
#include "tests/game/battleworld.h"

namespace {

// The battle with the scene's time line and background recorded.
class RecordingBattle : public cBattleActions {
 public:
  std::vector<std::string> m_vCalls;

 protected:
  void Reschedule(int bDrop) override { m_vCalls.push_back("Reschedule " + std::to_string(bDrop)); }
  void ShiftTime(int n, cBattleChara* lpTarget) override {
    m_vCalls.push_back("ShiftTime " + std::to_string(n) + (lpTarget == &m_AllyUnit ? " ally" : " enemy"));
  }
  void LoadBackground() override { m_vCalls.push_back("LoadBackground " + std::to_string(m_nTerrain)); }
};

class BattleExecTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildBattleWorld();
    g_System.m_nDamagePercentMin = g_System.m_nDamagePercentMax = 100;
    g_System.m_nTurnSwitchMode = 0;
    g_ClassList[1].m_nAttackType = 0;
    g_ClassList[1].m_nAttackSkill = 1;
    g_LandList.Clear();
    g_LandList.Resize(3);
    for (cBattleChara* u : {&m_Battle.m_AllyUnit, &m_Battle.m_EnemyUnit}) {
      u->m_pChara = &m_Chara;
      u->m_nClass = 1;
      u->m_strName = u == &m_Battle.m_AllyUnit ? "Ally" : "Enemy";
      const int stats[STAT_COUNT] = {100, 20, 50, 30, 20, 10, 10, 10, 10};
      for (int i = 0; i < STAT_COUNT; ++i) u->m_Param[i].m_nBase = u->m_Param[i].m_nValue = stats[i];
      u->m_Slots.Resize(2);
      u->m_Slots[0].Resize(1);
      u->m_Slots[0][0].m_nSkill = 2;
    }
    Attack() = MakeSkill(0, 1);
    Skill() = MakeSkill(0, 1);
    Skill().m_nSpCost = 5;
    m_Battle.m_bAllyActs = 1;
  }
  static cSkill MakeSkill(int nKind, int nTarget) {
    cSkill s;
    s.m_nIndex = 1;
    s.m_nKind = nKind;
    s.m_nTarget = nTarget;
    s.m_nHitRate = 100;
    s.m_nEffectValue = 10;
    s.m_nDamageRate = 100;
    return s;
  }
  cSkill& Attack() { return g_SkillLists[0].m_Skills[1]; }
  cSkill& Skill() { return g_SkillLists[0].m_Skills[2]; }
  cBattleChara& Ally() { return m_Battle.m_AllyUnit; }
  cBattleChara& Enemy() { return m_Battle.m_EnemyUnit; }
  // The ally uses skill 2 of type 0 from its learned entry.
  void UseSkill(int nActionType = BATTLE_ACT_SKILL) {
    m_Battle.m_nActionType = nActionType;
    m_Battle.m_nSkillType = 0;
    m_Battle.m_nSkill = 2;
    m_Battle.m_pChosenSkill = &Ally().m_Slots[0][0];
    m_Battle.ExecuteAction();
  }
  std::vector<std::string> Messages() { return m_Battle.m_Messages.m_vItems.m_v; }

  charaworld::TablesScope m_Scope;
  cFriend m_Chara;
  RecordingBattle m_Battle;
};

TEST_F(BattleExecTest, NormalAttackHitCriticalMissAndDefeat) {
  m_Battle.m_nActionType = BATTLE_ACT_ATTACK;
  m_Battle.ExecuteAction();
  EXPECT_EQ(55, Enemy().m_Param[0].m_nValue) << "50 + 10 - 30 x 0.5";
  EXPECT_EQ(1, Enemy().m_Numbers.m_bShown);
  EXPECT_EQ(45, Enemy().m_Numbers.m_nValue);
  EXPECT_EQ(BATTLE_HIT, Enemy().m_Numbers.m_nHitKind);
  EXPECT_EQ(30, Enemy().m_nBlink);
  EXPECT_EQ(0, Enemy().m_bCritical);

  Attack().m_nCritRate = 100;
  m_Battle.ExecuteAction();
  EXPECT_EQ(0, Enemy().m_Param[0].m_nValue) << "a critical hit doubles to 90";
  EXPECT_EQ(BATTLE_HIT_CRITICAL, Enemy().m_Numbers.m_nHitKind);
  EXPECT_EQ(1, Enemy().m_bCritical);
  EXPECT_EQ(BATTLE_DEFEATED, Enemy().m_nDefeated);

  Attack().m_nHitRate = 0;
  m_Battle.m_bAllyActs = 0;
  m_Battle.ExecuteAction();
  EXPECT_EQ(100, Ally().m_Param[0].m_nValue);
  EXPECT_EQ(1, Ally().m_Numbers.m_bShown);
  EXPECT_EQ(0, Ally().m_Numbers.m_nValue);
  EXPECT_EQ(BATTLE_HIT_MISS, Ally().m_Numbers.m_nHitKind);
  EXPECT_TRUE(Messages().empty()) << "a normal attack has no sub effects";
}

TEST_F(BattleExecTest, SkillAttackAppliesSubEffectsOnlyWhenItHits) {
  Skill().m_SubEffectA[2] = -3;
  Skill().m_SubEffectA[1] = 50;
  Skill().m_SubEffectA[0] = -5;
  Enemy().m_Param[2].m_nValue = 0;  // the enemy's attack cannot fall below 0
  Enemy().m_Param[1].m_nValue = 15;
  UseSkill();
  EXPECT_EQ(50, Enemy().m_Param[0].m_nValue) << "45 plus the 5 of the sub effect HP";
  EXPECT_EQ(20, Enemy().m_Param[1].m_nValue) << "SP up to its maximum";
  EXPECT_EQ(0, Enemy().m_Param[2].m_nValue);
  EXPECT_EQ((std::vector<std::string>{"SP + 50", "攻撃 - 3"}), Messages());
  EXPECT_EQ(15, Ally().m_Param[1].m_nValue) << "the SP cost";
  EXPECT_EQ(Skill().m_nCompatiType, Ally().m_nCompatiType);

  m_Battle.m_Messages.Clear();
  Skill().m_nHitRate = 0;
  UseSkill();
  EXPECT_EQ(50, Enemy().m_Param[0].m_nValue);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(BATTLE_HIT_MISS, Enemy().m_Numbers.m_nHitKind);
}

TEST_F(BattleExecTest, CostRule) {
  struct Case {
    int bMissNoCost, nHitRate, nSpLeft;
  } cases[] = {{0, 100, 15}, {0, 0, 15}, {1, 0, 20}, {1, 100, 15}};
  for (const Case& c : cases) {
    Ally().m_Param[1].m_nValue = 20;
    g_System.m_bMissNoCost = c.bMissNoCost;
    Skill().m_nHitRate = c.nHitRate;
    UseSkill();
    EXPECT_EQ(c.nSpLeft, Ally().m_Param[1].m_nValue) << "no-cost flag " << c.bMissNoCost << " hit " << c.nHitRate;
  }
  Skill().m_nResourceType = 1;
  Skill().m_nUseLimit = 3;
  Ally().m_Slots[0][0].m_nUses = 3;
  Ally().m_Param[1].m_nValue = 20;
  UseSkill();
  EXPECT_EQ(2, Ally().m_Slots[0][0].m_nUses);
  EXPECT_EQ(20, Ally().m_Param[1].m_nValue);
}

TEST_F(BattleExecTest, AStockSkillIsTakenFromThePartyStock) {
  STOCK_LISTS stock = g_Party.m_Stock;
  g_Party.m_Stock.Clear();
  g_Party.m_Stock.Resize(2);
  g_Party.m_Stock[0].Resize(3);
  g_Party.m_Stock[0][2].m_nList = 0;
  g_Party.m_Stock[0][2].m_nSkill = 2;
  g_Party.m_Stock[0][2].m_nCount = 2;
  Skill().m_bVanishFromStock = 1;
  m_Battle.m_lpAcqSkill = &g_Party.m_Stock[0][2];
  m_Battle.m_nActionType = BATTLE_ACT_STOCK;
  m_Battle.m_nSkillType = 0;
  m_Battle.m_nSkill = 2;
  m_Battle.ExecuteAction();
  EXPECT_EQ(55, Enemy().m_Param[0].m_nValue);
  EXPECT_EQ(1, g_Party.m_Stock[0][2].m_nCount);
  EXPECT_EQ(20, Ally().m_Param[1].m_nValue) << "no SP from the user";
  g_Party.m_Stock = stock;
}

TEST_F(BattleExecTest, RecoverySupportAndGuardNeverDefeat) {
  Skill() = MakeSkill(5, 1);
  Skill().m_SubEffectA[0] = -500;  // a support skill dealing damage
  UseSkill();
  EXPECT_EQ(1, Enemy().m_Param[0].m_nValue);
  EXPECT_EQ(99, Enemy().m_Numbers.m_nValue);
  EXPECT_EQ(BATTLE_ALIVE, Enemy().m_nDefeated);

  Skill() = MakeSkill(2, 1);  // recovery: magic 20 + 10
  UseSkill();
  EXPECT_EQ(31, Enemy().m_Param[0].m_nValue);
  EXPECT_EQ(30, Enemy().m_Numbers.m_nValue);
  EXPECT_EQ(BATTLE_HIT_RECOVERY, Enemy().m_Numbers.m_nHitKind);

  Skill() = MakeSkill(3, 0);  // guard on oneself
  Skill().m_nEffectValue = 20;
  Skill().m_nDamageRate = 60;
  UseSkill();
  EXPECT_EQ(1, Ally().m_bGuard);
  EXPECT_EQ(20, Ally().m_nGuardReduction);
  EXPECT_EQ(60, Ally().m_nGuardPercent);
  m_Battle.m_bAllyActs = 0;
  m_Battle.m_nActionType = BATTLE_ACT_ATTACK;
  m_Battle.ExecuteAction();
  EXPECT_EQ(85, Ally().m_Param[0].m_nValue) << "(45 - 20) x 60 %";

  Skill().m_nCritRate = 100;  // a critical guard doubles the reduction it adds
  m_Battle.m_bAllyActs = 1;
  UseSkill();
  EXPECT_EQ(60, Ally().m_nGuardReduction);
  EXPECT_EQ(20, Ally().m_nGuardPercent);
}

TEST_F(BattleExecTest, SkillsWithoutHandlerOrTargetUnitMiss) {
  struct Case {
    int nKind, nTarget;
  } cases[] = {{7, 1}, {8, 1}, {9, 0}, {12, 1}, {-1, 1}, {0, 2}, {1, 3}, {2, 2}, {3, 3}, {5, 2}};
  g_System.m_bMissNoCost = 0;
  for (const Case& c : cases) {
    Skill() = MakeSkill(c.nKind, c.nTarget);
    Skill().m_nSpCost = 5;
    Ally().m_Param[1].m_nValue = 20;
    UseSkill();
    EXPECT_EQ(100, Enemy().m_Param[0].m_nValue) << "kind " << c.nKind << " target " << c.nTarget;
    EXPECT_EQ(100, Ally().m_Param[0].m_nValue);
    EXPECT_EQ(0, Ally().m_Numbers.m_bShown + Enemy().m_Numbers.m_bShown);
    EXPECT_EQ(15, Ally().m_Param[1].m_nValue) << "a miss costs without the no-cost flag";
  }
  EXPECT_TRUE(m_Battle.m_vCalls.empty());
}

TEST_F(BattleExecTest, TimeSkill) {
  Skill() = MakeSkill(4, 2);
  Skill().m_nEffectValue = -2;
  Ally().m_bQuickUsed = 1;
  UseSkill(BATTLE_ACT_QUICK);
  EXPECT_EQ((std::vector<std::string>{"ShiftTime -2 ally", "Reschedule 0"}), m_Battle.m_vCalls);
  EXPECT_EQ(0, Ally().m_bQuickUsed);
  EXPECT_EQ(0, Ally().m_nActionPoints);

  m_Battle.m_vCalls.clear();
  UseSkill();
  EXPECT_EQ((std::vector<std::string>{"ShiftTime -2 ally", "Reschedule 1"}), m_Battle.m_vCalls);
  EXPECT_EQ(1000, Ally().m_nActionPoints) << "it acts again at once";

  m_Battle.m_vCalls.clear();
  g_System.m_nTurnSwitchMode = 1;
  g_System.m_bMissNoCost = 0;
  Skill().m_nSpCost = 5;
  Ally().m_Param[1].m_nValue = 20;
  UseSkill();
  EXPECT_TRUE(m_Battle.m_vCalls.empty()) << "simple mode";
  EXPECT_EQ(15, Ally().m_Param[1].m_nValue) << "it costs without the no-cost flag";
}

TEST_F(BattleExecTest, TerrainSkillSwapsTheModifiers) {
  g_LandList[0].m_StatMods[2] = 10;
  g_LandList[2].m_bStatPercent = 1;
  g_LandList[2].m_StatMods[2] = 50;
  g_LandList[2].m_StatMods[3] = -999;
  ApplyTerrainStats(&Ally(), 0, nullptr);
  EXPECT_EQ(60, Ally().m_Param[2].m_nValue);
  Skill() = MakeSkill(6, 3);
  Skill().m_nEffectValue = 3;
  Skill().m_nSpCost = 5;
  UseSkill();
  EXPECT_EQ(2, m_Battle.m_nTerrain);
  EXPECT_EQ(75, Ally().m_Param[2].m_nValue) << "60 - 10 + 50 % of base 50";
  EXPECT_EQ(65, Enemy().m_Param[2].m_nValue) << "the old modifier comes off whether or not it was on";
  EXPECT_EQ(0, Ally().m_Param[3].m_nValue) << "a stat stays at 0 or more";
  EXPECT_EQ((std::vector<std::string>{"LoadBackground 2", "Reschedule 0"}), m_Battle.m_vCalls);

  for (int nValue : {0, 4}) {
    m_Battle.m_vCalls.clear();
    Skill().m_nEffectValue = nValue;
    Ally().m_Param[1].m_nValue = 20;
    UseSkill();
    EXPECT_EQ(2, m_Battle.m_nTerrain) << nValue;
    EXPECT_TRUE(m_Battle.m_vCalls.empty());
    EXPECT_EQ(15, Ally().m_Param[1].m_nValue) << "it took effect and costs";
  }
}

}  // namespace
