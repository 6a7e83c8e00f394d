// The world-map editor of the editor program: opened from the stage editor, the
// map view and the pen driven with real mouse input, undo, saving, the close
// question and the settings dialog.
#include "framework/dib.h"
#include "tests/kit/bytes.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/stagedrive.h"

namespace {

using namespace stagedrive;


// Reads the project's world map into g_WorldMap against its database, as the editor does.
bool LoadProjectWorldMap(const std::string& strDir) {
  InFolder in(strDir);
  return g_Database.LoadAll() && g_WorldMap.LoadFromFile(kWorldMapFile);
}

bool CopyProjectWorldMap(const std::string& strDir, cWorldMap* lpOut) {
  if (!LoadProjectWorldMap(strDir)) return false;
  lpOut->Copy(&g_WorldMap);
  return true;
}

// A copy of the sample project whose editor settings place world events at once,
// without the event editor, unless bEditing asks for the event editor before
// placing and on placed events; bAutoStageNo sets the automatic stage numbers.
std::string WorldProject(const std::string& strName, int bAutoStageNo = 0, int bEditing = 0) {
  std::string dir = launch::SampleProject(strName);
  CreateDirectoryA((dir + "\\e_data").c_str(), nullptr);
  cEditConfig config;
  config.m_strStagePath = "data\\stg\\Stage02.stg2";
  config.m_bWorldEditPlaced = bEditing;
  config.m_bWorldEditBeforePut = bEditing;
  config.m_bWorldAutoStageNo = bAutoStageNo;
  EXPECT_EQ(1, config.SaveToFile((dir + "\\e_data\\EditConfig.dat").c_str()));
  return dir;
}

int& WorldChipOf(cWorldMap& w, int x, int y) { return w.m_Chips[w.CellIndex(x, y)]; }

// Every cell of both maps, as "x,y" of the first difference, or "" when equal.
std::string FirstCellDifference(cWorldMap& a, cWorldMap& b) {
  if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight) return "size";
  for (int y = 0; y < a.m_nHeight; ++y)
    for (int x = 0; x < a.m_nWidth; ++x)
      if (WorldChipOf(a, x, y) != WorldChipOf(b, x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

int ScrollMax(HWND hWnd, int nId) {
  int nMin = 0, nMax = 0;
  GetScrollRange(GetDlgItem(hWnd, nId), SB_CTL, &nMin, &nMax);
  return nMax;
}

TEST(WorldMapEditor, OpensOverTheStageEditorStampsChipsAndSaves) {
  std::string dir = StageProject("world_stamp");
  cWorldMap expected;
  ASSERT_TRUE(CopyProjectWorldMap(dir, &expected));
  ASSERT_EQ(30, expected.m_nWidth);
  ASSERT_EQ(20, expected.m_nHeight);
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  EXPECT_FALSE(IsWindowVisible(w.stage.hStage)) << "the stage editor is hidden";
  EXPECT_EQ(29, ScrollMax(w.hWorld, IDC_DLG_HSCROLL));
  EXPECT_EQ(19, ScrollMax(w.hWorld, IDC_DLG_VSCROLL));
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_WORLD_TOOL_CHIPS, TBSTATE_ENABLED | TBSTATE_CHECKED));
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, 0));

  PickChip(w.hChips, 5);
  EXPECT_TRUE(StatusIs(w.hChips, "6 : " + expected.m_WorldChips[5].m_strName));
  Click(CellPoint(w.hWorld, 2, 2));
  PickChip(w.hChips, 7);
  LeftDrag(CellPoint(w.hWorld, 4, 3), CellPoint(w.hWorld, 5, 3));
  WorldChipOf(expected, 2, 2) = 5;
  WorldChipOf(expected, 4, 3) = WorldChipOf(expected, 5, 3) = 7;
  Activate(w.hWorld);
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_EQ("", FirstCellDifference(expected, g_WorldMap));

  PostMessageA(w.hWorld, WM_SYSCOMMAND, SC_CLOSE, 0);
  Settle(300);
  EXPECT_TRUE(IsWindowVisible(w.hWorld)) << "the close box does nothing";
  PostMessageA(w.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_TRUE(WaitGone(w.hWorld)) << "saved: no question";
  EXPECT_TRUE(Becomes(TRUE, [&] { return IsWindowVisible(w.stage.hStage); }, "stage editor shown"));
  e.Quit();
}

