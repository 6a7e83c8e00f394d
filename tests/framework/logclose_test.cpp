// The report log's end: what a block already knew survives its give-up, whether
// the program ends, closes its log or crashes, and a closed log takes no more lines.
#include "base/log.h"
#include "tests/guikit/guikit.h"

namespace {

class LogCloseTest : public testing::Test {
 protected:
  void SetUp() override {
    strcpy(m_szOldReport, g_ReportLogPath);
    m_strReport = guikit::MakeTempDir("logclose_test") + "\\Report_Test.txt";
    ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  }
  void TearDown() override {
    EndReportBlocks();
    strcpy(g_ReportLogPath, m_szOldReport);
  }
  std::string Report() { return guikit::ReadFileBytes(m_strReport); }

  char m_szOldReport[MAX_PATH];
  std::string m_strReport;
};

// A display block that knows its mode and depth while the provider's lines are
// still to come: each way of giving it up writes the two lines at its place, and
// the block's later filling is dropped. Filled in time, the block holds its whole
// text instead.
TEST_F(LogCloseTest, AGivenUpBlockWritesWhatItKnew) {
  const std::string kKnown = "Mode : Window\r\nBpp : 32\r\n";
  const std::string kWhole = kKnown + "DirectX 9.0c\r\nTextureMem : 64MB\r\n";
  struct Case {
    const char* lpName;
    void (*lpfnEnd)();
    bool bFilled;  // the provider answered before the end
    const char* lpAfter;  // a line written after the end ("" when none is kept)
  } cases[] = {
      {"filled in time", &EndReportBlocks, true, "after\r\n"},
      {"the end gives up", &EndReportBlocks, false, "after\r\n"},
      {"the log is closed", &CloseReportLog, false, ""},
      {"a crash", &EndReportBlocksAtCrash, false, "after\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
    ReportLog("Device HAL-HARD");
    int nBlock = ReserveReportBlock("Mode : Window\nBpp : 32\n");
    ASSERT_NE(0, nBlock);
    ReportLog("LoadImage Err image\\Character3.png(bmp)");
    EXPECT_EQ("Device HAL-HARD\r\n", Report()) << "the block keeps its place";
    if (c.bFilled) FillReportBlock(nBlock, "Mode : Window\nBpp : 32\nDirectX 9.0c\nTextureMem : 64MB\n");
    c.lpfnEnd();
    FillReportBlock(nBlock, "late\n");
    ReportLog("after");
    EXPECT_EQ("Device HAL-HARD\r\n" + (c.bFilled ? kWhole : kKnown) + "LoadImage Err image\\Character3.png(bmp)\r\n" +
                  c.lpAfter,
              Report());
  }
}

// A closed log is let go: no line, block or error box writes into the file, which
// another run may have begun again by then, until a new log is created.
TEST_F(LogCloseTest, AClosedLogTakesNoMoreLines) {
  guikit::MessageBoxRecorder boxes;
  ReportLog("own line");
  CloseReportLog();
  EXPECT_EQ(0, ReportLog("late line"));
  EXPECT_EQ(0, ReserveReportBlock("known\n"));
  EXPECT_EQ(0, ReportLogError("late error"));
  EXPECT_EQ("own line\r\n", Report());
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  EXPECT_EQ(1, ReportLog("next run"));
  EXPECT_EQ("next run\r\n", Report());
}

}  // namespace
