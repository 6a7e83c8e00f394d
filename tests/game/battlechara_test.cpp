// Battle units: filling from a character or an enemy record, placement by class
// scale, clearing, and the write-back to the character after a map battle.
#include <vector>

#include "game/map/battlechara.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/scenes/party.h"
#include "tests/model/chara_world.h"

namespace {

class BattleCharaTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_SkillLists[0].m_Skills[1].m_bBattleSkill = 1;
    g_SkillLists[0].m_Skills[2].m_bBattleSkill = 1;
    m_Ally.m_strName = "Alice";
    m_Ally.m_nClass = 1;
    m_Ally.m_nCompatiType = 1;
    m_Ally.ApplyClass(false);
    m_Ally.RebuildSkillSlots(true);
    m_Ally.m_Slots[0][0].m_nSkill = 1;
    m_Ally.m_Slots[0][1].m_nSkill = 2;
    m_Ally.m_Param[0].m_nValue = 12;
  }
  void TearDown() override { g_BattleRequest.m_nKind = BATTLE_KIND_MAP; }
  charaworld::TablesScope m_Scope;
  cFriend m_Ally;
  cBattleChara m_Unit;
};

TEST_F(BattleCharaTest, FillsFromACharacter) {
  m_Unit.SetFromChara(&m_Ally);
  EXPECT_EQ(&m_Ally, m_Unit.m_pChara);
  EXPECT_EQ("Alice", m_Unit.m_strName);
  EXPECT_EQ(0, m_Unit.m_bEnemy);
  EXPECT_EQ(1, m_Unit.m_nClass);
  EXPECT_EQ(1, m_Unit.m_nCompatiType);
  EXPECT_EQ(m_Ally.m_Param[0].m_nBase, m_Unit.m_Param[0].m_nBase);
  EXPECT_EQ(12, m_Unit.m_Param[0].m_nValue);
  for (int i = 2; i < STAT_COUNT; ++i) {
    EXPECT_EQ(m_Ally.m_Param[i].m_nValue, m_Unit.m_Param[i].m_nBase) << "stat " << i;
    EXPECT_EQ(m_Ally.m_Param[i].m_nValue, m_Unit.m_Param[i].m_nValue) << "stat " << i;
  }
  EXPECT_EQ(2, m_Unit.m_Slots[0][1].m_nSkill);
  EXPECT_EQ(0, m_Unit.m_BattleAI.Size()) << "manual battle";

  g_System.m_nBattleCommandMode = 1;
  ASSERT_EQ(1, m_Ally.SetActiveSkill(0, 1));
  m_Unit.SetFromChara(&m_Ally);
  ASSERT_EQ(1, m_Unit.m_BattleAI.Size()) << "auto battle: the active skill";
  EXPECT_EQ(BATTLE_ACT_SKILL, m_Unit.m_BattleAI[0].m_nAction);
  EXPECT_EQ(0, m_Unit.m_BattleAI[0].m_nSkillType);
  EXPECT_EQ(1, m_Unit.m_BattleAI[0].m_nHeldIndex);
  EXPECT_EQ(2, m_Unit.m_BattleAI[0].m_nSkill);
}

TEST_F(BattleCharaTest, FillsFromAnEnemyRecordWithItsAi) {
  cEnemy enemy;
  enemy.m_nKind = 1;
  enemy.m_nClass = 1;
  enemy.m_Param[2].m_nValue = 17;
  enemy.m_BattleAI.Resize(2);
  enemy.m_BattleAI[1].m_nPriority = 3;
  m_Unit.SetFromEnemy(&enemy);
  EXPECT_EQ(1, m_Unit.m_bEnemy);
  EXPECT_EQ(17, m_Unit.m_Param[2].m_nBase);
  ASSERT_EQ(2, m_Unit.m_BattleAI.Size());
  EXPECT_EQ(3, m_Unit.m_BattleAI[1].m_nPriority);
}