// Runs the settings dialog: the fields given are typed, then OK.
void RunSettings(WorldSession& w, const std::vector<std::pair<int, std::string>>& fields) {
  PostMessageA(w.hWorld, WM_COMMAND, IDM_WORLD_SETTINGS, 0);
  HWND hDlg = guikit::WaitProcessDialog(w.Pid(), "ワールドマップの設定");
  ASSERT_NE(nullptr, hDlg);
  for (const auto& f : fields) SetDlgItemTextA(hDlg, f.first, f.second.c_str());
  guikit::PressButton(hDlg, IDC_WORLDSET_OK);
  ASSERT_TRUE(WaitGone(hDlg));
  Activate(w.hWorld);
}

// With changes the close asks: Cancel keeps the window, a failed Yes too, No reads
// the file back (a settings change is gone as well), and a file that cannot be
// read back keeps the map and the window.
TEST(WorldMapEditor, CloseQuestionSavesDiscardsOrKeepsTheWindow) {
  std::string dir = StageProject("world_close");
  std::string file = dir + "\\" + kWorldMapFile;
  cWorldMap original;
  ASSERT_TRUE(CopyProjectWorldMap(dir, &original));
  std::string originalBytes = guikit::ReadFileBytes(file);
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  PickChip(w.hChips, 6);
  Click(CellPoint(w.hWorld, 1, 1));
  RunSettings(w, {{IDC_WORLDSET_WIDTH, "25"}});
  EXPECT_EQ(24, ScrollMax(w.hWorld, IDC_DLG_HSCROLL));

  PostMessageA(w.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_EQ(kWorldChanged, AnswerBox(w.Pid(), "保存確認", IDCANCEL));
  Settle(300);
  EXPECT_TRUE(IsWindowVisible(w.hWorld)) << "Cancel keeps the window";

  ASSERT_TRUE(DeleteFileA(file.c_str()));
  ASSERT_TRUE(CreateDirectoryA(file.c_str(), nullptr));
  PostMessageA(w.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_EQ(kWorldChanged, AnswerBox(w.Pid(), "保存確認", IDYES));
  EXPECT_EQ("「data\\database\\WorldMap.dat」の保存に失敗しました。\n「data\\database\\WorldMap.dat」にフォルダがあるため、保存できませんでした（そのまま残してあります）。",
            AnswerBox(w.Pid(), "エラー", IDOK));
  Settle(300);
  EXPECT_TRUE(IsWindowVisible(w.hWorld)) << "a failed save keeps the window";

  ASSERT_TRUE(RemoveDirectoryA(file.c_str()));
  kit::WriteFixture(file, "damaged");
  PostMessageA(w.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_EQ(kWorldChanged, AnswerBox(w.Pid(), "保存確認", IDNO));
  std::string strError = AnswerBox(w.Pid(), "エラー", IDOK);
  EXPECT_EQ(0u, strError.find("data\\database\\WorldMap.dat の読み込みに失敗しました！")) << strError;
  Settle(300);
  ASSERT_TRUE(IsWindowVisible(w.hWorld)) << "a failed read-back keeps the window";
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_EQ(25, g_WorldMap.m_nWidth) << "the map stayed as it was";
  EXPECT_EQ(6, WorldChipOf(g_WorldMap, 1, 1));

  kit::WriteFixture(file, originalBytes);
  Click(CellPoint(w.hWorld, 2, 1));
  PostMessageA(w.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_EQ(kWorldChanged, AnswerBox(w.Pid(), "保存確認", IDNO));
  ASSERT_TRUE(WaitGone(w.hWorld));
  EXPECT_EQ(originalBytes, guikit::ReadFileBytes(file)) << "No writes nothing";

  Activate(w.stage.hStage);
  PostMessageA(w.stage.hStage, WM_COMMAND, IDM_WORLDMAP, 0);
  w.hWorld = guikit::WaitProcessDialog(w.Pid(), "ワールドマップ");
  ASSERT_NE(nullptr, w.hWorld);
  EXPECT_EQ(29, ScrollMax(w.hWorld, IDC_DLG_HSCROLL)) << "the file was read back";
  Activate(w.hWorld);
  Click(CellPoint(w.hWorld, 3, 1));
  PostMessageA(w.hWorld, WM_COMMAND, IDM_CLOSE, 0);
  EXPECT_EQ(kWorldChanged, AnswerBox(w.Pid(), "保存確認", IDYES));
  ASSERT_TRUE(WaitGone(w.hWorld));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  WorldChipOf(original, 3, 1) = 6;
  EXPECT_EQ("", FirstCellDifference(original, g_WorldMap)) << "only the last stamp was written";
  e.Quit();
}

// Four undo points leave three steps; a step restores chips and events together;
// a drag is one step; the settings' OK leaves nothing to undo.
TEST(WorldMapEditor, UndoKeepsThreeStepsOfChipsAndEvents) {
  std::string dir = WorldProject("world_undo");
  cWorldMap original;
  ASSERT_TRUE(CopyProjectWorldMap(dir, &original));
  ASSERT_EQ(nullptr, original.FindEventAt(1, 1));
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  PickChip(w.hChips, 6);
  for (int x = 0; x < 4; ++x) Click(CellPoint(w.hWorld, x, 2));
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, TBSTATE_ENABLED));
  for (int i = 0; i < 3; ++i) CtrlKey('Z');
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, 0)) << "three steps kept";
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_REDO, TBSTATE_ENABLED));
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  cWorldMap expected;
  expected.Copy(&original);
  WorldChipOf(expected, 0, 2) = 6;
  EXPECT_EQ("", FirstCellDifference(expected, g_WorldMap));

  // An event placed in the events mode, then a chip: two steps undone together.
  TapKey(VK_SPACE);
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_WORLD_TOOL_EVENTS, TBSTATE_ENABLED | TBSTATE_CHECKED));
  Click(CellPoint(w.hWorld, 1, 1));
  TapKey(VK_SPACE);
  ASSERT_NE(nullptr, ChipPalette(w.Pid()));
  Click(CellPoint(w.hWorld, 1, 1));
  CtrlKey('Z');
  CtrlKey('Z');
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_EQ("", FirstCellDifference(expected, g_WorldMap));
  EXPECT_EQ(original.m_Events.Size(), g_WorldMap.m_Events.Size());
  CtrlKey('Y');
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_NE(nullptr, g_WorldMap.FindEventAt(1, 1)) << "redo brings the event back";

  // One drag over five cells: five stamps, one step.
  HWND hChips = ChipPalette(w.Pid());
  PickChip(hChips, 8);
  MoveTo(CellPoint(w.hWorld, 1, 5));
  LeftDown(CellPoint(w.hWorld, 1, 5));
  for (int x = 2; x <= 5; ++x) MoveTo(CellPoint(w.hWorld, x, 5));
  LeftUp(CellPoint(w.hWorld, 5, 5));
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(8, WorldChipOf(g_WorldMap, x, 5)) << x;
  CtrlKey('Z');
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(WorldChipOf(original, x, 5), WorldChipOf(g_WorldMap, x, 5)) << x;

  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, TBSTATE_ENABLED));
  RunSettings(w, {});
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, 0)) << "nothing to undo after the settings";
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_REDO, 0));
  e.Quit();
}

