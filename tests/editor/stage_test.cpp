// The stage editor of the editor program: window, commands, the map view and the
// pen tools driven with real mouse input, undo, saving and the close question.
#include <algorithm>
#include <deque>

#include "framework/dib.h"
#include "resources/editor/chip_rc.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/editor_rc.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/stage_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace stagedrive;

const char kStage02[] = "data\\stg\\Stage02.stg2";

// The cells of the 4-connected region of equal chips around (x, y).
std::vector<cCellPos> Region(cStage& s, int x, int y) {
  int nTarget = ChipOf(s, x, y);
  std::vector<cCellPos> cells;
  std::vector<char> seen(s.m_Chips.Size(), 0);
  std::deque<cCellPos> open = {{x, y}};
  while (!open.empty()) {
    cCellPos c = open.front();
    open.pop_front();
    if (c.x < 0 || c.y < 0 || c.x >= s.m_nWidth || c.y >= s.m_nHeight) continue;
    int n = (c.y << s.m_nRowShift) + c.x;
    if (seen[n] || s.m_Chips[n] != nTarget) continue;
    seen[n] = 1;
    cells.push_back(c);
    for (cCellPos d : {cCellPos{-1, 0}, cCellPos{1, 0}, cCellPos{0, -1}, cCellPos{0, 1}})
      open.push_back({c.x + d.x, c.y + d.y});
  }
  return cells;
}

// Every chip of g_Stage is the expected stage's.
void ExpectChips(cStage& expected) {
  for (int y = 0; y < expected.m_nHeight; ++y)
    for (int x = 0; x < expected.m_nWidth; ++x)
      EXPECT_EQ(ChipOf(expected, x, y), ChipOf(g_Stage, x, y)) << x << "," << y;
}

TEST(StageEditor, PenLineRectangleFillAndBrushPickPaintExactlyTheirCells) {
  std::string dir = StageProject("stage_pens");
  cStage expected;
  ASSERT_TRUE(CopyProjectStage(dir, kStage02, &expected));
  ASSERT_EQ(0, ChipOf(expected, 2, 1));
  ASSERT_EQ(1, ChipOf(expected, 1, 11));

  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage, hPalette = session.hPalette;
  Activate(hStage);

  // Pen ("普通"): chip 10 dragged over two cells.
  PickChip(hPalette, 10);
  LeftDrag(CellPoint(hStage, 1, 1), CellPoint(hStage, 1, 2));
  ChipOf(expected, 1, 1) = ChipOf(expected, 1, 2) = 10;
  // Line ("直線"): chip 8 from column 5 to 9 of row 12; nothing until the release.
  ClickToolButton(hPalette, 1);
  PickChip(hPalette, 8);
  LeftDrag(CellPoint(hStage, 5, 12), CellPoint(hStage, 9, 12));
  for (int x = 5; x <= 9; ++x) ChipOf(expected, x, 12) = 8;
  // Rectangle ("矩形") with a 2 x 1 brush picked by a right drag: chips 10 and 0.
  ClickToolButton(hPalette, 2);
  RightDrag(CellPoint(hStage, 1, 1), CellPoint(hStage, 2, 1));
  LeftDrag(CellPoint(hStage, 1, 7), CellPoint(hStage, 3, 9));
  const int kRows[3][3] = {{10, 0, 10}, {0, 10, 0}, {10, 0, 10}};  // rows start with alternating brush columns
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) ChipOf(expected, 1 + x, 7 + y) = kRows[y][x];
  // Fill ("塗り潰し"): chip 14 into the region of chip 1 around (1, 11).
  ClickToolButton(hPalette, 3);
  PickChip(hPalette, 14);
  Click(CellPoint(hStage, 1, 11));
  std::vector<cCellPos> region = Region(expected, 1, 11);
  EXPECT_EQ(3u, region.size());
  for (const cCellPos& c : region) ChipOf(expected, c.x, c.y) = 14;

  std::string palette = dir + "\\data\\EventPlt.dat";
  std::string paletteBytes = guikit::ReadFileBytes(palette);
  ASSERT_TRUE(DeleteFileA(palette.c_str()));
  Activate(hStage);
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  EXPECT_EQ(paletteBytes, guikit::ReadFileBytes(palette)) << "written before the stage";
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  ExpectChips(expected);
  EXPECT_TRUE(g_Stage.m_PutEnemies.IsEqual(expected.m_PutEnemies));
  EXPECT_TRUE(g_Stage.m_Events.IsEqual(expected.m_Events));
  e.Quit();
}

// Pen and rectangle tools take a press and release in one input as a click on the cell.
TEST(StageEditor, InstantPressAndReleaseIsAClick) {
  std::string dir = StageProject("stage_instant");
  cStage expected;
  ASSERT_TRUE(CopyProjectStage(dir, kStage02, &expected));
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage, hPalette = session.hPalette;
  const struct {
    int nTool, nChip, x, y;
  } kCases[] = {{0, 10, 2, 3}, {2, 8, 4, 5}};
  for (const auto& c : kCases) {
    ASSERT_NE(c.nChip, ChipOf(expected, c.x, c.y));
    ClickToolButton(hPalette, c.nTool);
    PickChip(hPalette, c.nChip);
    Activate(hStage);
    InstantClick(CellPoint(hStage, c.x, c.y));
    ChipOf(expected, c.x, c.y) = c.nChip;
  }
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  ExpectChips(expected);
  e.Quit();
}

