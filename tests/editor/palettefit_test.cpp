// Where the palettes of both map editors open on the smallest screen an author is
// likely to have (a 1024 x 768 work area, set for the test process), and where a
// moved palette comes back after a mode switch; in the test process.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "editor/dlgchip.h"
#include "editor/dlgenemy.h"
#include "editor/event/eventpalette.h"
#include "editor/worldchip.h"
#include "editor/worldevent.h"
#include "editor/worldmap.h"
#include "editor/worldmapstate.h"
#include "editor/palettewnd.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/stagewindow.h"

namespace {

using wndtest::PumpManaged;

std::string Describe(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

RECT WindowRect(HWND hWnd) {
  RECT rc = {};
  GetWindowRect(hWnd, &rc);
  return rc;
}

bool Inside(const RECT& rcInner, const RECT& rcOuter) {
  return rcInner.left >= rcOuter.left && rcInner.top >= rcOuter.top && rcInner.right <= rcOuter.right &&
         rcInner.bottom <= rcOuter.bottom;
}

// The stage editor on the sample's second stage, on a 1024 x 768 work area, with
// no saved places.
class PaletteFitTest : public StageWindowTest {
 protected:
  RECT m_rcOldWork = {};
  RECT m_rcWork = {0, 0, 1024, 768};

  void SetUp() override {
    StageWindowTest::SetUp();
    // Places stored by windows of earlier tests are forgotten.
    for (cWndPosInfo& pos : g_EditConfig.m_WndPos) pos.m_bSaved = 0;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_rcOldWork, 0);
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &m_rcWork, 0));
    RECT rc = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    ASSERT_TRUE(EqualRect(&rc, &m_rcWork)) << Describe(rc);
  }
  void TearDown() override {
    FreeWorldMapEditor();
    g_WorldMapEditState.Reset();
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &m_rcOldWork, 0);
    StageWindowTest::TearDown();
  }
  void Command(HWND hWnd, WORD nId) {
    SendMessageA(hWnd, WM_COMMAND, nId, 0);
    PumpManaged(30);
  }
  // The palette of the stage editor's mode.
  HWND StagePalette() {
    WND_CLASS* lpPalettes[] = {m_lpDlg->m_lpChipPalette, m_lpDlg->m_lpEnemyPalette, m_lpDlg->m_lpEventPalette};
    WND_CLASS* lpPalette = lpPalettes[g_StageEditState.m_nEditMode];
    return lpPalette ? lpPalette->m_hWnd : nullptr;
  }
  HWND WorldPalette() {
    WND_CLASS* lpPalette = g_WorldMapEditState.m_nEditMode == WORLD_MODE_CHIPS
                               ? (WND_CLASS*)g_pDlgWorldMap->m_lpChipPalette
                               : (WND_CLASS*)g_pDlgWorldMap->m_lpEventPalette;
    return lpPalette ? lpPalette->m_hWnd : nullptr;
  }
  // The map window and its palette: both inside the work area, the palette right
  // beside the map window (its left edge on the window's right edge, its top a few
  // pixels lower), not over it.
  void ExpectSideBySide(HWND hMap, HWND hPalette) {
    ASSERT_NE(nullptr, hPalette);
    ASSERT_TRUE(IsWindowVisible(hMap));
    ASSERT_TRUE(IsWindowVisible(hPalette));
    RECT rcMap = WindowRect(hMap), rcPalette = WindowRect(hPalette), rcOver = {};
    std::string strRects = "map " + Describe(rcMap) + ", palette " + Describe(rcPalette);
    EXPECT_TRUE(Inside(rcMap, m_rcWork)) << strRects;
    EXPECT_TRUE(Inside(rcPalette, m_rcWork)) << strRects;
    EXPECT_FALSE(IntersectRect(&rcOver, &rcMap, &rcPalette)) << strRects;
    EXPECT_EQ(rcMap.right, rcPalette.left) << strRects;
    EXPECT_GT(rcPalette.top, rcMap.top) << strRects;
    EXPECT_LE(rcPalette.top, rcMap.top + 10) << strRects;
  }
};

