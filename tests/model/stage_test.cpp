// Stage file layout, old stage versions, grid resize, normalisation and event lookups.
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

class StageTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("stage");
    g_FixAfterLoad = 0;
    g_KeepPlacedEnemyIndex = 0;
    g_Stage.InitDefault();
    g_FriendList.Clear();
    g_FriendList.Resize(5);
    g_EnemyList.Clear();
    g_EnemyList.Resize(5);
    g_LandList.Clear();
    g_LandList.Resize(4);
    g_Database.m_PartyVals.Resize(3);
    g_Database.m_Backs.Resize(3);
    g_Database.m_Bgms.Resize(3);
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }

  kit::GlobalTablesScope m_Scope;
  std::string m_strDir;
};

// ---- stored forms of the records for a file version

std::string PageBytes(unsigned v, int nGroupPos) {
  std::string s = Le32(0);  // graphic
  if (v >= 27) s += Le32(0);
  s += Le32(0);
  if (v >= 27) s += Ints({0, 0, 0, 0});
  s += Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  if (v >= 42) s += Le32(0);
  s += Le32(nGroupPos);
  if (v >= 114) s += Ints({0, 0, 0, 0});
  s += Le32(0) + Str("");
  if (v >= 75) s += Le32(0);
  return s + Le32(0);  // no actions
}

std::string EventBytes(unsigned v, int x, int y, const std::string& name, int nGroupPos = 1) {
  return Ints({x, y, 0, 0, 0, 0}) + Str(name) + Le32(1) + PageBytes(v, nGroupPos);
}

std::string EnemyBytes(unsigned v, int nEnemy, int x, int y, int nGroup) {
  std::string s = Ints({nEnemy, x, y});
  if (v >= 46) s += Le32(nGroup == 0);  // the opposite of what older files derive
  s += Le32(nGroup);
  if (v >= 52) s += Ints({1, 5});
  return s + Le32(0);
}

std::string GroupBytes(const std::string& name, int nCells = 0) {
  std::string s = Ints({0, 0}) + Str(name) + Le32(nCells);
  for (int i = 0; i < nCells; ++i) s += Ints({0, 0});
  return s;
}

// A 1 x 1 stage (stride 2) of version v with one placed enemy, one event "新", in old
// files one old event "旧", and two groups "A", "B".
std::string OldStageBytes(unsigned v, int nEnemyGroup, int nCells = 2) {
  std::string s = Le32(v) + Ints({1, 1, 2, 1, 1});
  if (v >= 87) s += Le32(2);
  s += Le32(500);
  if (v >= 118) s += Le32(7);
  if (v >= 127) s += Le32(0);
  s += Ints({40, 90, 30});
  if (v >= 87) s += Ints({80, 20});
  s += Str("古い");
  if (v >= 66) s += Le32(2);
  s += Le32(2);
  if (v >= 47) s += Le32(0);
  if (v >= 84) s += Ints({0, 0});
  s += Le32(nCells);
  for (int i = 0; i < nCells; ++i) s += Le32(3);
  std::string enemies = Le32(1) + EnemyBytes(v, 1, 0, 0, nEnemyGroup);
  std::string events = Le32(1) + EventBytes(v, 0, 0, "新");
  std::string old = Le32(1) + EventBytes(v, 0, 0, "旧");
  std::string groups = Le32(2) + GroupBytes("A") + GroupBytes("B");
  if (v >= 68)
    s += groups + enemies + (v < 108 ? old : "") + events;
  else
    s += enemies + events + old + groups;
  return s + Ints({0, 0, 0});
}

TEST_F(StageTest, NewStageFileIs2073Bytes) {
  cStage s;
  EXPECT_EQ(20, s.m_nWidth);
  EXPECT_EQ(15, s.m_nHeight);
  EXPECT_EQ(32, s.m_nRowStride);
  EXPECT_EQ(5, s.m_nRowShift);
  EXPECT_EQ(480, s.m_Chips.Size());
  EXPECT_EQ(2, s.m_GroupPos.Size());
  EXPECT_EQ(nullptr, s.m_lpStartGroupPos);
  ASSERT_EQ(1, s.SaveToFile(Path("new.stg2").c_str()));
  std::string group = Ints({0, 0}) + Str("") + Le32(0);
  std::string expected = Le32(290) + Ints({20, 15, 32, 5, 0, 1, 0, 0, 1, 50, 100, 50, 100, 50}) + Str("ステージ") +
                         Ints({1, 0, 1, 1, 1}) + Le32(480) + std::string(1920, '\0') + Le32(2) + group + group +
                         Ints({0, 0, 0, 0, 0});
  EXPECT_EQ(2073u, expected.size());
  EXPECT_EQ(expected, guikit::ReadFileBytes(Path("new.stg2")));

  cStage back;
  back.Resize(3, 3);
  back.m_nReward = 9;
  ASSERT_EQ(1, back.LoadFromFile(Path("new.stg2").c_str()));
  EXPECT_EQ(1, back.IsEqual(&s));
}