TEST_F(BattleCharaTest, PlacementByClassScale) {
  struct Case {
    int nSide, nScale, x;
    RECT rcPicture, rcBody;
  } cases[] = {
      {BATTLE_SIDE_ALLY, 100, 64, {96, 240, 144, 288}, {96, 256, 128, 288}},
      {BATTLE_SIDE_ALLY, 200, 64, {80, 192, 176, 288}, {80, 224, 144, 288}},
      {BATTLE_SIDE_ENEMY, 100, 480, {496, 240, 544, 288}, {512, 256, 544, 288}},
      {BATTLE_SIDE_ENEMY, 200, 480, {464, 192, 560, 288}, {496, 224, 560, 288}},
  };
  for (const Case& c : cases) {
    m_Unit.m_nSide = c.nSide;
    m_Unit.SetPosition(c.nScale, c.x, 192);
    const RECT& p = m_Unit.m_rcPicture;
    const RECT& b = m_Unit.m_rcBody;
    EXPECT_EQ(std::vector<long>({c.rcPicture.left, c.rcPicture.top, c.rcPicture.right, c.rcPicture.bottom}),
              std::vector<long>({p.left, p.top, p.right, p.bottom}))
        << "side " << c.nSide << " scale " << c.nScale;
    EXPECT_EQ(std::vector<long>({c.rcBody.left, c.rcBody.top, c.rcBody.right, c.rcBody.bottom}),
              std::vector<long>({b.left, b.top, b.right, b.bottom}))
        << "side " << c.nSide << " scale " << c.nScale;
  }
  EXPECT_EQ(512, m_Unit.CenterX());
  EXPECT_EQ(240, m_Unit.CenterY());
}

TEST_F(BattleCharaTest, ActionTargetsAndEffects) {
  cSkill& s = g_SkillLists[0].m_Skills[2];
  struct Case {
    int nSide, nActionType, nTarget, nExpected;
  } cases[] = {
      {BATTLE_SIDE_ALLY, BATTLE_ACT_ATTACK, 0, BATTLE_TARGET_ENEMY},
      {BATTLE_SIDE_ENEMY, BATTLE_ACT_ATTACK, 0, BATTLE_TARGET_ALLY},
      {BATTLE_SIDE_ALLY, BATTLE_ACT_SKILL, 0, BATTLE_TARGET_ALLY},
      {BATTLE_SIDE_ENEMY, BATTLE_ACT_QUICK, 0, BATTLE_TARGET_ENEMY},
      {BATTLE_SIDE_ENEMY, BATTLE_ACT_STOCK, 1, BATTLE_TARGET_ALLY},
      {BATTLE_SIDE_ALLY, BATTLE_ACT_SKILL, 2, BATTLE_TARGET_TIME},
      {BATTLE_SIDE_ENEMY, BATTLE_ACT_SKILL, 3, BATTLE_TARGET_TERRAIN},
  };
  for (const Case& c : cases) {
    m_Unit.m_nSide = c.nSide;
    s.m_nTarget = c.nTarget;
    EXPECT_EQ(c.nExpected, m_Unit.GetActionTarget(c.nActionType, 0, 2))
        << "side " << c.nSide << " action " << c.nActionType << " target " << c.nTarget;
  }

  cSkill& weapon = g_SkillLists[0].m_Skills[1];
  weapon.m_nKind = 7;
  weapon.m_nEffect = 12;
  weapon.m_nSound = 4;
  s.m_nEffect = 3;
  s.m_nZoom = 150;
  m_Unit.SetFromChara(&m_Ally);
  EXPECT_EQ(3, m_Unit.GetEffectParams(s).m_nEffect);
  EXPECT_EQ(150, m_Unit.GetEffectParams(s).m_nZoom);
  s.m_bSameEffectAsWeapon = 1;
  EXPECT_EQ(12, m_Unit.GetEffectParams(s).m_nEffect) << "the learned weapon's effect";
  EXPECT_EQ(4, m_Unit.GetEffectParams(s).m_nSound);
  s.m_nWeaponType = 1;
  EXPECT_EQ(3, m_Unit.GetEffectParams(s).m_nEffect) << "no magic weapon: the skill's own";
}

