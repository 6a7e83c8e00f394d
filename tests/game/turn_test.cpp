// The player's turn on the sample project's first stage, played with keys through
// the input layer: the pre-battle menu, deployment, swapping and withdrawing, the
// end conditions, starting the battle, the ally phase with its unit commands, the
// attack's battle request, the map menu's turn end and turning back.
#include "game/engine/font.h"
#include "game/map/layout.h"
#include "tests/game/mapplay.h"

namespace {

class TurnTest : public MapPlayTest {};

TEST_F(TurnTest, PreBattleMenuShowsTheSampleCommands) {
  Enter();
  std::vector<std::string> names;
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vStageReadyMenu;
  for (int i = 0; i < cCmd::GetVisibleNum(menu); ++i) names.push_back(menu[cCmd::GetCmdNum(i, menu)].m_strName);
  EXPECT_EQ((std::vector<std::string>{"配置", "位置変更", "取り消し", "マップ", "ルール", "攻略開始", "引き返す"}),
            names);
  Press('X');
  EXPECT_EQ(MAP_STATE_PREBATTLE, m_pScene->m_nState) << "no cancel";
}

// Choosing a member to deploy shows its status window over the pre-battle menu
// and the grid: the profile stands right of the grid and changes nothing on the
// menu or the grid.
TEST_F(TurnTest, TheDeployStatusKeepsItsProfileOffTheMenuAndTheGrid) {
  cMapScene& scene = Enter();
  ChooseLine(g_System.m_vStageReadyMenu, "配置");
  ASSERT_EQ(2, scene.m_nState);
  ASSERT_EQ(&g_Members[kLeader], scene.m_pDeployMember);
  const char* lpProfile = "王都を守る若き剣士。\n仲間思いのリーダー。";
  g_Members[kLeader].m_strText.clear();
  Frame();
  ddtest::PIXELS bare = ddtest::ReadPixels(&g_BackBufferSD);
  g_Members[kLeader].m_strText = lpProfile;
  Frame();
  ddtest::PIXELS shown = ddtest::ReadPixels(&g_BackBufferSD);
  ddtest::WritePng(guikit::OutputDir() + "\\deploy_status.png", 640, 480,
                   [&](int x, int y) { return shown.At(x, y) | 0xFF000000; });
  const VECTOR_CLASS<cCmd>& menu = g_System.m_vStageReadyMenu;
  const LAYOUT_RECORD& m = g_MapLayoutPreStageMenu;
  const LAYOUT_RECORD& g = g_MapLayoutMemberGrid;
  const RECT kMenu = {m.x - 2, m.y - 2, m.x + cCmd::GetMenuWidth(menu, 16) + 2,
                      m.y + 16 * cCmd::GetVisibleNum(menu) + 2};
  const RECT kGrid = {g.x - 2, g.y - 2, g.x + 256 + 2, g.y + 256 + 2};
  RECT rc;
  EXPECT_FALSE(shown.DiffBounds(bare, &rc, &kMenu)) << "the menu";
  EXPECT_FALSE(shown.DiffBounds(bare, &rc, &kGrid)) << "the grid";
  int w = 0, h = 0;
  g_MainFont.MeasureTextFixed(lpProfile, &w, &h);
  const RECT kBeside = {kGrid.right, g.y - 2, 640, g.y + h + 2};
  ASSERT_TRUE(shown.DiffBounds(bare, &rc, &kBeside)) << "the profile beside the grid";
  EXPECT_GT(rc.right - rc.left, w);
}

TEST_F(TurnTest, DeploySwapAndWithdraw) {
  cMapScene& scene = Enter();
  const cGroupPos& start = Group("出撃位置");
  ASSERT_GE(start.m_Cells.Size(), 2);
  cFriend& leader = g_Members[kLeader];
  ChooseLine(g_System.m_vStageReadyMenu, "配置");
  ASSERT_EQ(2, scene.m_nState);
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound()) << "an empty slot";
  Press(VK_LEFT);
  Press(VK_LEFT);
  Press('Z');
  ASSERT_EQ(2, scene.m_nSubState);
  EXPECT_EQ(&leader, scene.m_pDeployMember);

