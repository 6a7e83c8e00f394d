// The battle's action-time line: points per slot, schedules in time and simple
// mode, who acts in which slot, the terrain's battle time and the time skill.
#include <string>
#include <vector>

#include "tests/game/battleflow_fixture.h"
#include "tests/game/dd_fixture.h"
#include "tests/model/chara_world.h"

namespace {

class BattleTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_System.m_nTurnSwitchMode = 0;
    g_System.m_nBattleTime = 100;
    g_System.m_nInitActionValue[0] = g_System.m_nInitActionValue[1] = 0;
    g_System.m_nAgilityPercent[0] = g_System.m_nAgilityPercent[1] = 100;
    g_System.m_nAgilityBase = 0;
    g_System.m_bDefenderWaits = 0;
    g_LandList.Clear();
    g_LandList.PushBack(cLand());
  }

  // The ally side attacks unless told otherwise; points from the initial values.
  void Start(int nAllyAgility, int nEnemyAgility, int bAllyAttacks = 1) {
    m_Flow = cTestBattle();
    m_Flow.m_AllyUnit.m_nSide = 0;
    m_Flow.m_EnemyUnit.m_nSide = 1;
    m_Flow.m_AllyUnit.m_Param[STAT_AGILITY].m_nValue = nAllyAgility;
    m_Flow.m_EnemyUnit.m_Param[STAT_AGILITY].m_nValue = nEnemyAgility;
    m_Flow.m_pAttacker = bAllyAttacks ? &m_Flow.m_AllyUnit : &m_Flow.m_EnemyUnit;
    m_Flow.m_pInterceptor = bAllyAttacks ? &m_Flow.m_EnemyUnit : &m_Flow.m_AllyUnit;
    m_Flow.m_pAttacker->m_bAttacking = 1;
    m_Flow.m_pAttacker->m_nActionPoints = g_System.m_nInitActionValue[0];
    m_Flow.m_pInterceptor->m_nActionPoints = g_System.m_nInitActionValue[1];
    m_Flow.m_nSlot = 0;
    m_Flow.Reschedule(0);
  }

  // "A<slot>" or "B<slot>" for every action of the attacking (A) and
  // intercepting (B) side until the time is over, rescheduling after each step
  // as the battle does in time mode.
  std::string Play() {
    std::string str;
    for (int nGuard = 0; nGuard < 10000; ++nGuard) {
      int r = m_Flow.AdvanceTime();
      if (r == BATTLE_TIME_OVER) break;
      if (r != BATTLE_NOBODY) {
        cBattleChara* lpActor = r == BATTLE_ALLY_ACTS ? &m_Flow.m_AllyUnit : &m_Flow.m_EnemyUnit;
        str += (lpActor == m_Flow.m_pAttacker ? " A" : " B") + std::to_string(m_Flow.m_nSlot);
      }
      if (g_System.m_nTurnSwitchMode == 0) m_Flow.Reschedule(0);
    }
    return str;
  }

  static std::string Slots(const cBattleChara& u, int bDone) {
    std::string str;
    for (const cActTimeInfo& e : u.m_Schedule)
      if (e.m_bDone == bDone) str += " " + std::to_string(e.m_nSlot);
    return str;
  }

  charaworld::TablesScope m_Scope;
  cTestBattle m_Flow;
};

TEST_F(BattleTimeTest, GainPerSlotFollowsTheShareOfAgility) {
  struct Case {
    int nOwn, nOther, bAttacking, nBase, nPercentA, nPercentI, nGain;
  } cases[] = {
      {20, 20, 1, 0, 100, 100, 100}, {30, 10, 1, 0, 100, 100, 150}, {10, 30, 0, 0, 100, 100, 50},
      {0, 20, 1, 0, 100, 100, 0},    {20, 0, 1, 0, 100, 100, 200},  {0, 0, 1, 0, 100, 100, 100},
      {-5, 5, 1, 0, 100, 100, 0},    {0, 0, 1, 10, 100, 100, 100},  {10, 10, 1, 0, 300, 100, 150},
      {10, 10, 0, 0, 300, 100, 50},  {-10, -10, 1, 10, 100, 100, 100},
  };
  for (const Case& c : cases) {
    g_System.m_nAgilityBase = c.nBase;
    g_System.m_nAgilityPercent[0] = c.nPercentA;
    g_System.m_nAgilityPercent[1] = c.nPercentI;
    cBattleChara u;
    u.m_bAttacking = c.bAttacking;
    u.m_Param[STAT_AGILITY].m_nValue = c.nOwn;
    EXPECT_EQ(c.nGain, u.GetActionGain(c.nOther)) << c.nOwn << " against " << c.nOther;
  }
}