// Every palette of both map editors opens beside its map window, none over
// another, all inside the 1024 x 768 work area.
TEST_F(PaletteFitTest, EveryPaletteOpensBesideItsMapWindowOnA1024By768Screen) {
  OpenEditor("data\\stg\\Stage02.stg2");
  ASSERT_NE(nullptr, m_lpDlg->m_lpChipPalette);
  HINSTANCE hInstance = m_lpDlg->m_hInstance;
  struct Mode {
    WORD nCommand;
    const char* lpName;
    int nWidth;  // as the map window reckons it
  } stageModes[] = {{IDM_MODE_CHIPS, "chips", CHIP_PALETTE_CLASS::WindowWidth()},
                    {IDM_MODE_ENEMIES, "enemies", PaletteTemplateWidth(hInstance, IDD_ENEMY)},
                    {IDM_MODE_EVENTS, "events", PaletteTemplateWidth(hInstance, IDD_EVENTPALETTE)},
                    {IDM_MODE_CHIPS, "chips again", CHIP_PALETTE_CLASS::WindowWidth()}};
  for (const Mode& m : stageModes) {
    SCOPED_TRACE(std::string("stage editor, ") + m.lpName);
    Command(m_lpDlg->m_hWnd, m.nCommand);
    ExpectSideBySide(m_lpDlg->m_hWnd, StagePalette());
    RECT rc = WindowRect(StagePalette());
    EXPECT_EQ(m.nWidth, rc.right - rc.left);
  }

  OpenWorldMapEditor(m_lpDlg);
  PumpManaged(30);
  ASSERT_NE(nullptr, g_pDlgWorldMap);
  ASSERT_FALSE(IsWindowVisible(m_lpDlg->m_hWnd)) << "the stage editor is hidden";
  Mode worldModes[] = {{IDM_MODE_CHIPS, "chips", CHIP_PALETTE_CLASS::WindowWidth()},
                       {IDM_MODE_EVENTS, "events", PaletteTemplateWidth(hInstance, IDD_WORLDEVENT)},
                       {IDM_MODE_CHIPS, "chips again", CHIP_PALETTE_CLASS::WindowWidth()}};
  for (const Mode& m : worldModes) {
    SCOPED_TRACE(std::string("world map, ") + m.lpName);
    Command(g_pDlgWorldMap->m_hWnd, m.nCommand);
    ExpectSideBySide(g_pDlgWorldMap->m_hWnd, WorldPalette());
    RECT rc = WindowRect(WorldPalette());
    EXPECT_EQ(m.nWidth, rc.right - rc.left);
  }
}

// The world map's event palette opens beside the world-map window, not beside the
// hidden stage editor, when the world-map window has a saved place of its own;
// its chip palette likewise. Neither side of the window has room for a palette on
// the right, so both go to its left.
TEST_F(PaletteFitTest, WorldPalettesOpenBesideTheWorldMapWindowAwayFromTheStageEditor) {
  g_EditConfig.m_WndPos[WNDPOS_WORLDMAP].Set(340, 150, 640, 480);
  OpenEditor("data\\stg\\Stage02.stg2");
  RECT rcStage = WindowRect(m_lpDlg->m_hWnd);
  OpenWorldMapEditor(m_lpDlg);
  PumpManaged(30);
  ASSERT_NE(nullptr, g_pDlgWorldMap);
  RECT rcWorld = WindowRect(g_pDlgWorldMap->m_hWnd);
  ASSERT_EQ(340, rcWorld.left) << "the saved place is used as it is";
  ASSERT_NE(rcStage.left, rcWorld.left);
  for (WORD nCommand : {IDM_MODE_EVENTS, IDM_MODE_CHIPS}) {
    SCOPED_TRACE(nCommand == IDM_MODE_EVENTS ? "events" : "chips");
    Command(g_pDlgWorldMap->m_hWnd, nCommand);
    HWND hPalette = WorldPalette();
    ASSERT_NE(nullptr, hPalette);
    RECT rcPalette = WindowRect(hPalette), rcOver = {};
    std::string strRects = "world map " + Describe(rcWorld) + ", palette " + Describe(rcPalette);
    EXPECT_EQ(rcWorld.left, rcPalette.right) << strRects;
    EXPECT_FALSE(IntersectRect(&rcOver, &rcWorld, &rcPalette)) << strRects;
    EXPECT_TRUE(Inside(rcPalette, m_rcWork)) << strRects;
  }
}

