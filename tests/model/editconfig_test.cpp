// Editor settings, property-sheet scale and test-play settings: layouts, old
// versions, window positions brought back onto the screen, Clamp.
#include <cstring>

#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

using kit::Ints;
using kit::Le32;
using kit::Str;
using kit::WriteFixture;

namespace {

class EditConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("editconfig");
    g_FixAfterLoad = 0;
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  std::string m_strDir;
};

std::string WndPosBytes(int bSaved, int x, int y, int w, int h) { return Ints({bSaved, x, y, w, h, 1}); }

std::string DefaultWndPos() {
  std::string s;
  for (int i = 0; i < WNDPOS_COUNT; ++i) s += WndPosBytes(0, 0, 0, 0, 0);
  return s;
}

TEST(Clamp, LowIsTestedFirst) {
  struct Case {
    int nValue, nLow, nHigh, nWant;
  } cases[] = {{5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {0, 0, 0, 0}, {-1, 1, 0, 1}, {5, 1, 0, 0}, {1, 1, 0, 0}};
  for (const Case& c : cases) {
    int n = c.nValue;
    EXPECT_EQ(c.nWant, Clamp(n, c.nLow, c.nHigh)) << c.nValue << " [" << c.nLow << "," << c.nHigh << "]";
    EXPECT_EQ(c.nWant, n);
  }
}

TEST_F(EditConfigTest, DefaultsAreWrittenByteForByteAndRoundTrip) {
  cEditConfig cfg;
  ASSERT_EQ(1, cfg.SaveToFile(Path("EditConfig.dat").c_str()));
  std::string expected = Le32(290) + Str("") + Ints({0, 3, 1, 1, 1, 1, 1, 1}) + Str("") +
                         Str("data\\stg\\Default.stg2") + Str("") + Le32(0) + DefaultWndPos();
  EXPECT_EQ(expected, guikit::ReadFileBytes(Path("EditConfig.dat")));

  cfg.m_strStagePath = "data\\stg\\Stage1.stg2";
  cfg.m_nEditMode = 2;
  cfg.m_nUndoDepth = 10;
  cfg.m_bWorldAutoStageNo = 0;
  cfg.m_WndPos[WNDPOS_EVENT_PALETTE].Set(10, 20, 300, 400);
  ASSERT_EQ(1, cfg.SaveToFile(Path("EditConfig.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("EditConfig.dat"));
  EXPECT_EQ(WndPosBytes(1, 10, 20, 300, 400), bytes.substr(bytes.size() - 4 * 24, 24));
  cEditConfig back;
  ASSERT_EQ(1, back.LoadFromFile(Path("EditConfig.dat").c_str()));
  EXPECT_EQ(1, back.IsEqual(&cfg));
  for (int i = 0; i < WNDPOS_COUNT; ++i) EXPECT_EQ(1, back.m_WndPos[i].IsEqual(&cfg.m_WndPos[i])) << i;
}

TEST_F(EditConfigTest, OldVersionsLoadTheSameFields) {
  struct Case {
    unsigned nVersion;
    std::string body;
    int nWantReserved;
    const char* lpWantStage;
    const char* lpWantDefault;
  } cases[] = {
      {80, Str("data\\stg\\a.stg2") + Ints({1, 5, 0, 1, 0, 1, 0, 0}) + Str("game.exe") + Str("data\\stg\\b.stg2") +
               Str("r") + Le32(4),
       4, "data\\stg\\a.stg2", "data\\stg\\b.stg2"},
      {73, Str("data\\stg\\a.stg2") + Ints({1, 77, 78, 5, 0, 1, 0, 1, 0, 79, 0}) + Str("game.exe") +
               Str("data\\stg\\b.stg2") + Str("r") + Le32(4),
       4, "data\\stg\\a.stg2", "data\\stg\\b.stg2"},
      {25, Str("data\\stg\\a.stg2") + Ints({1, 77, 78, 5, 0, 1, 0, 1, 0, 79, 0}) + Str("game.exe") +
               Str("data\\stg\\b.stg2") + Str("r"),
       0, "data\\stg\\a.stg2", "data\\stg\\b.stg2"},
      {105, Str("data\\stg\\a.stg") + Ints({1, 5, 0, 1, 0, 1, 0, 0}) + Str("game.exe") + Str("data\\stg\\b.stg") +
                Str("r") + Le32(4),
       4, "data\\stg\\a.stg2", "data\\stg\\b.stg2"},
      {105, Str("data\\stg\\a") + Ints({1, 5, 0, 1, 0, 1, 0, 0}) + Str("game.exe") + Str(std::string(300, 'x') + ".stg") +
                Str("r") + Le32(4),
       4, "data\\stg\\a", nullptr},
      {106, Str("data\\stg\\a.stg") + Ints({1, 5, 0, 1, 0, 1, 0, 0}) + Str("game.exe") + Str("data\\stg\\b.stg") +
                Str("r") + Le32(4),
       4, "data\\stg\\a.stg", "data\\stg\\b.stg"},
  };
  for (const Case& c : cases) {
    WriteFixture(Path("old.dat"), Le32(c.nVersion) + c.body + DefaultWndPos());
    cEditConfig cfg;
    ASSERT_EQ(1, cfg.LoadFromFile(Path("old.dat").c_str())) << c.nVersion;
    EXPECT_EQ(c.lpWantStage, cfg.m_strStagePath) << c.nVersion;
    if (c.lpWantDefault)
      EXPECT_EQ(c.lpWantDefault, cfg.m_strDefaultStage) << c.nVersion;
    else
      EXPECT_EQ(std::string(300, 'x') + ".stg", cfg.m_strDefaultStage) << "a path too long for a buffer stays";
    EXPECT_EQ(1, cfg.m_nEditMode) << c.nVersion;
    EXPECT_EQ(5, cfg.m_nUndoDepth) << c.nVersion;
    EXPECT_EQ(0, cfg.m_bEditPlaced) << c.nVersion;
    EXPECT_EQ(1, cfg.m_bEditBeforePut) << c.nVersion;
    EXPECT_EQ(0, cfg.m_bWorldEditPlaced) << c.nVersion;
    EXPECT_EQ(1, cfg.m_bWorldEditBeforePut) << c.nVersion;
    EXPECT_EQ(0, cfg.m_bWorldAutoStageNo) << c.nVersion;
    EXPECT_EQ(0, cfg.m_bOldAutoFind) << c.nVersion;
    EXPECT_EQ("game.exe", cfg.m_strOldGamePath) << c.nVersion;
    EXPECT_EQ("r", cfg.m_strReserved) << c.nVersion;
    EXPECT_EQ(c.nWantReserved, cfg.m_nReserved) << c.nVersion;
    EXPECT_EQ(0, cfg.m_WndPos[6].m_bSaved) << c.nVersion;
    EXPECT_EQ(1, cfg.m_WndPos[6].m_nReserved) << c.nVersion;
  }
}

TEST_F(EditConfigTest, WindowPositionsComeBackOntoTheScreen) {
  // The desktop of every monitor.
  int x0 = GetSystemMetrics(SM_XVIRTUALSCREEN), y0 = GetSystemMetrics(SM_YVIRTUALSCREEN);
  int cx = x0 + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  int cy = y0 + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  struct Case {
    int x, y, nWantX, nWantY;
  } cases[] = {{-200, 5000, x0, cy}, {100, 50, 100, 50}, {cx + 1, -1, cx, y0}, {cx, cy, cx, cy}};
  for (const Case& c : cases) {
    cWndPosInfo pos;
    pos.Set(c.x, c.y, 640, 480);
    ASSERT_EQ(1, pos.SaveToFile(Path("pos.dat").c_str()));
    cWndPosInfo back;
    ASSERT_EQ(1, back.LoadFromFile(Path("pos.dat").c_str()));
    EXPECT_EQ(1, back.m_bSaved);
    EXPECT_EQ(c.nWantX, back.m_nX) << c.x;
    EXPECT_EQ(c.nWantY, back.m_nY) << c.y;
    EXPECT_EQ(640, back.m_nWidth);
    EXPECT_EQ(480, back.m_nHeight);
  }

  cEditConfig cfg;
  cfg.m_WndPos[WNDPOS_WORLDMAP].Set(-200, 5000, 800, 600);
  ASSERT_EQ(1, cfg.SaveToFile(Path("cfg.dat").c_str()));
  cEditConfig back;
  ASSERT_EQ(1, back.LoadFromFile(Path("cfg.dat").c_str()));
  EXPECT_EQ(x0, back.m_WndPos[WNDPOS_WORLDMAP].m_nX);
  EXPECT_EQ(cy, back.m_WndPos[WNDPOS_WORLDMAP].m_nY);
  EXPECT_EQ(800, back.m_WndPos[WNDPOS_WORLDMAP].m_nWidth);
}

// On a display of two monitors (the model_monitors entries): a place on the second
// monitor, right of, left of or above the primary one, is kept, negative or not.
class EditConfigTwoMonitors : public EditConfigTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guikit::HasMonitorHeads()) << "a display of one monitor: this suite runs on the *_monitors entries";
    EditConfigTest::SetUp();
  }
};

TEST_F(EditConfigTwoMonitors, APositionOnTheSecondMonitorIsKept) {
  RECT rcWork;
  ASSERT_TRUE(guikit::SecondMonitorWorkArea(&rcWork));
  cWndPosInfo pos;
  pos.Set(rcWork.right - 100, rcWork.top + 20, 640, 480);
  ASSERT_EQ(1, pos.SaveToFile(Path("pos.dat").c_str()));
  cWndPosInfo back;
  ASSERT_EQ(1, back.LoadFromFile(Path("pos.dat").c_str()));
  EXPECT_EQ(rcWork.right - 100, back.m_nX);
  EXPECT_EQ(rcWork.top + 20, back.m_nY);
}

TEST_F(EditConfigTest, ClearAndCopyLeaveWindowPositionsAlone) {
  cEditConfig a, b;
  a.m_WndPos[0].Set(1, 2, 3, 4);
  a.m_nUndoDepth = 9;
  a.Clear();
  EXPECT_EQ(0, a.m_nUndoDepth);
  EXPECT_EQ(1, a.m_WndPos[0].m_bSaved);
  EXPECT_EQ(3, a.m_WndPos[0].m_nWidth);
  b.m_WndPos[0].Set(5, 6, 7, 8);
  b.Copy(&a);
  EXPECT_EQ(1, b.IsEqual(&a));
  EXPECT_EQ(7, b.m_WndPos[0].m_nWidth);
}

TEST_F(EditConfigTest, TestPlaySettings) {
  cTestPlay t;
  ASSERT_EQ(1, t.SaveToFile(Path("Testplay.dat").c_str()));
  EXPECT_EQ(Le32(290) + Le32(1) + Str("") + Ints({0, 0, 0, 0, 2}), guikit::ReadFileBytes(Path("Testplay.dat")));

  WriteFixture(Path("old.dat"), Le32(220) + Ints({1, 1, 2, 3, 1}));
  cTestPlay old;
  old.m_strGamePath = "keep.exe";
  ASSERT_EQ(1, old.LoadFromFile(Path("old.dat").c_str()));
  EXPECT_EQ(1, old.m_bAutoFind);
  EXPECT_EQ("keep.exe", old.m_strGamePath) << "a version-220 file has no path";
  EXPECT_EQ(1, old.m_bNoRandomGrowth);
  EXPECT_EQ(1, old.m_bNoRandomSense);
  EXPECT_EQ(2, old.m_nRandomSkill);
  EXPECT_EQ(3, old.m_nSkillLevel);
  EXPECT_EQ(1, old.m_nTraining);

  old.m_bAutoFind = 0;
  ASSERT_EQ(1, old.SaveToFile(Path("Testplay.dat").c_str()));
  cTestPlay back;
  ASSERT_EQ(1, back.LoadFromFile(Path("Testplay.dat").c_str()));
  EXPECT_EQ(1, back.IsEqual(&old));
  back.InitDefault();
  EXPECT_EQ(1, back.IsEqual(&t));
}

TEST_F(EditConfigTest, PropSheetSizeRoundTrips) {
  cPropSheetSize s;
  ASSERT_EQ(1, s.SaveToFile(Path("SheetSize.dat").c_str()));
  EXPECT_EQ(Le32(290) + Ints({0, 0}) + Str("") + Ints({0, 0}) + std::string(16, '\0'),
            guikit::ReadFileBytes(Path("SheetSize.dat")));
  s.m_nOsMajor = 6;
  s.m_nOsMinor = 1;
  s.m_strFontFace = "ＭＳ Ｐゴシック";
  s.m_nFontWidth = 0;
  s.m_nFontHeight = -12;
  s.m_dRateX = 1.5;
  s.m_dRateY = 1.25;
  ASSERT_EQ(1, s.SaveToFile(Path("SheetSize.dat").c_str()));
  double d[2] = {1.5, 1.25};
  EXPECT_EQ(Le32(290) + Ints({6, 1}) + Str("ＭＳ Ｐゴシック") + Ints({0, -12}) + std::string((const char*)d, 16),
            guikit::ReadFileBytes(Path("SheetSize.dat")));
  cPropSheetSize back;
  ASSERT_EQ(1, back.LoadFromFile(Path("SheetSize.dat").c_str()));
  EXPECT_EQ(1, back.IsEqual(&s));
}

}  // namespace