TEST_F(BattleTimeTest, EqualAgilitiesActInSlotsTenAndElevenTheAttackingSideFirst) {
  for (int bAllyAttacks : {1, 0}) {
    g_System.m_nBattleTime = 25;
    Start(20, 20, bAllyAttacks);
    EXPECT_EQ(" 10 20", Slots(*m_Flow.m_pAttacker, 0));
    EXPECT_EQ(" 11 21", Slots(*m_Flow.m_pInterceptor, 0));
    EXPECT_EQ(" A10 B11 A20 B21", Play()) << bAllyAttacks;
    EXPECT_EQ(" 10 20", Slots(*m_Flow.m_pAttacker, 1));
    EXPECT_EQ(" 11 21", Slots(*m_Flow.m_pInterceptor, 1));
  }
}

TEST_F(BattleTimeTest, PointsForSeveralActionsGiveThemInOneSlot) {
  g_System.m_nInitActionValue[0] = 2500;
  Start(0, 20);
  EXPECT_EQ(" 0 0", Slots(m_Flow.m_AllyUnit, 0));
  EXPECT_EQ(BATTLE_ALLY_ACTS, m_Flow.TakeAction());
  EXPECT_EQ(BATTLE_ALLY_ACTS, m_Flow.TakeAction());
  EXPECT_EQ(BATTLE_NOBODY, m_Flow.TakeAction());
  EXPECT_EQ(500, m_Flow.m_AllyUnit.m_nActionPoints);
  EXPECT_EQ(" 0 0", Slots(m_Flow.m_AllyUnit, 1));
}

TEST_F(BattleTimeTest, WaitingInterceptorGainsNothingBeforeTheFirstAttack) {
  struct Case {
    int bWaits;
    const char *lpIntercepting, *lpPlay;
  } cases[] = {
      {1, " 24 30 37", " A20 B24 B30 B37"},
      {0, " 4 10 17 24 30 37", " B4 B10 B17 A20 B24 B30 B37"},
  };
  for (const Case& c : cases) {
    g_System.m_bDefenderWaits = c.bWaits;
    g_System.m_nBattleTime = 40;
    g_System.m_nInitActionValue[1] = 500;
    Start(10, 30);  // 50 and 150 points per slot
    EXPECT_EQ(" 20", Slots(m_Flow.m_AllyUnit, 0));
    EXPECT_EQ(c.lpIntercepting, Slots(m_Flow.m_EnemyUnit, 0));
    EXPECT_EQ(c.lpPlay, Play());
  }
}

TEST_F(BattleTimeTest, SimpleModeCountsActionsFromTheAgilityDifference) {
  struct Case {
    int nAllyAgility, nEnemyAgility, nPerAction, nOrder, nMaxA;
    const char* lpPlay;
    int nLength;
  } cases[] = {
      {50, 25, 10, 0, 99, " A1 B2 A3 B4 A5 B6 A7 A8", 9},
      {50, 25, 10, 1, 99, " A1 A2 A3 A4 A5 B6 B7 B8", 9},
      {50, 25, 10, 0, 4, " A1 B2 A3 B4 A5 B6 A7", 8},
      {25, 50, 10, 0, 99, " A1 B2 A3 B4 A5 B6 B7 B8", 9},
      // No extra action, and no division, for a difference step of 0.
      {50, 25, 0, 0, 99, " A1 B2 A3 B4 A5 B6", 7},
      {25, 50, 0, 0, 99, " A1 B2 A3 B4 A5 B6", 7},
  };
  for (const Case& c : cases) {
    g_System.m_nTurnSwitchMode = 1;
    g_System.m_nBaseActionCount[0] = g_System.m_nBaseActionCount[1] = 3;
    g_System.m_nAgilityPerAction[0] = g_System.m_nAgilityPerAction[1] = c.nPerAction;
    g_System.m_nActionOrder = c.nOrder;
    g_System.m_nActionCountMax[0] = c.nMaxA;
    g_System.m_nActionCountMax[1] = 99;
    Start(c.nAllyAgility, c.nEnemyAgility);
    EXPECT_EQ(c.nLength, m_Flow.m_nLength) << c.lpPlay;
    EXPECT_EQ(c.lpPlay, Play());
  }
}

TEST_F(BattleTimeTest, TerrainScalesTheBattleTimeRoundingHalvesUp) {
  struct Case {
    int nMode, nPercent, nLength;
  } cases[] = {{1, 150, 149}, {0, 150, 99}, {1, 50, 50}, {1, 0, 0}};
  for (const Case& c : cases) {
    g_System.m_nBattleTime = 99;
    g_LandList[0].m_nSpecialEffect = c.nMode;
    g_LandList[0].m_nSpecialValue = c.nPercent;
    Start(20, 20);
    EXPECT_EQ(c.nLength, m_Flow.m_nLength) << c.nMode << " " << c.nPercent;
  }
}