TEST_F(StageTest, FullStageRoundTrips) {
  cStage& s = g_Stage;
  s.Resize(30, 20);
  s.m_Chips[(3 << s.m_nRowShift) + 29] = 2;
  s.m_GroupPos[1].m_strName = "出口";
  s.m_GroupPos[1].m_Cells.PushBack({4, 5});
  s.m_GroupPos.Resize(3);
  cPutEnemy e;
  e.m_nEnemy = 2;
  e.m_nX = 1;
  e.m_nY = 2;
  e.m_bCharaId = 1;
  e.m_nCharaId = 12;
  s.m_PutEnemies.PushBack(e);
  cEvent ev;
  ev.m_strName = "扉";
  ev.m_Pages[0].m_nGroupPos = 2;
  s.PutEventAt(ev, 29, 19);
  cEndCond c;
  c.m_nTarget = 3;
  c.m_nGroupPos = 2;
  c.m_strText = "全滅させる";
  s.m_WinConds.PushBack(c);
  s.m_OtherConds.PushBack(c);
  s.m_nReward = 999999;
  s.m_strName = "最終面";
  s.m_nBgm = 2;
  ASSERT_EQ(1, s.SaveToFile(Path("full.stg2").c_str()));
  cStage copy(s);
  g_Stage.InitDefault();
  ASSERT_EQ(1, g_Stage.LoadFromFile(Path("full.stg2").c_str()));
  EXPECT_EQ(1, g_Stage.IsEqual(&copy));
  EXPECT_EQ(2, g_Stage.m_Events[0].m_Pages[0].m_nGroupPos) << "pages are measured against the stage's own groups";
}

// Every version on either side of a gate: a field the file lacks keeps the value of
// a new stage.
TEST_F(StageTest, OldVersionsLoadIntoTheCurrentLayout) {
  unsigned versions[] = {45, 46, 47, 51, 52, 65, 66, 67, 68, 83, 84, 86, 87, 107, 108, 117, 118, 126, 127, 290};
  for (unsigned v : versions) {
    for (int nGroup : {0, 3}) {
      WriteFixture(Path("old.stg"), OldStageBytes(v, nGroup));
      cStage s;
      ASSERT_EQ(1, s.LoadFromFile(Path("old.stg").c_str())) << v;
      EXPECT_EQ(1, s.m_nWidth) << v;
      ASSERT_EQ(2, s.m_Chips.Size()) << v;
      EXPECT_EQ(3, s.m_Chips[0]) << v;
      EXPECT_EQ(1, s.m_nStartGroupPos) << v;
      EXPECT_EQ(500, s.m_nReward) << v;
      EXPECT_EQ(40, s.m_nRewardRepeatRate) << v;
      EXPECT_EQ(30, s.m_nExRateCleared) << v;
      EXPECT_EQ("古い", s.m_strName) << v;
      EXPECT_EQ(2, s.m_nBgm) << v;
      EXPECT_EQ(v >= 87 ? 2 : 1, s.m_nRewardPtVal) << v;
      EXPECT_EQ(v >= 87 ? 80 : 100, s.m_nGoldRate) << v;
      EXPECT_EQ(v >= 87 ? 20 : 50, s.m_nGoldRateCleared) << v;
      EXPECT_EQ(v >= 118 ? 7 : 0, s.m_nRewardTurnCut) << v;
      EXPECT_EQ(v >= 127 ? 0 : 1, s.m_bRewardTurnCutPercent) << v;
      EXPECT_EQ(v >= 66 ? 2 : 1, s.m_nBack) << v;
      EXPECT_EQ(v >= 47 ? 0 : 1, s.m_bAllGroupsAtStart) << v;
      EXPECT_EQ(v >= 84 ? 0 : 1, s.m_bShowClearImage) << v;
      EXPECT_EQ(v >= 84 ? 0 : 1, s.m_bShowGameOverImage) << v;
      ASSERT_EQ(2, s.m_GroupPos.Size()) << v;
      EXPECT_EQ("B", s.m_GroupPos[1].m_strName) << v;
      ASSERT_EQ(1, s.m_PutEnemies.Size()) << v;
      const cPutEnemy& e = s.m_PutEnemies[0];
      EXPECT_EQ(v >= 46 ? 1 - (nGroup != 0) : (nGroup != 0), e.m_bGroup) << v << " group " << nGroup;
      EXPECT_EQ(nGroup, e.m_nGroup) << v;
      EXPECT_EQ(v >= 52 ? 5 : 0, e.m_nCharaId) << v;
      ASSERT_EQ(1, s.m_Events.Size()) << v;
      EXPECT_EQ("新", s.m_Events[0].m_strName) << v;
      EXPECT_EQ(v < 108 ? 1 : 0, s.m_OldEvents.Size()) << v;
      if (s.m_OldEvents.Size()) {
        EXPECT_EQ("旧", s.m_OldEvents[0].m_strName) << v;
      }
      EXPECT_EQ(0, s.m_WinConds.Size() + s.m_LoseConds.Size() + s.m_OtherConds.Size()) << v;

      ASSERT_EQ(1, s.SaveToFile(Path("new.stg2").c_str()));
      EXPECT_EQ(OldStageBytes(290, nGroup).size(), guikit::ReadFileBytes(Path("new.stg2")).size())
          << "no old event list is written";
    }
  }
}

