// Cursor stack: push and pop with their modes, and the top/below pointers.
#include "base/log.h"
#include "framework/cursor.h"
#include "tests/guikit/guikit.h"

namespace {

CURSOR_RECORD Rec(int nCol, int nRow, int nX, int nY) { return CURSOR_RECORD{nCol, nRow, nX, nY}; }

bool Same(const CURSOR_RECORD& a, const CURSOR_RECORD& b) {
  return a.m_nCol == b.m_nCol && a.m_nRow == b.m_nRow && a.m_nX == b.m_nX && a.m_nY == b.m_nY;
}

// The pointers must name the last and second-last records of the vector.
void ExpectLinked(const CURSOR_CLASS& c) {
  int n = c.m_vRecords.Size();
  ASSERT_GE(n, 1);
  EXPECT_EQ(&c.m_vRecords.m_v[n - 1], c.m_lpTop);
  EXPECT_EQ(n >= 2 ? &c.m_vRecords.m_v[n - 2] : nullptr, c.m_lpBelow);
}

class CursorTest : public testing::Test {
 protected:
  // Any index fault would be written to the report log; it must stay empty.
  void SetUp() override {
    strcpy(m_szOldReport, g_ReportLogPath);
    m_strReport = guikit::MakeTempDir("cursor_test") + "\\Report.txt";
    ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  }
  void TearDown() override {
    EXPECT_EQ("", guikit::ReadFileBytes(m_strReport));
    strcpy(g_ReportLogPath, m_szOldReport);
  }
  char m_szOldReport[MAX_PATH];
  std::string m_strReport;
};

TEST_F(CursorTest, StartsWithOneZeroedRecordAndNeverDropsIt) {
  CURSOR_CLASS c;
  ASSERT_EQ(1, c.m_vRecords.Size());
  ExpectLinked(c);
  EXPECT_TRUE(Same(Rec(0, 0, 0, 0), *c.m_lpTop));

  *c.m_lpTop = Rec(3, 4, 96, 128);
  for (int nMode : {0, 1, 2}) {
    c.Pop(nMode);
    EXPECT_EQ(1, c.m_vRecords.Size()) << nMode;
    EXPECT_TRUE(Same(Rec(3, 4, 96, 128), *c.m_lpTop)) << "a pop of the last record changes nothing";
    ExpectLinked(c);
  }
}

TEST_F(CursorTest, PushAndPopModes) {
  struct Case {
    int nPush;
    int nPop;
    CURSOR_RECORD newTop;    // top right after the push
    CURSOR_RECORD afterPop;  // bottom after the moved top was popped
  } cases[] = {
      {1, 2, Rec(3, 4, 96, 128), Rec(7, 8, 224, 256)},  // the editor's context menu
      {1, 1, Rec(3, 4, 96, 128), Rec(3, 4, 96, 128)},
      {1, 0, Rec(3, 4, 96, 128), Rec(0, 0, 0, 0)},
      {0, 0, Rec(0, 0, 0, 0), Rec(0, 0, 0, 0)},
      {0, 2, Rec(0, 0, 0, 0), Rec(7, 8, 224, 256)},
      {2, 5, Rec(0, 0, 0, 0), Rec(3, 4, 96, 128)},
  };
  for (const Case& t : cases) {
    CURSOR_CLASS c;
    *c.m_lpTop = Rec(3, 4, 96, 128);
    c.Push(t.nPush);
    ASSERT_EQ(2, c.m_vRecords.Size());
    ExpectLinked(c);
    EXPECT_TRUE(Same(t.newTop, *c.m_lpTop)) << "push " << t.nPush;
    EXPECT_TRUE(Same(Rec(3, 4, 96, 128), *c.m_lpBelow)) << "push " << t.nPush;

    *c.m_lpTop = Rec(7, 8, 224, 256);  // the mouse moved meanwhile
    c.Pop(t.nPop);
    ASSERT_EQ(1, c.m_vRecords.Size());
    ExpectLinked(c);
    EXPECT_TRUE(Same(t.afterPop, *c.m_lpTop)) << "push " << t.nPush << " pop " << t.nPop;
  }
}

TEST_F(CursorTest, PointersFollowTheStorageAcrossManyLevels) {
  CURSOR_CLASS c;
  *c.m_lpTop = Rec(1, 2, 32, 64);
  for (int i = 1; i < 100; ++i) {
    c.Push(1);
    ExpectLinked(c);
    c.m_lpTop->m_nCol += 1;
  }
  EXPECT_EQ(100, c.m_vRecords.Size());
  EXPECT_EQ(100, c.m_lpTop->m_nCol) << "each level copied the one below";
  EXPECT_EQ(99, c.m_lpBelow->m_nCol);
  for (int i = 1; i < 100; ++i) {
    c.Pop(2);
    ExpectLinked(c);
  }
  EXPECT_TRUE(Same(Rec(100, 2, 32, 64), *c.m_lpTop)) << "the popped values reach the bottom";
}

TEST_F(CursorTest, ResetLeavesOneZeroedRecord) {
  CURSOR_CLASS c;
  c.Push(0);
  c.Push(0);
  *c.m_lpTop = Rec(5, 5, 5, 5);
  c.m_vRecords.m_v[0] = Rec(9, 9, 9, 9);
  c.Reset();
  ASSERT_EQ(1, c.m_vRecords.Size());
  ExpectLinked(c);
  EXPECT_TRUE(Same(Rec(0, 0, 0, 0), *c.m_lpTop));

  // The start-up order: the vector is emptied, then Reset adds the one record.
  c.m_vRecords.Clear();
  c.Reset();
  ASSERT_EQ(1, c.m_vRecords.Size());
  ExpectLinked(c);
  EXPECT_TRUE(Same(Rec(0, 0, 0, 0), *c.m_lpTop));
}

// Levels: a push at a cell, a pop that keeps the top's values, levels below the top.
TEST_F(CursorTest, PushAtPopKeepAndMemory) {
  CURSOR_CLASS c;
  *c.m_lpTop = Rec(1, 2, 3, 4);
  c.PushAt(5, 6);
  ExpectLinked(c);
  EXPECT_TRUE(Same(Rec(5, 6, 0, 0), *c.m_lpTop));
  c.m_lpTop->m_nX = 70;
  EXPECT_EQ(c.m_lpTop, c.GetMemory(0));
  EXPECT_TRUE(Same(Rec(1, 2, 3, 4), *c.GetMemory(1)));
  EXPECT_EQ(nullptr, c.GetMemory(2));
  EXPECT_EQ(nullptr, c.GetMemory(-1));
  c.PushAt(7, 8);
  c.PopKeep();
  ASSERT_EQ(1, c.m_vRecords.Size());
  ExpectLinked(c);
  EXPECT_TRUE(Same(Rec(7, 8, 0, 0), *c.m_lpTop));
}

// A grid wraps at its edges; left wins over right and up over down.
TEST_F(CursorTest, MoveGridWrapsAndPlaces) {
  struct Case {
    CURSOR_RECORD from;
    int nDir;
    int nCols, nRows;
    CURSOR_RECORD to;
  } cases[] = {
      {Rec(0, 2, 0, 0), 8, 1, 3, Rec(0, 0, 10, 20)},
      {Rec(0, 0, 0, 0), 4, 1, 3, Rec(0, 2, 10, 52)},
      {Rec(1, 1, 0, 0), 1 | 2, 3, 3, Rec(0, 1, 10, 36)},
      {Rec(0, 1, 0, 0), 1, 3, 3, Rec(2, 1, 74, 36)},
      {Rec(2, 1, 0, 0), 2 | 4 | 8, 3, 3, Rec(0, 0, 10, 20)},
      {Rec(1, 1, 5, 5), 0, 3, 3, Rec(1, 1, 42, 36)},
      {Rec(1, 1, 5, 5), 8, -1, 3, Rec(1, 1, 5, 5)},  // negative: nothing
  };
  for (const Case& t : cases) {
    CURSOR_CLASS c;
    *c.m_lpTop = t.from;
    c.MoveGrid(t.nDir, 10, 20, 32, 16, t.nCols, t.nRows);
    EXPECT_TRUE(Same(t.to, *c.m_lpTop)) << "dir " << t.nDir << " from " << t.from.m_nCol << "," << t.from.m_nRow
                                        << " to " << c.m_lpTop->m_nCol << "," << c.m_lpTop->m_nRow;
  }
}

// A list of 99 lines with 20 shown: steps scroll at the edges, left and right jump
// a page, the index and the first shown line stay in range.
TEST_F(CursorTest, MoveListScrollsAndJumps) {
  struct Case {
    int nIndex, nTop, nDir, nCount;
    int nNewIndex, nNewTop;
  } cases[] = {
      {19, 0, 8, 99, 20, 1},   {5, 0, 8, 99, 6, 0},     {20, 1, 4, 99, 19, 1},  {0, 0, 4, 99, 0, 0},
      {98, 79, 8, 99, 98, 79}, {3, 0, 2, 99, 22, 19},   {90, 79, 2, 99, 98, 79}, {50, 40, 1, 99, 31, 21},
      {5, 0, 1, 99, 0, 0},     {70, 70, 2, 99, 89, 79}, {2, 0, 8, 3, 2, 0},     {0, 0, 8, 0, 0, 0},
  };
  for (const Case& t : cases) {
    CURSOR_CLASS c;
    c.m_lpTop->m_nRow = t.nIndex;
    int nTop = t.nTop;
    c.MoveList(t.nDir, 1, &nTop, 40, 16, 8, 20, t.nCount, 1, nullptr);
    EXPECT_EQ(t.nNewIndex, c.m_lpTop->m_nRow) << t.nIndex << " top " << t.nTop << " dir " << t.nDir;
    EXPECT_EQ(t.nNewTop, nTop) << t.nIndex << " top " << t.nTop << " dir " << t.nDir;
    EXPECT_EQ(40 + 16 * (t.nNewIndex - t.nNewTop), c.m_lpTop->m_nY);
    EXPECT_EQ(8, c.m_lpTop->m_nX);
  }
}

// A horizontal list moves the column; the marker of an earlier choice follows the
// scroll or leaves the screen.
TEST_F(CursorTest, MoveListHorizontalWithMarker) {
  CURSOR_CLASS c;
  c.m_lpTop->m_nCol = 4;
  CURSOR_RECORD mark = Rec(3, 0, 0, 0);
  int nTop = 0;
  c.MoveList(8, 0, &nTop, 100, 50, 7, 5, 10, 0, &mark);
  EXPECT_EQ(5, c.m_lpTop->m_nCol);
  EXPECT_EQ(1, nTop);
  EXPECT_EQ(300, c.m_lpTop->m_nX);
  EXPECT_EQ(7, c.m_lpTop->m_nY);
  EXPECT_EQ(200, mark.m_nX);
  EXPECT_EQ(7, mark.m_nY);
  mark.m_nCol = 0;
  c.MoveList(0, 0, &nTop, 100, 50, 7, 5, 10, 0, &mark);
  EXPECT_EQ(-9999, mark.m_nX) << "scrolled out of sight";
}

}  // namespace