// Width 250 stores 200; shrinking to 10 x 10 moves the start inside and drops the
// events outside; a background name longer than the image slot holds is refused.
TEST(WorldMapEditor, SettingsClampTheSizeAndDropWhatFallsOutside) {
  std::string dir = WorldProject("world_settings");
  cWorldMap original;
  ASSERT_TRUE(CopyProjectWorldMap(dir, &original));
  ASSERT_EQ(4, original.m_nStartX);
  ASSERT_EQ(14, original.m_nStartY);
  int nOutside = 0;
  for (const cWorldEvent& ev : original.m_Events) nOutside += ev.m_nX >= 10 || ev.m_nY >= 10;
  ASSERT_GT(nOutside, 0);
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  RunSettings(w, {{IDC_WORLDSET_WIDTH, "250"}});
  EXPECT_EQ(199, ScrollMax(w.hWorld, IDC_DLG_HSCROLL));
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_EQ(200, g_WorldMap.m_nWidth);
  EXPECT_EQ(20, g_WorldMap.m_nHeight);

  RunSettings(w, {{IDC_WORLDSET_WIDTH, "10"}, {IDC_WORLDSET_HEIGHT, "10"}});
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_EQ(10, g_WorldMap.m_nWidth);
  EXPECT_EQ(10, g_WorldMap.m_nHeight);
  EXPECT_EQ(4, g_WorldMap.m_nStartX);
  EXPECT_EQ(9, g_WorldMap.m_nStartY);
  EXPECT_EQ(original.m_Events.Size() - nOutside, g_WorldMap.m_Events.Size());
  for (const cWorldEvent& ev : g_WorldMap.m_Events) EXPECT_TRUE(ev.m_nX < 10 && ev.m_nY < 10) << ev.m_strName;

  PostMessageA(w.hWorld, WM_COMMAND, IDM_WORLD_SETTINGS, 0);
  HWND hDlg = guikit::WaitProcessDialog(w.Pid(), "ワールドマップの設定");
  ASSERT_NE(nullptr, hDlg);
  SetDlgItemTextA(hDlg, IDC_WORLDSET_WIDTH, "12");
  SetDlgItemTextA(hDlg, IDC_WORLDSET_BACKIMAGE, std::string(260, 'a').c_str());
  guikit::PressButton(hDlg, IDC_WORLDSET_OK);
  EXPECT_EQ("背景画像のファイル名は259文字以内にしてください。", AnswerBox(w.Pid(), "エラー", IDOK));
  Settle(200);
  EXPECT_TRUE(IsWindow(hDlg)) << "the dialog stays";
  guikit::PressButton(hDlg, IDC_WORLDSET_CANCEL);
  ASSERT_TRUE(WaitGone(hDlg));
  EXPECT_EQ(9, ScrollMax(w.hWorld, IDC_DLG_HSCROLL)) << "nothing stored";
  e.Quit();
}