// On a project of many chips (more rows than the screen has room for) both chip
// palettes open as tall as the work area allows and no taller: their status bars
// (the chosen chip's name and the resize grip) on the screen. Work areas at the
// screen's top and below a task bar along the top; the stage palette again after
// the chip count changed (as after the database sheet), moved half off the work
// area before.
TEST_F(PaletteFitTest, ChipPalettesOfAProjectOfManyChipsStayInsideTheWorkArea) {
  while (g_LandList.Size() < 400) g_LandList.PushBack(g_LandList[0]);
  while (g_WorldMap.m_WorldChips.Size() < 400) g_WorldMap.m_WorldChips.PushBack(g_WorldMap.m_WorldChips[0]);
  const RECT kWorkAreas[] = {{0, 0, 1024, 768}, {0, 0, 1280, 1024}, {0, 40, 1024, 768}};
  for (const RECT& rcWork : kWorkAreas) {
    SCOPED_TRACE("work area " + Describe(rcWork));
    m_rcWork = rcWork;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &m_rcWork, 0));
    for (cWndPosInfo& pos : g_EditConfig.m_WndPos) pos.m_bSaved = 0;
    OpenEditor("data\\stg\\Stage02.stg2");
    ASSERT_NE(nullptr, m_lpDlg->m_lpChipPalette);
    auto expectFilling = [&](HWND hPalette, const char* lpWhich) {
      SCOPED_TRACE(lpWhich);
      ASSERT_NE(nullptr, hPalette);
      RECT rc = WindowRect(hPalette);
      EXPECT_TRUE(Inside(rc, m_rcWork)) << Describe(rc);
      EXPECT_GE(rc.bottom - rc.top, m_rcWork.bottom - m_rcWork.top - 64) << Describe(rc) << ": it has chips to show";
      HWND hStatus = FindWindowExA(hPalette, nullptr, STATUSCLASSNAMEA, nullptr);
      ASSERT_NE(nullptr, hStatus);
      RECT rcStatus = WindowRect(hStatus);
      EXPECT_TRUE(Inside(rcStatus, rc)) << "status bar " << Describe(rcStatus);
    };
    expectFilling(m_lpDlg->m_lpChipPalette->m_hWnd, "stage chips");
    // Moved by the author half below the work area, it comes back into it when the
    // chip count changes.
    HWND hChips = m_lpDlg->m_lpChipPalette->m_hWnd;
    RECT rcChips = WindowRect(hChips);
    SetWindowPos(hChips, nullptr, rcChips.left, m_rcWork.bottom - (rcChips.bottom - rcChips.top) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpManaged(30);
    g_LandList.PushBack(g_LandList[0]);
    m_lpDlg->m_lpChipPalette->FitHeight();
    PumpManaged(30);
    expectFilling(m_lpDlg->m_lpChipPalette->m_hWnd, "stage chips, refitted");

    OpenWorldMapEditor(m_lpDlg);
    PumpManaged(30);
    ASSERT_NE(nullptr, g_pDlgWorldMap);
    Command(g_pDlgWorldMap->m_hWnd, IDM_MODE_CHIPS);
    expectFilling(WorldPalette(), "world chips");
    FreeWorldMapEditor();
    g_WorldMapEditState.Reset();
    CloseEditor();
  }
}

// A chip palette moved (and resized) by the author is where the author left it
// after the editor's other mode and back, as the other palettes are.
TEST_F(PaletteFitTest, MovedChipPaletteKeepsItsPlaceAcrossModeSwitches) {
  OpenEditor("data\\stg\\Stage02.stg2");
  struct Case {
    const char* lpName;
    bool bWorld;
    WORD nOther;  // the mode switched to and back from
  } cases[] = {{"stage editor, enemies", false, IDM_MODE_ENEMIES},
               {"stage editor, events", false, IDM_MODE_EVENTS},
               {"world map, events", true, IDM_MODE_EVENTS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    if (c.bWorld && !g_pDlgWorldMap) {
      OpenWorldMapEditor(m_lpDlg);
      PumpManaged(30);
      ASSERT_NE(nullptr, g_pDlgWorldMap);
    }
    HWND hMap = c.bWorld ? g_pDlgWorldMap->m_hWnd : m_lpDlg->m_hWnd;
    auto chips = [&]() -> HWND {
      return c.bWorld ? (g_pDlgWorldMap->m_lpChipPalette ? g_pDlgWorldMap->m_lpChipPalette->m_hWnd : nullptr)
                      : (m_lpDlg->m_lpChipPalette ? m_lpDlg->m_lpChipPalette->m_hWnd : nullptr);
    };
    Command(hMap, IDM_MODE_CHIPS);
    ASSERT_NE(nullptr, chips());
    RECT rc = WindowRect(chips());
    SetWindowPos(chips(), nullptr, 58, 408, rc.right - rc.left, rc.bottom - rc.top - 32, SWP_NOZORDER);
    PumpManaged(30);
    RECT rcMoved = WindowRect(chips());
    ASSERT_EQ(58, rcMoved.left);
    ASSERT_EQ(408, rcMoved.top);
    Command(hMap, c.nOther);
    ASSERT_EQ(nullptr, chips());
    Command(hMap, IDM_MODE_CHIPS);
    ASSERT_NE(nullptr, chips());
    RECT rcBack = WindowRect(chips());
    EXPECT_TRUE(EqualRect(&rcMoved, &rcBack)) << "moved " << Describe(rcMoved) << ", back " << Describe(rcBack);
  }
}

}  // namespace