TEST(StageEditor, TitleStatusBarAndCommandStatesWithAndWithoutAStage) {
  std::string dir = StageProject("stage_title");
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  EXPECT_EQ(std::string(kEditorWindowTitle) + "  data\\stg\\Stage02.stg2", guikit::GetText(hStage));
  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  Activate(hStage);
  MoveTo(CellPoint(hStage, 7, 3));
  EXPECT_TRUE(StatusIs(hStage, "座標 (7,3)"));
  PickChip(hPalette, 0);
  EXPECT_TRUE(StatusIs(hPalette, "1 : 草原"));
  struct Button {
    int nId, nWithStage, nWithout;
  } buttons[] = {
      {IDM_NEW, TBSTATE_ENABLED, TBSTATE_ENABLED},
      {IDM_OPEN, TBSTATE_ENABLED, TBSTATE_ENABLED},
      {IDM_TESTPLAY_TOOL, TBSTATE_ENABLED, TBSTATE_ENABLED},
      {IDM_SAVE, TBSTATE_ENABLED, 0},
      {IDM_UNDO, 0, 0},
      {IDM_REDO, 0, 0},
      {IDM_TOOL_CHIPS, TBSTATE_ENABLED | TBSTATE_CHECKED, 0},
      {IDM_TOOL_ENEMIES, TBSTATE_ENABLED, 0},
      {IDM_TOOL_EVENTS, TBSTATE_ENABLED, 0},
  };
  for (const Button& b : buttons) EXPECT_TRUE(ButtonIs(hStage, b.nId, b.nWithStage));

  // "ステージを閉じる(&C)" without changes asks nothing.
  PostMessageA(hStage, WM_COMMAND, IDM_CLOSE, 0);
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(kEditorWindowTitle, guikit::GetText(hStage));
  for (const Button& b : buttons) EXPECT_TRUE(ButtonIs(hStage, b.nId, b.nWithout));
  EXPECT_TRUE(WaitGone(hPalette)) << "no palette without a stage";
  EXPECT_EQ(nullptr, ChipPalette(e.pi.dwProcessId, 300));
  e.Quit();
}

// Depth 3: four changes, four undo commands undo three; redo follows; a change
// after an undo empties the redo history; another stage starts with none.
TEST(StageEditor, UndoAndRedoKeepTheConfiguredDepth) {
  std::string dir = StageProject("stage_undo");
  cStage expected;
  ASSERT_TRUE(CopyProjectStage(dir, kStage02, &expected));
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage, hPalette = session.hPalette;
  PickChip(hPalette, 10);
  for (int x = 0; x < 4; ++x) Click(CellPoint(hStage, x, 3));
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  EXPECT_TRUE(ButtonIs(hStage, IDM_REDO, 0));
  for (int i = 0; i < 4; ++i) CtrlKey('Z');
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, 0)) << "three steps kept";
  EXPECT_TRUE(ButtonIs(hStage, IDM_REDO, TBSTATE_ENABLED));
  PostMessageA(hStage, WM_COMMAND, IDM_REDO, 0);
  Settle(200);
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  PostMessageA(hStage, WM_COMMAND, IDM_UNDO, 0);
  Settle(200);
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, 0));
  Click(CellPoint(hStage, 0, 4));
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  EXPECT_TRUE(ButtonIs(hStage, IDM_REDO, 0)) << "a change empties the redo history";
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  ChipOf(expected, 0, 3) = ChipOf(expected, 0, 4) = 10;
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(ChipOf(expected, x, 3), ChipOf(g_Stage, x, 3)) << x;
  EXPECT_EQ(10, ChipOf(g_Stage, 0, 4));

  Click(CellPoint(hStage, 5, 4));
  CtrlKey('Z');
  EXPECT_TRUE(ButtonIs(hStage, IDM_REDO, TBSTATE_ENABLED));
  CtrlKey('O');
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDNO));
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "読み込むファイルの選択", "Stage03.stg2"));
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  std::string strTitle = guikit::GetText(hStage);
  EXPECT_EQ("data\\stg\\Stage03.stg2", strTitle.substr(strTitle.size() - 21)) << strTitle;
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, 0));
  EXPECT_TRUE(ButtonIs(hStage, IDM_REDO, 0));
  e.Quit();
}

