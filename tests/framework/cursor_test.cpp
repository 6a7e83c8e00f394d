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

}  // namespace