// From the attacking side's action in slot 20 (done 10 and 20, pending 30; the
// intercepting side done 11).
TEST_F(BattleTimeTest, TimeSkillMovesOverTheTargetsOwnActions) {
  struct Case {
    int bOnAttacker, n, nSlot;
    const char *lpAttackerDone, *lpInterceptorDone;
  } cases[] = {
      {1, -1, 10, "", ""},
      {1, -5, 0, "", ""},
      {1, 1, 30, " 10 20", " 11"},
      {1, 10, 40, " 10 20", " 11"},
      {0, -1, 20, " 10 20", " 11"},  // no action of its own in this slot
  };
  for (const Case& c : cases) {
    g_System.m_nBattleTime = 40;
    Start(20, 20);
    int nActions = 0;
    while (nActions < 3) {
      if (m_Flow.AdvanceTime() != BATTLE_NOBODY) ++nActions;
      m_Flow.Reschedule(0);
    }
    ASSERT_EQ(20, m_Flow.m_nSlot);
    m_Flow.ShiftTime(c.n, c.bOnAttacker ? m_Flow.m_pAttacker : m_Flow.m_pInterceptor);
    EXPECT_EQ(c.nSlot, m_Flow.m_nSlot) << c.n;
    EXPECT_EQ(c.lpAttackerDone, Slots(*m_Flow.m_pAttacker, 1)) << c.n;
    EXPECT_EQ(c.lpInterceptorDone, Slots(*m_Flow.m_pInterceptor, 1)) << c.n;
  }
}

// The time picture: the bar (colour kBar) and a row of 4-pixel markers, marker
// k coloured k + 1.
class TimeBarTest : public ddtest::DrawTest {
 protected:
  static constexpr DWORD kBar = 0xFF202080;
  void SetUp() override {
    DrawTest::SetUp();
    charaworld::BuildWorld();
    ddtest::MakeSurface(&g_Surfaces[51], 512, 64, 0,
                        [](int x, int y) { return y < 32 ? kBar : 0xFF000000 | (DWORD)(x / 4 + 1); });
    DDClear(&g_BackBufferSD, 0xFF000000);
    g_System.m_bShowActionOrder = 1;
    for (int s : {5, 10}) Add(&m_Flow.m_AllyUnit, s, s == 5);
    Add(&m_Flow.m_EnemyUnit, 20, 0);
    m_Flow.m_nSlot = 6;
    m_Flow.m_nLength = 100;  // 5 pixels a slot
  }
  void TearDown() override {
    DDReleaseSurface(&g_Surfaces[51]);
    DrawTest::TearDown();
  }
  static void Add(cBattleChara* lpUnit, int nSlot, int bDone) {
    cActTimeInfo e;
    e.m_nSlot = nSlot;
    e.m_bDone = bDone;
    lpUnit->m_Schedule.PushBack(e);
  }
  charaworld::TablesScope m_Scope;
  cTestBattle m_Flow;
};

TEST_F(TimeBarTest, MarkersStandAtTheirSlotsAndTheCurrentOneBlinks) {
  const int x = 70, y = 40;
  m_Flow.DrawTimeBar(&g_BackBufferSD, x, y);
  ddtest::PIXELS px = ddtest::ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(kBar & 0xFFFFFF, px.Rgb(x + 2, y + 16));
  EXPECT_EQ(kBar & 0xFFFFFF, px.Rgb(x + 499, y + 31));
  EXPECT_EQ(0u, px.Rgb(x + 500, y + 16));
  EXPECT_EQ(2u, px.Rgb(x + 25, y + 16));   // ally done, slot 5
  EXPECT_EQ(1u, px.Rgb(x + 51, y + 16));   // ally pending, slot 10
  EXPECT_EQ(3u, px.Rgb(x + 102, y + 31));  // enemy pending, slot 20
  EXPECT_EQ(5u, px.Rgb(x + 30, y));        // current slot 6, first picture
  for (int i = 0; i < 20; ++i) m_Flow.DrawTimeBar(&g_BackBufferSD, x, y);
  EXPECT_EQ(6u, ddtest::ReadPixels(&g_BackBufferSD).Rgb(x + 30, y));
  for (int i = 0; i < 20; ++i) m_Flow.DrawTimeBar(&g_BackBufferSD, x, y);
  EXPECT_EQ(5u, ddtest::ReadPixels(&g_BackBufferSD).Rgb(x + 30, y));

  DDClear(&g_BackBufferSD, 0xFF000000);
  g_System.m_bShowActionOrder = 0;
  m_Flow.DrawTimeBar(&g_BackBufferSD, x, y);
  EXPECT_EQ(0u, ddtest::ReadPixels(&g_BackBufferSD).Rgb(x + 2, y + 16));
}

}  // namespace