// Closing with changes asks first; Cancel and a failed save keep the editor. A
// folder in the stage file's place makes the save fail.
TEST(StageEditor, CloseQuestionSavesOrKeepsTheEditor) {
  std::string dir = StageProject("stage_close");
  std::string stage = dir + "\\" + kStage02;
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage, hPalette = session.hPalette;
  PickChip(hPalette, 10);
  Click(CellPoint(hStage, 0, 3));

  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDCANCEL));
  Settle(300);
  EXPECT_TRUE(IsWindow(hStage));
  EXPECT_EQ(259u, e.WaitExit(0));

  ASSERT_TRUE(DeleteFileA(stage.c_str()));
  ASSERT_TRUE(CreateDirectoryA(stage.c_str(), nullptr));
  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDYES));
  EXPECT_EQ("「data\\stg\\Stage02.stg2」の保存に失敗しました。\n「data\\stg\\Stage02.stg2」にフォルダがあるため、保存できませんでした（そのまま残してあります）。",
            AnswerBox(e.pi.dwProcessId, "エラー", IDOK));
  Settle(300);
  EXPECT_TRUE(IsWindow(hStage)) << "a failed save keeps the editor";

  ASSERT_TRUE(RemoveDirectoryA(stage.c_str()));
  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDYES)) << "still modified";
  EXPECT_EQ(0u, e.WaitExit());
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  EXPECT_EQ(10, ChipOf(g_Stage, 0, 3));
}

// A new stage is saved under a chosen name; a stage that cannot be read leaves
// the open one as it was; open and close ask before dropping changes.
TEST(StageEditor, NewStageSaveAsOpenFailureAndQuestions) {
  std::string dir = StageProject("stage_new", nullptr);
  std::string damaged = guikit::ReadFileBytes(dir + "\\data\\stg\\Stage03.stg2");
  damaged.resize(damaged.size() / 2);
  FILE* fp = fopen((dir + "\\data\\stg\\Bad.stg2").c_str(), "wb");
  ASSERT_NE(nullptr, fp);
  fwrite(damaged.data(), 1, damaged.size(), fp);
  fclose(fp);

  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  EXPECT_EQ(nullptr, ChipPalette(e.pi.dwProcessId, 300));
  PostMessageA(hStage, WM_COMMAND, IDM_NEW, 0);
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(kEditorWindowTitle, guikit::GetText(hStage));
  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  PickChip(hPalette, 10);
  Click(CellPoint(hStage, 2, 2));

  PostMessageA(hStage, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDCANCEL));
  CtrlKey('O');
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDCANCEL));
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "読み込むファイルの選択", 500));
  EXPECT_TRUE(IsWindow(hStage));

  Activate(hStage);
  CtrlKey('S');
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "保存先のファイルの選択", "New1"));
  const std::string strTitle = std::string(kEditorWindowTitle) + "  .\\data\\stg\\New1.stg2";
  EXPECT_TRUE(Becomes(strTitle, [&] { return guikit::GetText(hStage); }, "title"));
  const char kNew[] = "data\\stg\\New1.stg2";
  Activate(hStage);
  EXPECT_TRUE(SaveWithCtrlS(dir, kNew)) << "saved again without asking";
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "保存先のファイルの選択", 300));

  CtrlKey('O');
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "読み込むファイルの選択", "Bad.stg2"));
  std::string strError = AnswerBox(e.pi.dwProcessId, "エラー", IDOK);
  EXPECT_NE(std::string::npos, strError.find("Bad.stg2 の読み込みに失敗しました！")) << strError;
  Settle(300);
  EXPECT_TRUE(IsWindow(hStage));
  EXPECT_EQ(strTitle, guikit::GetText(hStage)) << "the open stage stays";
  Activate(hStage);
  ASSERT_TRUE(SaveWithCtrlS(dir, kNew));
  ASSERT_TRUE(LoadProjectStage(dir, kNew));
  EXPECT_EQ(10, ChipOf(g_Stage, 2, 2)) << "the stage in memory survived the failed load";

  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, e.WaitExit()) << "no changes since the save: no question";
}

}  // namespace

