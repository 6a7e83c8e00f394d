// The sample project's "data\stg\Default.stg2" entered from the world map: the
// enemies stand on the map and the picture shows the chip sheet's cells at the
// map cells around the cursor at (288, 224).
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using ddtest::PIXELS;
using ddtest::ReadPixels;

class MapSampleTest : public ddtest::DrawTest {
 protected:
  void TearDown() override {
    for (int nSlot : {47, 50, 63}) DDReleaseSurface(&g_Surfaces[nSlot]);
    g_SceneManager.m_nPrevious = m_nPrevious;
    g_Cursor.Reset();
    DrawTest::TearDown();
  }
  kit::GlobalTablesScope m_Scope;
  int m_nPrevious = g_SceneManager.m_nPrevious;
};

TEST_F(MapSampleTest, DefaultStageEnemiesAndChips) {
  kit::CurrentFolderScope in(guikit::SampleDir());
  ASSERT_TRUE(g_System.LoadFromFile("data\\database\\System.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_LandList, "data\\database\\Land.dat"));
  ASSERT_TRUE(LoadSkillLists("data\\database\\Skill.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_ClassList, "data\\database\\Class.dat"));
  ASSERT_TRUE(LoadVectorFile(&g_EnemyList, "data\\database\\Enemy.dat"));
  for (int i = 0; i < g_EnemyList.Size(); ++i) {
    g_EnemyList[i].m_nNo = i;
    g_EnemyList[i].ApplyClass(false);
  }
  ASSERT_TRUE(g_Stage.LoadFromFile("data\\stg\\Default.stg2"));
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  cMapScene scene;
  scene.Init();

  int nOnMap = 0;
  for (cChara* lpUnit : scene.m_Enemies) nOnMap += lpUnit->IsOnMap();
  EXPECT_EQ(6, nOnMap);
  EXPECT_EQ(6u, scene.m_Enemies.size());
  CURSOR_RECORD* lpTop = g_Cursor.GetMemory(0);
  ASSERT_NE(nullptr, lpTop);
  EXPECT_EQ(288, lpTop->m_nX);
  EXPECT_EQ(224, lpTop->m_nY);

  scene.DrawMap(0, nullptr);
  PIXELS screen = ReadPixels(&g_BackBufferSD);
  PIXELS chips = ReadPixels(&g_Surfaces[47]);
  ddtest::WritePng(guikit::MakeTempDir("mapsample") + "\\map.png", 640, 480,
                   [&](int x, int y) { return screen.At(x, y) | 0xFF000000; });
  int nChecked = 0;
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 20; ++col) {
      int x = scene.m_nViewX + col, y = scene.m_nViewY + row;
      if (!g_Stage.IsInside(x, y)) {
        EXPECT_EQ(0x505050u, screen.Rgb(col * 32 + 16, row * 32 + 16)) << x << "," << y;
        continue;
      }
      if (g_Stage.FindEventAt(x, y)) continue;
      int g = g_LandList[g_Stage.m_Chips[g_Stage.CellIndex(x, y)]].m_nGraphic;
      EXPECT_EQ(chips.Rgb(g % 8 * 32 + 16, g / 8 * 32 + 16), screen.Rgb(col * 32 + 16, row * 32 + 16)) << x << "," << y;
      ++nChecked;
    }
  EXPECT_GT(nChecked, 20);
}

}  // namespace
