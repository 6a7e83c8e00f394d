// The enemy phase on the sample project's first stage, played with keys: each
// enemy's four steps in list order, the goblins' advance, the wolf that holds its
// fort, and the choices of the movement AI's rules.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "game/map/battlecalc.h"
#include "game/map/battlechara.h"
#include "game/map/battleflow.h"
#include "game/map/battletime.h"
#include "game/map/enemyphase.h"
#include "game/map/eventrun.h"
#include "model/eventvocab.h"
#include "tests/game/mapplay.h"

namespace {

class EnemyPhaseTest : public MapPlayTest {
 protected:
  struct BATTLE {
    cChara* lpEnemy;
    cChara* lpAlly;
  };
  // The ally turn ended through the map menu.
  void EndTurn() {
    WalkTo(0, 0);
    ASSERT_EQ(nullptr, m_pScene->UnitAt(0, 0));
    Press('Z');
    ASSERT_EQ(MAP_STATE_MAP_MENU, m_pScene->m_nState);
    ChooseLine(g_System.m_vMapSystemMenu, "ターン終了");
    Press(VK_UP);
    Press('Z');
  }
  // Frames through the enemy phase: the enemies in the order they acted with the
  // sub-states each went through, and the battles opened.
  void PlayLogged() {
    for (int i = 0; i < 3000 && m_pScene->m_nState != MAP_STATE_ALLY_PHASE; ++i) {
      Frame();
      if (m_pScene->m_nState == 30) {
        cChara* lpEnemy = m_pScene->m_pActEnemy;
        if (m_Order.empty() || m_Order.back() != lpEnemy) m_Order.push_back(lpEnemy);
        std::vector<int>& steps = m_Steps[lpEnemy];
        int n = m_pScene->m_nSubState;
        if (n > 0 && (steps.empty() || steps.back() != n)) steps.push_back(n);
        if (n == 1 && !m_pScene->IsOnMarkedCell(lpEnemy, m_pScene->m_Reach)) m_bReachShown = false;
        cChara* lpTarget = m_pScene->m_pTarget;
        if (n == 3 && lpTarget && (Top().m_nCol != lpTarget->m_nMapState[MAPSTATE_X] ||
                                   Top().m_nRow != lpTarget->m_nMapState[MAPSTATE_Y]))
          m_bTargetShown = false;
      }
      if (g_SceneManager.m_nCurrent != SCENE_BATTLE) continue;
      m_Battles.push_back({g_BattleRequest.m_pEnemy, g_BattleRequest.m_pAllyChara});
      RunBattle();
    }
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, m_pScene->m_nState);
  }
  // Path cost from the unit to the nearest ally on the map.
  int CostToNearestAlly(cChara* lpUnit) {
    int nBest = INT_MAX, x, y;
    for (cChara* a : m_pScene->m_Allies)
      if (a->IsOnMap())
        nBest = std::min(nBest, m_pScene->PathCost(lpUnit, a->m_nMapState[MAPSTATE_X], a->m_nMapState[MAPSTATE_Y],
                                                   lpUnit->m_nMapState[MAPSTATE_X], lpUnit->m_nMapState[MAPSTATE_Y],
                                                   &x, &y));
    return nBest;
  }
  cChara* EnemyAt(int x, int y) {
    cChara* lpUnit = m_pScene->UnitAt(x, y);
    EXPECT_TRUE(lpUnit && lpUnit->m_nKind == 1) << x << "," << y;
    return lpUnit;
  }
  void Place(cChara* lpUnit, int x, int y) {
    m_pScene->m_Reach.SetAll(1);
    ASSERT_TRUE(m_pScene->MoveUnit(lpUnit, x, y, nullptr)) << x << "," << y;
  }

  std::vector<cChara*> m_Order;
  std::map<cChara*, std::vector<int>> m_Steps;
  std::vector<BATTLE> m_Battles;
  bool m_bReachShown = true;   // the reach marks the enemy's cell while it is shown
  bool m_bTargetShown = true;  // the cursor stands on the target while its range is shown
};