// The map view's pixels from the screen, row by row.
std::vector<COLORREF> ViewPixels(HWND hWorld, int* lpWidth, int* lpHeight) {
  RECT rc = {};
  GetWindowRect(GetDlgItem(hWorld, 1075), &rc);
  *lpWidth = rc.right - rc.left;
  *lpHeight = rc.bottom - rc.top;
  std::vector<COLORREF> pixels;
  for (DWORD d : guikit::ScreenPixels(rc.left, rc.top, *lpWidth, *lpHeight))
    pixels.push_back(RGB((d >> 16) & 255, (d >> 8) & 255, d & 255));
  return pixels;
}

// A map made smaller in the settings shows its new size at once: the scroll ranges
// end at its edge, its cells show their chips, and beyond its edge the view is
// black, with no chip or event of the old map.
TEST(WorldMapShrink, ViewShowsTheNewSizeAtOnce) {
  const std::pair<int, int> sizes[] = {{10, 10}, {12, 8}};
  for (const auto& size : sizes) {
    const int nWidth = size.first, nHeight = size.second;
    SCOPED_TRACE(std::to_string(nWidth) + " x " + std::to_string(nHeight));
    std::string dir = WorldProject("world_shrink");
    cWorldMap original;
    ASSERT_TRUE(CopyProjectWorldMap(dir, &original));
    ASSERT_EQ(0, original.m_bBackImage);
    int nOutside = 0;
    for (const cWorldEvent& ev : original.m_Events) nOutside += ev.m_nX >= nWidth || ev.m_nY >= nHeight;
    ASSERT_GT(nOutside, 0);
    DIB_CLASS chips;
    {
      InFolder in(dir);
      ASSERT_EQ(1, chips.LoadFile("image\\WorldMapChip.png", 24, 0, 0, 0));
    }
    WorldSession w(dir);
    ASSERT_TRUE(w.Ready());
    launch::Editor& e = w.stage.e;
    RunSettings(w, {{IDC_WORLDSET_WIDTH, std::to_string(nWidth)}, {IDC_WORLDSET_HEIGHT, std::to_string(nHeight)}});
    EXPECT_EQ(nWidth - 1, ScrollMax(w.hWorld, IDC_DLG_HSCROLL));
    EXPECT_EQ(nHeight - 1, ScrollMax(w.hWorld, IDC_DLG_VSCROLL));
    MoveTo(CellPoint(w.hWorld, 0, 0));
    ASSERT_TRUE(StatusIs(w.hWorld, "座標 (0,0)"));
    Settle(300);
    guikit::SaveWindowPng(w.hWorld, guikit::OutputDir() + "\\world_shrink_" + std::to_string(nWidth) + "x" +
                                        std::to_string(nHeight) + ".png");
    int nViewW = 0, nViewH = 0;
    std::vector<COLORREF> view = ViewPixels(w.hWorld, &nViewW, &nViewH);
    ASSERT_GE(nViewW, 32 * (nWidth + 2));
    ASSERT_GE(nViewH, 32 * (nHeight + 2));
    auto at = [&](int nCol, int nRow, int x, int y) { return view[(nRow * 32 + y) * nViewW + nCol * 32 + x]; };
    int nChipCells = 0, nBeyond = 0;
    for (int r = 0; r < nViewH / 32; ++r)
      for (int c = 0; c < nViewW / 32; ++c) {
        if (c >= nWidth || r >= nHeight) {
          // Off the grid lines: the cell's middle and where an event's marker stands.
          for (POINT p : {POINT{8, 8}, POINT{24, 24}, POINT{15, 1}, POINT{23, 1}, POINT{15, 9}, POINT{30, 16}})
            EXPECT_EQ(RGB(0, 0, 0), at(c, r, p.x, p.y)) << "beyond the map at " << c << "," << r;
          ++nBeyond;
          continue;
        }
        if (c == 0 && r == 0) continue;  // the cursor
        if (original.FindEventAt(c, r)) continue;
        int g = original.m_WorldChips[WorldChipOf(original, c, r)].m_nGraphic;
        POINT p;
        if (!OpaquePixel(chips, g % 8 * 32, g / 8 * 32, &p)) continue;
        EXPECT_EQ(SheetPixel(chips, g % 8 * 32 + p.x, g / 8 * 32 + p.y), at(c, r, p.x, p.y)) << "chip at " << c << ","
                                                                                            << r;
        ++nChipCells;
      }
    EXPECT_GT(nChipCells, nWidth * nHeight / 2);
    EXPECT_GT(nBeyond, 0);
    ASSERT_TRUE(w.SaveWithCtrlS(dir));
    ASSERT_TRUE(LoadProjectWorldMap(dir));
    EXPECT_EQ(nWidth, g_WorldMap.m_nWidth);
    EXPECT_EQ(original.m_Events.Size() - nOutside, g_WorldMap.m_Events.Size());
    e.Quit();
  }
}