namespace {

const char* const kGameClass = kGameWindowClass;

// Space cycles the edit modes in the stage editor and in the chip palette, whose
// close box does nothing and whose F5 starts a test play.
TEST(StageEditor, SpaceCyclesTheModesAndThePaletteForwardsKeys) {
  std::string dir = StageProject("stage_modes");
  ASSERT_TRUE(CopyFileA((launch::BinDir() + "Skarnholt2_Game.exe").c_str(), (dir + "\\Skarnholt2_Game.exe").c_str(),
                        FALSE));
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage, hPalette = session.hPalette;
  HWND hTools = ToolBar(hPalette);
  EXPECT_TRUE(SendMessageA(hTools, TB_ISBUTTONCHECKED, IDM_PEN_NORMAL, 0)) << "the pen is the tool";
  ClickToolButton(hPalette, 3);
  EXPECT_TRUE(SendMessageA(hTools, TB_ISBUTTONCHECKED, IDM_PEN_FILL, 0));

  const int kModeButtons[3] = {IDM_TOOL_CHIPS, IDM_TOOL_ENEMIES, IDM_TOOL_EVENTS};
  Activate(hStage);
  for (int nMode : {1, 2, 0}) {
    TapKey(VK_SPACE);
    Settle(200);
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(ButtonIs(hStage, kModeButtons[i], i == nMode ? TBSTATE_ENABLED | TBSTATE_CHECKED : TBSTATE_ENABLED))
          << nMode;
    EXPECT_EQ(nMode == 0, ChipPalette(e.pi.dwProcessId, nMode == 0 ? 3000 : 0) != nullptr) << nMode;
  }
  hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  EXPECT_TRUE(SendMessageA(ToolBar(hPalette), TB_ISBUTTONCHECKED, IDM_PEN_FILL, 0)) << "chip mode keeps its tool";

  PostMessageA(hPalette, WM_SYSCOMMAND, SC_CLOSE, 0);
  Settle(300);
  EXPECT_TRUE(IsWindowVisible(hPalette)) << "the close box does nothing";

  ClickToolButton(hPalette, 0);
  Click(CellPoint(hStage, 0, 3));
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  Activate(hPalette);
  TapKey(VK_F5);
  EXPECT_TRUE(launch::WaitCount(kGameClass, 1)) << "F5 in the palette starts a test play";
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, 0)) << "the launch empties the histories";
  launch::CloseAll(kGameClass);

  // Minimising hides the editor's windows and minimises the frame; restoring shows them.
  auto shown = [&](bool bStage, bool bPalette, bool bIconic) {
    return Becomes(std::vector<bool>{bStage, bPalette, bIconic},
                   [&] {
                     return std::vector<bool>{IsWindowVisible(hStage) != 0, IsWindowVisible(hPalette) != 0,
                                              IsIconic(e.hFrame) != 0};
                   },
                   "stage shown, palette shown, frame minimised");
  };
  PostMessageA(hStage, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(shown(false, false, true));
  PostMessageA(e.hFrame, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(shown(true, true, false));

  Activate(hPalette);
  TapKey(VK_SPACE);
  EXPECT_TRUE(WaitGone(hPalette)) << "space in the palette goes to the stage editor";
  EXPECT_TRUE(ButtonIs(hStage, IDM_TOOL_ENEMIES, TBSTATE_ENABLED | TBSTATE_CHECKED));
  e.Quit();
}

// The chest event of the loaded stage.
const cEvent& SampleChest() {
  for (const cEvent& e : g_Stage.m_Events)
    if (e.m_strName == "宝箱") return e;
  ADD_FAILURE() << "no chest";
  return g_Stage.m_Events[0];
}

// Chips, placed enemies, event markers, the start group, the grid and the cursor
// on the screen, pixel for pixel where each layer shows.
TEST(StageEditor, MapViewDrawsEveryLayer) {
  std::string dir = StageProject("stage_layers");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  DIB_CLASS chips, charas, accessory;
  {
    InFolder in(dir);
    ASSERT_EQ(1, chips.LoadFile("image\\MapChip.png", 24, 0, 0, 0));
    ASSERT_EQ(1, charas.LoadFile("image\\MapChara.png", 24, 0, 0, 0));
    ASSERT_EQ(1, accessory.LoadFile("image\\Accessory.png", 24, 0, 0, 0));
  }
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  Activate(hStage);
  MoveTo(CellPoint(hStage, 9, 6));
  ASSERT_TRUE(StatusIs(hStage, "座標 (9,6)"));
  guikit::SaveWindowPng(hStage, guikit::OutputDir() + "\\stage_layers.png");
  auto at = [&](int nCol, int nRow, int x, int y) {
    POINT pt = CellPoint(hStage, nCol, nRow);
    return ScreenPixel(POINT{pt.x - 16 + x, pt.y - 16 + y});
  };

  int g = g_LandList[ChipOf(g_Stage, 0, 0)].m_nGraphic;  // forest
  POINT p;
  ASSERT_TRUE(OpaquePixel(chips, g % 8 * 32, g / 8 * 32, &p));
  EXPECT_EQ(SheetPixel(chips, g % 8 * 32 + p.x, g / 8 * 32 + p.y), at(0, 0, p.x, p.y)) << "chip";
  const cPutEnemy& knight = g_Stage.m_PutEnemies[0];
  g = g_ClassList[g_EnemyList[knight.m_nEnemy].m_nClass].m_nGraphic;
  ASSERT_TRUE(OpaquePixel(charas, g % 20 * 32, g / 20 * 64 + 32, &p));
  EXPECT_EQ(SheetPixel(charas, g % 20 * 32 + p.x, g / 20 * 64 + 32 + p.y), at(knight.m_nX, knight.m_nY, p.x, p.y))
      << "placed enemy";
  ASSERT_TRUE(OpaquePixel(accessory, 0, 64, &p));
  const cCellPos& start = g_Stage.m_GroupPos[0].m_Cells[0];
  EXPECT_EQ(SheetPixel(accessory, p.x, 64 + p.y), at(start.x, start.y, p.x, p.y)) << "start group";
  const cEvent& chest = SampleChest();  // at (6, 4)
  for (int d : {0, 8, 15}) {
    EXPECT_EQ(RGB(255, 255, 0), at(chest.m_nX, chest.m_nY, 15 + d, 1)) << "event marker top " << d;
    EXPECT_EQ(RGB(255, 255, 0), at(chest.m_nX, chest.m_nY, 15, 1 + d)) << "event marker left " << d;
  }
  EXPECT_EQ(RGB(255, 255, 255), at(3, 3, 0, 10)) << "grid";
  EXPECT_EQ(RGB(255, 255, 255), at(3, 3, 10, 0)) << "grid";
  EXPECT_EQ(RGB(128, 0, 255), at(9, 6, 1, 10)) << "cursor";
  EXPECT_EQ(RGB(128, 0, 255), at(9, 6, 10, 1)) << "cursor";
  e.Quit();
}

// A failed save of the event palette is named.
TEST(StageEditor, FailedPaletteSaveIsReported) {
  std::string dir = StageProject("stage_paletteerror");
  std::string palette = dir + "\\data\\EventPlt.dat";
  ASSERT_TRUE(DeleteFileA(palette.c_str()));
  ASSERT_TRUE(CreateDirectoryA(palette.c_str(), nullptr));
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  PostMessageA(hStage, WM_COMMAND, IDM_SAVE_PALETTE, 0);
  EXPECT_EQ("「data\\EventPlt.dat」の保存に失敗しました。\n「data\\EventPlt.dat」にフォルダがあるため、保存できませんでした（そのまま残してあります）。",
            AnswerBox(e.pi.dwProcessId, "エラー", IDOK));
  e.Quit();
}

// Files made elsewhere: a stage above 64 x 64 (the stage settings' limit) is
// refused as damaged when the editor reopens it at start; it goes on without it.
TEST(StageEditor, StageAbove64By64IsRefusedAtStart) {
  std::string dir = StageProject("stage_big", "data\\stg\\Big.stg2");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  g_Stage.Resize(80, 70);
  ASSERT_EQ(1, g_Stage.SaveToFile((dir + "\\data\\stg\\Big.stg2").c_str()));

  launch::Editor e(dir);
  ASSERT_TRUE(e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(std::string(kEditorWindowTitle), guikit::GetText(hStage)) << "no stage is open";
  e.Quit();
  EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(dir + "\\Report_Editor.txt").find("err V["));
}

// A terrain table made elsewhere without entries: no chip is usable, nothing is
// painted and nothing reads past the table.
TEST(StageEditor, EmptyTerrainTableOpensWithoutHarm) {
  std::string dir = StageProject("stage_noland");
  VECTOR_CLASS<cLand> none;
  ASSERT_EQ(1, SaveVectorFile(&none, (dir + "\\data\\database\\Land.dat").c_str()));
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage, hPalette = session.hPalette;
  PickChip(hPalette, 0);
  EXPECT_TRUE(StatusIs(hPalette, ""));
  for (int nTool = 0; nTool < 4; ++nTool) {
    ClickToolButton(hPalette, nTool);
    LeftDrag(CellPoint(hStage, 1, 1), CellPoint(hStage, 3, 3));
  }
  RightDrag(CellPoint(hStage, 0, 0), CellPoint(hStage, 2, 2));
  LeftDrag(CellPoint(hStage, 4, 4), CellPoint(hStage, 5, 5));
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, 0)) << "nothing could be painted";
  EXPECT_TRUE(IsWindow(hStage));
  e.Quit();
  EXPECT_EQ(std::string::npos, guikit::ReadFileBytes(dir + "\\Report_Editor.txt").find("err V["));
}

}  // namespace