TEST_F(EnemyPhaseTest, EachEnemyInListOrderShowsItsReachMovesAndActs) {
  cMapScene& scene = StartAllyPhase();
  std::vector<cChara*> goblins = {EnemyAt(14, 2), EnemyAt(16, 4), EnemyAt(12, 9)};
  std::vector<int> before;
  for (cChara* g : goblins) before.push_back(CostToNearestAlly(g));
  cChara* lpWolf = EnemyAt(18, 5);
  EndTurn();
  PlayLogged();
  EXPECT_EQ(std::vector<cChara*>(scene.m_Enemies.begin(), scene.m_Enemies.end()), m_Order);
  for (cChara* e : m_Order) EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), m_Steps[e]) << e->m_strName;
  EXPECT_TRUE(m_bReachShown);
  EXPECT_TRUE(m_bTargetShown);
  for (size_t i = 0; i < goblins.size(); ++i)
    EXPECT_LT(CostToNearestAlly(goblins[i]), before[i]) << "goblin " << i << " advances";
  EXPECT_EQ(lpWolf, scene.UnitAt(18, 5)) << "the wolf stays";
  for (const BATTLE& b : m_Battles) EXPECT_NE(lpWolf, b.lpEnemy) << "no ally beside the wolf";
  EXPECT_EQ(2, scene.m_nTurn);
  for (cChara* e : scene.m_Enemies) EXPECT_EQ(0, e->m_nMapState[MAPSTATE_ACTED]);
}

// The stage entered at difficulty 0 and 3: every enemy's stats rise by three times
// the system's bonus per stat, or by that many percent of the value.
TEST_F(EnemyPhaseTest, TheDifficultyRaisesTheEnemiesByTheSystemsBonus) {
  for (int i = 0; i < STAT_COUNT; ++i) g_System.m_nEnemyBoost[i] = i + 1;
  for (int bPercent : {0, 1}) {
    g_System.m_bEnemyBoostPercent = bPercent;
    std::vector<std::vector<int>> stats[2];
    for (int k = 0; k < 2; ++k) {
      g_Party.SetScalePtVal(k * 3);
      srand(5);
      Enter();
      for (cChara* e : m_pScene->m_Enemies) {
        std::vector<int> v;
        for (int i = 0; i < STAT_COUNT; ++i) v.push_back(e->m_Param[i].m_nBase);
        stats[k].push_back(v);
      }
      m_pScene.reset();
    }
    ASSERT_EQ(6u, stats[0].size());
    ASSERT_EQ(stats[0].size(), stats[1].size());
    for (size_t e = 0; e < stats[0].size(); ++e)
      for (int i = 0; i < STAT_COUNT; ++i) {
        int b = stats[0][e][i];
        int nBonus = bPercent ? (int)std::lround(b * 3.0 * (i + 1) / 100) : 3 * (i + 1);
        EXPECT_EQ(std::min(b + nBonus, g_System.m_vParamInfo[i].m_nMax), stats[1][e][i])
            << "percent " << bPercent << " enemy " << e << " stat " << i;
      }
  }
}

TEST_F(EnemyPhaseTest, TheWolfFightsOnlyAnAllyNextToIt) {
  cMapScene& scene = StartAllyPhase();
  cChara* lpWolf = EnemyAt(18, 5);
  cChara* lpLeader = &g_Members[kLeader];
  Place(lpLeader, 18, 6);
  // The leader outlasts the goblins that reach it first, so the wolf has its turn.
  lpLeader->m_Param[0].m_nBase = lpLeader->m_Param[0].m_nValue = 9999;
  EndTurn();
  PlayLogged();
  auto it = std::find_if(m_Battles.begin(), m_Battles.end(), [&](const BATTLE& b) { return b.lpEnemy == lpWolf; });
  ASSERT_NE(m_Battles.end(), it) << "the wolf attacks";
  EXPECT_EQ(lpLeader, it->lpAlly);
  EXPECT_EQ(lpWolf, scene.UnitAt(18, 5)) << "from its fort";
  EXPECT_TRUE(m_bTargetShown);
}