TEST_F(StageTest, StageReadIntoGlobalStageUsesItsOwnGroupsAndSize) {
  cStage s;
  s.Resize(40, 30);
  s.m_GroupPos.Resize(5);
  s.m_GroupPos[4].m_Cells.PushBack({35, 25});
  cEvent ev;
  ev.m_Pages[0].m_nGroupPos = 4;
  s.m_Events.PushBack(ev);
  cEndCond c;
  c.m_nGroupPos = 3;
  c.m_nX = 39;
  s.m_LoseConds.PushBack(c);
  cPutEnemy e;
  e.m_nEnemy = 9;  // five enemies exist
  cMoveAI rule;
  rule.m_nDest = 4;
  e.m_MoveAI.PushBack(rule);
  s.m_PutEnemies.PushBack(e);
  {
    kit::GlobalTablesScope keep;
    g_Stage = s;  // saving normalises against g_Stage
    g_KeepPlacedEnemyIndex = 1;
    ASSERT_EQ(1, s.SaveToFile(Path("big.stg2").c_str()));
    g_KeepPlacedEnemyIndex = 0;
  }
  ASSERT_EQ(2, g_Stage.m_GroupPos.Size());
  ASSERT_EQ(1, g_Stage.LoadFromFile(Path("big.stg2").c_str()));
  ASSERT_EQ(1, g_Stage.m_PutEnemies.Size());
  EXPECT_EQ(0, g_Stage.m_PutEnemies[0].m_nEnemy);
  EXPECT_EQ(4, g_Stage.m_PutEnemies[0].m_MoveAI[0].m_nDest);
  EXPECT_EQ(4, g_Stage.m_Events[0].m_Pages[0].m_nGroupPos);
  EXPECT_EQ(3, g_Stage.m_LoseConds[0].m_nGroupPos);
  EXPECT_EQ(39, g_Stage.m_LoseConds[0].m_nX);
  ASSERT_EQ(1, g_Stage.m_GroupPos[4].m_Cells.Size());
}

TEST_F(StageTest, DamagedGridIsRefused) {
  struct Case {
    const char* lpName;
    std::string bytes;
  } cases[] = {
      {"too few cells", OldStageBytes(290, 0, 1)},
      {"too many cells", OldStageBytes(290, 0, 3)},
  };
  for (const Case& c : cases) {
    WriteFixture(Path("bad.stg2"), c.bytes);
    cStage s;
    s.m_strName = "前";
    EXPECT_EQ(0, s.LoadFromFile(Path("bad.stg2").c_str())) << c.lpName;
    EXPECT_EQ(20, s.m_nWidth) << c.lpName;
    EXPECT_EQ(480, s.m_Chips.Size()) << c.lpName;
  }
  std::string wide = OldStageBytes(290, 0);
  wide.replace(4, 4, Le32(5));  // width 5 in rows of 2 cells
  WriteFixture(Path("bad.stg2"), wide);
  cStage s;
  EXPECT_EQ(0, s.LoadFromFile(Path("bad.stg2").c_str()));
  EXPECT_EQ(480, s.m_Chips.Size());
}

