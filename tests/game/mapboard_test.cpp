// Units and per-cell maps of a stage: reach, attack range, threat, terrain and
// group areas, placing and moving units, the stage's enemies and trigger targets.
// Maps are drawn as text: '.' plain (cost 1), 'f' forest (cost 2), '#' wall
// (impassable), 'A' an ally and 'E' an enemy on a plain.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "game/map/charalogic.h"
#include "game/map/mapboard.h"
#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "tests/model/chara_world.h"

namespace {

class MapBoardTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_LandList.Clear();
    for (int i = 0; i < 3; ++i) {
      cLand land;
      land.m_nMoveCost = i == 1 ? 2 : 1;
      land.m_bImpassable = i == 2;
      g_LandList.PushBack(land);
    }
    g_ClassList[1].m_nMove = 3;
    g_ClassList[1].m_bFly = 0;
  }

  // Lays out the map and its units; the units stand on the map.
  void SetMap(const std::vector<std::string>& rows) {
    g_Stage = cStage();
    g_Stage.Resize((int)rows[0].size(), (int)rows.size());
    m_Board.PrepareCells();
    for (int y = 0; y < (int)rows.size(); ++y)
      for (int x = 0; x < (int)rows[y].size(); ++x) {
        char ch = rows[y][x];
        g_Stage.m_Chips[g_Stage.CellIndex(x, y)] = ch == 'f' ? 1 : ch == '#' ? 2 : 0;
        if (ch == 'A' || ch == 'E') AddUnit(ch == 'E', x, y);
      }
  }

  cChara* AddUnit(bool bEnemy, int x, int y) {
    m_Units.emplace_back();
    cFriend& u = m_Units.back();
    u.m_nClass = 1;
    u.m_nKind = bEnemy ? 1 : 0;
    u.m_nMapState[MAPSTATE_ON_MAP] = 1;
    (bEnemy ? m_Board.m_Enemies : m_Board.m_Allies).push_back(&u);
    m_Board.SetUnitCell(&u, x, y);
    return &u;
  }

  // A per-cell map as text, one digit (or '+' above 9) per cell.
  static std::vector<std::string> Text(const VECTOR_CLASS<int>& cells) {
    std::vector<std::string> out;
    for (int y = 0; y < g_Stage.m_nHeight; ++y) {
      std::string row;
      for (int x = 0; x < g_Stage.m_nWidth; ++x) {
        int v = cells[g_Stage.CellIndex(x, y)];
        row += v > 9 ? '+' : (char)('0' + v);
      }
      out.push_back(row);
    }
    return out;
  }

  charaworld::TablesScope m_Scope;
  cMapBoard m_Board;
  std::list<cFriend> m_Units;
};

TEST_F(MapBoardTest, Reach) {
  struct Case {
    const char* lpName;
    std::vector<std::string> map;
    int nPower, bFly, x, y;
    std::vector<std::string> reach;
  } cases[] = {
      {"open ground", {".....", ".....", "....."}, 2, 0, 2, 1, {"01210", "12321", "01210"}},
      {"start on a wall", {"...", ".#.", "..."}, 1, 0, 1, 1, {"010", "121", "010"}},
      {"forest costs 2", {".f...", "....."}, 2, 0, 0, 0, {"31000", "21000"}},
      {"flying ignores the cost", {".f...", "....."}, 2, 1, 0, 0, {"32100", "21000"}},
      {"walls stop flying too", {".#...", "....."}, 2, 1, 0, 0, {"30000", "21000"}},
      {"own units are passed", {"..A..", "....."}, 3, 0, 0, 0, {"43210", "32100"}},
      {"other side blocks", {".E...", "....."}, 3, 0, 0, 0, {"40000", "32100"}},
      {"power 0", {"...", "..."}, 0, 0, 1, 0, {"010", "000"}},
  };
  for (const Case& c : cases) {
    SetMap(c.map);
    g_ClassList[1].m_nMove = c.nPower;
    g_ClassList[1].m_bFly = c.bFly;
    cChara* lpUnit = AddUnit(false, c.x, c.y);
    m_Board.ComputeReach(lpUnit, c.x, c.y);
    EXPECT_EQ(c.reach, Text(m_Board.m_Reach)) << c.lpName;
  }
}

TEST_F(MapBoardTest, AttackRangeThreatAndTerrain) {
  SetMap({"....", "....", "...."});
  cChara* lpUnit = AddUnit(false, 0, 0);
  m_Board.ComputeAttackRange(lpUnit, 0, 0, 1);
  EXPECT_EQ(std::vector<std::string>({"2100", "1000", "0000"}), Text(m_Board.m_AttackRange)) << "map corner";
  m_Board.ComputeAttackRange(lpUnit, 2, 1, 0);
  EXPECT_EQ(std::vector<std::string>({"0010", "0101", "0010"}), Text(m_Board.m_AttackRange)) << "own cell left out";

  g_ClassList[1].m_nMove = 0;
  m_Board.ComputeReach(lpUnit, 2, 1);
  m_Board.ComputeThreatArea(lpUnit, 2, 1);
  EXPECT_EQ(std::vector<std::string>({"0010", "0111", "0010"}), Text(m_Board.m_Threat)) << "move power 0";

  SetMap({"..E..", ".....", "....."});
  lpUnit = AddUnit(false, 0, 0);
  g_ClassList[1].m_nMove = 1;
  m_Board.ComputeReach(lpUnit, 0, 0);
  m_Board.ComputeThreatArea(lpUnit, 0, 0);
  EXPECT_EQ(std::vector<std::string>({"11100", "11000", "10000"}), Text(m_Board.m_Threat)) << "move power 1";

  SetMap({".#...", ".f...", ".#..."});
  g_ClassList[1].m_nMove = 1;
  m_Board.ComputeTerrainArea(lpUnit, 0, 0);
  EXPECT_EQ(std::vector<std::string>({"11000", "11000", "11000"}), Text(m_Board.m_TerrainArea))
      << "border cells marked, walls and costly cells stop";
  g_ClassList[1].m_nMove = 2;
  m_Board.ComputeTerrainArea(lpUnit, 0, 0);
  EXPECT_EQ(std::vector<std::string>({"11111", "11111", "11111"}), Text(m_Board.m_TerrainArea)) << "forest passed";
}

TEST_F(MapBoardTest, GroupAreas) {
  SetMap({".....", ".....", "....."});
  cChara* lpEnemy = AddUnit(true, 4, 2);
  lpEnemy->m_nMapState[MAPSTATE_IN_GROUP] = 1;
  lpEnemy->m_nMapState[MAPSTATE_GROUP] = 2;
  g_ClassList[1].m_nMove = 0;
  EXPECT_EQ(0, m_Board.ComputeGroupArea(0));
  EXPECT_EQ(1, m_Board.ComputeGroupArea(1));
  EXPECT_EQ(std::vector<std::string>({"00000", "00000", "00000"}), Text(m_Board.m_GroupAreas[1])) << "no unit";
  m_Board.ComputeGroupArea(2);
  EXPECT_EQ(std::vector<std::string>({"00000", "00001", "00011"}), Text(m_Board.m_GroupAreas[2]));
}