// The move-AI rules of one enemy, tried on the first stage.
class MoveAiTest : public EnemyPhaseTest {
 protected:
  void SetUp() override {
    EnemyPhaseTest::SetUp();
    StartAllyPhase();
    m_lpGoblin = static_cast<cEnemy*>(EnemyAt(12, 9));
  }
  // The enemy's areas as its turn computes them.
  void Prepare() {
    int x = m_lpGoblin->m_nMapState[MAPSTATE_X], y = m_lpGoblin->m_nMapState[MAPSTATE_Y];
    m_pScene->ComputeTerrainArea(m_lpGoblin, x, y);
    m_pScene->ComputeReach(m_lpGoblin, x, y);
    m_pScene->ComputeThreatArea(m_lpGoblin, x, y);
    m_pScene->ComputeAttackRange(m_lpGoblin, x, y, 1);
  }
  static cMoveAI Rule(int nTarget, int nAction) {
    cMoveAI ai;
    ai.m_nTarget = nTarget;
    ai.m_nAction = nAction;
    return ai;
  }
  // A move-only rule on the enemy's HP (kind 0) or SP (1) in percent.
  static cMoveAI PercentRule(int nKind, int nValue, int nCompare) {
    cMoveAI ai = Rule(0, 0);
    ai.m_bHasCond = 1;
    ai.m_bStatusCond = 1;
    ai.m_nStatusKind = nKind;
    ai.m_bStatusPercent = 1;
    ai.m_nStatusValue = nValue;
    ai.m_nStatusCompare = nCompare;
    return ai;
  }
  // The rule alone in the enemy's list: whether it decided.
  bool Decides(const cMoveAI& ai) {
    m_lpGoblin->m_MoveAI.Clear();
    m_lpGoblin->m_MoveAI.PushBack(ai);
    Prepare();
    m_pScene->m_nAiAction = -1;
    m_lpGoblin->m_bHasMoved = 0;
    m_pScene->RunMoveAI(m_lpGoblin);
    return m_pScene->m_nAiAction == ai.m_nAction && m_lpGoblin->m_bHasMoved;
  }
  cEnemy* m_lpGoblin = nullptr;
};

TEST_F(MoveAiTest, ConditionsAndTheirCombination) {
  enum { GROUP, MOVED, STATUS, GVAL };
  struct CASE {
    const char* lpWhat;
    int nJudge;
    std::vector<int> conds;  // switched on; STATUS holds, GVAL fails
    bool bTaken;
  } kCases[] = {
      {"all, none switched on", 0, {}, true},
      {"any, none switched on: never", 1, {}, false},
      {"all, one fails", 0, {STATUS, GVAL}, false},
      {"any, one holds", 1, {GVAL, STATUS}, true},
      {"all, the moved condition before any move", 0, {MOVED}, false},
  };
  g_Party.m_GVal[4] = 0;
  for (const CASE& c : kCases) {
    cMoveAI ai = Rule(0, 0);
    ai.m_bHasCond = 1;
    ai.m_nJudge = c.nJudge;
    for (int n : c.conds) {
      if (n == MOVED) ai.m_bActed = 1;
      if (n == STATUS) {
        ai.m_bStatusCond = 1;
        ai.m_nStatusCompare = 2;  // HP >= 1
        ai.m_nStatusValue = 1;
      }
      if (n == GVAL) {
        ai.m_bGValCond = 1;
        ai.m_nGVal = 4;
        ai.m_nGValValue = 1;  // == 1
      }
    }
    m_lpGoblin->m_bHasMoved = 0;
    EXPECT_EQ(c.bTaken, m_pScene->IsMoveAiTaken(m_lpGoblin, ai)) << c.lpWhat;
    EXPECT_EQ(c.bTaken, Decides(ai)) << c.lpWhat;
    EXPECT_EQ(c.bTaken, m_lpGoblin->m_MoveAI[0].m_bSatisfied != 0) << c.lpWhat << ": the held mark";
  }
  cMoveAI moved = Rule(0, 0);
  moved.m_bHasCond = 1;
  moved.m_bActed = 1;
  ASSERT_TRUE(Decides(Rule(9, 0))) << "a move only";
  EXPECT_TRUE(m_pScene->IsMoveAiTaken(m_lpGoblin, moved)) << "the moved condition after it";
}