  struct CASE {
    const char* lpWhat;
    int x, y;
    int nSound;
    cCellPos placed;
  } kCases[] = {
      {"a start cell", start.m_Cells[0].x, start.m_Cells[0].y, SE_DECIDE, start.m_Cells[0]},
      {"a second start cell moves it", start.m_Cells[1].x, start.m_Cells[1].y, SE_DECIDE, start.m_Cells[1]},
      {"outside the group", start.m_nCenterX, start.m_nCenterY - 3, SE_REFUSED, start.m_Cells[1]},
  };
  for (const CASE& c : kCases) {
    WalkTo(c.x, c.y);
    Press('Z');
    EXPECT_EQ(c.nSound, LastSound()) << c.lpWhat;
    EXPECT_EQ(c.placed.x, leader.m_nMapState[MAPSTATE_X]) << c.lpWhat;
    EXPECT_EQ(c.placed.y, leader.m_nMapState[MAPSTATE_Y]) << c.lpWhat;
    EXPECT_EQ(1, leader.m_nMapState[MAPSTATE_ON_MAP]);
  }
  EXPECT_EQ(nullptr, scene.UnitAt(start.m_Cells[0].x, start.m_Cells[0].y));
  EXPECT_EQ(&leader, scene.UnitAt(start.m_Cells[1].x, start.m_Cells[1].y));
  cChara* lpEnemy = scene.m_Enemies.front();
  scene.m_nStartGroup = &Group("砦") - &g_Stage.m_GroupPos[0];
  WalkTo(lpEnemy->m_nMapState[MAPSTATE_X], lpEnemy->m_nMapState[MAPSTATE_Y]);
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound()) << "a cell holding an enemy";
  EXPECT_EQ(lpEnemy, scene.UnitAt(lpEnemy->m_nMapState[MAPSTATE_X], lpEnemy->m_nMapState[MAPSTATE_Y]));
  scene.m_nStartGroup = &start - &g_Stage.m_GroupPos[0];
  Press('X');
  Press('X');
  ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);

  ChooseLine(g_System.m_vStageReadyMenu, "位置変更");
  ASSERT_EQ(3, scene.m_nState);
  WalkTo(start.m_Cells[1].x, start.m_Cells[1].y);
  Press('Z');
  WalkTo(start.m_Cells[0].x, start.m_Cells[0].y);
  Press('Z');
  EXPECT_EQ(&leader, scene.UnitAt(start.m_Cells[0].x, start.m_Cells[0].y)) << "swapped with an empty cell";
  EXPECT_EQ(nullptr, scene.UnitAt(start.m_Cells[1].x, start.m_Cells[1].y));
  EXPECT_EQ(1, scene.m_nSubState);
  Press('X');
  ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);

  ChooseLine(g_System.m_vStageReadyMenu, "取り消し");
  ASSERT_EQ(4, scene.m_nState);
  WalkTo(lpEnemy->m_nMapState[MAPSTATE_X], lpEnemy->m_nMapState[MAPSTATE_Y]);
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound()) << "an enemy stays";
  WalkTo(start.m_Cells[0].x, start.m_Cells[0].y);
  Press('Z');
  EXPECT_EQ(SE_DECIDE, LastSound());
  EXPECT_EQ(0, leader.m_nMapState[MAPSTATE_ON_MAP]);
  EXPECT_EQ(nullptr, scene.UnitAt(start.m_Cells[0].x, start.m_Cells[0].y));
}

TEST_F(TurnTest, StartingNeedsTheLeaderAndAsksFirst) {
  cMapScene& scene = Enter();
  const cGroupPos& start = Group("出撃位置");
  Deploy(kSecond, start.m_Cells[0]);
  ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
  EXPECT_EQ(SE_REFUSED, LastSound());
  EXPECT_EQ(1, scene.m_nSubState) << "リーダーがいません！";
  EXPECT_EQ("リーダーがいません！", MapMessage(31));
  Press('Z');
  ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);

  Deploy(kLeader, start.m_Cells[1]);
  ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
  EXPECT_EQ("開始する\nやっぱりやめる", scene.m_strPrompt);
  EXPECT_EQ(1, Top().m_nRow) << "on the declining line";
  Press('Z');
  ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);
  ChooseLine(g_System.m_vStageReadyMenu, "攻略開始");
  Press(VK_UP);
  Press('Z');
  EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  EXPECT_EQ(2u, scene.m_Allies.size());
}

