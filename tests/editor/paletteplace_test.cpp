// Where the stage editor's palettes open, and the chip palette's scroll bar after a
// restart, in the real editor on the sample project.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/editconfig.h"
#include "resources/editor/editor_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/launch.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/procdrive.h"

namespace {

using stagedrive::Becomes;

bool Inside(const RECT& rcInner, const RECT& rcOuter) {
  return rcInner.left >= rcOuter.left && rcInner.top >= rcOuter.top && rcInner.right <= rcOuter.right &&
         rcInner.bottom <= rcOuter.bottom;
}

std::string Describe(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

// Each palette of the sample's first stage opens beside the stage window, inside
// the screen's work area: with the stage window where it first opens, and moved
// against the right edge of the screen, where the palettes go to its left.
TEST(PalettePlacement, EveryPaletteOpensBesideTheStageWindowInsideTheScreen) {
  RECT rcWork = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  struct Placement {
    const char* lpName;
    bool bMoved;
  } placements[] = {{"editor_palette_place", false}, {"editor_palette_place_right", true}};
  struct Case {
    WORD nMode;
    const char* lpCaption;
  } cases[] = {
      {IDM_MODE_CHIPS, "マップチップパレット"},
      {IDM_MODE_ENEMIES, "敵パレット"},
      {IDM_MODE_EVENTS, "イベントパレット"},
      {IDM_MODE_CHIPS, "マップチップパレット"},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.lpName);
    std::string dir = launch::SampleProject(p.lpName);
    if (p.bMoved) {
      // The stage window's default client size, its frame against the screen's edge.
      std::string strConfig = dir + "\\e_data\\EditConfig.dat";
      cEditConfig config;
      ASSERT_EQ(1, config.LoadFromFile(strConfig.c_str()));
      config.m_WndPos[WNDPOS_STAGE].Set(rcWork.right - 665, 50, 640, 480);
      ASSERT_EQ(1, config.SaveToFile(strConfig.c_str()));
    }
    stagedrive::StageSession session(dir, true);
    ASSERT_TRUE(session.Ready());
    RECT rcStage = {};
    GetWindowRect(session.hStage, &rcStage);
    if (p.bMoved) { ASSERT_LT(rcWork.right - rcStage.right, 100) << "no room on the right: " << Describe(rcStage); }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.lpCaption);
      PostMessageA(session.hStage, WM_COMMAND, c.nMode, 0);
      HWND hPalette = guikit::WaitProcessDialog(session.e.pi.dwProcessId, c.lpCaption);
      ASSERT_NE(nullptr, hPalette);
      RECT rcPalette = {}, rcOver = {};
      GetWindowRect(session.hStage, &rcStage);
      GetWindowRect(hPalette, &rcPalette);
      EXPECT_FALSE(IntersectRect(&rcOver, &rcStage, &rcPalette))
          << "stage " << Describe(rcStage) << ", palette " << Describe(rcPalette);
      EXPECT_EQ(p.bMoved ? rcStage.left : rcPalette.left, p.bMoved ? rcPalette.right : rcStage.right)
          << "the palette touches the stage window's side";
      EXPECT_TRUE(Inside(rcPalette, rcWork)) << "palette " << Describe(rcPalette) << ", screen " << Describe(rcWork);
    }
    session.e.Quit();
  }
}

// Pixels of a rectangle of the screen, row by row.
std::vector<COLORREF> ScreenRect(int x, int y, int w, int h) {
  HDC hScreen = GetDC(nullptr);
  std::vector<COLORREF> v;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) v.push_back(GetPixel(hScreen, i, j));
  ReleaseDC(nullptr, hScreen);
  return v;
}

// One row of chips of the palette's picture as the screen shows it.
std::vector<COLORREF> ChipRow(HWND hPalette, int nRow) {
  RECT rc = {};
  GetWindowRect(GetDlgItem(hPalette, 1075), &rc);
  return ScreenRect(rc.left, rc.top + nRow * 32, 8 * 32, 32);
}

// A palette shrunk to two of the sample's four chip rows comes back so after a
// restart in chip mode: its scroll bar is drawn at once (arrow buttons in the
// button face colour with their glyphs), and its down arrow scrolls the chips by
// a row.
TEST(PalettePlacement, ChipPaletteScrollBarWorksAfterARestart) {
  std::string dir = launch::SampleProject("editor_palette_scroll");
  {
    stagedrive::StageSession session(dir, true);
    ASSERT_TRUE(session.Ready());
    RECT rc = {}, rcClient = {};
    GetWindowRect(session.hPalette, &rc);
    GetClientRect(session.hPalette, &rcClient);
    HWND hPicture = GetDlgItem(session.hPalette, 1075);
    RECT rcPicture = {};
    GetClientRect(hPicture, &rcPicture);
    // Two rows fewer than the four the sample's 28 terrains fill.
    ASSERT_EQ(128, rcPicture.bottom);
    SetWindowPos(session.hPalette, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - 64,
                 SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(Becomes(64L, [&] {
      GetClientRect(hPicture, &rcPicture);
      return rcPicture.bottom;
    }, "picture height"));
    session.e.Quit();
  }
  stagedrive::StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  HWND hBar = GetDlgItem(session.hPalette, IDC_DLG_VSCROLL);
  ASSERT_NE(nullptr, hBar);
  RECT rcBar = {};
  GetWindowRect(hBar, &rcBar);
  int nW = rcBar.right - rcBar.left, nH = rcBar.bottom - rcBar.top;
  ASSERT_GE(nH, 2 * nW) << "room for both arrow buttons";
  EXPECT_EQ(64, nH) << "the bar runs along the chips";

  // Both arrow buttons show their glyph: pixels well darker than the button's
  // brightest, where a bar left undrawn is one plain colour.
  auto glyph = [&](int nTop) {
    std::vector<COLORREF> button = ScreenRect(rcBar.left, nTop, nW, nW);
    auto bright = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    int nMax = 0, nDark = 0;
    for (COLORREF c : button) nMax = std::max(nMax, bright(c));
    for (COLORREF c : button)
      if (bright(c) < nMax - 180) ++nDark;
    return nDark;
  };
  for (int nTop : {(int)rcBar.top, (int)rcBar.bottom - nW}) {
    EXPECT_TRUE(Becomes(true, [&] { return glyph(nTop) >= 5; }, "arrow drawn"))
        << "arrow button at " << nTop << ": " << glyph(nTop) << " glyph pixels";
  }

  stagedrive::Activate(session.hPalette);
  std::vector<COLORREF> second = ChipRow(session.hPalette, 1);
  ASSERT_TRUE(ChipRow(session.hPalette, 0) != second) << "the rows show different chips";
  // Press and release in one input: a press held past the bar's repeat delay scrolls again.
  stagedrive::InstantClick(POINT{rcBar.left + nW / 2, rcBar.bottom - nW / 2});
  EXPECT_TRUE(Becomes(true, [&] { return ChipRow(session.hPalette, 0) == second; }, "first row = the second"))
      << "the down arrow scrolls one row";
  EXPECT_EQ(1, GetScrollPos(hBar, SB_CTL));
  session.e.Quit();
}

}  // namespace