TEST_F(MoveAiTest, AStickyRuleIsTakenLaterUntested) {
  cMoveAI ai = PercentRule(0, 50, 3);  // HP% <= 50
  cParam& hp = m_lpGoblin->m_Param[0];
  for (int bSticky : {1, 0}) {
    ai.m_bLatch = bSticky;
    ai.m_bSatisfied = 0;
    hp.m_nValue = hp.m_nBase / 3;
    ASSERT_TRUE(Decides(ai)) << "wounded";
    cMoveAI held = m_lpGoblin->m_MoveAI[0];
    EXPECT_EQ(1, held.m_bSatisfied);
    hp.m_nValue = hp.m_nBase;
    EXPECT_EQ(bSticky != 0, m_pScene->IsMoveAiTaken(m_lpGoblin, held)) << "healed, sticky " << bSticky;
  }
}

TEST_F(MoveAiTest, PercentOfAZeroMaximumIsZero) {
  EXPECT_EQ(0, StatusPercent(5, 0));
  EXPECT_EQ(50, StatusPercent(5, 10));
  cParam& sp = m_lpGoblin->m_Param[1];
  sp.m_nBase = sp.m_nValue = 0;
  EXPECT_TRUE(m_pScene->IsMoveAiTaken(m_lpGoblin, PercentRule(1, 0, 0))) << "SP% == 0";
}

TEST_F(MoveAiTest, LowestHpTiesGoToTheEarlierAlly) {
  cChara* lpFirst = m_pScene->m_Allies.front();
  cChara* lpSecond = m_pScene->m_Allies.back();
  ASSERT_NE(lpFirst, lpSecond);
  Place(lpFirst, 11, 9);
  Place(lpSecond, 13, 9);
  struct CASE {
    int nFirstHp, nSecondHp;
    cChara* lpTarget;
  } kCases[] = {{10, 10, lpFirst}, {10, 9, lpSecond}, {9, 10, lpFirst}};
  for (const CASE& c : kCases) {
    lpFirst->m_Param[0].m_nValue = c.nFirstHp;
    lpSecond->m_Param[0].m_nValue = c.nSecondHp;
    Prepare();
    cChara* lpTarget = nullptr;
    EXPECT_EQ(1, m_pScene->ChooseAiTarget(m_lpGoblin, Rule(4, 1), &lpTarget));
    EXPECT_EQ(c.lpTarget, lpTarget) << c.nFirstHp << " " << c.nSecondHp;
  }
}

TEST_F(MoveAiTest, NoRuleDecidedLeavesTheEnemyWhereItIs) {
  cMoveAI fight = Rule(0, 1);  // fight the nearest ally, who is out of reach
  EXPECT_FALSE(Decides(fight));
  EXPECT_EQ(0, m_pScene->m_nAiAction);
  EXPECT_EQ(12, m_lpGoblin->m_nAiDestX);
  EXPECT_EQ(9, m_lpGoblin->m_nAiDestY);
  EXPECT_TRUE(Decides(Rule(0, 0))) << "a move only";
  EXPECT_LT(std::abs(m_lpGoblin->m_nAiDestX - 3) + std::abs(m_lpGoblin->m_nAiDestY - 11), 2 + 9) << "toward the allies";
  cMoveAI beyond = Rule(11, 0);
  EXPECT_FALSE(Decides(beyond)) << "a behaviour beyond the table";
}

}  // namespace