TEST_F(TurnTest, EndConditionsSkipEmptyLinesAndShowTheirPlace) {
  cMapScene& scene = Enter();
  ChooseLine(g_System.m_vStageReadyMenu, "ルール");
  ASSERT_EQ(MAP_STATE_END_CONDITIONS, scene.m_nState);
  std::vector<std::string> lines;
  for (const cEndCond* lpCond : scene.m_CondLines) lines.push_back(lpCond ? lpCond->m_strText : "");
  EXPECT_EQ("敵を全て倒す", lines[1]);
  EXPECT_EQ("リーダーが倒れる", lines[7]);
  EXPECT_EQ("砦の狼は動かない", lines[13]);
  EXPECT_EQ("ターン目", MapMessage(32));
  EXPECT_EQ("■勝利条件", MapMessage(33));
  EXPECT_EQ("■敗北条件", MapMessage(34));
  EXPECT_EQ("■その他", MapMessage(35));
  EXPECT_EQ(1, Top().m_nRow);
  std::vector<int> rows;
  for (int i = 0; i < 4; ++i) {
    Press(VK_DOWN);
    rows.push_back(Top().m_nRow);
  }
  Press(VK_UP);
  rows.push_back(Top().m_nRow);
  EXPECT_EQ((std::vector<int>{7, 13, 1, 7, 1}), rows);
  Press(VK_UP);
  ASSERT_EQ(13, Top().m_nRow) << "up from the first condition wraps to the last";
  Press('Z');
  EXPECT_EQ(3, scene.m_nSubState);
  EXPECT_EQ(Group("砦").m_nCenterX, Top().m_nCol);
  EXPECT_EQ(Group("砦").m_nCenterY, Top().m_nRow);
  Press('X');
  Press('X');
  EXPECT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);
}

TEST_F(TurnTest, EndConditionsWithoutTextsOrWithAMissingGroupAreSafe) {
  for (cEndCond& cond : g_Stage.m_WinConds) cond.m_strText.clear();
  for (cEndCond& cond : g_Stage.m_LoseConds) cond.m_strText.clear();
  for (cEndCond& cond : g_Stage.m_OtherConds) cond.m_strText.clear();
  cMapScene& scene = Enter();
  ChooseLine(g_System.m_vStageReadyMenu, "ルール");
  Press(VK_DOWN);
  EXPECT_EQ(MAP_STATE_END_CONDITIONS, scene.m_nState) << "no line to stop on, and no hang";
  Press('X');

  ASSERT_GT(g_Stage.m_OtherConds.Size(), 0);
  cEndCond& cond = g_Stage.m_OtherConds[0];
  cond.m_strText = "砦の狼は動かない";
  cond.m_nTarget = 3;
  cond.m_nGroupPos = g_Stage.m_GroupPos.Size() + 4;
  ChooseLine(g_System.m_vStageReadyMenu, "ルール");
  ASSERT_EQ(13, Top().m_nRow);
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound());
  EXPECT_EQ(1, scene.m_nSubState);
  EXPECT_EQ(13, Top().m_nRow);
}

TEST_F(TurnTest, AttackIsOfferedOnlyBesideAnEnemy) {
  cMapScene& scene = StartAllyPhase();
  cChara* lpAlly = &g_Members[kLeader];
  cChara* lpEnemy = scene.m_Enemies.front();
  int ex = lpEnemy->m_nMapState[MAPSTATE_X], ey = lpEnemy->m_nMapState[MAPSTATE_Y];
  struct CASE {
    int dx, dy;
    bool bAttack;
  } kCases[] = {{-1, 0, true}, {1, 0, true}, {0, -1, true}, {0, 1, true}, {-1, -1, false}, {1, 1, false}};
  for (const CASE& c : kCases) {
    int x = ex + c.dx, y = ey + c.dy;
    if (!g_Stage.IsInside(x, y) || scene.UnitAt(x, y)) continue;
    scene.m_Reach.SetAll(1);
    scene.MoveUnit(lpAlly, x, y, nullptr);
    scene.BuildUnitCommands(lpAlly);
    std::vector<std::string> names = CommandNames();
    EXPECT_EQ(c.bAttack, std::find(names.begin(), names.end(), "戦闘") != names.end()) << c.dx << "," << c.dy;
    EXPECT_NE(std::find(names.begin(), names.end(), "待機"), names.end());
  }
}

