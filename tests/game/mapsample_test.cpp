// The sample project's "data\stg\Default.stg2" entered from the world map: the
// map scene fades in, the six enemies stand on the map, the events blink and the
// picture shows the chip sheet's cells at the map cells around the start position
// at the view's centre.
#include "game/engine/input.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using ddtest::PIXELS;
using ddtest::ReadPixels;

SHORT WINAPI NoKeys(int) { return 0; }
MMRESULT WINAPI NoJoystick(UINT, JOYINFOEX*) { return JOYERR_UNPLUGGED; }

class MapSampleTest : public ddtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetInputSource(NoKeys, NoJoystick);
    g_InputStates.Resize(1);
    g_InputStates[0].Reset();
  }
  void TearDown() override {
    SetInputSource(nullptr, nullptr);
    for (int nSlot : {11, 48}) DDReleaseSurface(&g_Surfaces[nSlot]);
    g_SceneManager.m_nPrevious = m_nPrevious;
    g_SceneManager.m_nCurrent = m_nCurrent;
    g_Party = m_SavedParty;
    g_Cursor.Reset();
    DrawTest::TearDown();
  }
  static void Frame(cMapScene* lpScene) {
    g_InputStates[0].Poll(0, 3, 60);
    lpScene->Frame();
  }
  kit::GlobalTablesScope m_Scope;
  int m_nPrevious = g_SceneManager.m_nPrevious;
  int m_nCurrent = g_SceneManager.m_nCurrent;
  cParty m_SavedParty = g_Party;
};

TEST_F(MapSampleTest, DefaultStageFadesInWithEnemiesChipsAndEvents) {
  kit::CurrentFolderScope in(guikit::SampleDir());
  LoadSampleMapTables();
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  g_SceneManager.m_nCurrent = SCENE_MAP;
  // The events are away while the scene fades in: the opening message would wait
  // for a key on the event thread.
  auto stageEvents = g_Stage.m_Events;
  g_Stage.m_Events.Clear();
  cMapScene scene;
  Frame(&scene);
  EXPECT_EQ(0, scene.m_nState) << "Init, then the fade-in";
  for (int i = 0; i < 100 && scene.m_nState == 0; ++i) Frame(&scene);
  ASSERT_EQ(MAP_STATE_PREBATTLE, scene.m_nState) << "after the fade from black";
  g_Stage.m_Events = stageEvents;

  int nOnMap = 0;
  for (cChara* lpUnit : scene.m_Enemies) nOnMap += lpUnit->IsOnMap();
  EXPECT_EQ(6, nOnMap);
  EXPECT_EQ(6u, scene.m_Enemies.size());
  Frame(&scene);
  const cGroupPos& start = g_Stage.m_GroupPos[g_Stage.m_nStartGroupPos];
  EXPECT_EQ(start.m_nCenterX - 9, scene.m_nViewX) << "the view centred on the start position";
  EXPECT_EQ(start.m_nCenterY - 7, scene.m_nViewY);

  scene.DrawMapPlain();
  PIXELS screen = ReadPixels(&g_BackBufferSD);
  PIXELS chips = ReadPixels(&g_Surfaces[47]);
  PIXELS events = ReadPixels(&g_Surfaces[50]);
  PIXELS charas = ReadPixels(&g_Surfaces[48]);
  ddtest::WritePng(guikit::MakeTempDir("mapsample") + "\\map.png", 640, 480,
                   [&](int x, int y) { return screen.At(x, y) | 0xFF000000; });
  const cEdBack& back = g_Database.m_Backs[g_Stage.m_nBack];
  ASSERT_EQ(2, back.m_nDisplayType) << "the sample stage's background is a plain colour";
  DWORD dwBack = (DWORD)back.m_nTransR << 16 | (DWORD)back.m_nTransG << 8 | back.m_nTransB;
  int nChips = 0, nEvents = 0, nUnits = 0;
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 20; ++col) {
      int x = scene.m_nViewX + col, y = scene.m_nViewY + row, sx = col * 32 + 16, sy = row * 32 + 20;
      if (!g_Stage.IsInside(x, y)) {
        EXPECT_EQ(dwBack, screen.Rgb(sx, sy)) << x << "," << y;
        continue;
      }
      if (cChara* lpUnit = scene.UnitAt(x, y)) {
        int g = g_ClassList[lpUnit->m_nClass].m_nGraphic;
        DWORD dw = charas.At((lpUnit->m_nKind + g / 20 * 2) * 32 + 16, g % 20 * 32 + 20);
        ASSERT_NE(0u, dw >> 24) << "the sheet is opaque in the middle of a picture";
        EXPECT_EQ(dw & 0xFFFFFF, screen.Rgb(sx, sy)) << "unit at " << x << "," << y;
        ++nUnits;
        continue;
      }
      if (const cEvent* lpEvent = g_Stage.FindEventAt(x, y)) {
        int g = lpEvent->m_Pages[0].m_nGraphic;
        DWORD dw = events.At(g / 32 * 64 + 16, g % 32 * 32 + 20);
        if (dw >> 24) { EXPECT_EQ(dw & 0xFFFFFF, screen.Rgb(sx, sy)) << "event at " << x << "," << y; }
        ++nEvents;
        continue;
      }
      int g = g_LandList[g_Stage.m_Chips[g_Stage.CellIndex(x, y)]].m_nGraphic;
      EXPECT_EQ(chips.Rgb(g % 8 * 32 + 16, g / 8 * 32 + 20), screen.Rgb(sx, sy)) << x << "," << y;
      ++nChips;
    }
  EXPECT_GT(nChips, 20);
  EXPECT_GT(nEvents, 0);
  int nEnemiesInView = 0;
  for (cChara* lpUnit : scene.m_Enemies) {
    int col = lpUnit->m_nMapState[MAPSTATE_X] - scene.m_nViewX, row = lpUnit->m_nMapState[MAPSTATE_Y] - scene.m_nViewY;
    nEnemiesInView += col >= 0 && col < 20 && row >= 0 && row < 15;
  }
  EXPECT_EQ(nEnemiesInView, nUnits);
}

}  // namespace
