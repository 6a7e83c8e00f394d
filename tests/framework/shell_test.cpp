// The folder window, colour conversion, quit confirmation, percentage chance and the line walk.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cmath>

#include "base/util.h"
#include "framework/shell.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/launch.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

// The folder window of this process on a file's folder: shown, titled with the
// folder, the file selected in its view (Wine's folder view is a list view).
struct FolderWindow {
  HWND hWnd = nullptr;
  // The folder window once it shows, or null.
  static HWND Find() {
    HWND h = FindWindowA("Skarnholt2FolderWindow", nullptr);
    return h && IsWindowVisible(h) ? h : nullptr;
  }
  // The text of the selected line of its view (a list view somewhere below it), ""
  // when none is selected.
  static std::string Selected(HWND hWnd) {
    HWND hList = nullptr;
    EnumChildWindows(
        hWnd,
        [](HWND h, LPARAM lParam) -> BOOL {
          char sz[64] = "";
          GetClassNameA(h, sz, sizeof(sz));
          if (lstrcmpiA(sz, WC_LISTVIEWA) != 0) return TRUE;
          *reinterpret_cast<HWND*>(lParam) = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&hList));
    int n = hList ? ListView_GetNextItem(hList, -1, LVNI_SELECTED) : -1;
    char sz[MAX_PATH] = "";
    if (n >= 0) ListView_GetItemText(hList, n, 0, sz, sizeof(sz));
    return sz;
  }
};

// The file's folder shows in a window of this process with the file selected, and
// no Explorer process is started; a second file reuses the window; closed with
// WM_CLOSE, as its close box does, it leaves this program running and the next call
// opens it again. A path that cannot be made absolute shows nothing.
TEST(Shell, ShowInExplorerOpensTheFolderWithTheFileSelected) {
  std::string dir = guikit::MakeTempDir("shell_folderwindow");
  kit::CurrentFolderScope folder(dir);
  CreateDirectoryA("csv", nullptr);
  for (const char* lpName : {"csv\\Skill01.csv", "csv\\Skill02.csv"}) kit::WriteFixture(lpName, "a,b\r\n");
  const int nExplorers = launch::CountProcesses("explorer.exe");  // the desktop's
  for (int nRound = 0; nRound < 2; ++nRound) {
    for (const char* lpName : {"Skill01.csv", "Skill02.csv"}) {
      EXPECT_GT((INT_PTR)ShowInExplorer((std::string("csv\\") + lpName).c_str(), nullptr), 32) << lpName;
      EXPECT_EQ(nExplorers, launch::CountProcesses("explorer.exe")) << "an Explorer was started for " << lpName;
      guikit::Pump(100);
      HWND hWnd = FolderWindow::Find();
      ASSERT_NE(nullptr, hWnd) << "no folder window for " << lpName;
      EXPECT_EQ(dir + "\\csv", guikit::GetText(hWnd));
      EXPECT_EQ(lpName, FolderWindow::Selected(hWnd));
    }
    HWND hWnd = FolderWindow::Find();
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    for (int i = 0; i < 200 && IsWindow(hWnd); ++i) guikit::Pump(25);
    EXPECT_FALSE(IsWindow(hWnd)) << "the folder window stays after WM_CLOSE";
  }
  EXPECT_EQ((INT_PTR)SE_ERR_PNF, (INT_PTR)ShowInExplorer("", nullptr));
  EXPECT_EQ(nullptr, FolderWindow::Find());
}

TEST(Shell, RgbToHsvTable) {
  struct Case {
    BYTE r, g, b;
    WORD h, s, v;
  } cases[] = {
      {255, 0, 0, 0, 255, 255},     {0, 255, 0, 120, 255, 255},   {0, 0, 255, 240, 255, 255},
      {255, 255, 0, 60, 255, 255},  {0, 255, 255, 180, 255, 255}, {255, 0, 255, 300, 255, 255},
      {255, 0, 128, 330, 255, 255},  // -30.1 degrees truncates to -30, then +360
      {200, 150, 100, 30, 127, 200}, {10, 20, 30, 210, 170, 30},
      // A zero spread counts as 1 and a zero maximum as 1.
      {128, 128, 128, 0, 1, 128},    {255, 255, 255, 0, 1, 255},   {0, 0, 0, 240, 255, 1},
  };
  for (const Case& c : cases) {
    WORD h = 999, s = 999, v = 999;
    RgbToHsv(c.r, c.g, c.b, &h, &s, &v);
    EXPECT_EQ(c.h, h) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
    EXPECT_EQ(c.s, s) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
    EXPECT_EQ(c.v, v) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
  }
}