TEST_F(TurnTest, AllyMovesWaitsAndTheTurnEnds) {
  cMapScene& scene = StartAllyPhase();
  cChara* lpAlly = &g_Members[kSecond];
  int x0 = lpAlly->m_nMapState[MAPSTATE_X], y0 = lpAlly->m_nMapState[MAPSTATE_Y];
  WalkTo(x0, y0);
  Press('Z');
  ASSERT_EQ(MAP_STATE_MOVE, scene.m_nState);
  EXPECT_GT(scene.m_Reach[scene.CellOf(x0, y0)], 0) << "the reach is worked out";
  int x = x0, y = y0 - 1;
  ASSERT_GT(scene.m_Reach[scene.CellOf(x, y)], 0);
  ASSERT_EQ(nullptr, scene.UnitAt(x, y));
  WalkTo(x, y);
  Press('Z');
  ASSERT_EQ(2, scene.m_nSubState);
  EXPECT_EQ(lpAlly, scene.UnitAt(x, y));
  Press('X');
  EXPECT_EQ(1, scene.m_nSubState);
  EXPECT_EQ(lpAlly, scene.UnitAt(x0, y0)) << "back on its start cell";
  EXPECT_EQ(x0, Top().m_nCol);

  Press('Z');
  ASSERT_EQ(2, scene.m_nSubState);
  int nWait = -1;
  for (int i = 0; i < scene.m_UnitCmds.Size(); ++i)
    if (scene.m_UnitCmds[i].m_strName == "待機") nWait = i;
  ASSERT_GE(nWait, 0);
  Presses(VK_DOWN, nWait);
  Press('Z');
  for (int i = 0; i < 5 && scene.m_nState != MAP_STATE_ALLY_PHASE; ++i) Frame();
  EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  EXPECT_EQ(1, lpAlly->m_nMapState[MAPSTATE_ACTED]) << "drawn grey";
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound()) << "an ally that acted";

  WalkTo(0, 0);
  ASSERT_EQ(nullptr, scene.UnitAt(0, 0));
  Press('Z');
  ASSERT_EQ(MAP_STATE_MAP_MENU, scene.m_nState);
  ChooseLine(g_System.m_vMapSystemMenu, "ターン終了");
  EXPECT_EQ("終了する\nやっぱりやめる", scene.m_strPrompt);
  Press(VK_UP);
  Press('Z');
  PlayEnemyPhase();
  EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  EXPECT_EQ(2, scene.m_nTurn);
  EXPECT_EQ("2", g_Party.m_Texts[PARTY_TEXT_TURN]);
  EXPECT_EQ(0, lpAlly->m_nMapState[MAPSTATE_ACTED]);
}

TEST_F(TurnTest, AttackFillsTheBattleRequestAndKeepsTheMap) {
  cMapScene& scene = StartAllyPhase();
  cChara* lpAlly = &g_Members[kLeader];
  cChara* lpEnemy = Attack(lpAlly);
  ASSERT_TRUE(lpEnemy);
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
  EXPECT_EQ(SCENE_BATTLE, g_SceneManager.m_nNext);
  EXPECT_EQ(0, g_BattleRequest.m_nKind);
  EXPECT_EQ(lpAlly, g_BattleRequest.m_pAllyChara);
  EXPECT_EQ(lpEnemy, g_BattleRequest.m_pEnemy);
  EXPECT_EQ(MapLayerAt(lpEnemy->m_nMapState[MAPSTATE_X], lpEnemy->m_nMapState[MAPSTATE_Y]),
            g_BattleRequest.m_nTerrain);
  EXPECT_EQ(1, g_BattleRequest.m_bAllyAttacks);

  for (int i = 0; i < 200 && scene.m_nState == MAP_STATE_FADEOUT; ++i) Frame();
  EXPECT_EQ(MAP_STATE_FADEIN, scene.m_nState) << "kept for the battle";
  EXPECT_EQ(SCENE_BATTLE, g_SceneManager.m_nCurrent);
}