TEST_F(MapBoardTest, MovingAndPlacingUnits) {
  SetMap({"A..", "...", "..."});
  cChara* lpUnit = m_Board.m_Allies.front();
  cChara* lpOther = AddUnit(false, 2, 0);
  EXPECT_EQ(1, m_Board.MoveUnit(lpUnit, 0, 0, nullptr)) << "onto its own cell";
  EXPECT_EQ(0, m_Board.MoveUnit(lpUnit, 2, 0, nullptr)) << "occupied";
  m_Board.ComputeReach(lpUnit, 0, 0);
  g_ClassList[1].m_nMove = 1;
  m_Board.ComputeReach(lpUnit, 0, 0);
  EXPECT_EQ(0, m_Board.MoveUnit(lpUnit, 2, 2, &m_Board.m_Reach)) << "out of reach";
  EXPECT_EQ(1, m_Board.MoveUnit(lpUnit, 1, 0, &m_Board.m_Reach));
  EXPECT_EQ(nullptr, m_Board.UnitAt(0, 0));
  EXPECT_EQ(lpUnit, m_Board.UnitAt(1, 0));
  EXPECT_EQ(0, m_Board.MoveUnit(lpUnit, -1, 0, nullptr)) << "off the map";
  EXPECT_EQ(1, lpUnit->m_nMapState[MAPSTATE_X]);

  // Deployment on the start cells (0,2), (1,2), (2,0).
  cGroupPos start;
  start.m_Cells.Clear();
  for (cCellPos p : {cCellPos{0, 2}, cCellPos{1, 2}, cCellPos{2, 0}}) start.m_Cells.PushBack(p);
  g_Stage.m_GroupPos.Clear();
  g_Stage.m_GroupPos.PushBack(start);
  m_Board.m_nStartGroup = 0;
  EXPECT_EQ(0, m_Board.PlaceUnit(lpUnit, g_Stage.CellIndex(1, 1))) << "not a start cell";
  EXPECT_EQ(1, m_Board.PlaceUnit(lpUnit, g_Stage.CellIndex(0, 2)));
  EXPECT_EQ(nullptr, m_Board.UnitAt(1, 0));
  lpOther->m_nMapState[MAPSTATE_FIXED] = 1;
  EXPECT_EQ(0, m_Board.PlaceUnit(lpUnit, g_Stage.CellIndex(2, 0))) << "a fixed ally holds the cell";
  EXPECT_EQ(lpUnit, m_Board.UnitAt(0, 2));
  EXPECT_EQ(lpOther, m_Board.UnitAt(2, 0));
  // A fixed unit may not leave its cell: the occupant of the target stays too.
  lpOther->m_nMapState[MAPSTATE_FIXED] = 0;
  lpUnit->m_nMapState[MAPSTATE_FIXED] = 1;
  EXPECT_EQ(0, m_Board.PlaceUnit(lpUnit, g_Stage.CellIndex(2, 0)));
  EXPECT_EQ(lpOther, m_Board.UnitAt(2, 0));
  EXPECT_EQ(1, lpOther->m_nMapState[MAPSTATE_ON_MAP]);
  lpUnit->m_nMapState[MAPSTATE_FIXED] = 0;
  EXPECT_EQ(1, m_Board.PlaceUnit(lpUnit, g_Stage.CellIndex(2, 0))) << "the occupant is taken off";
  EXPECT_EQ(0, lpOther->m_nMapState[MAPSTATE_ON_MAP]);
  EXPECT_EQ(nullptr, m_Board.UnitAt(0, 2));
  EXPECT_EQ(1, m_Board.PlaceUnit(nullptr, g_Stage.CellIndex(1, 2))) << "an empty cell";
  lpUnit->m_bLeader = 1;
  EXPECT_EQ(g_Stage.CellIndex(2, 0), m_Board.FindLeaderCell());
}

