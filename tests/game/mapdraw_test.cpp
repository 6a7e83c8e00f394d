// The map picture: grey outside the map, the chips of the visible cells, the
// first page's graphic of each event, blinking marks, and the view around the
// map cursor at (288, 224).
#include "game/engine/framerate.h"
#include "game/map/mapscene.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/kit/globals_scope.h"

namespace {

using ddtest::MakeSurface;
using ddtest::PIXELS;
using ddtest::ReadPixels;

// Chip g of the chip sheet (eight per row) and graphic g of the event sheet
// (frame f) are plain colours.
DWORD ChipColour(int g) { return 0xFF000000 | (DWORD)(g + 1) * 0x10; }
DWORD EventColour(int g, int f) { return 0xFF000000 | (DWORD)(g + 1) << 16 | (DWORD)f << 8; }

class MapDrawTest : public ddtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    MakeSurface(&g_Surfaces[47], 256, 64, 0, [](int x, int y) { return ChipColour(y / 32 * 8 + x / 32); });
    MakeSurface(&g_Surfaces[50], 128, 1024, 0,
                [](int x, int y) { return EventColour(x / 64 * 32 + y / 32, x % 64 / 32); });
    g_Database.m_Backs.Clear();  // no stage background: grey around the map
    g_LandList.Clear();
    g_LandList.Resize(2);
    g_LandList[0].m_nGraphic = 3;
    g_LandList[1].m_nGraphic = 9;
    g_Stage = cStage();
    g_Stage.Resize(3, 2);
    g_Stage.m_Chips[g_Stage.CellIndex(1, 0)] = 1;
    g_Stage.m_Chips[g_Stage.CellIndex(2, 1)] = 7;  // beyond the terrain table: not drawn
    g_Stage.m_Events.Clear();
    cEvent e;
    e.m_nX = 2;
    e.m_nY = 0;
    e.m_Pages.Clear();
    cEventPage page;
    page.m_nGraphic = 33;
    e.m_Pages.PushBack(page);
    g_Stage.m_Events.PushBack(e);
  }
  void TearDown() override {
    DDReleaseSurface(&g_Surfaces[47]);
    DDReleaseSurface(&g_Surfaces[50]);
    DrawTest::TearDown();
  }
  kit::GlobalTablesScope m_Scope;
};

TEST_F(MapDrawTest, ViewAroundTheCursor) {
  cMapScene scene;
  scene.PrepareCells();
  CURSOR_CLASS cursor;
  scene.SetCursorCell(&cursor, 1, 1);
  EXPECT_EQ(288, cursor.GetMemory(0)->m_nX);
  EXPECT_EQ(224, cursor.GetMemory(0)->m_nY);
  EXPECT_EQ(-8, scene.m_nViewX);
  EXPECT_EQ(-6, scene.m_nViewY);
  scene.DrawMapPlain();
  PIXELS px = ReadPixels(&g_BackBufferSD);
  // Map cell (x, y) is at screen (256 + 32x, 192 + 32y).
  EXPECT_EQ(0x505050u, px.Rgb(10, 10));
  EXPECT_EQ(0x505050u, px.Rgb(256 - 1, 192));
  EXPECT_EQ(ChipColour(3) & 0xFFFFFF, px.Rgb(256, 192));
  EXPECT_EQ(ChipColour(9) & 0xFFFFFF, px.Rgb(288 + 31, 192 + 31));
  EXPECT_EQ(ChipColour(3) & 0xFFFFFF, px.Rgb(288, 224)) << "the cursor cell";
  EXPECT_EQ(0x505050u, px.Rgb(320 + 5, 224 + 5)) << "terrain beyond its table";
  EXPECT_EQ(EventColour(33, 0) & 0xFFFFFF, px.Rgb(320 + 5, 192 + 5)) << "event graphic 33, first frame";
  EXPECT_EQ(0x505050u, px.Rgb(352 + 5, 192 + 5)) << "right of the map";
}

