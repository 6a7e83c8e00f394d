// The stage editor of the editor program: window, commands, the map view and the
// pen tools driven with real mouse input, undo, saving and the close question.
#include <deque>

#include "resources/editor/chip_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/stagedrive.h"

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

TEST(StageEditor, PenLineRectangleFillAndBrushPickPaintExactlyTheirCells) {
  std::string dir = StageProject("stage_pens");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  cStage expected;
  expected.Copy(&g_Stage);
  ASSERT_EQ(0, ChipOf(expected, 2, 1));
  ASSERT_EQ(1, ChipOf(expected, 1, 11));

  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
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
  CtrlKey('S');
  ASSERT_TRUE(WaitFile(palette));
  Settle(300);
  EXPECT_EQ(paletteBytes, guikit::ReadFileBytes(palette));
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  for (int y = 0; y < expected.m_nHeight; ++y)
    for (int x = 0; x < expected.m_nWidth; ++x)
      EXPECT_EQ(ChipOf(expected, x, y), ChipOf(g_Stage, x, y)) << x << "," << y;
  EXPECT_TRUE(g_Stage.m_PutEnemies.IsEqual(expected.m_PutEnemies));
  EXPECT_TRUE(g_Stage.m_Events.IsEqual(expected.m_Events));
  e.Quit();
}

}  // namespace

namespace {

const char kStageChanged[] = "ステージが変更された可能性があります。\n保存しますか？";

TEST(StageEditor, TitleStatusBarAndCommandStatesWithAndWithoutAStage) {
  std::string dir = StageProject("stage_title");
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(std::string(kEditorWindowTitle) + "  data\\stg\\Stage02.stg2", guikit::GetText(hStage));
  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  Activate(hStage);
  MoveTo(CellPoint(hStage, 7, 3));
  EXPECT_EQ("座標 (7,3)", StatusText(hStage));
  PickChip(hPalette, 0);
  EXPECT_EQ("1 : 草原", StatusText(hPalette));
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
  for (const Button& b : buttons) EXPECT_EQ(b.nWithStage, ButtonState(hStage, b.nId)) << b.nId;

  // "ステージを閉じる(&C)" without changes asks nothing.
  PostMessageA(hStage, WM_COMMAND, IDM_CLOSE, 0);
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_EQ(kEditorWindowTitle, guikit::GetText(hStage));
  for (const Button& b : buttons) EXPECT_EQ(b.nWithout, ButtonState(hStage, b.nId)) << b.nId;
  EXPECT_TRUE(WaitGone(hPalette)) << "no palette without a stage";
  EXPECT_EQ(nullptr, ChipPalette(e.pi.dwProcessId, 300));
  e.Quit();
}

// Depth 3: four changes, four undo commands undo three; redo follows; a change
// after an undo empties the redo history; another stage starts with none.
TEST(StageEditor, UndoAndRedoKeepTheConfiguredDepth) {
  std::string dir = StageProject("stage_undo");
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  cStage expected;
  expected.Copy(&g_Stage);
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  PickChip(hPalette, 10);
  for (int x = 0; x < 4; ++x) Click(CellPoint(hStage, x, 3));
  EXPECT_EQ(TBSTATE_ENABLED, ButtonState(hStage, IDM_UNDO));
  EXPECT_EQ(0, ButtonState(hStage, IDM_REDO));
  for (int i = 0; i < 4; ++i) CtrlKey('Z');
  EXPECT_EQ(0, ButtonState(hStage, IDM_UNDO)) << "three steps kept";
  EXPECT_EQ(TBSTATE_ENABLED, ButtonState(hStage, IDM_REDO));
  PostMessageA(hStage, WM_COMMAND, IDM_REDO, 0);
  Settle(200);
  EXPECT_EQ(TBSTATE_ENABLED, ButtonState(hStage, IDM_UNDO));
  PostMessageA(hStage, WM_COMMAND, IDM_UNDO, 0);
  Settle(200);
  EXPECT_EQ(0, ButtonState(hStage, IDM_UNDO));
  Click(CellPoint(hStage, 0, 4));
  EXPECT_EQ(TBSTATE_ENABLED, ButtonState(hStage, IDM_UNDO));
  EXPECT_EQ(0, ButtonState(hStage, IDM_REDO)) << "a change empties the redo history";
  CtrlKey('S');
  Settle(300);
  ChipOf(expected, 0, 3) = ChipOf(expected, 0, 4) = 10;
  ASSERT_TRUE(LoadProjectStage(dir, kStage02));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(ChipOf(expected, x, 3), ChipOf(g_Stage, x, 3)) << x;
  EXPECT_EQ(10, ChipOf(g_Stage, 0, 4));

  Click(CellPoint(hStage, 5, 4));
  CtrlKey('Z');
  EXPECT_EQ(TBSTATE_ENABLED, ButtonState(hStage, IDM_REDO));
  CtrlKey('O');
  EXPECT_EQ(kStageChanged, AnswerBox(e.pi.dwProcessId, "保存確認", IDNO));
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "読み込むファイルの選択", "Stage03.stg2"));
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  std::string strTitle = guikit::GetText(hStage);
  EXPECT_EQ("data\\stg\\Stage03.stg2", strTitle.substr(strTitle.size() - 21)) << strTitle;
  EXPECT_EQ(0, ButtonState(hStage, IDM_UNDO));
  EXPECT_EQ(0, ButtonState(hStage, IDM_REDO));
  e.Quit();
}

// Closing with changes asks first; Cancel and a failed save keep the editor. A
// folder in the stage file's place makes the save fail.
TEST(StageEditor, CloseQuestionSavesOrKeepsTheEditor) {
  std::string dir = StageProject("stage_close");
  std::string stage = dir + "\\" + kStage02;
  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  HWND hPalette = ChipPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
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
  EXPECT_EQ("「data\\stg\\Stage02.stg2」の保存に失敗しました。", AnswerBox(e.pi.dwProcessId, "エラー", IDOK));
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

  launch::Editor e(dir);
  ASSERT_NE(nullptr, e.WaitFrame());
  HWND hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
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
  Settle(300);
  std::string strTitle = guikit::GetText(hStage);
  EXPECT_EQ("  .\\data\\stg\\New1.stg2", strTitle.substr(strlen(kEditorWindowTitle))) << strTitle;
  std::string saved = dir + "\\data\\stg\\New1.stg2";
  ASSERT_TRUE(DeleteFileA(saved.c_str()));
  CtrlKey('S');
  EXPECT_TRUE(WaitFile(saved)) << "saved again without asking";
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(e.pi.dwProcessId, "保存先のファイルの選択", 300));

  CtrlKey('O');
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "読み込むファイルの選択", "Bad.stg2"));
  std::string strError = AnswerBox(e.pi.dwProcessId, "エラー", IDOK);
  EXPECT_NE(std::string::npos, strError.find("Bad.stg2 の読み込みに失敗しました！")) << strError;
  Settle(300);
  EXPECT_TRUE(IsWindow(hStage));
  EXPECT_EQ(strTitle, guikit::GetText(hStage)) << "the open stage stays";
  ASSERT_TRUE(DeleteFileA(saved.c_str()));
  Activate(hStage);
  CtrlKey('S');
  ASSERT_TRUE(WaitFile(saved));
  Settle(200);
  ASSERT_TRUE(LoadProjectStage(dir, "data\\stg\\New1.stg2"));
  EXPECT_EQ(10, ChipOf(g_Stage, 2, 2)) << "the stage in memory survived the failed load";

  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, e.WaitExit()) << "no changes since the save: no question";
}

}  // namespace