TEST_F(StageTest, ResizeKeepsTheTopLeftCells) {
  struct Case {
    int nWidth, nHeight, nStride, nShift;
  } cases[] = {{32, 10, 64, 6}, {1, 1, 2, 1}, {64, 64, 128, 7}, {20, 15, 32, 5}, {63, 2, 64, 6}, {0, 3, 1, 0}};
  for (const Case& c : cases) {
    cStage s;
    s.Resize(c.nWidth, c.nHeight);
    EXPECT_EQ(c.nStride, s.m_nRowStride) << c.nWidth;
    EXPECT_EQ(c.nShift, s.m_nRowShift) << c.nWidth;
    EXPECT_EQ(c.nStride * c.nHeight, s.m_Chips.Size()) << c.nWidth;
  }

  struct Grow {
    int nWidth, nHeight;
  } grows[] = {{25, 15}, {40, 15}, {10, 5}, {20, 20}};
  for (const Grow& g : grows) {
    cStage s;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x) s.m_Chips[(y << 5) + x] = y * 100 + x + 1;
    s.m_Chips[(2 << 5) + 25] = 77;  // past the width: not map content
    s.Resize(g.nWidth, g.nHeight);
    for (int y = 0; y < g.nHeight; ++y)
      for (int x = 0; x < s.m_nRowStride; ++x) {
        int want = x < 20 && x < g.nWidth && y < 15 ? y * 100 + x + 1 : 0;
        ASSERT_EQ(want, s.m_Chips[(y << s.m_nRowShift) + x]) << g.nWidth << "x" << g.nHeight << " at " << x << "," << y;
      }
  }
  cStage s;
  s.m_Chips.SetAll(3);
  s.ClearChips();
  for (int n : s.m_Chips) EXPECT_EQ(0, n);
}

