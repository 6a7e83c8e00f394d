// World map file layout, old versions, resize, normalisation and stage numbers.
#include <vector>

#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/globals_scope.h"

using kit::Ints;
using kit::Le32;
using kit::Str;
using kit::WriteFixture;

namespace {

class WorldMapTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("worldmap");
    g_FixAfterLoad = 0;
    g_Database.m_Backs.Resize(3);
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }

  kit::GlobalTablesScope m_Scope;
  std::string m_strDir;
};

std::string PageBytes(unsigned v, int nKind, int nStageNo, const std::string& name, const std::string& path) {
  std::string s = Ints({nKind, 0, nStageNo, 0, 0, 0, 0, 0, 0, 0});
  if (v >= 54) s += Ints({0, 1, 0});
  if (v >= 107) s += Str(name);
  return s + Str(path);
}

// A 2 x 2 world map (stride 2) of version v: the given chip kinds, cells 0 to 3 and
// one event with the given page.
std::string WorldBytes(unsigned v, int nChips, const std::string& page, int nCells = 4) {
  std::string s = Le32(v) + Ints({2, 2, 2, 1, 1, 1, 2}) + std::string("\x05\x06\x07", 3) + Ints({8, 9}) + Le32(0) +
                  Str("世界") + Str("");
  s += Le32(nChips);
  for (int i = 0; i < nChips; ++i) s += Ints({i, 0, 40 + i}) + Str("名") + Str("予備");
  s += Le32(nCells);
  for (int i = 0; i < nCells; ++i) s += Le32(i);
  s += Le32(1) + Ints({1, 1}) + Str("町") + Le32(1) + page;
  return s + Le32(0);
}

TEST_F(WorldMapTest, NewWorldMapFileIsByteExact) {
  g_ObsoleteByteSink = 7;
  g_ObsoleteFieldSink = 9;
  cWorldMap w;
  EXPECT_EQ(0, w.m_WorldChips.Size());
  EXPECT_EQ(480, w.m_Chips.Size());
  ASSERT_EQ(1, w.m_EventPalette.Size());
  EXPECT_EQ(1, w.m_EventPalette[0].m_Pages.Size());
  ASSERT_EQ(1, w.SaveToFile(Path("WorldMap.dat").c_str()));
  std::string page = Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}) + Str("") + Str("");
  std::string expected = Le32(290) + Ints({20, 15, 32, 5, 9, 7, 1}) + std::string(3, '\0') + Ints({0, 0, 0}) +
                         Str("ワールド") + Str("") + Le32(0) + Le32(480) + std::string(1920, '\0') + Le32(0) +
                         Le32(1) + Ints({0, 0}) + Str("デフォルト") + Le32(1) + page;
  EXPECT_EQ(expected, guikit::ReadFileBytes(Path("WorldMap.dat"))) << "reserved words are written as zeros";
  g_ObsoleteByteSink = 0;
  g_ObsoleteFieldSink = 0;

  cWorldMap back;
  back.Resize(4, 4);
  back.m_EventPalette.Clear();
  ASSERT_EQ(1, back.LoadFromFile(Path("WorldMap.dat").c_str()));
  EXPECT_EQ(1, back.IsEqual(&w));
}

TEST_F(WorldMapTest, FullMapRoundTrips) {
  cWorldMap w;
  w.Resize(40, 30);
  w.m_WorldChips.Resize(3);
  w.m_WorldChips[2].m_strName = "森";
  w.m_WorldChips[2].m_bBlocked = 1;
  w.m_Chips[(29 << w.m_nRowShift) + 39] = 2;
  cWorldEvent e;
  e.m_strName = "城";
  e.m_Pages[0].m_nStageNo = 12;
  e.m_Pages[0].m_strStageName = "決戦";
  e.m_Pages[0].m_strStagePath = "data\\stg\\last.stg2";
  e.m_Pages.PushBack(cWorldEventPage());
  e.m_Pages[1].m_nKind = WEVENT_ROAD;
  w.PutEventAt(e, 39, 29);
  w.m_bBackImage = 1;
  w.m_strBackImage = "picture\\sky.png";
  ASSERT_EQ(1, w.SaveToFile(Path("full.dat").c_str()));
  cWorldMap back;
  ASSERT_EQ(1, back.LoadFromFile(Path("full.dat").c_str()));
  EXPECT_EQ(1, back.IsEqual(&w));
}