TEST_F(TurnTest, TurningBackAsksAndLeavesForTheWorldMap) {
  cMapScene& scene = Enter();
  g_Party.m_bRetreated = 0;
  ChooseLine(g_System.m_vStageReadyMenu, "引き返す");
  EXPECT_EQ(MapMessage(39) + "\n" + MapMessage(40), scene.m_strPrompt);
  Press('X');
  ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState);
  ChooseLine(g_System.m_vStageReadyMenu, "引き返す");
  Press(VK_UP);
  Press('Z');
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nNext);
  EXPECT_EQ(1, g_Party.m_bRetreated);
}

TEST_F(TurnTest, AutomaticTurnEndAfterTheLastAllyWaits) {
  g_System.m_bAutoTurnEnd = 1;
  cMapScene& scene = StartAllyPhase();
  for (int nSlot : {kLeader, kSecond}) {
    cChara* lpAlly = &g_Members[nSlot];
    MoveUnit(lpAlly, lpAlly->m_nMapState[MAPSTATE_X], lpAlly->m_nMapState[MAPSTATE_Y]);
    ChooseCommand("待機");
    for (int i = 0; i < 5 && scene.m_nState != MAP_STATE_ALLY_PHASE; ++i) Frame();
    if (scene.m_nState == MAP_STATE_END_ACTION) Press('Z');  // the equipped skill in auto mode
    PlayEnemyPhase();
  }
  EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState) << "back after the enemy phase";
  EXPECT_EQ(2, scene.m_nTurn) << "no prompt";
  EXPECT_EQ("2", g_Party.m_Texts[PARTY_TEXT_TURN]);
}

// An ally whose action ends with the act-again flag set (the battle sets it when
// the ally defeated its target) is not greyed and can be chosen and moved again;
// its next action ends it for the turn.
TEST_F(TurnTest, ActAgainLetsTheAllyActOnceMore) {
  cMapScene& scene = StartAllyPhase();
  cChara* lpAlly = &g_Members[kSecond];
  auto WaitHere = [&]() {
    ChooseCommand("待機");
    for (int i = 0; i < 5 && scene.m_nState != MAP_STATE_ALLY_PHASE; ++i) Frame();
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  };
  int x = lpAlly->m_nMapState[MAPSTATE_X], y = lpAlly->m_nMapState[MAPSTATE_Y];
  ASSERT_EQ(nullptr, scene.UnitAt(x, y - 1));
  MoveUnit(lpAlly, x, y - 1);
  scene.m_bActAgain = 1;
  WaitHere();
  EXPECT_EQ(0, scene.m_bActAgain);
  EXPECT_EQ(0, lpAlly->m_nMapState[MAPSTATE_ACTED]) << "may act once more";
  EXPECT_EQ(lpAlly, scene.UnitAt(x, y - 1));

  MoveUnit(lpAlly, x, y);
  WaitHere();
  EXPECT_EQ(1, lpAlly->m_nMapState[MAPSTATE_ACTED]);
  Press('Z');
  EXPECT_EQ(SE_REFUSED, LastSound()) << "done for this turn";
}

// Deployed in reverse order, the members still stand among the allies in slot
// order: the map menu's "サーチ" finds the leader first, then the second member
// once the leader has acted.
TEST_F(TurnTest, SearchFindsTheMembersInSlotOrder) {
  cMapScene& scene = StartAllyPhase(kSecond);
  const cGroupPos& start = Group("出撃位置");
  ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  ASSERT_EQ(&g_Members[kLeader], scene.m_Allies.front());
  for (const cCellPos& cell : {start.m_Cells[1], start.m_Cells[0]}) {
    WalkTo(0, 0);
    ASSERT_EQ(nullptr, scene.UnitAt(0, 0));
    Press('Z');
    ASSERT_EQ(MAP_STATE_MAP_MENU, scene.m_nState);
    ChooseLine(g_System.m_vMapSystemMenu, "サーチ");
    EXPECT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
    EXPECT_EQ(cell.x, Top().m_nCol);
    EXPECT_EQ(cell.y, Top().m_nRow);
    g_Members[kLeader].m_nMapState[MAPSTATE_ACTED] = 1;
  }
}

}  // namespace
