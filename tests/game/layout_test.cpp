// The map and battle layout points: the battle's shifted points in every battle
// and the map's skill list below a character's second text.
#include <gtest/gtest.h>

#include "game/map/battle.h"
#include "game/map/battlerequest.h"
#include "game/map/layout.h"
#include "model/globals.h"
#include "tests/kit/globals_scope.h"

namespace {

TEST(LayoutTest, BattlePointsMoveDownInEveryBattleOnlyInAutoModeWithoutPrediction) {
  kit::GlobalTablesScope scope;
  g_BattleRequest = cBattleRequest();  // a battle of no units
  struct Case {
    int nMode, bPrediction, nUnitY, nTerrainY;
  } cases[] = {{1, 0, 242, 346}, {1, 1, 192, 296}, {0, 0, 192, 296}, {0, 1, 192, 296}};
  for (const Case& c : cases) {
    g_System.m_nBattleCommandMode = c.nMode;
    g_System.m_bShowPrediction = c.bPrediction;
    for (int nBattle = 0; nBattle < 3; ++nBattle) {
      cBattleScene battle;
      battle.Init();
      EXPECT_EQ(c.nUnitY, battle.m_Layout.UnitLeft.y) << c.nMode << c.bPrediction << " battle " << nBattle;
      EXPECT_EQ(c.nUnitY, battle.m_Layout.UnitRight.y);
      EXPECT_EQ(c.nTerrainY, battle.m_Layout.TerrainWindow.y);
      EXPECT_EQ(64, battle.m_Layout.UnitLeft.x);
      EXPECT_EQ(480, battle.m_Layout.UnitRight.x);
      EXPECT_EQ(10000, battle.m_Layout.TerrainWindow.x);
    }
  }
  EXPECT_EQ(192, g_BattleLayoutUnitLeft.y) << "the table itself never changes";
  EXPECT_EQ(296, g_BattleLayoutTerrainWindow.y);
  EXPECT_EQ(160, g_BattleLayoutCommandMenu[0].x);
  EXPECT_EQ(400, g_BattleLayoutCommandMenu[1].x);
  EXPECT_EQ(224, g_BattleLayoutCommandMenu[1].y);
}

TEST(LayoutTest, MapSkillListStandsBelowTheSecondText) {
  struct Case {
    const char* lpText;
    int y;
  } cases[] = {{"", 216}, {"a\nb\nc", 264}, {"a\n", 248}, {"a", 232}};
  for (const Case& c : cases) {
    cFriend f;
    f.m_strText = c.lpText;
    EXPECT_EQ(c.y, MapSkillListY(f, g_MapLayoutSkillList)) << c.lpText;
    EXPECT_EQ(c.y, MapSkillListY(f, g_MapLayoutUseStockList)) << c.lpText;
  }
  EXPECT_EQ(224, g_MapLayoutSkillList.w);
  EXPECT_EQ(10000, g_MapLayoutTerrainWindow.x);
  EXPECT_EQ(440, g_MapLayoutTerrainWindow.y);
}

}  // namespace