namespace {

bool MenuShown() {
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32768", nullptr); h; h = FindWindowExA(nullptr, h, "#32768", nullptr))
    if (IsWindowVisible(h)) return true;
  return false;
}

// The context menu of event mode, driven with the keyboard: cut an event and paste
// it on another cell. In chip mode a right click opens no menu.
TEST(StageEditor, EventModeContextMenuCutsAndPastesEvents) {
  std::string dir = StageProject("stage_eventmenu");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  cEvent chest(SampleChest());
  ASSERT_EQ(6, chest.m_nX);
  ASSERT_EQ(4, chest.m_nY);
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  Activate(hStage);
  Click(CellPoint(hStage, 6, 4));
  RightDrag(CellPoint(hStage, 6, 4), CellPoint(hStage, 6, 4));
  Settle(300);
  EXPECT_FALSE(MenuShown()) << "no menu in chip mode";
  TapKey(VK_SPACE);
  TapKey(VK_SPACE);
  EXPECT_TRUE(ButtonIs(hStage, IDM_TOOL_EVENTS, TBSTATE_ENABLED | TBSTATE_CHECKED));

  // The arrow keys that move through the menu reach the map too (the keyboard
  // hook copies them to the stage editor), so the view goes back to the top first.
  auto choose = [&](int nCol, int nRow, int nDowns) {
    PostMessageA(hStage, WM_VSCROLL, SB_TOP, (LPARAM)GetDlgItem(hStage, IDC_DLG_VSCROLL));
    Settle(200);
    RightDrag(CellPoint(hStage, nCol, nRow), CellPoint(hStage, nCol, nRow));
    ASSERT_TRUE(Becomes(true, MenuShown, "menu shown")) << "the menu opens in event mode";
    for (int i = 0; i < nDowns; ++i) TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    Settle(200);
  };
  choose(6, 4, 2);  // 切り取り
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  choose(2, 2, 4);  // 貼り付け
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  EXPECT_EQ(nullptr, g_Stage.FindEventAt(6, 4));
  cEvent* lpMoved = g_Stage.FindEventAt(2, 2);
  ASSERT_NE(nullptr, lpMoved);
  chest.m_nX = chest.m_nY = 2;
  EXPECT_TRUE(lpMoved->IsEqual(&chest));
  e.Quit();
}

// Enemy mode: an enemy picked with the right button and stamped elsewhere moves.
TEST(StageEditor, EnemyModeMovesThePickedEnemy) {
  std::string dir = StageProject("stage_enemies");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  int nGhost = FindPutEnemyIndex(g_Stage, 6, 3);
  ASSERT_NE(-1, nGhost);
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  Activate(hStage);
  TapKey(VK_SPACE);
  ASSERT_TRUE(ButtonIs(hStage, IDM_TOOL_ENEMIES, TBSTATE_ENABLED | TBSTATE_CHECKED));
  Activate(hStage);
  RightDrag(CellPoint(hStage, 6, 3), CellPoint(hStage, 6, 3));
  Click(CellPoint(hStage, 8, 5));
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  EXPECT_EQ(8, g_Stage.m_PutEnemies[nGhost].m_nX);
  EXPECT_EQ(5, g_Stage.m_PutEnemies[nGhost].m_nY);
  EXPECT_EQ(-1, FindPutEnemyIndex(g_Stage, 6, 3)) << "the cell it came from is empty";
  e.Quit();
}

// The selected lines of a list box of another process.
std::vector<int> SelectedLines(HWND hDlg, int nId) {
  std::vector<int> lines;
  for (int i = 0; i < procdrive::ListCount(hDlg, nId); ++i)
    if (SendDlgItemMessageA(hDlg, nId, LB_GETSEL, i, 0) > 0) lines.push_back(i);
  return lines;
}

// Enemy mode: an enemy picked alone from the map is the palette's selection, so
// "削除" removes that enemy; a larger brush leaves nothing selected.
TEST(StageEditor, EnemyPickedFromTheMapIsThePalettesSelection) {
  std::string dir = StageProject("stage_enemy_pick");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  cStage original;
  original.Copy(&g_Stage);
  int nGhost = FindPutEnemyIndex(original, 6, 3);
  ASSERT_GT(nGhost, 0);
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  Activate(hStage);
  TapKey(VK_SPACE);
  HWND hPalette = guikit::WaitProcessDialog(e.pi.dwProcessId, "敵パレット");
  ASSERT_NE(nullptr, hPalette);
  procdrive::SelectLine(hPalette, IDC_ENEMY_LIST, 0);

  Activate(hStage);
  RightDrag(CellPoint(hStage, 6, 3), CellPoint(hStage, 7, 3));
  EXPECT_TRUE(Becomes(std::vector<int>{}, [&] { return SelectedLines(hPalette, IDC_ENEMY_LIST); }, "selection"))
      << "a 2 x 1 brush";
  RightDrag(CellPoint(hStage, 6, 3), CellPoint(hStage, 6, 3));
  EXPECT_TRUE(Becomes(std::vector<int>{nGhost}, [&] { return SelectedLines(hPalette, IDC_ENEMY_LIST); },
                      "selection"));
  procdrive::Click(hPalette, IDC_ENEMY_DELETE);
  Activate(hStage);
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  EXPECT_EQ(original.m_PutEnemies.Size() - 1, g_Stage.m_PutEnemies.Size());
  EXPECT_EQ(-1, FindPutEnemyIndex(g_Stage, 6, 3)) << "the picked enemy is gone";
  EXPECT_TRUE(g_Stage.m_PutEnemies[0].IsEqual(&original.m_PutEnemies[0])) << "line 0 stays";
  e.Quit();
}

// Range and position of a dialog's own scroll bar nId.
SCROLLINFO BarInfo(HWND hDlg, int nId) {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(GetDlgItem(hDlg, nId), SB_CTL, &si);
  return si;
}

// The scroll range's maximum of the chip palette's vertical bar.
int PaletteScrollMax(HWND hPalette) { return BarInfo(hPalette, IDC_DLG_VSCROLL).nMax; }

// Terrain added in the database sheet can be scrolled to in the chip palette as
// soon as the sheet closes.
TEST(StageEditor, ChipPaletteReachesTerrainAddedInTheDatabase) {
  std::string dir = StageProject("stage_chip_rows");
  int nLands = dbsheet::LoadTable<cLand>(dir, PP_LAND).Size();
  ASSERT_GT(nLands, 0);
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  EXPECT_EQ((nLands - 1) / 8, PaletteScrollMax(session.hPalette));

  PostMessageA(session.hStage, WM_COMMAND, IDM_DATABASE, 0);
  HWND hSheet = guikit::WaitProcessDialog(e.pi.dwProcessId, "データベースの設定");
  ASSERT_NE(nullptr, hSheet);
  SendMessageA(hSheet, PSM_SETCURSEL, 5, 0);
  HWND hPage = (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  procdrive::Command(hPage, IDC_DB_COUNT, BN_CLICKED);
  HWND hInput = guikit::WaitProcessDialog(e.pi.dwProcessId, "データ数");
  ASSERT_NE(nullptr, hInput);
  SetDlgItemTextA(hInput, IDC_INPUT_EDIT, std::to_string(nLands + 16).c_str());
  launch::Answer(hInput, IDC_OK);
  procdrive::Send(hSheet, IDOK, BN_CLICKED);
  ASSERT_TRUE(WaitGone(hSheet));
  EXPECT_TRUE(Becomes((nLands + 15) / 8, [&] { return PaletteScrollMax(session.hPalette); }, "last scroll row"));
  e.Quit();
}

// Scroll position of a dialog's own horizontal bar.
int HScrollPos(HWND hDlg) { return BarInfo(hDlg, IDC_DLG_HSCROLL).nPos; }

// True when hTop lies above hBelow in the z-order.
BOOL CALLBACK CollectTopWindow(HWND hWnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
  return TRUE;
}

// Both windows show and the first is in front of the second, read from one list of
// the top-level windows in their order.
bool ShownInFront(HWND hTop, HWND hBelow) {
  std::vector<HWND> v;
  EnumWindows(CollectTopWindow, reinterpret_cast<LPARAM>(&v));
  auto top = std::find(v.begin(), v.end(), hTop), below = std::find(v.begin(), v.end(), hBelow);
  return top < below && below != v.end() && IsWindowVisible(hTop) && IsWindowVisible(hBelow);
}

// "位置グループの設定" runs with the other windows disabled and stays in front
// after a group was edited; Home and End in the group's name box move the caret
// and leave the map where it was; OK marks the stage changed.
TEST(StageEditor, GroupListStaysInFrontAndHomeEndEditTheName) {
  std::string dir = StageProject("stage_groups");
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  PostMessageA(hStage, WM_COMMAND, IDM_GROUPPOS, 0);
  HWND hList = guikit::WaitProcessDialog(e.pi.dwProcessId, "位置グループの設定");
  ASSERT_NE(nullptr, hList);
  EXPECT_FALSE(IsWindowEnabled(session.hPalette)) << "the palette is disabled while the list runs";

  procdrive::SelectLine(hList, IDC_GROUPPOS_LIST, 0);
  procdrive::Command(hList, IDC_GROUPPOS_EDIT, BN_CLICKED);
  HWND hSet = guikit::WaitProcessDialog(e.pi.dwProcessId, "位置グループの編集");
  ASSERT_NE(nullptr, hSet);
  HWND hBar = GetDlgItem(hSet, IDC_DLG_HSCROLL);
  for (int i = 0; i < 2; ++i) PostMessageA(hSet, WM_HSCROLL, SB_LINERIGHT, (LPARAM)hBar);
  ASSERT_TRUE(Becomes(2, [&] { return HScrollPos(hSet); }, "scroll position"));
  HWND hName = GetDlgItem(hSet, IDC_GROUPPOSSET_NAME);
  SetWindowTextA(hName, "abc");
  RECT rc = {};
  GetWindowRect(hName, &rc);
  Click(POINT{rc.left + 4, (rc.top + rc.bottom) / 2});
  TapKey(VK_END);
  EXPECT_TRUE(Becomes(3, [&] { return (int)HIWORD(SendMessageA(hName, EM_GETSEL, 0, 0)); }, "caret after End"));
  TapKey(VK_HOME);
  EXPECT_TRUE(Becomes(0, [&] { return (int)HIWORD(SendMessageA(hName, EM_GETSEL, 0, 0)); }, "caret after Home"));
  EXPECT_EQ(2, HScrollPos(hSet)) << "the map did not scroll";

  procdrive::Command(hSet, IDC_GROUPPOSSET_OK, BN_CLICKED);
  ASSERT_TRUE(WaitGone(hSet));
  EXPECT_TRUE(Becomes(hList, [] { return GetForegroundWindow(); }, "foreground window"));
  EXPECT_TRUE(Becomes(true, [&] { return ShownInFront(hList, hStage); }, "the list in front of the stage window"));
  EXPECT_EQ("1 abc", procdrive::ListLine(hList, IDC_GROUPPOS_LIST, 0).substr(0, 5));

  procdrive::Command(hList, IDC_GROUPPOS_OK, BN_CLICKED);
  ASSERT_TRUE(WaitGone(hList));
  EXPECT_TRUE(Becomes(TRUE, [&] { return IsWindowEnabled(session.hPalette); }, "palette enabled"));
  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDNO));
  EXPECT_EQ(0u, e.WaitExit());
}