namespace {

int SkillNamed(const char* lpName) {
  for (int i = 1; i < g_SkillLists[0].m_Skills.Size(); ++i)
    if (g_SkillLists[0].m_Skills[i].m_strName == lpName) return i;
  ADD_FAILURE() << lpName;
  return 0;
}

TEST_F(MoveAiTest, PrepareAiActionTakesTheRulesActionsOnly) {
  g_System.m_nBattleCommandMode = 0;
  int nBlow = SkillNamed("殴打");
  ASSERT_GE(m_lpGoblin->FindLearnedSlot(0, nBlow), 0);
  cBattleChara ally, enemy;
  ally.m_nSide = BATTLE_SIDE_ALLY;
  enemy.m_nSide = BATTLE_SIDE_ENEMY;
  ally.SetFromChara(m_pScene->m_Allies.front());
  enemy.SetFromEnemy(m_lpGoblin);
  struct CASE {
    const char* lpWhat;
    int nAction, nSkill, nFilter, nResult;
  } kCases[] = {
      {"the normal attack", 0, 0, 0, 1},
      {"a learned physical skill", 1, nBlow, 1, 1},
      {"the same as a quick", 2, nBlow, 3, 1},
      {"physical through the magic filter", 1, nBlow, 2, 0},
      {"a skill not learned", 1, SkillNamed("ファイア"), 0, 0},
      {"the stock action", 3, nBlow, 0, 0},
      {"no such action", 7, nBlow, 0, 0},
  };
  for (const CASE& c : kCases) {
    cBattleAI rule;
    rule.m_nAction = c.nAction;
    rule.m_nSkillType = 0;
    rule.m_nSkill = c.nSkill;
    cBattleCalc calc;
    EXPECT_EQ(c.nResult, m_pScene->PrepareAiActionFor(&calc, &enemy, &ally, 0, rule, c.nFilter)) << c.lpWhat;
    if (c.nResult) {
      EXPECT_EQ(&enemy, calc.m_pActor) << c.lpWhat;
    }
  }
}

TEST_F(MoveAiTest, MostEffectiveRatingsPreferTheWeakerAlly) {
  g_System.m_nBattleCommandMode = 0;
  cChara* lpFirst = m_pScene->m_Allies.front();
  cChara* lpSecond = m_pScene->m_Allies.back();
  Place(lpFirst, 11, 9);
  Place(lpSecond, 13, 9);
  for (int nBehaviour : {1, 2, 3}) {
    for (cChara* lpWeak : {lpFirst, lpSecond}) {
      lpFirst->m_Param[0].m_nValue = lpWeak == lpFirst ? 5 : 500;
      lpSecond->m_Param[0].m_nValue = lpWeak == lpSecond ? 5 : 500;
      Prepare();
      cChara* lpTarget = nullptr;
      EXPECT_EQ(1, m_pScene->ChooseAiTarget(m_lpGoblin, Rule(nBehaviour, 1), &lpTarget)) << nBehaviour;
      EXPECT_EQ(lpWeak, lpTarget) << nBehaviour;
    }
  }
}

// The same ally rated by a slow and by a fast goblin: the fast one acts more often
// in the battle's action-time line, and its rating grows with its actions.
TEST_F(MoveAiTest, AFastEnemyRatesAnAllyByItsMoreActions) {
  g_System.m_nBattleCommandMode = 0;
  cChara* lpAlly = m_pScene->m_Allies.front();
  Place(lpAlly, 11, 9);
  lpAlly->m_Param[0].m_nValue = 1;
  int nScores[2] = {}, nActions[2] = {};
  for (int bFast : {0, 1}) {
    m_lpGoblin->m_Param[STAT_AGILITY].m_nValue = bFast ? 400 : 1;
    Prepare();
    ASSERT_EQ(1, m_pScene->RateByBattle(m_lpGoblin, lpAlly, Rule(1, 1), &nScores[bFast]));
    cBattleChara ally, enemy;
    ally.SetFromChara(lpAlly);
    enemy.SetFromEnemy(m_lpGoblin);
    int nTerrain = MapLayerAt(11, 9);
    ApplyTerrainStats(&ally, nTerrain, nullptr);
    ApplyTerrainStats(&enemy, nTerrain, nullptr);
    nActions[bFast] = CountScheduledActions(&enemy, &ally, nTerrain);
  }
  EXPECT_GE(nActions[0], 1);
  EXPECT_GT(nActions[1], nActions[0]);
  EXPECT_GT(nScores[1], nScores[0]);
}

}  // namespace