TEST_F(BattleCharaTest, ClearKeepsTheSideAndResetsTheTurnValues) {
  m_Unit.m_nSide = BATTLE_SIDE_ENEMY;
  m_Unit.m_nTurn = 4;
  m_Unit.m_nActionPoints = 900;
  m_Unit.m_bGuard = 1;
  m_Unit.m_nGuardPercent = 40;
  m_Unit.m_Schedule.Resize(3);
  m_Unit.m_nDefeated = BATTLE_DEFEAT_SHOWN;
  m_Unit.Clear();
  EXPECT_EQ(BATTLE_SIDE_ENEMY, m_Unit.m_nSide);
  EXPECT_EQ(0, m_Unit.m_nTurn + m_Unit.m_nActionPoints + m_Unit.m_bGuard + m_Unit.m_Schedule.Size());
  EXPECT_EQ(100, m_Unit.m_nGuardPercent);
  EXPECT_EQ(BATTLE_ALIVE, m_Unit.m_nDefeated);
  EXPECT_EQ(2, m_Unit.m_Motion.AnimCount());
}

TEST_F(BattleCharaTest, WritesBackAfterAMapBattleOnly) {
  g_SkillLists[0].m_Skills[2].m_nResourceType = 1;
  m_Ally.m_Slots[0][1].m_nUses = 5;
  m_Unit.SetFromChara(&m_Ally);
  m_Unit.m_Param[0].m_nValue = 3;
  m_Unit.m_Param[1].m_nValue = 1;
  m_Unit.m_Slots[0][1].m_nUses = 2;
  m_Unit.m_Slots[0][0].m_nUses = 9;  // not limited by uses: stays

  g_BattleRequest.m_nKind = BATTLE_KIND_TRAINING;
  RenewMapChara(&m_Unit);
  EXPECT_EQ(12, m_Ally.m_Param[0].m_nValue) << "refused in training";

  g_BattleRequest.m_nKind = BATTLE_KIND_MAP;
  RenewMapChara(&m_Unit);
  EXPECT_EQ(3, m_Ally.m_Param[0].m_nValue);
  EXPECT_EQ(1, m_Ally.m_Param[1].m_nValue);
  EXPECT_EQ(2, m_Ally.m_Slots[0][1].m_nUses);
  EXPECT_EQ(0, m_Ally.m_Slots[0][0].m_nUses);
  EXPECT_EQ(0, m_Ally.m_nMapState[MAPSTATE_DEAD]);

  m_Unit.m_nDefeated = BATTLE_DEFEAT_SHOWN;
  m_Unit.m_Param[0].m_nValue = 0;
  RenewMapChara(&m_Unit);
  EXPECT_EQ(BATTLE_DEFEAT_SHOWN, m_Ally.m_nMapState[MAPSTATE_DEAD]);
}

// A fallen member keeps its slot for the rest of the stage; the clear sorts it.
TEST_F(BattleCharaTest, AFallenMemberKeepsItsSlotUntilTheClear) {
  VECTOR_CLASS<cFriend> members = g_Members;
  VECTOR_CLASS<cFriend> revive = g_Party.m_ReviveList;
  g_Members.Clear();
  g_Members.Resize(2);
  g_Party.m_ReviveList.Clear();
  for (int bReviveAfterClear : {1, 0}) {
    g_System.m_bReviveAfterClear = bReviveAfterClear;
    g_Members[1] = m_Ally;
    m_Unit.SetFromChara(&g_Members[1]);
    m_Unit.m_nDefeated = BATTLE_DEFEAT_SHOWN;
    RenewMapChara(&m_Unit);
    EXPECT_EQ(m_Ally.m_nClass, g_Members[1].m_nClass) << bReviveAfterClear;
    EXPECT_EQ(BATTLE_DEFEAT_SHOWN, g_Members[1].m_nMapState[MAPSTATE_DEAD]);
    EXPECT_EQ(0, g_Party.m_ReviveList.Size());
  }
  g_Members = members;
  g_Party.m_ReviveList = revive;
}

}  // namespace