TEST_F(StageTest, NormaliseBringsEveryIndexIntoRange) {
  cStage& s = g_Stage;
  s.Resize(10, 5);  // stride 16
  s.m_Chips[(1 << 4) + 9] = -1;
  s.m_Chips[(1 << 4) + 12] = -1;  // past the width: left alone
  s.m_Chips[(2 << 4) + 3] = 4;
  s.m_Chips[(2 << 4) + 4] = 3;
  s.m_nStartGroupPos = 5;
  s.m_nBgm = -1;
  s.m_nBack = -1;
  g_Database.m_PartyVals.Clear();
  s.m_nRewardPtVal = 0;
  struct Pos {
    int x, y;
  };
  for (Pos p : {Pos{15, 2}, Pos{-1, -1}, Pos{3, 4}, Pos{3, 5}}) {
    cPutEnemy e;
    e.m_nEnemy = 9;
    e.m_nX = p.x;
    e.m_nY = p.y;
    s.m_PutEnemies.PushBack(e);
  }
  for (Pos p : {Pos{-1, 0}, Pos{10, 0}, Pos{2, 7}, Pos{9, 4}, Pos{10, 10}}) {
    cEvent e;
    e.m_nX = p.x;
    e.m_nY = p.y;
    s.m_Events.PushBack(e);
  }
  for (Pos p : {Pos{1, 1}, Pos{12, 1}, Pos{1, 6}, Pos{-1, 2}}) s.m_GroupPos[1].m_Cells.PushBack({p.x, p.y});
  s.m_GroupPos[1].m_nCenterX = 12;
  s.m_GroupPos[1].m_nCenterY = 4;
  cEndCond c;
  c.m_nX = 70;
  c.m_nY = 5;
  c.m_nGroupPos = 5;
  c.m_nShowGroupPosNum = 5;
  s.m_OtherConds.PushBack(c);
  c.m_nGroupPos = -1;
  c.m_nShowGroupPosNum = 1;
  c.m_nX = -4;
  s.m_WinConds.PushBack(c);

  s.Normalize();
  EXPECT_EQ(0, s.m_Chips[(1 << 4) + 9]);
  EXPECT_EQ(-1, s.m_Chips[(1 << 4) + 12]);
  EXPECT_EQ(0, s.m_Chips[(2 << 4) + 3]);
  EXPECT_EQ(3, s.m_Chips[(2 << 4) + 4]);
  EXPECT_EQ(0, s.m_nStartGroupPos);
  EXPECT_EQ(0, s.m_nBgm);
  EXPECT_EQ(1, s.m_nBack);
  EXPECT_EQ(1, s.m_nRewardPtVal) << "never below an empty party-value table";
  ASSERT_EQ(4, s.m_PutEnemies.Size()) << "enemies stay in the list";
  int want[][2] = {{-1, -1}, {-1, -1}, {3, 4}, {-1, -1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(want[i][0], s.m_PutEnemies[i].m_nX) << i;
    EXPECT_EQ(want[i][1], s.m_PutEnemies[i].m_nY) << i;
    EXPECT_EQ(0, s.m_PutEnemies[i].m_nEnemy) << i;
  }
  ASSERT_EQ(2, s.m_Events.Size());
  EXPECT_EQ(-1, s.m_Events[0].m_nX);
  EXPECT_EQ(9, s.m_Events[1].m_nX);
  ASSERT_EQ(2, s.m_GroupPos[1].m_Cells.Size());
  EXPECT_EQ(1, s.m_GroupPos[1].m_Cells[0].x);
  EXPECT_EQ(-1, s.m_GroupPos[1].m_Cells[1].x);
  EXPECT_EQ(0, s.m_GroupPos[1].m_nCenterX);
  EXPECT_EQ(4, s.m_GroupPos[1].m_nCenterY);
  EXPECT_EQ(9, s.m_OtherConds[0].m_nX);
  EXPECT_EQ(4, s.m_OtherConds[0].m_nY);
  EXPECT_EQ(1, s.m_OtherConds[0].m_nGroupPos);
  EXPECT_EQ(0, s.m_OtherConds[0].m_nShowGroupPosNum);
  EXPECT_EQ(-4, s.m_WinConds[0].m_nX);
  EXPECT_EQ(1, s.m_WinConds[0].m_nGroupPos);
  EXPECT_EQ(1, s.m_WinConds[0].m_nShowGroupPosNum);

  g_KeepPlacedEnemyIndex = 1;
  s.m_PutEnemies[0].m_nEnemy = 9;
  s.Normalize();
  EXPECT_EQ(9, s.m_PutEnemies[0].m_nEnemy) << "the game keeps the enemy index";
}

TEST_F(StageTest, EventLookupsAndPlacement) {
  cStage s;
  cEvent a, b, c;
  a.m_strName = "a";
  b.m_strName = "b";
  c.m_strName = "c";
  a.m_nX = b.m_nX = 2;
  a.m_nY = b.m_nY = 3;
  s.m_Events.PushBack(a);
  s.m_Events.PushBack(b);
  EXPECT_EQ(1, s.HasEventAt(2, 3));
  EXPECT_EQ(0, s.HasEventAt(3, 2));
  ASSERT_NE(nullptr, s.FindEventAt(2, 3));
  EXPECT_EQ("a", s.FindEventAt(2, 3)->m_strName);
  EXPECT_EQ(nullptr, s.FindEventAt(0, 0));

  s.PutEventAt(c, 2, 3);
  EXPECT_EQ(2, c.m_nX) << "the caller's event takes the cell";
  EXPECT_EQ(3, c.m_nY);
  ASSERT_EQ(1, s.m_Events.Size());
  EXPECT_EQ("c", s.m_Events[0].m_strName);

  s.PutEventAt(s.m_Events[0], 5, 6);  // an event of the stage itself moves
  ASSERT_EQ(1, s.m_Events.Size());
  EXPECT_EQ(5, s.m_Events[0].m_nX);
  EXPECT_EQ(6, s.m_Events[0].m_nY);

  EXPECT_EQ(0, s.RemoveEventsAt(2, 3));
  EXPECT_EQ(0, s.RemoveEvent(&c));
  EXPECT_EQ(1, s.RemoveEvent(&s.m_Events[0]));
  EXPECT_EQ(0, s.m_Events.Size());
  s.m_Events.PushBack(a);
  s.m_Events.PushBack(c);
  s.m_Events.PushBack(b);
  EXPECT_EQ(1, s.RemoveEventsAt(2, 3));
  EXPECT_EQ(0, s.m_Events.Size());
}

}  // namespace