TEST_F(WorldMapTest, OldVersionsLoadIntoTheCurrentLayout) {
  std::string longPath(300, 'a');
  longPath += ".stg";
  struct Case {
    const char* lpName;
    unsigned nVersion;
    int nChips;
    std::string path;
    std::string wantPath;
    std::string wantName;
    int nWantSetGVal;
  } cases[] = {
      {"v97 three chips", 97, 3, "data\\stg\\a.stg", "data\\stg\\a.stg2", "", 1},
      {"v97 twelve chips", 97, 12, "", "", "", 1},
      {"v53 no variation fields", 53, 10, "b.stg", "b.stg2", "", 1},
      {"v105 path gets stg2", 105, 10, "data\\stg\\a.stg", "data\\stg\\a.stg2", "", 1},
      {"v105 path without full stop", 105, 10, "data\\stg\\a", "data\\stg\\a", "", 1},
      {"v105 path too long for a buffer", 105, 10, longPath, longPath, "", 1},
      {"v106 path kept, name emptied", 106, 10, "data\\stg\\a.stg", "data\\stg\\a.stg", "", 1},
      {"v107 name kept", 107, 10, "x.stg", "x.stg", "名前", 1},
  };
  for (const Case& c : cases) {
    WriteFixture(Path("old.dat"), WorldBytes(c.nVersion, c.nChips, PageBytes(c.nVersion, 0, 5, "名前", c.path)));
    cWorldMap w;
    ASSERT_EQ(1, w.LoadFromFile(Path("old.dat").c_str())) << c.lpName;
    EXPECT_EQ("世界", w.m_strName) << c.lpName;
    EXPECT_EQ(2, w.m_nBackIndex) << c.lpName;
    ASSERT_EQ(1, w.m_Events.Size()) << c.lpName;
    const cWorldEventPage& p = w.m_Events[0].m_Pages[0];
    EXPECT_EQ(5, p.m_nStageNo) << c.lpName;
    EXPECT_EQ(c.wantPath, p.m_strStagePath) << c.lpName;
    EXPECT_EQ(c.wantName, p.m_strStageName) << c.lpName;
    EXPECT_EQ(c.nWantSetGVal, p.m_nSetGVal) << c.lpName;
    if (c.nVersion < 98) {
      ASSERT_EQ(10, w.m_WorldChips.Size()) << c.lpName;
      for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(i, w.m_WorldChips[i].m_nGraphic) << c.lpName << i;
        EXPECT_EQ(i < 5 ? 1 : 0, w.m_WorldChips[i].m_bBlocked) << c.lpName << i;
        EXPECT_EQ("", w.m_WorldChips[i].m_strSpare) << c.lpName << i;
      }
      EXPECT_EQ("名", w.m_WorldChips[2].m_strName) << "names are kept";
      EXPECT_EQ(2, w.m_WorldChips[2].m_nNo);
    } else {
      EXPECT_EQ(40, w.m_WorldChips[0].m_nGraphic) << c.lpName;
      EXPECT_EQ("予備", w.m_WorldChips[0].m_strSpare) << c.lpName;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i, w.m_Chips[i]) << c.lpName;
  }
}

TEST_F(WorldMapTest, DamagedGridIsRefused) {
  WriteFixture(Path("bad.dat"), WorldBytes(290, 10, PageBytes(290, 0, 1, "", ""), 3));
  cWorldMap w;
  w.m_strName = "前";
  EXPECT_EQ(0, w.LoadFromFile(Path("bad.dat").c_str()));
  EXPECT_EQ(20, w.m_nWidth);
  EXPECT_EQ(480, w.m_Chips.Size());
}

TEST_F(WorldMapTest, ResizeAndNormalise) {
  struct Case {
    int nWidth, nStride, nShift;
  } cases[] = {{20, 32, 5}, {32, 32, 5}, {33, 64, 6}, {1, 1, 0}, {200, 256, 8}, {2, 2, 1}};
  for (const Case& c : cases) {
    int nStride = 0, nShift = 0;
    CalcRowStride(&nStride, &nShift, c.nWidth);
    EXPECT_EQ(c.nStride, nStride) << c.nWidth;
    EXPECT_EQ(c.nShift, nShift) << c.nWidth;
  }

  cWorldMap w;
  w.m_WorldChips.Resize(5);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) w.m_Chips[(y << 5) + x] = (x + y) % 5;
  w.Resize(33, 10);
  EXPECT_EQ(64, w.m_nRowStride);
  EXPECT_EQ(6, w.m_nRowShift);
  EXPECT_EQ(640, w.m_Chips.Size());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(x < 20 ? (x + y) % 5 : 0, w.m_Chips[(y << 6) + x]) << x << "," << y;
  w.Resize(32, 10);
  EXPECT_EQ(32, w.m_nRowStride);
  EXPECT_EQ(4, w.m_Chips[(3 << 5) + 1]);

  w.Resize(8, 6);
  w.m_Chips[(1 << 3) + 2] = 5;
  w.m_Chips[(1 << 3) + 3] = -1;
  w.m_nStartX = 9;
  w.m_nStartY = -2;
  w.m_nBackIndex = 3;
  struct Pos {
    int x, y;
  };
  for (Pos p : {Pos{7, 5}, Pos{8, 0}, Pos{0, 6}, Pos{-1, -1}}) {
    cWorldEvent e;
    e.m_nX = p.x;
    e.m_nY = p.y;
    w.m_Events.PushBack(e);
  }
  w.Normalize();
  EXPECT_EQ(7, w.m_nStartX);
  EXPECT_EQ(-2, w.m_nStartY) << "a negative start stays";
  EXPECT_EQ(0, w.m_Chips[(1 << 3) + 2]);
  EXPECT_EQ(0, w.m_Chips[(1 << 3) + 3]);
  EXPECT_EQ(1, w.m_nBackIndex);
  g_Database.m_Backs.Resize(1);
  w.Normalize();
  EXPECT_EQ(0, w.m_nBackIndex) << "a table of one row holds no row 1";
  g_Database.m_Backs.Resize(3);
  ASSERT_EQ(2, w.m_Events.Size());
  EXPECT_EQ(7, w.m_Events[0].m_nX);
  EXPECT_EQ(-1, w.m_Events[1].m_nX);

  w.ClearChips();
  for (int n : w.m_Chips) EXPECT_EQ(0, n);
}