// A stage without a defeat event: the leader falls to the first goblin in the
// enemy phase, and the map goes on without it. The stage has one event, a clear
// at the start of turn 3's ally phase.
class LeaderFallsTest : public EnemyPhaseTest {
 protected:
  void SetUp() override {
    EnemyPhaseTest::SetUp();
    StartAllyPhase();
    ASSERT_EQ(0, g_Stage.m_Events.Size()) << "no defeat event";
    cEventPage page;
    page.m_nTiming = TIMING_ALLY_START;
    page.m_bTurnA = 1;
    page.m_nTurnA1 = CLEAR_TURN;
    page.m_nTurnA2 = 0;
    cEventAct clear;
    clear.m_nKind = EACT_STAGECLEAR;
    page.m_Acts.Clear();
    page.m_Acts.PushBack(clear);
    cEvent event;
    event.m_Pages.Clear();
    event.m_Pages.PushBack(page);
    g_Stage.m_Events.PushBack(event);
    m_lpLeader = &g_Members[kLeader];
    m_lpSecond = &g_Members[kSecond];
    ASSERT_EQ(m_lpLeader, m_pScene->m_pLeader);
    m_lpKiller = EnemyAt(14, 2);
    Place(m_lpLeader, 14, 3);
    m_lpLeader->m_Param[0].m_nValue = 1;
    // The second member outlasts every enemy that reaches it.
    m_lpSecond->m_Param[0].m_nBase = m_lpSecond->m_Param[0].m_nValue = 9999;
  }
  // Frames until the stage is cleared: the turns each enemy took its turn in.
  // With bByMenu each ally phase is ended through the map menu; without, the play
  // stops at the first ally phase that waits for the player.
  void PlayToTheClear(bool bByMenu = true) {
    for (int i = 0; i < 6000 && m_pScene->m_nState != MAP_STATE_STAGE_CLEAR && m_pScene->m_nTurn <= CLEAR_TURN; ++i) {
      Frame();
      if (m_pScene->m_nState == 30 && m_pScene->m_nSubState == 1) m_ActedIn[m_pScene->m_pActEnemy].insert(m_pScene->m_nTurn);
      if (m_pScene->m_nState == MAP_STATE_ALLY_PHASE && m_pScene->m_nSubState == 1) {
        if (!bByMenu) return;
        EndTurn();
      }
      if (g_SceneManager.m_nCurrent != SCENE_BATTLE) continue;
      m_Battles.push_back({g_BattleRequest.m_pEnemy, g_BattleRequest.m_pAllyChara});
      RunBattle();
    }
  }
  void CheckTheClearAfterTheFall() {
    ASSERT_EQ(MAP_STATE_STAGE_CLEAR, m_pScene->m_nState) << "turn " << m_pScene->m_nTurn << " state "
                                                       << m_pScene->m_nState << "/" << m_pScene->m_nSubState;
    EXPECT_EQ(CLEAR_TURN, m_pScene->m_nTurn);
    EXPECT_NE(0, m_lpLeader->m_nMapState[MAPSTATE_DEAD]);
    ASSERT_EQ(1u, m_Battles.size()) << "only the leader's fall; then nobody to fight";
    for (cChara* e : m_pScene->m_Enemies)
      if (e->IsOnMap()) { EXPECT_EQ((std::set<int>{1, 2}), m_ActedIn[e]) << e->m_strName << " waits its turns"; }
  }
  enum { CLEAR_TURN = 3 };
  cChara* m_lpLeader = nullptr;
  cChara* m_lpSecond = nullptr;
  cChara* m_lpKiller = nullptr;
  std::map<cChara*, std::set<int>> m_ActedIn;
};