bool MenuShown() {
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32768", nullptr); h; h = FindWindowExA(nullptr, h, "#32768", nullptr))
    if (IsWindowVisible(h)) return true;
  return false;
}

// With automatic stage numbers a placed and a pasted event get the smallest number
// no other placed event uses; the event being replaced does not count.
TEST(WorldMapEditor, PlacedAndPastedEventsGetFreeStageNumbers) {
  std::string dir = WorldProject("world_numbers", 1);
  cWorldMap original;
  ASSERT_TRUE(CopyProjectWorldMap(dir, &original));
  ASSERT_EQ(nullptr, original.FindEventAt(1, 1));
  ASSERT_EQ(nullptr, original.FindEventAt(2, 1));
  int nFirst = original.FindFreeStageId(nullptr);
  ASSERT_GT(nFirst, 0);
  ASSERT_GT(original.m_EventPalette.Size(), 0);
  ASSERT_EQ(WEVENT_STAGE, original.m_EventPalette[0].m_Pages[0].m_nKind);
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  TapKey(VK_SPACE);
  ASSERT_TRUE(ButtonIs(w.hWorld, IDM_WORLD_TOOL_EVENTS, TBSTATE_ENABLED | TBSTATE_CHECKED));
  Click(CellPoint(w.hWorld, 1, 1));
  Click(CellPoint(w.hWorld, 1, 1));  // replaces itself: the same number
  // The arrow keys that move through the menu reach the view's scroll bar too, so
  // the view goes back to the top first.
  auto choose = [&](int nCol, int nRow, int nDowns) {
    PostMessageA(w.hWorld, WM_VSCROLL, SB_TOP, (LPARAM)GetDlgItem(w.hWorld, IDC_DLG_VSCROLL));
    Settle(200);
    RightDrag(CellPoint(w.hWorld, nCol, nRow), CellPoint(w.hWorld, nCol, nRow));
    ASSERT_TRUE(Becomes(true, MenuShown, "menu shown"));
    for (int i = 0; i < nDowns; ++i) TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    Settle(200);
  };
  choose(1, 1, 3);  // コピー
  choose(2, 1, 4);  // 貼り付け
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  cWorldEvent* lpPlaced = g_WorldMap.FindEventAt(1, 1);
  cWorldEvent* lpPasted = g_WorldMap.FindEventAt(2, 1);
  ASSERT_NE(nullptr, lpPlaced);
  ASSERT_NE(nullptr, lpPasted);
  EXPECT_EQ(original.m_Events.Size() + 2, g_WorldMap.m_Events.Size());
  EXPECT_EQ(nFirst, lpPlaced->m_Pages[0].m_nStageNo);
  EXPECT_EQ(g_WorldMap.FindFreeStageId(lpPasted), lpPasted->m_Pages[0].m_nStageNo);
  EXPECT_NE(nFirst, lpPasted->m_Pages[0].m_nStageNo);
  EXPECT_EQ(lpPlaced->m_strName, lpPasted->m_strName);
  e.Quit();
}