TEST_F(MapBoardTest, PlaceUnitNearFindsTheNearestFreeCell) {
  struct Case {
    const char* lpName;
    std::vector<std::string> map;
    int x, y, bExact, nResult, nx, ny;
  } cases[] = {
      {"free cell", {"...", "...", "..."}, 1, 1, 0, 1, 1, 1},
      {"up first", {"...", ".A.", "..."}, 1, 1, 0, 1, 1, 0},
      {"then down", {".A.", ".A.", "..."}, 1, 1, 0, 1, 1, 2},
      {"then left", {".A.", ".A.", ".A."}, 1, 1, 0, 1, 0, 1},
      {"walls do not matter", {"###", "#A#", "###"}, 1, 1, 0, 1, 1, 0},
      {"two steps away", {"AAA", "AAA", "AA."}, 1, 1, 0, 1, 2, 2},
      {"exact refuses", {"...", ".A.", "..."}, 1, 1, 1, 0, -1, -1},
      {"map full", {"AA", "AA"}, 0, 0, 0, 0, -1, -1},
      {"off the map", {"..", ".."}, 5, 0, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SetMap(c.map);
    cEnemy unit;
    unit.m_nMapState[MAPSTATE_ON_MAP] = 1;
    unit.m_nMapState[MAPSTATE_X] = unit.m_nMapState[MAPSTATE_Y] = -1;
    EXPECT_EQ(c.nResult, m_Board.PlaceUnitNear(&unit, c.x, c.y, c.bExact)) << c.lpName;
    EXPECT_EQ(c.nx, unit.m_nMapState[MAPSTATE_X]) << c.lpName;
    EXPECT_EQ(c.ny, unit.m_nMapState[MAPSTATE_Y]) << c.lpName;
    if (c.nResult) {
      EXPECT_EQ(&unit, m_Board.UnitAt(c.nx, c.ny)) << c.lpName;
    }
  }
}

TEST_F(MapBoardTest, StageEnemiesAndOwnedEvents) {
  SetMap({"....", "....", "...."});
  g_EnemyList.Clear();
  g_EnemyList.Resize(2);
  g_EnemyList[1].m_nClass = 1;
  g_EnemyList[1].ApplyClass(false);
  g_EnemyList[1].m_nLevel = 5;
  struct Put {
    int nEnemy, x, y, bGroup, nGroup;
  } puts[] = {{1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {0, 2, 2, 0, 0}, {7, 2, 2, 0, 0}, {1, 9, 9, 0, 0}, {1, 3, 0, 1, 4}};
  g_Stage.m_PutEnemies.Clear();
  for (const Put& p : puts) {
    cPutEnemy e;
    e.m_nEnemy = p.nEnemy;
    e.m_nX = p.x;
    e.m_nY = p.y;
    e.m_bGroup = p.bGroup;
    e.m_nGroup = p.nGroup;
    g_Stage.m_PutEnemies.PushBack(e);
  }
  m_Board.BuildEnemies();
  ASSERT_EQ(4u, m_Board.m_Enemies.size()) << "numbers 0 and beyond the table make no enemy";
  std::vector<std::vector<int>> cells;
  for (cChara* lpUnit : m_Board.m_Enemies)
    cells.push_back({lpUnit->m_nMapState[MAPSTATE_ON_MAP], lpUnit->m_nMapState[MAPSTATE_X],
                     lpUnit->m_nMapState[MAPSTATE_Y]});
  EXPECT_EQ(std::vector<std::vector<int>>({{1, 1, 1}, {1, 1, 0}, {0, 9, 9}, {0, 3, 0}}), cells)
      << "the second on the nearest free cell; off the map and hidden groups stay off";
  EXPECT_EQ(40, m_Board.m_Enemies.front()->m_Param[0].m_nValue) << "built at its level";

  // An owned event takes the unit on its cell, an enemy before an ally, and
  // moves with it.
  cChara* lpAlly = AddUnit(false, 0, 0);
  g_Stage.m_Events.Clear();
  cEvent owned, lonely, enemyOwned;
  owned.m_bOwned = lonely.m_bOwned = enemyOwned.m_bOwned = 1;
  owned.m_nX = owned.m_nY = 0;
  lonely.m_nX = lonely.m_nY = 3;
  enemyOwned.m_nX = enemyOwned.m_nY = 1;
  for (const cEvent& e : {owned, lonely, enemyOwned}) g_Stage.m_Events.PushBack(e);
  m_Board.AssignEventOwners();
  EXPECT_EQ(lpAlly, g_Stage.m_Events[0].m_lpOwner);
  EXPECT_EQ(nullptr, g_Stage.m_Events[1].m_lpOwner);
  EXPECT_EQ(m_Board.m_Enemies.front(), g_Stage.m_Events[2].m_lpOwner);
  EXPECT_EQ(1, m_Board.MoveUnit(lpAlly, 2, 2, nullptr));
  EXPECT_EQ(2, g_Stage.m_Events[0].m_nX);
  EXPECT_EQ(2, g_Stage.m_Events[0].m_nY);
}

TEST_F(MapBoardTest, TriggerTargets) {
  SetMap({"A.E", "..."});
  cChara* lpAlly = m_Board.m_Allies.front();
  cChara* lpEnemy = m_Board.m_Enemies.front();
  lpAlly->m_nNo = 5;
  lpEnemy->m_nMapState[MAPSTATE_HAS_ID] = 1;
  lpEnemy->m_nMapState[MAPSTATE_ID] = 8;
  cEvent event;
  event.m_nX = 2;
  event.m_nY = 0;
  event.m_lpOwner = lpEnemy;
  struct Case {
    const char* lpName;
    int nArea, nSubject, nAllyNo, bCharaId, nCharaId, nResult;
    std::vector<cChara*> targets;
  } cases[] = {
      {"no area: true, nobody", 0, 0, 0, 0, 0, 1, {}},
      {"anyone on the map", 1, 0, 0, 0, 0, 1, {lpAlly, lpEnemy}},
      {"anyone at the event", 2, 0, 0, 0, 0, 1, {lpEnemy}},
      {"ally number", 1, 1, 5, 0, 0, 1, {lpAlly}},
      {"wrong ally number", 1, 1, 6, 0, 0, 0, {}},
      {"enemy by id", 1, 2, 0, 1, 8, 1, {lpEnemy}},
      {"wrong id", 1, 2, 0, 1, 9, 0, {}},
      {"acting unit at the event", 2, 3, 0, 0, 0, 0, {}},
      {"owner at the event", 2, 5, 0, 0, 0, 1, {lpEnemy}},
      {"unknown subject", 1, 6, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<cChara*> targets = {lpAlly};
    EXPECT_EQ(c.nResult, m_Board.CollectTriggerTargets(&targets, lpAlly, event, c.nArea, c.nSubject, 0, c.nAllyNo, 0,
                                                        0, c.bCharaId, c.nCharaId))
        << c.lpName;
    EXPECT_EQ(c.targets, targets) << c.lpName;
    EXPECT_EQ(c.nResult, m_Board.CollectTriggerTargets(nullptr, lpAlly, event, c.nArea, c.nSubject, 0, c.nAllyNo, 0,
                                                        0, c.bCharaId, c.nCharaId))
        << c.lpName << " without a list";
  }
}

TEST_F(MapBoardTest, SkillTargets) {
  SetMap({"AAE"});
  auto it = m_Board.m_Allies.begin();
  cChara* lpUser = *it++;
  cChara* lpFriend = *it;
  cChara* lpEnemy = m_Board.m_Enemies.front();
  g_System.m_dAttackRate = 1.0;
  struct Case {
    const char* lpName;
    int nTarget, nKind, nEffect, nSubHp, nSubSp, nHp, nSp, bOnMap;
    cChara* lpTarget;
    int nResult;
  } cases[] = {
      {"attack on an enemy", 1, 0, 0, 0, 0, 10, 10, 1, lpEnemy, 1},
      {"attack on a friend", 1, 0, 0, 0, 0, 10, 10, 1, lpFriend, 0},
      {"own side", 0, 0, 0, 0, 0, 10, 10, 1, lpFriend, 1},
      {"no unit aimed at", 2, 0, 0, 0, 0, 10, 10, 1, lpEnemy, 0},
      {"target off the map", 1, 0, 0, 0, 0, 10, 10, 0, lpEnemy, 0},
      {"healing a hurt friend", 0, 2, 5, 0, 0, 3, 10, 1, lpFriend, 1},
      {"healing a friend at full HP", 0, 2, 5, 0, 0, 10, 10, 1, lpFriend, 0},
      {"healing that restores nothing", 0, 2, -50, 0, 0, 3, 10, 1, lpFriend, 0},
      {"SP for a friend short of SP", 0, 2, -50, 0, 4, 10, 2, 1, lpFriend, 1},
  };
  for (const Case& c : cases) {
    cSkill skill;
    skill.m_nTarget = c.nTarget;
    skill.m_nKind = c.nKind;
    skill.m_nEffectValue = c.nEffect;
    skill.m_nDamageRate = 100;
    skill.m_SubEffectA[0] = c.nSubHp;
    skill.m_SubEffectA[1] = c.nSubSp;
    for (cChara* lpUnit : {lpFriend, lpEnemy}) {
      lpUnit->m_Param[0].m_nBase = lpUnit->m_Param[1].m_nBase = 10;
      lpUnit->m_Param[0].m_nValue = c.nHp;
      lpUnit->m_Param[1].m_nValue = c.nSp;
      lpUnit->m_nMapState[MAPSTATE_ON_MAP] = c.bOnMap;
    }
    lpUser->m_Param[4].m_nValue = 10;
    EXPECT_EQ(c.nResult, m_Board.CanTargetWithSkill(c.lpTarget, lpUser, skill)) << c.lpName;
  }
}

// A recovery skill: list 1 skill 1, usable from the map and the stock, SP cost 3.
cSkill& SetUpHealSkill() {
  cSkill& s = g_SkillLists[1].m_Skills[1];
  s.m_nKind = 2;
  s.m_nTarget = 0;
  s.m_bMapSkill = s.m_bMapStock = s.m_bBattleSkill = 1;
  s.m_nResourceType = 0;
  s.m_nSpCost = 3;
  s.m_nDamageRate = 100;
  s.m_nHitRate = 100;
  s.m_nCritRate = 0;
  s.m_bVanishFromStock = 1;
  g_System.m_dAttackRate = 1.0;
  return s;
}

void GiveSlot(cChara* lpUnit, int nList, int nSkill) {
  while (lpUnit->m_Slots.Size() <= nList) lpUnit->m_Slots.PushBack(VECTOR_CLASS<cAcqSkill>());
  lpUnit->m_Slots[nList].Clear();
  cAcqSkill e;
  e.m_nSkillType = nList;
  e.m_nSkill = nSkill;
  lpUnit->m_Slots[nList].PushBack(e);
}

void SetStats(cChara* lpUnit, int nHp, int nSp) {
  lpUnit->m_Param[0].m_nBase = 50;
  lpUnit->m_Param[1].m_nBase = 10;
  lpUnit->m_Param[0].m_nValue = nHp;
  lpUnit->m_Param[1].m_nValue = nSp;
  lpUnit->m_Param[4].m_nValue = 10;
}

// Magic 10 and attack factor 1: a plain use heals 10 + effect value.
TEST_F(MapBoardTest, LearnedSkillOnTheMap) {
  struct Case {
    const char* lpName;
    int bMapFlag, nUserSp, nEffect, nSubHp, nSubSp, bIgnoreStats, nHit, nCrit, nHp, nSp;
    int nResult, nHpAfter, nSpAfter, nUserSpAfter;
  } cases[] = {
      {"magic plus effect", 1, 10, 5, 0, 0, 0, 100, 0, 20, 10, 1, 35, 10, 7},
      {"full HP and SP: refused before paying", 1, 10, 5, 0, 0, 0, 100, 0, 50, 10, 0, 50, 10, 10},
      {"not a map skill", 0, 10, 5, 0, 0, 0, 100, 0, 20, 10, 0, 20, 10, 10},
      {"short of SP", 1, 2, 5, 0, 0, 0, 100, 0, 20, 10, 0, 20, 10, 2},
      {"a miss still pays", 1, 10, 5, 0, 0, 0, 0, 0, 20, 10, 1, 20, 10, 7},
      {"a doubled effect", 1, 10, 0, 0, 0, 0, 100, 100, 20, 10, 1, 40, 10, 7},
      {"stats left out heal the effect only", 1, 10, 5, 0, 0, 1, 100, 0, 20, 10, 1, 25, 10, 7},
      {"stats left out and nothing left: paid, no healing", 1, 10, 0, 0, 0, 1, 100, 0, 20, 10, 1, 20, 10, 7},
      {"HP stays at 1 and SP is topped up", 1, 10, -50, -100, 4, 0, 100, 0, 20, 2, 1, 1, 6, 7},
  };
  SetMap({"AA"});
  cChara* lpUser = m_Board.m_Allies.front();
  cChara* lpTarget = m_Board.m_Allies.back();
  GiveSlot(lpUser, 1, 1);
  for (const Case& c : cases) {
    cSkill& s = SetUpHealSkill();
    s.m_bMapSkill = c.bMapFlag;
    s.m_nEffectValue = c.nEffect;
    s.m_SubEffectA[0] = c.nSubHp;
    s.m_SubEffectA[1] = c.nSubSp;
    s.m_bIgnoreStats = c.bIgnoreStats;
    s.m_nHitRate = c.nHit;
    s.m_nCritRate = c.nCrit;
    SetStats(lpUser, 50, c.nUserSp);
    SetStats(lpTarget, c.nHp, c.nSp);
    EXPECT_EQ(c.nResult, m_Board.UseLearnedSkill(lpTarget, lpUser, &lpUser->m_Slots[1][0])) << c.lpName;
    EXPECT_EQ(c.nHpAfter, lpTarget->m_Param[0].m_nValue) << c.lpName;
    EXPECT_EQ(c.nSpAfter, lpTarget->m_Param[1].m_nValue) << c.lpName;
    EXPECT_EQ(c.nUserSpAfter, lpUser->m_Param[1].m_nValue) << c.lpName;
  }
}

TEST_F(MapBoardTest, MapRecovery) {
  struct Case {
    const char* lpName;
    int nHp, nSp, nChance, nDouble, nRate, nResult, nHpAfter, nSpAfter;
  } cases[] = {
      {"plain", 10, 5, 100, 0, 100, 1, 30, 7},
      {"the roll fails", 10, 5, 0, 0, 100, 0, 20, 2},
      {"a rate of 0 gives nothing", 10, 5, 100, 0, 0, 1, 20, 2},
      {"half rate, integer division", 10, 5, 100, 0, 50, 1, 25, 4},
      {"doubled HP only", 10, 5, 100, 100, 100, 1, 40, 7},
      {"clamped to the maxima", 100, 100, 100, 0, 100, 1, 50, 10},
      {"never below 1 HP and 0 SP", -100, -100, 100, 0, 100, 1, 1, 0},
  };
  SetMap({"A"});
  cChara* lpUnit = m_Board.m_Allies.front();
  for (const Case& c : cases) {
    SetStats(lpUnit, 20, 2);
    EXPECT_EQ(c.nResult, m_Board.ApplyMapRecovery(lpUnit, c.nHp, c.nSp, c.nChance, c.nDouble, c.nRate)) << c.lpName;
    EXPECT_EQ(c.nHpAfter, lpUnit->m_Param[0].m_nValue) << c.lpName;
    EXPECT_EQ(c.nSpAfter, lpUnit->m_Param[1].m_nValue) << c.lpName;
  }
}

TEST_F(MapBoardTest, StockSkillOnTheMap) {
  struct Case {
    const char* lpName;
    int nCount, nKind, bStockFlag, bListRequires, nSkillClass, nResult;
  } cases[] = {
      {"usable", 2, 2, 1, 1, 0, 1},
      {"none in stock", 0, 2, 1, 1, 0, 0},
      {"not a recovery skill", 2, 0, 1, 1, 0, 0},
      {"not usable from the stock", 2, 2, 0, 1, 0, 0},
      {"requirement not met", 2, 2, 1, 1, 2, 0},
      {"the list asks for no requirement", 2, 2, 1, 0, 2, 1},
  };
  SetMap({"AA"});
  cChara* lpUser = m_Board.m_Allies.front();
  cChara* lpTarget = m_Board.m_Allies.back();
  cParty saved = g_Party;
  for (const Case& c : cases) {
    cSkill& s = SetUpHealSkill();
    s.m_nEffectValue = 5;
    s.m_nKind = c.nKind;
    s.m_bMapStock = c.bStockFlag;
    s.m_nClass = c.nSkillClass;
    s.m_nReqSense = 0;
    s.m_nStockMax = 99;
    g_SkillLists[1].m_bStockCondSame = c.bListRequires;
    g_Party = cParty();
    cHasSkill e;
    e.m_nList = 1;
    e.m_nSkill = 1;
    e.m_nCount = c.nCount;
    g_Party.m_Stock.PushBack(VECTOR_CLASS<cHasSkill>());
    g_Party.m_Stock.PushBack(VECTOR_CLASS<cHasSkill>());
    g_Party.m_Stock[1].PushBack(e);
    SetStats(lpUser, 50, 10);
    SetStats(lpTarget, 20, 10);
    EXPECT_EQ(c.nResult, m_Board.IsStockSkillUsable(lpUser, e)) << c.lpName;
    EXPECT_EQ(c.nResult, m_Board.UseStockSkill(lpTarget, lpUser, e)) << c.lpName;
    EXPECT_EQ(c.nResult ? 35 : 20, lpTarget->m_Param[0].m_nValue) << c.lpName;
    EXPECT_EQ(c.nCount - c.nResult, GetSkillEntryCount(g_Party.m_Stock[1], 1)) << c.lpName;
    EXPECT_EQ(10, lpUser->m_Param[1].m_nValue) << c.lpName << ": a stock use costs no SP";
  }
  g_Party = saved;
}

TEST_F(MapBoardTest, ActiveAndUsableSkills) {
  struct Case {
    const char* lpName;
    int nMode, nSkillKind, bBattleFlag, nSp, bActivatable, bKind0, bKind1;
  } cases[] = {
      {"manual: the normal attack counts", 0, 2, 1, 10, 1, 1, 0},
      {"auto: a magic attack in a slot", 1, 1, 1, 10, 1, 0, 1},
      {"auto: short of SP", 1, 1, 1, 0, 0, 0, 0},
      {"no battle skill", 1, 1, 0, 10, 0, 0, 1},
      {"armour is never active", 1, 9, 1, 10, 0, 0, 0},
  };
  SetMap({"A"});
  cChara* lpUnit = m_Board.m_Allies.front();
  g_ClassList[1].m_nAttackType = 0;
  g_ClassList[1].m_nAttackSkill = 1;
  g_SkillLists[0].m_Skills[1].m_nKind = 0;
  GiveSlot(lpUnit, 1, 1);
  for (const Case& c : cases) {
    g_System.m_nBattleCommandMode = c.nMode;
    cSkill& s = SetUpHealSkill();
    s.m_nKind = c.nSkillKind;
    s.m_bBattleSkill = c.bBattleFlag;
    SetStats(lpUnit, 50, c.nSp);
    EXPECT_EQ(c.bActivatable, m_Board.IsActivatableSkill(lpUnit, lpUnit->m_Slots[1][0], 1)) << c.lpName;
    EXPECT_EQ(c.bKind0, lpUnit->HasUsableKind0Skill()) << c.lpName;
    EXPECT_EQ(c.bKind1, lpUnit->HasUsableKind1Skill()) << c.lpName;
  }
}

// The acting enemy stands at (4, 0) of a 10 x 1 plain with move power 3; the
// other enemies X at (1, 0) and Y at (9, 0), Y beyond its threat.
class AiChoiceTest : public MapBoardTest {
 protected:
  void SetUpUnits(int nMissingX, int nMissingY) {
    m_Board.m_Enemies.clear();
    SetMap({".........."});
    m_lpX = AddUnit(true, 1, 0);
    m_lpActing = AddUnit(true, 4, 0);
    m_lpY = AddUnit(true, 9, 0);
    for (cChara* u : {m_lpX, m_lpActing, m_lpY}) SetStats(u, 50, 10);
    m_lpX->m_Param[0].m_nValue -= nMissingX;
    m_lpY->m_Param[0].m_nValue -= nMissingY;
    m_Board.ComputeReach(m_lpActing, 4, 0);
    m_Board.ComputeAttackRange(m_lpActing, 4, 0, 1);
    m_Board.ComputeThreatArea(m_lpActing, 4, 0);
    m_Board.ComputeTerrainArea(m_lpActing, 4, 0);
    m_lpActing->m_nAiDestX = m_lpActing->m_nAiDestY = -1;
  }
  cChara* m_lpX = nullptr;
  cChara* m_lpActing = nullptr;
  cChara* m_lpY = nullptr;
};

TEST_F(AiChoiceTest, UnitOfTheOwnSide) {
  struct Case {
    const char* lpName;
    int nBehaviour, nArea, nAction, nMissingX, nMissingY, nResult, nDestX;
    char chTarget;  // 'X', 'Y' or '-' for none
  } cases[] = {
      {"9: the enemy itself", 9, 0, 0, 0, 0, 1, 4, '-'},
      {"8: the most hurt", 8, 0, 0, 10, 5, 1, 2, '-'},
      {"8: the most hurt, further away", 8, 0, 0, 5, 10, 1, 7, '-'},
      {"8: nobody hurt", 8, 0, 0, 0, 0, 0, -1, '-'},
      {"8: area 1 leaves out who is beyond the threat", 8, 1, 0, 5, 10, 1, 2, '-'},
      {"8: equal wounds keep the earlier", 8, 0, 0, 5, 5, 1, 2, '-'},
      {"7: the nearest by path cost", 7, 0, 0, 0, 0, 1, 2, '-'},
      {"8 and heal: the target in the threat", 8, 0, 2, 10, 5, 1, 2, 'X'},
      {"8 and heal: the target beyond the threat", 8, 0, 2, 5, 10, 0, 7, '-'},
      {"8 and an action the rule cannot take", 8, 0, 1, 10, 5, 0, 2, '-'},
  };
  for (const Case& c : cases) {
    SetUpUnits(c.nMissingX, c.nMissingY);
    SetUpHealSkill().m_nEffectValue = 5;
    GiveSlot(m_lpActing, 1, 1);
    cMoveAI ai;
    ai.m_nTarget = c.nBehaviour;
    ai.m_nArea = c.nArea;
    ai.m_nAction = c.nAction;
    ai.m_nSkillType = 1;
    ai.m_nSkill = 1;
    cChara* lpTarget = m_lpY;
    m_Board.m_nSkillList = m_Board.m_nSkillSlot = -1;
    EXPECT_EQ(c.nResult, m_Board.AiChooseUnit(m_lpActing, ai, &lpTarget)) << c.lpName;
    EXPECT_EQ(c.nDestX, m_lpActing->m_nAiDestX) << c.lpName;
    EXPECT_EQ(c.chTarget == 'X' ? m_lpX : nullptr, lpTarget) << c.lpName;
    EXPECT_EQ(c.chTarget == 'X' ? 1 : -1, m_Board.m_nSkillList) << c.lpName;
    EXPECT_EQ(c.chTarget == 'X' ? 0 : -1, m_Board.m_nSkillSlot) << c.lpName;
  }
}

TEST_F(AiChoiceTest, CellOfThePositionGroup) {
  struct Case {
    const char* lpName;
    std::vector<cCellPos> cells;
    int nArea, nAction, nResult, nDestX;
  } cases[] = {
      {"the cheapest cell", {{0, 0}, {8, 0}, {6, 0}}, 0, 0, 1, 6},
      {"first of equal costs", {{8, 0}, {0, 0}}, 0, 0, 1, 7},
      {"area 1: only cells of the reach", {{9, 0}, {2, 0}}, 1, 0, 1, 2},
      {"outside the map", {{12, 0}}, 0, 0, 0, -1},
      {"a rule that acts too", {{6, 0}}, 0, 2, 0, 6},
      {"no cells", {}, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SetUpUnits(0, 0);
    cGroupPos group;
    for (const cCellPos& p : c.cells) group.m_Cells.PushBack(p);
    cMoveAI ai;
    ai.m_nTarget = 10;
    ai.m_nArea = c.nArea;
    ai.m_nAction = c.nAction;
    ai.m_lpDest = &group;
    EXPECT_EQ(c.nResult, m_Board.AiChooseGroupCell(m_lpActing, ai)) << c.lpName;
    EXPECT_EQ(c.nDestX, m_lpActing->m_nAiDestX) << c.lpName;
  }
}

// Beyond a forest dearer than the enemy's move power the goal has a meeting cell on
// the enemy's side of it: the enemy heads for that cell, or with the direct
// approach for the goal itself, which its searches cannot reach from there.
TEST_F(AiChoiceTest, TheDirectApproachAimsAtTheGoalNotTheMeetingCell) {
  struct Case {
    const char* lpName;
    int nBehaviour, bDirect, nResult, nDestX;
  } cases[] = {
      {"cell of the group: the meeting cell", 10, 0, 1, 1},
      {"cell of the group, direct", 10, 1, 0, -1},
      {"the most hurt: the meeting cell", 8, 0, 1, 1},
      {"the most hurt, direct", 8, 1, 0, -1},
  };
  for (const Case& c : cases) {
    m_Board.m_Enemies.clear();
    SetMap({"..f.."});
    g_ClassList[1].m_nMove = 1;
    m_lpActing = AddUnit(true, 0, 0);
    m_lpX = AddUnit(true, 4, 0);
    SetStats(m_lpActing, 50, 10);
    SetStats(m_lpX, 50, 10);
    m_lpX->m_Param[0].m_nValue -= 5;
    m_Board.ComputeReach(m_lpActing, 0, 0);
    m_Board.ComputeAttackRange(m_lpActing, 0, 0, 1);
    m_Board.ComputeThreatArea(m_lpActing, 0, 0);
    m_Board.m_TerrainArea.SetAll(1);  // no terrain limit of the rule
    m_lpActing->m_nAiDestX = m_lpActing->m_nAiDestY = -1;
    g_System.m_bMoveToTargetCell = c.bDirect;
    cGroupPos group;
    group.m_Cells.PushBack({4, 0});
    cMoveAI ai;
    ai.m_nTarget = c.nBehaviour;
    ai.m_lpDest = &group;
    cChara* lpTarget = nullptr;
    int nResult = c.nBehaviour == 10 ? m_Board.AiChooseGroupCell(m_lpActing, ai)
                                     : m_Board.AiChooseUnit(m_lpActing, ai, &lpTarget);
    EXPECT_EQ(c.nResult, nResult) << c.lpName;
    EXPECT_EQ(c.nDestX, m_lpActing->m_nAiDestX) << c.lpName;
  }
}

// The largest stage and a huge move power.
TEST_F(MapBoardTest, LargestMapFloods) {
  std::vector<std::string> rows(64, std::string(64, '.'));
  rows[0][0] = 'A';
  SetMap(rows);
  cChara* lpUnit = m_Board.m_Allies.front();
  g_ClassList[1].m_nMove = 100000;
  m_Board.ComputeReach(lpUnit, 0, 0);
  EXPECT_EQ(100001 - 126, m_Board.m_Reach[g_Stage.CellIndex(63, 63)]);
  m_Board.ComputeThreatArea(lpUnit, 0, 0);
  EXPECT_EQ(1, m_Board.m_Threat[g_Stage.CellIndex(63, 63)]);
  m_Board.m_CellUnits.SetAll(lpUnit);
  cEnemy unit;
  EXPECT_EQ(0, m_Board.PlaceUnitNear(&unit, 0, 0, 0)) << "map full";
  m_Board.m_CellUnits.SetAll(nullptr);
  int x, y;
  EXPECT_EQ(127, m_Board.PathCost(lpUnit, 63, 63, 0, 0, &x, &y));
  m_Board.MoveUnit(lpUnit, 63, 63, nullptr);
  m_Board.ComputeReach(lpUnit, 63, 63);
  EXPECT_EQ(1, m_Board.PathCostTo(lpUnit, 63, 63, 0, 0));
  m_Board.ChooseApproachCell(lpUnit, 63, 63, 0, 0);
  EXPECT_EQ(0, lpUnit->m_nAiDestX) << "the goal itself";
  EXPECT_EQ(0, lpUnit->m_nAiDestY);
}

TEST_F(MapBoardTest, PathCosts) {
  struct Case {
    const char* lpName;
    std::vector<std::string> map;
    int nPower, bFly, sx, sy, tx, ty;
    int nCost, nMeetX, nMeetY, bReached;
  } cases[] = {
      {"same cell", {"..."}, 2, 0, 1, 0, 1, 0, 1, -1, -1, 1},
      {"open ground", {".....", "....."}, 3, 0, 0, 0, 4, 1, 6, -1, -1, 1},
      {"forest within the power", {"..f.."}, 2, 0, 0, 0, 4, 0, 6, -1, -1, 1},
      {"forest beyond the power: meeting cell", {"..f.."}, 1, 0, 0, 0, 4, 0, 100002, 3, 0, 0},
      {"the target is entered whatever it costs", {"..f"}, 1, 0, 0, 0, 2, 0, 4, -1, -1, 0},
      {"flying round a wall", {".#.", "..."}, 1, 1, 0, 0, 2, 0, 5, -1, -1, 1},
      {"flying, walled off", {".#."}, 1, 1, 0, 0, 2, 0, -1, -1, -1, 0},
      {"target outside the map", {"..."}, 1, 0, 0, 0, 5, 0, 0, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SetMap(c.map);
    g_ClassList[1].m_nMove = c.nPower;
    g_ClassList[1].m_bFly = c.bFly;
    cChara* lpUnit = AddUnit(false, c.sx, c.sy);
    int x = 7, y = 7;
    EXPECT_EQ(c.nCost, m_Board.PathCost(lpUnit, c.tx, c.ty, c.sx, c.sy, &x, &y)) << c.lpName;
    EXPECT_EQ(c.nMeetX, x) << c.lpName;
    EXPECT_EQ(c.nMeetY, y) << c.lpName;
    EXPECT_EQ(c.bReached, m_Board.PathCostTo(lpUnit, c.tx, c.ty, c.sx, c.sy)) << c.lpName;
  }
  SetMap({"...."});
  cChara* lpUnit = AddUnit(false, 0, 0);
  ASSERT_EQ(1, m_Board.PathCostTo(lpUnit, 3, 0, 0, 0));
  EXPECT_EQ(0, m_Board.m_PathCost[0]) << "the start";
  EXPECT_EQ(3, m_Board.m_PathCost[3]);
}

// A stage read with rows exactly as wide as their stride: the last cell of a row
// and the first of the next are no neighbours.
TEST_F(MapBoardTest, PathCostsOnRowsWithoutSpareCells) {
  g_Stage = cStage();
  g_Stage.Resize(4, 2);
  g_Stage.m_nRowStride = 4;
  g_Stage.m_nRowShift = 2;
  g_Stage.m_Chips.Resize(8, 0);
  ASSERT_TRUE(g_Stage.IsGridConsistent());
  m_Board.PrepareCells();
  cChara* lpUnit = AddUnit(false, 3, 0);
  int x, y;
  EXPECT_EQ(5, m_Board.PathCost(lpUnit, 0, 1, 3, 0, &x, &y));
  ASSERT_EQ(1, m_Board.PathCostTo(lpUnit, 0, 1, 3, 0));
  EXPECT_EQ(4, m_Board.m_PathCost[g_Stage.CellIndex(0, 1)]);
  EXPECT_EQ(3, m_Board.m_PathCost[g_Stage.CellIndex(0, 0)]);
}

TEST_F(MapBoardTest, ApproachCell) {
  struct Case {
    const char* lpName;
    std::vector<std::string> map;
    int nPower, gx, gy, nDestX, nDestY;
  } cases[] = {
      {"the straightest of equal costs", {".....", ".....", ".....", ".....", "....."}, 2, 4, 4, 1, 1},
      {"next to a goal held by a unit", {"...A.", "....."}, 3, 3, 0, 2, 0},
      {"a goal within the power", {"....."}, 3, 2, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SetMap(c.map);
    g_ClassList[1].m_nMove = c.nPower;
    cChara* lpUnit = AddUnit(true, 0, 0);
    ASSERT_EQ(1, m_Board.PathCostTo(lpUnit, 0, 0, c.gx, c.gy)) << c.lpName;
    m_Board.ComputeReach(lpUnit, 0, 0);
    lpUnit->m_nAiDestX = lpUnit->m_nAiDestY = -1;
    m_Board.ChooseApproachCell(lpUnit, 0, 0, c.gx, c.gy);
    EXPECT_EQ(c.nDestX, lpUnit->m_nAiDestX) << c.lpName;
    EXPECT_EQ(c.nDestY, lpUnit->m_nAiDestY) << c.lpName;
  }
}

}  // namespace

namespace {

// The path searches written out as plain recursions in the order of the walk:
// the reference the board's searches must agree with.
class ReferenceSearch {
 public:
  int m_nPower = 0, m_bFlat = 0, m_nTx = 0, m_nTy = 0, m_nBest = 0;
  std::vector<int> m_Cost, m_Back, m_Seen;

  static int Cell(int x, int y) { return g_Stage.CellIndex(x, y); }
  static int Land(int c) { return g_LandList[g_Stage.m_Chips[c]].m_nMoveCost; }
  static bool Wall(int c) { return g_LandList[g_Stage.m_Chips[c]].m_bImpassable != 0; }
  // Neighbours vertically then horizontally, toward (ax, ay) first.
  static std::vector<std::pair<int, int>> Around(int x, int y, int ax, int ay) {
    std::vector<std::pair<int, int>> v;
    int dy = ay < y ? -1 : 1, dx = ax < x ? -1 : 1;
    for (auto p : {std::make_pair(x, y + dy), std::make_pair(x, y - dy), std::make_pair(x + dx, y),
                   std::make_pair(x - dx, y)})
      if (g_Stage.IsInside(p.first, p.second)) v.push_back(p);
    return v;
  }
  void Towards(int x, int y, int b, bool bToTarget) {
    int c = Cell(x, y);
    if (m_nBest >= b || b < 0 || m_Cost[c] > b || Wall(c)) return;
    m_Cost[c] = b + 1;
    if (x == m_nTx && y == m_nTy) {
      m_nBest = std::max(m_nBest, b);
      return;
    }
    for (auto [nx, ny] : Around(x, y, m_nTx, m_nTy)) {
      int n = Land(Cell(nx, ny));
      if (m_bFlat) {
        Towards(nx, ny, b - 1, bToTarget);
      } else if (n <= m_nPower || (bToTarget && nx == m_nTx && ny == m_nTy)) {
        Towards(nx, ny, b - n, bToTarget);
      }
    }
  }
  void Back(int x, int y, int b, int ax, int ay) {
    int c = Cell(x, y);
    if (b < 0 || m_Back[c] > b || Wall(c)) return;
    m_Back[c] = b + 1;
    for (auto [nx, ny] : Around(x, y, ax, ay))
      if (Land(Cell(nx, ny)) <= m_nPower) Back(nx, ny, b - Land(Cell(nx, ny)), ax, ay);
  }
  void Meet(int x, int y, int b, int sx, int sy, int* lpDist, int* lpBack, int* lpX, int* lpY) {
    int c = Cell(x, y);
    if (m_Seen[c]) return;
    m_Seen[c] = 1;
    if (b < 0) return;
    if (m_Back[c] > 0) {
      int nDist = std::abs(x - sx) + std::abs(y - sy), nBack = 1000000 - m_Back[c];
      if (nDist < *lpDist || (nDist == *lpDist && nBack < *lpBack)) {
        *lpDist = nDist;
        *lpBack = nBack;
        *lpX = x;
        *lpY = y;
      }
      return;
    }
    for (auto [nx, ny] : Around(x, y, m_nTx, m_nTy)) Meet(nx, ny, b - Land(Cell(nx, ny)), sx, sy, lpDist, lpBack, lpX, lpY);
  }
  void Reset(int nInit) {
    m_Cost.assign(g_Stage.m_Chips.Size(), 0);
    m_nBest = nInit;
  }
  int PathCostTo(int tx, int ty, int sx, int sy) {
    m_nTx = tx;
    m_nTy = ty;
    Reset(0);
    Towards(sx, sy, 999999, false);
    for (int& v : m_Cost) v = 1000000 - v;
    return m_Cost[Cell(tx, ty)] < 999999;
  }
  int PathCost(int tx, int ty, int sx, int sy, int* lpX, int* lpY) {
    *lpX = *lpY = -1;
    m_nTx = tx;
    m_nTy = ty;
    Reset(-1);
    Towards(sx, sy, 999999, true);
    if (m_bFlat) return m_nBest == -1 ? -1 : 1000000 - m_nBest;
    if (m_nBest != -1) return 1000000 - m_nBest;
    m_Back.assign(g_Stage.m_Chips.Size(), 0);
    Back(tx, ty, 999999, sx, sy);
    m_Seen.assign(g_Stage.m_Chips.Size(), 0);
    int nDist = INT_MAX, nBack = INT_MAX;
    Meet(sx, sy, 999999, sx, sy, &nDist, &nBack, lpX, lpY);
    Reset(-1);
    if (*lpX >= 0) Towards(*lpX, *lpY, 999999, true);
    return m_nBest == -1 ? 99999 : 1100000 - m_nBest;
  }
};

}  // namespace

// Random stages: the board's searches give the costs, meeting cells and
// destinations of the plain depth-first recursion.
TEST_F(MapBoardTest, SearchesAgreeWithTheDepthFirstOrder) {
  for (int nCost : {3, 5, 40}) {
    cLand land;
    land.m_nMoveCost = nCost;
    g_LandList.PushBack(land);
  }
  srand(30);
  int nFallbacks = 0;
  for (int nRun = 0; nRun < 4000; ++nRun) {
    // The last runs with a terrain so dear that the budget can run out.
    if (nRun == 3000) g_LandList[5].m_nMoveCost = 200000;
    int w = 2 + rand() % 9, h = 1 + rand() % 9;
    std::vector<std::string> rows(h, std::string(w, '.'));
    SetMap(rows);
    for (int& chip : g_Stage.m_Chips) chip = rand() % 10 < 5 ? 0 : rand() % 6;
    ReferenceSearch ref;
    ref.m_nPower = 1 + rand() % 5;
    ref.m_bFlat = rand() % 5 == 0;
    g_ClassList[1].m_nMove = ref.m_nPower;
    g_ClassList[1].m_bFly = ref.m_bFlat;
    int sx = rand() % w, sy = rand() % h, tx = rand() % w, ty = rand() % h;
    cChara* lpUnit = AddUnit(true, sx, sy);
    for (int i = rand() % 4; i > 0; --i) {
      int x = rand() % w, y = rand() % h;
      if (!m_Board.UnitAt(x, y)) AddUnit(rand() % 2, x, y);
    }
    std::string strCase = "run " + std::to_string(nRun);
    int x, y, rx, ry;
    int nCost = m_Board.PathCost(lpUnit, tx, ty, sx, sy, &x, &y);
    ASSERT_EQ(ref.PathCost(tx, ty, sx, sy, &rx, &ry), nCost) << strCase;
    ASSERT_EQ(rx, x) << strCase;
    ASSERT_EQ(ry, y) << strCase;
    nFallbacks += x >= 0;
    // The approach toward the goal (tx, ty) from the unit's cell.
    ASSERT_EQ(ref.PathCostTo(sx, sy, tx, ty), m_Board.PathCostTo(lpUnit, sx, sy, tx, ty)) << strCase;
    // Every cell as cheap as the unit's has its cost; the others stay dearer.
    int nUnitCost = ref.m_Cost[g_Stage.CellIndex(sx, sy)];
    for (int c = 0; c < m_Board.m_PathCost.Size(); ++c) {
      if (ref.m_Cost[c] <= nUnitCost)
        ASSERT_EQ(ref.m_Cost[c], m_Board.m_PathCost[c]) << strCase << ", cell " << c;
      else
        ASSERT_GT(m_Board.m_PathCost[c], nUnitCost) << strCase << ", cell " << c;
    }
    m_Board.ComputeReach(lpUnit, sx, sy);
    lpUnit->m_nAiDestX = lpUnit->m_nAiDestY = -1;
    m_Board.ChooseApproachCell(lpUnit, sx, sy, tx, ty);
    int dx = lpUnit->m_nAiDestX, dy = lpUnit->m_nAiDestY;
    for (int c = 0; c < m_Board.m_PathCost.Size(); ++c) m_Board.m_PathCost[c] = ref.m_Cost[c];
    lpUnit->m_nAiDestX = lpUnit->m_nAiDestY = -1;
    m_Board.ChooseApproachCell(lpUnit, sx, sy, tx, ty);
    ASSERT_EQ(lpUnit->m_nAiDestX, dx) << strCase;
    ASSERT_EQ(lpUnit->m_nAiDestY, dy) << strCase;
  }
  EXPECT_GT(nFallbacks, 100) << "the meeting-cell fallback is tried often";
}

// A stage far beyond the largest the settings allow, one corridor long: the
// searches walk it with their own stacks, not the thread's.
TEST_F(MapBoardTest, SearchesOnAStageBeyondTheLargest) {
  const int w = 40000;
  std::vector<std::string> rows(1, std::string(w, '.'));
  rows[0][w / 2] = 'f';
  SetMap(rows);
  g_ClassList[1].m_nMove = 1;
  cChara* lpUnit = AddUnit(true, 0, 0);
  int x, y;
  EXPECT_EQ(100001 + (w - 1) - (w / 2 + 1), m_Board.PathCost(lpUnit, w - 1, 0, 0, 0, &x, &y)) << "the fallback";
  EXPECT_EQ(w / 2 + 1, x);
  EXPECT_EQ(0, y);
  EXPECT_EQ(0, m_Board.PathCostTo(lpUnit, w - 1, 0, 0, 0));
  g_ClassList[1].m_bFly = 1;
  g_ClassList[1].m_nMove = w;
  EXPECT_EQ(w, m_Board.PathCost(lpUnit, w - 1, 0, 0, 0, &x, &y));
  EXPECT_EQ(1, m_Board.PathCostTo(lpUnit, 0, 0, w - 1, 0));
  m_Board.ComputeReach(lpUnit, 0, 0);
  EXPECT_EQ(2, m_Board.m_Reach[g_Stage.CellIndex(w - 1, 0)]);
  m_Board.ChooseApproachCell(lpUnit, 0, 0, w - 1, 0);
  EXPECT_EQ(w - 1, lpUnit->m_nAiDestX) << "the goal itself";
}