TEST(Shell, HsvToRgbTable) {
  struct Case {
    short h, s, v;
    BYTE r, g, b;
  } cases[] = {
      {0, 255, 255, 255, 0, 0},    {60, 255, 255, 255, 255, 0},   {120, 255, 255, 0, 255, 0},
      {180, 255, 255, 0, 255, 255}, {240, 255, 255, 0, 0, 255},   {300, 255, 255, 255, 0, 255},
      {90, 255, 200, 100, 200, 0},  {30, 127, 200, 200, 150, 100}, {0, 0, 77, 77, 77, 77},
      {359, 0, 9, 9, 9, 9},
      // -30 / 60 truncates to sector 0; its t term goes below zero and wraps as a byte.
      {-30, 255, 255, 255, 129, 0},
      // No sector: the outputs keep what they held (1, 2, 3).
      {360, 255, 255, 1, 2, 3},     {-60, 255, 255, 1, 2, 3},     {720, 10, 10, 1, 2, 3},
  };
  for (const Case& c : cases) {
    BYTE r = 1, g = 2, b = 3;
    HsvToRgb(c.h, c.s, c.v, &r, &g, &b);
    EXPECT_EQ(c.r, r) << c.h << "," << c.s << "," << c.v;
    EXPECT_EQ(c.g, g) << c.h << "," << c.s << "," << c.v;
    EXPECT_EQ(c.b, b) << c.h << "," << c.s << "," << c.v;
  }
}

TEST(Shell, PercentChanceEdges) {
  srand(7);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_FALSE(PercentChance(0, 0));
    EXPECT_FALSE(PercentChance(-5, 0));
    EXPECT_TRUE(PercentChance(100, 0));
    EXPECT_TRUE(PercentChance(100, 2));
    EXPECT_TRUE(PercentChance(100, -1)) << "decimals below 1 count as none";
  }
}

TEST(Shell, ConfirmQuitAsksInEitherLanguage) {
  struct Case {
    int bEnglish;
    int nAnswer;
    const char* lpText;
    const char* lpCaption;
    bool bResult;
  } cases[] = {
      {0, IDYES, "終了しますか？\n", "終了確認", true},
      {0, IDNO, "終了しますか？\n", "終了確認", false},
      {1, IDYES, "Would you like to quit?\n", "End confirmation", true},
      {1, IDNO, "Would you like to quit?\n", "End confirmation", false},
  };
  for (const Case& c : cases) {
    guikit::MessageBoxRecorder rec;
    rec.Answer(c.nAnswer);
    EXPECT_EQ(c.bResult, ConfirmQuit(nullptr, c.bEnglish));
    ASSERT_EQ(1u, rec.Boxes().size());
    EXPECT_EQ(c.lpText, rec.Boxes()[0].strText);
    EXPECT_EQ(c.lpCaption, rec.Boxes()[0].strCaption);
    EXPECT_EQ((UINT)MB_YESNO, rec.Boxes()[0].uType) << "Yes and No, no icon";
  }
}

TEST(Shell, SmoothScrollStepReturnsOnArrivalMidCall) {
  double x = 2.95, y = 5.5;
  EXPECT_TRUE(SmoothScrollStep(&x, &y, 3, 5, 1.0));
  EXPECT_NEAR(3.05, x, 1e-9) << "one sub-step of 0.1 was enough";
  EXPECT_NEAR(5.5, y, 1e-9);

  x = 3.5, y = 3.5;  // already in the target cell: one sub-step, then arrived
  EXPECT_TRUE(SmoothScrollStep(&x, &y, 3, 3, 1.0));
  EXPECT_NEAR(3.6, x, 1e-9);
  EXPECT_NEAR(3.6, y, 1e-9);
}

TEST(Shell, SmoothScrollStepWalksCellByCell) {
  struct Case {
    double x, y;
    int nTargetX, nTargetY;
  } cases[] = {{0.5, 0.5, 6, 2}, {0.5, 0.5, 2, 7}, {9.5, 8.5, 1, 3}, {4.5, 4.5, 4, 9}, {1.5, 1.5, 5, 5}};
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    int nCalls = 0;
    bool bArrived = false;
    while (!bArrived && nCalls < 50) {
      double dOldX = x, dOldY = y;
      bArrived = SmoothScrollStep(&x, &y, c.nTargetX, c.nTargetY, 1.0);
      ++nCalls;
      double dMoved = std::max(std::fabs(x - dOldX), std::fabs(y - dOldY));
      EXPECT_LE(dMoved, 1.0 + 1e-9) << "at most one cell along the longer axis per call";
    }
    EXPECT_TRUE(bArrived) << c.nTargetX << "," << c.nTargetY;
    EXPECT_EQ(c.nTargetX, (int)x);
    EXPECT_EQ(c.nTargetY, (int)y);
    int nLonger = std::max(std::abs(c.nTargetX - (int)c.x), std::abs(c.nTargetY - (int)c.y));
    EXPECT_LE(nCalls, nLonger + 1) << c.nTargetX << "," << c.nTargetY;
  }
}

}  // namespace