TEST_F(LeaderFallsTest, EveryEnemyActsAndTheNextTurnOpensOnTheAllyLeft) {
  EndTurn();
  PlayLogged();
  ASSERT_FALSE(m_Battles.empty());
  EXPECT_EQ(m_lpKiller, m_Battles.front().lpEnemy);
  EXPECT_EQ(m_lpLeader, m_Battles.front().lpAlly);
  EXPECT_NE(0, m_lpLeader->m_nMapState[MAPSTATE_DEAD]) << "the leader fell";
  EXPECT_FALSE(m_lpLeader->IsOnMap());
  EXPECT_EQ(std::vector<cChara*>(m_pScene->m_Enemies.begin(), m_pScene->m_Enemies.end()), m_Order)
      << "every enemy took its turn after the fall";
  for (cChara* e : m_Order) EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), m_Steps[e]) << e->m_strName;
  EXPECT_EQ(2, m_pScene->m_nTurn);
  Frame();
  EXPECT_EQ(MAP_STATE_ALLY_PHASE, m_pScene->m_nState);
  EXPECT_EQ(1, m_pScene->m_nSubState);
  EXPECT_EQ(m_lpSecond->m_nMapState[MAPSTATE_X], Top().m_nCol) << "the cursor on the ally left, not the last enemy";
  EXPECT_EQ(m_lpSecond->m_nMapState[MAPSTATE_Y], Top().m_nRow);
  EXPECT_EQ(m_lpSecond, m_pScene->m_pSelUnit);
  // The player goes on: the turn ends, and the clear of turn 3 comes.
  Press(VK_RIGHT);
  EXPECT_EQ(m_lpSecond->m_nMapState[MAPSTATE_X] + 1, Top().m_nCol) << "the cursor moves";
  PlayToTheClear();
  EXPECT_EQ(MAP_STATE_STAGE_CLEAR, m_pScene->m_nState) << "turn " << m_pScene->m_nTurn;
  EXPECT_EQ(CLEAR_TURN, m_pScene->m_nTurn);
}

// The leader alone ends the first turn through the map menu and falls in its
// enemy phase; nobody is left on the map. The turns go on to the clear event,
// each enemy waiting: ended by the player through the map menu, or with the
// automatic turn end on by themselves, no ally phase waiting for a key.
TEST_F(LeaderFallsTest, WithNoAllyOnTheMapTheEnemiesWaitAndTheTurnsGoOnToTheEvent) {
  ASSERT_TRUE(m_pScene->RemoveUnit(m_lpSecond));
  PlayToTheClear();
  CheckTheClearAfterTheFall();
}

TEST_F(LeaderFallsTest, WithNoAllyOnTheMapTheAutomaticTurnEndPassesEachTurn) {
  g_System.m_bAutoTurnEnd = 1;
  ASSERT_TRUE(m_pScene->RemoveUnit(m_lpSecond));
  EndTurn();
  PlayToTheClear(false);
  CheckTheClearAfterTheFall();
}

// Nobody is left to act in the ally phase: every ally waited, the last ally fell
// to the counter of the enemy it attacked, or the last ally fell in the enemy
// phase before this ally phase. With the automatic turn end off the ally phase
// waits for the map menu's "ターン終了", which ends it; on, the enemy phase comes
// by itself.
enum NOBODY_LEFT { ALL_WAITED, FELL_BY_COUNTER, FELL_IN_ENEMY_PHASE };