// Chips, event markers with their stage numbers, the grid and the cursor on the
// screen, where each shows.
TEST(WorldMapEditor, MapViewDrawsChipsMarkersGridAndCursor) {
  std::string dir = WorldProject("world_view");
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  DIB_CLASS chips;
  {
    InFolder in(dir);
    ASSERT_EQ(1, chips.LoadFile("image\\WorldMapChip.png", 24, 0, 0, 0));
  }
  const cWorldEvent* lpNumbered = nullptr;
  for (const cWorldEvent& ev : g_WorldMap.m_Events)
    if (ev.m_Pages[0].m_nKind == WEVENT_STAGE && ev.m_Pages[0].m_nStageNo > 0 && ev.m_nX < 19 && ev.m_nY < 14)
      lpNumbered = &ev;
  ASSERT_NE(nullptr, lpNumbered);
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  MoveTo(CellPoint(w.hWorld, 9, 6));
  ASSERT_TRUE(StatusIs(w.hWorld, "座標 (9,6)"));
  guikit::SaveWindowPng(w.hWorld, guikit::OutputDir() + "\\world_view.png");
  auto at = [&](int nCol, int nRow, int x, int y) {
    POINT pt = CellPoint(w.hWorld, nCol, nRow);
    return ScreenPixel(POINT{pt.x - 16 + x, pt.y - 16 + y});
  };
  int g = g_WorldMap.m_WorldChips[WorldChipOf(g_WorldMap, 2, 5)].m_nGraphic;
  POINT p;
  ASSERT_TRUE(OpaquePixel(chips, g % 8 * 32, g / 8 * 32, &p));
  EXPECT_EQ(SheetPixel(chips, g % 8 * 32 + p.x, g / 8 * 32 + p.y), at(2, 5, p.x, p.y)) << "chip";
  for (int d : {0, 8, 15}) {
    EXPECT_EQ(RGB(255, 255, 0), at(lpNumbered->m_nX, lpNumbered->m_nY, 15 + d, 1)) << "marker top " << d;
    EXPECT_EQ(RGB(255, 255, 0), at(lpNumbered->m_nX, lpNumbered->m_nY, 15, 1 + d)) << "marker left " << d;
  }
  int nWhite = 0;
  for (int y = 2; y < 16; ++y)
    for (int x = 16; x < 30; ++x) nWhite += at(lpNumbered->m_nX, lpNumbered->m_nY, x, y) == RGB(255, 255, 255);
  EXPECT_GT(nWhite, 0) << "the stage number";
  EXPECT_EQ(RGB(255, 255, 255), at(3, 3, 0, 10)) << "grid";
  EXPECT_EQ(RGB(255, 255, 255), at(3, 3, 10, 0)) << "grid";
  EXPECT_EQ(RGB(128, 0, 255), at(9, 6, 0, 10)) << "cursor";
  EXPECT_EQ(RGB(128, 0, 255), at(9, 6, 10, 0)) << "cursor";
  e.Quit();
}