TEST_F(MapDrawTest, MapCursorStaysOnTheMap) {
  cMapScene scene;
  CURSOR_CLASS cursor;
  scene.SetCursorCell(&cursor, 1, 1);
  struct Case {
    WORD nDir, nButtons;
    int nCol, nRow;
  } cases[] = {
      {1, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 1, 1}, {4 | 2, 0, 2, 0}, {8, 0, 2, 1}, {1, 4, 0, 1}, {2, 4, 2, 1}, {0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    INPUT_CLASS input;
    input.m_nDir = c.nDir;
    input.m_nButtons = c.nButtons;
    scene.MoveMapCursor(&cursor, input);
    EXPECT_EQ(c.nCol, cursor.GetMemory(0)->m_nCol) << c.nDir << " " << c.nButtons;
    EXPECT_EQ(c.nRow, cursor.GetMemory(0)->m_nRow) << c.nDir << " " << c.nButtons;
    EXPECT_EQ(c.nCol - 9, scene.m_nViewX);
    EXPECT_EQ(288, cursor.GetMemory(0)->m_nX);
  }
}

TEST_F(MapDrawTest, EventsBlinkBetweenTheirTwoFrames) {
  cMapScene scene;
  scene.PrepareCells();
  std::vector<DWORD> seen;
  for (int n = 0; n < 120; ++n) {
    scene.DrawMapPlain();
    seen.push_back(ReadPixels(&g_BackBufferSD).Rgb(64 + 5, 5));
  }
  DWORD a = EventColour(33, 0) & 0xFFFFFF, b = EventColour(33, 1) & 0xFFFFFF;
  int nHalf = (int)(30 * g_FrameCountFactor);
  ASSERT_LT(nHalf, 60);
  EXPECT_EQ(a, seen[0]);
  EXPECT_EQ(a, seen[nHalf - 1]);
  EXPECT_EQ(b, seen[nHalf]);
  EXPECT_EQ(a, seen[2 * nHalf]);
}

// Each view step draws the picture anew from the cells now in view: nothing of
// the picture before stays behind, and a chip changed between two pictures shows.
TEST_F(MapDrawTest, ViewStepsRedrawTheCellsInView) {
  cMapScene scene;
  scene.PrepareCells();
  CURSOR_CLASS cursor;
  struct Step {
    int nCol, nRow;
  } steps[] = {{1, 1}, {2, 1}, {2, 0}, {0, 0}, {2, 1}};
  for (const Step& step : steps) {
    scene.SetCursorCell(&cursor, step.nCol, step.nRow);
    scene.DrawMapPlain();
    PIXELS px = ReadPixels(&g_BackBufferSD);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        int sx = 288 + (x - step.nCol) * 32 + 16, sy = 224 + (y - step.nRow) * 32 + 16;
        int nLand = g_Stage.m_Chips[g_Stage.CellIndex(x, y)];
        DWORD dwWant = nLand < g_LandList.Size() ? ChipColour(g_LandList[nLand].m_nGraphic) & 0xFFFFFF : 0x505050;
        if (x == 2 && y == 0) dwWant = EventColour(33, 0) & 0xFFFFFF;
        EXPECT_EQ(dwWant, px.Rgb(sx, sy)) << "cell " << x << "," << y << " view " << step.nCol << "," << step.nRow;
      }
    EXPECT_EQ(0x505050u, px.Rgb(288 + (3 - step.nCol) * 32 + 16, 224 + 16)) << "right of the map";
    EXPECT_EQ(0x505050u, px.Rgb(288 + 16, 224 + (2 - step.nRow) * 32 + 16)) << "below the map";
    g_Stage.m_Chips[g_Stage.CellIndex(0, 1)] = 1 - g_Stage.m_Chips[g_Stage.CellIndex(0, 1)] % 2;
  }
}

}  // namespace