// The clear commands ask first; the default stage is chosen and a new stage
// starts from it.
TEST(StageEditor, ClearCommandsAndTheDefaultStage) {
  std::string dir = StageProject("stage_clear");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  int nEnemies = g_Stage.m_PutEnemies.Size();
  cStage third;
  ASSERT_TRUE(CopyProjectStage(dir, "data\\stg\\Stage03.stg2", &third));
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  struct Case {
    int nCommand;
    const char* lpText;
    int nAnswer;
  } cases[] = {
      {IDM_CLEAR_ENEMIES, "全ての敵をクリアしますか？", IDNO},
      {IDM_CLEAR_EVENTS, "全てのイベントをクリアしますか？", IDYES},
      {IDM_CLEAR_CHIPS, "全てのマップチップをクリアしますか？", IDYES},
  };
  for (const Case& c : cases) {
    PostMessageA(hStage, WM_COMMAND, c.nCommand, 0);
    EXPECT_EQ(c.lpText, AnswerBox(e.pi.dwProcessId, "データクリアの確認", c.nAnswer));
  }
  Activate(hStage);
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage02));
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  EXPECT_EQ(nEnemies, g_Stage.m_PutEnemies.Size());
  EXPECT_EQ(0, g_Stage.m_Events.Size());
  for (int n : g_Stage.m_Chips) EXPECT_EQ(0, n);

  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  PostMessageA(hStage, WM_COMMAND, IDM_DEFAULT_STAGE, 0);
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "デフォルトステージの選択", "Stage03.stg2"));
  // The editor writes the settings after the dialog has closed, by replacing the
  // file, which fails while a reader holds it open: the settings are read once the
  // command is over (it keeps the palette disabled until then).
  ASSERT_TRUE(Becomes(TRUE, [&] { return IsWindowEnabled(hPalette); }, "palette enabled"));
  auto defaultStage = [&] {
    cEditConfig config;
    config.LoadFromFile((dir + "\\e_data\\EditConfig.dat").c_str());
    return config.m_strDefaultStage;
  };
  EXPECT_TRUE(Becomes(std::string(".\\data\\stg\\Stage03.stg2"), defaultStage, "default stage"));
  PostMessageA(hStage, WM_COMMAND, IDM_NEW, 0);
  EXPECT_EQ("現在のステージは破棄されます。\n新規作成しますか？\n", AnswerBox(e.pi.dwProcessId, "新規作成の確認", IDYES));
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(kEditorWindowTitle, guikit::GetText(hStage)) << "a new stage has no file yet";
  Activate(hStage);
  CtrlKey('S');
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "保存先のファイルの選択", "FromDefault"));
  ASSERT_TRUE(WaitFile(dir + "\\data\\stg\\FromDefault.stg2"));
  ASSERT_TRUE(LoadProjectStage(dir, "data\\stg\\FromDefault.stg2"));
  EXPECT_TRUE(g_Stage.m_Chips.IsEqual(third.m_Chips)) << "the new stage is the default stage";
  e.Quit();
}