cWorldEvent StageEvent(int x, std::initializer_list<std::pair<int, int>> pages) {
  cWorldEvent e;
  e.m_nX = x;
  e.m_Pages.Clear();
  for (auto kp : pages) {
    cWorldEventPage p;
    p.m_nKind = kp.first;
    p.m_nStageNo = kp.second;
    e.m_Pages.PushBack(p);
  }
  return e;
}

TEST_F(WorldMapTest, FreeStageNumbers) {
  cWorldMap w;
  EXPECT_EQ(1, w.FindFreeStageId(nullptr)) << "no events";
  w.m_Events.PushBack(StageEvent(0, {{WEVENT_STAGE, 1}, {WEVENT_STAGE, 2}}));
  w.m_Events.PushBack(StageEvent(1, {{WEVENT_ROAD, 3}, {WEVENT_STAGE, 4}}));
  EXPECT_EQ(3, w.FindFreeStageId(nullptr)) << "a road page does not take its number";
  EXPECT_EQ(1, w.FindFreeStageId(&w.m_Events[0]));
  EXPECT_EQ(3, w.FindFreeStageId(&w.m_Events[1]));

  cWorldEvent e = StageEvent(2, {{WEVENT_STAGE, 0}, {WEVENT_WALL, 0}, {WEVENT_STAGE, 9}});
  w.AssignStageIds(e, nullptr);
  EXPECT_EQ(3, e.m_Pages[0].m_nStageNo);
  EXPECT_EQ(0, e.m_Pages[1].m_nStageNo);
  EXPECT_EQ(3, e.m_Pages[2].m_nStageNo) << "every stage page gets the same number";
  w.AssignStageIds(w.m_Events[0], &w.m_Events[0]);
  EXPECT_EQ(1, w.m_Events[0].m_Pages[0].m_nStageNo);

  cWorldMap full;
  cWorldEvent all;
  all.m_Pages.Clear();
  for (int n = 1; n <= 999; ++n) {
    cWorldEventPage p;
    p.m_nStageNo = n;
    all.m_Pages.PushBack(p);
  }
  full.m_Events.PushBack(all);
  EXPECT_EQ(0, full.FindFreeStageId(nullptr));
}

TEST_F(WorldMapTest, EventPlacementAndLookups) {
  cWorldMap w;
  w.m_Events.PushBack(StageEvent(3, {{WEVENT_STAGE, 1}}));
  w.m_Events.PushBack(StageEvent(3, {{WEVENT_STAGE, 2}}));
  w.m_Events.PushBack(StageEvent(4, {{WEVENT_STAGE, 3}}));
  EXPECT_TRUE(w.HasEventAt(3, 0));
  EXPECT_FALSE(w.HasEventAt(0, 3));
  EXPECT_EQ(1, w.FindEventAt(3, 0)->m_Pages[0].m_nStageNo);
  cWorldEvent e = StageEvent(0, {{WEVENT_WALL, 0}});
  w.PutEventAt(e, 3, 0);
  ASSERT_EQ(2, w.m_Events.Size());
  EXPECT_EQ(WEVENT_WALL, w.FindEventAt(3, 0)->m_Pages[0].m_nKind);
  w.PutEventAt(w.m_Events[1], 4, 0);  // a copy of an event of the map itself
  ASSERT_EQ(2, w.m_Events.Size());
  EXPECT_EQ(WEVENT_WALL, w.FindEventAt(4, 0)->m_Pages[0].m_nKind);
  EXPECT_EQ(WEVENT_WALL, w.FindEventAt(3, 0)->m_Pages[0].m_nKind);
  EXPECT_FALSE(w.RemoveEvent(&e));
  EXPECT_FALSE(w.RemoveEventsAt(9, 9));
  EXPECT_TRUE(w.RemoveEvent(&w.m_Events[0]));
}

}  // namespace