class AutoTurnEndTest : public LeaderFallsTest, public testing::WithParamInterface<std::tuple<NOBODY_LEFT, int>> {
 protected:
  enum { WAIT_FRAMES = 100 };
  // Frames without a key, through the battles opened, while the ally phase runs,
  // until its free cursor has stood WAIT_FRAMES frames: the frames it stood.
  int WaitInTheAllyPhase() {
    int nStill = 0;
    for (int i = 0; i < 3000 && m_pScene->m_bAllyPhase && nStill < WAIT_FRAMES; ++i) {
      Frame();
      bool bStill = m_pScene->m_nState == MAP_STATE_ALLY_PHASE && m_pScene->m_nSubState == 1;
      nStill = bStill ? nStill + 1 : 0;
      if (g_SceneManager.m_nCurrent == SCENE_BATTLE) RunBattle();
    }
    return nStill;
  }
};

TEST_P(AutoTurnEndTest, TheAllyPhaseWithNobodyToActWaitsForTheTurnEndWhenOff) {
  const NOBODY_LEFT nWay = std::get<0>(GetParam());
  const int bAuto = std::get<1>(GetParam());
  g_System.m_bAutoTurnEnd = bAuto;
  if (nWay == ALL_WAITED) {
    for (cChara* lpAlly : {m_lpLeader, m_lpSecond}) {
      MoveUnit(lpAlly, lpAlly->m_nMapState[MAPSTATE_X], lpAlly->m_nMapState[MAPSTATE_Y]);
      ChooseCommand("待機");
      for (int i = 0; i < 5 && m_pScene->m_nState == MAP_STATE_END_ACTION && m_pScene->m_nSubState != 1; ++i) Frame();
      if (m_pScene->m_nState == MAP_STATE_END_ACTION) Press('Z');  // the equipped skill in auto mode
    }
  } else {
    ASSERT_TRUE(m_pScene->RemoveUnit(m_lpSecond));
    if (nWay == FELL_BY_COUNTER) {
      for (cChara* e : m_pScene->m_Enemies) e->m_Param[0].m_nValue = 9999;  // the leader's attack kills none
      ASSERT_NE(nullptr, Attack(m_lpLeader));
    } else {
      EndTurn();
      PlayLogged();
    }
  }
  const int nTurn = m_pScene->m_nTurn;
  const int nStill = WaitInTheAllyPhase();
  if (nWay != ALL_WAITED) {
    EXPECT_NE(0, m_lpLeader->m_nMapState[MAPSTATE_DEAD]) << "the last ally fell";
  }
  if (bAuto) {
    EXPECT_EQ(0, nStill);
    EXPECT_EQ(0, m_pScene->m_bAllyPhase) << "the enemy phase comes by itself";
    return;
  }
  EXPECT_EQ(WAIT_FRAMES, nStill) << "state " << m_pScene->m_nState << "/" << m_pScene->m_nSubState;
  ASSERT_EQ(1, m_pScene->m_bAllyPhase) << "the ally phase waits";
  EXPECT_EQ(nTurn, m_pScene->m_nTurn);
  EndTurn();
  EXPECT_EQ(0, m_pScene->m_bAllyPhase) << "ended by ターン終了";
}

// "AllWaited_Off" and so on.
std::string AutoTurnEndCaseName(const testing::TestParamInfo<AutoTurnEndTest::ParamType>& info) {
  const char* const kWays[] = {"AllWaited", "FellByCounter", "FellInEnemyPhase"};
  return std::string(kWays[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "_On" : "_Off");
}

INSTANTIATE_TEST_SUITE_P(NobodyLeft, AutoTurnEndTest,
                         testing::Combine(testing::Values(ALL_WAITED, FELL_BY_COUNTER, FELL_IN_ENEMY_PHASE),
                                          testing::Values(0, 1)),
                         AutoTurnEndCaseName);