// World maps made elsewhere: one without chips and one of the largest size (200 x
// 150; a larger one is refused at load) open, take stamps and brush picks, and
// leave the editor running.
TEST(WorldMapEditor, MapsWithoutChipsOrOfTheLargestSizeOpenWithoutHarm) {
  struct Case {
    const char* lpName;
    int bNoChips;
    int nWidth, nHeight;
  };
  const Case cases[] = {{"world_nochips", 1, 30, 20}, {"world_largest", 0, 200, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    std::string dir = WorldProject(c.lpName);
    ASSERT_TRUE(LoadProjectWorldMap(dir));
    if (c.bNoChips) g_WorldMap.m_WorldChips.Clear();
    g_WorldMap.Resize(c.nWidth, c.nHeight);
    {
      InFolder in(dir);
      ASSERT_EQ(1, g_WorldMap.SaveToFile(kWorldMapFile));
    }
    WorldSession w(dir);
    ASSERT_TRUE(w.Ready());
    launch::Editor& e = w.stage.e;
    HWND hHorz = GetDlgItem(w.hWorld, IDC_DLG_HSCROLL), hVert = GetDlgItem(w.hWorld, IDC_DLG_VSCROLL);
    // A pick from the top-left cell to the bottom-right one, scrolled while held.
    MoveTo(CellPoint(w.hWorld, 0, 0));
    RightDown(CellPoint(w.hWorld, 0, 0));
    PostMessageA(w.hWorld, WM_HSCROLL, SB_BOTTOM, (LPARAM)hHorz);
    PostMessageA(w.hWorld, WM_VSCROLL, SB_BOTTOM, (LPARAM)hVert);
    Settle(200);
    MoveTo(CellPoint(w.hWorld, 3, 3));
    RightUp(CellPoint(w.hWorld, 3, 3));
    PostMessageA(w.hWorld, WM_HSCROLL, SB_TOP, (LPARAM)hHorz);
    PostMessageA(w.hWorld, WM_VSCROLL, SB_TOP, (LPARAM)hVert);
    Settle(200);
    Click(CellPoint(w.hWorld, 1, 1));
    PickChip(w.hChips, 0);
    Click(CellPoint(w.hWorld, 2, 2));
    EXPECT_TRUE(StatusIs(w.hWorld, "座標 (2,2)"));
    ASSERT_TRUE(w.SaveWithCtrlS(dir));
    EXPECT_TRUE(IsWindowVisible(w.hWorld));
    ASSERT_TRUE(LoadProjectWorldMap(dir));
    EXPECT_EQ(c.nWidth, g_WorldMap.m_nWidth);
    e.Quit();
  }
}

// With "配置直前に編集" the pen opens the event editor first: Cancel places nothing
// and stores no undo point, OK places the edited event with one; with "配置済みなら
// 編集" a click on a placed event opens it instead of placing.
TEST(WorldMapEditor, PenOpensTheEventEditorBeforePlacingAndOnPlacedEvents) {
  std::string dir = WorldProject("world_pen_edit", 0, 1);
  cWorldMap original;
  ASSERT_TRUE(CopyProjectWorldMap(dir, &original));
  ASSERT_EQ(nullptr, original.FindEventAt(1, 1));
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  launch::Editor& e = w.stage.e;
  TapKey(VK_SPACE);
  ASSERT_TRUE(ButtonIs(w.hWorld, IDM_WORLD_TOOL_EVENTS, TBSTATE_ENABLED | TBSTATE_CHECKED));
  auto editAt = [&](int nCol, int nRow, const char* lpName, int nButton) {
    return EditEventAtCell(w.Pid(), w.hWorld, nCol, nRow, IDC_WEVSET_NAME, lpName, nButton);
  };

  EXPECT_EQ(original.m_EventPalette[0].m_strName, editAt(1, 1, nullptr, IDC_WEVSET_CANCEL));
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, 0)) << "Cancel stored no undo point";
  EXPECT_EQ(original.m_EventPalette[0].m_strName, editAt(1, 1, "森の村", IDC_WEVSET_OK));
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, TBSTATE_ENABLED));
  EXPECT_EQ("森の村", editAt(1, 1, "別", IDC_WEVSET_CANCEL)) << "the placed event opens";
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  ASSERT_NE(nullptr, g_WorldMap.FindEventAt(1, 1));
  EXPECT_EQ("森の村", g_WorldMap.FindEventAt(1, 1)->m_strName);
  EXPECT_EQ(original.m_Events.Size() + 1, g_WorldMap.m_Events.Size());
  CtrlKey('Z');
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, 0)) << "one undo point in all";
  ASSERT_TRUE(w.SaveWithCtrlS(dir));
  ASSERT_TRUE(LoadProjectWorldMap(dir));
  EXPECT_EQ(nullptr, g_WorldMap.FindEventAt(1, 1));
  e.Quit();
}

}  // namespace