// A default stage whose settings file cannot be written says so.
TEST(StageEditor, DefaultStageThatCannotBeSavedIsReported) {
  std::string dir = StageProject("stage_default_fail");
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  std::string config = dir + "\\e_data\\EditConfig.dat";
  ASSERT_TRUE(DeleteFileA(config.c_str()));
  ASSERT_TRUE(CreateDirectoryA(config.c_str(), nullptr));
  PostMessageA(session.hStage, WM_COMMAND, IDM_DEFAULT_STAGE, 0);
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "デフォルトステージの選択", "Stage03.stg2"));
  EXPECT_EQ("「e_data\\EditConfig.dat」の保存に失敗しました。\n「e_data\\EditConfig.dat」にフォルダがあるため、保存できませんでした（そのまま残してあります）。",
            AnswerBox(e.pi.dwProcessId, "エラー", IDOK));
  ASSERT_TRUE(RemoveDirectoryA(config.c_str()));
  e.Quit();
}

// The wheel scrolls sideways, with Ctrl up and down: forward notches count, a
// backward turn moves one cell whatever its size; a drag past the view keeps the
// cursor on the edge cell.
TEST(StageEditor, WheelScrollsAndTheCursorStaysOnTheMap) {
  std::string dir = StageProject("stage_wheel");
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  Activate(hStage);
  HWND hHorz = GetDlgItem(hStage, IDC_DLG_HSCROLL), hVert = GetDlgItem(hStage, IDC_DLG_VSCROLL);
  auto wheel = [&](int nDelta) {
    SendMessageA(hStage, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)nDelta), 0);
    Settle();
  };
  wheel(-240);
  EXPECT_EQ(1, SendMessageA(hHorz, SBM_GETPOS, 0, 0));
  wheel(-240);
  wheel(-120);
  EXPECT_EQ(3, SendMessageA(hHorz, SBM_GETPOS, 0, 0));
  wheel(240);
  EXPECT_EQ(1, SendMessageA(hHorz, SBM_GETPOS, 0, 0));
  wheel(60);
  EXPECT_EQ(1, SendMessageA(hHorz, SBM_GETPOS, 0, 0)) << "less than a notch does nothing";
  Key(VK_CONTROL, true);
  wheel(-360);
  Key(VK_CONTROL, false);
  EXPECT_EQ(1, SendMessageA(hVert, SBM_GETPOS, 0, 0));
  EXPECT_EQ(1, SendMessageA(hHorz, SBM_GETPOS, 0, 0));

  RECT rc;
  GetWindowRect(hStage, &rc);
  POINT inside = CellPoint(hStage, 3, 4);
  RightDown(inside);
  MoveTo(POINT{rc.left - 20, inside.y});
  EXPECT_TRUE(StatusIs(hStage, "座標 (1,5)")) << "the first visible column, the row under the pointer";
  RightUp(POINT{rc.left - 20, inside.y});
  e.Quit();
}

}  // namespace
