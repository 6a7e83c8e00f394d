// The world-map editor of the editor program: opened from the stage editor, the
// map view and the pen driven with real mouse input, undo, saving, the close
// question and the settings dialog.
#include "framework/dib.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/stagedrive.h"

namespace {

using namespace stagedrive;

const char kWorldMapFile[] = "data\\database\\WorldMap.dat";
const char kWorldChanged[] = "ワールドマップが変更された可能性があります。\n保存しますか？";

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

int& WorldChipOf(cWorldMap& w, int x, int y) { return w.m_Chips[w.CellIndex(x, y)]; }

// Every cell of both maps, as "x,y" of the first difference, or "" when equal.
std::string FirstCellDifference(cWorldMap& a, cWorldMap& b) {
  if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight) return "size";
  for (int y = 0; y < a.m_nHeight; ++y)
    for (int x = 0; x < a.m_nWidth; ++x)
      if (WorldChipOf(a, x, y) != WorldChipOf(b, x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

// The editor on a project with the world-map editor opened from the stage editor.
struct WorldSession {
  StageSession stage;
  HWND hWorld = nullptr;
  HWND hChips = nullptr;
  explicit WorldSession(const std::string& strDir) : stage(strDir, false) {
    if (!stage.Ready()) return;
    Activate(stage.hStage);
    PostMessageA(stage.hStage, WM_COMMAND, IDM_WORLDMAP, 0);
    hWorld = guikit::WaitProcessDialog(stage.e.pi.dwProcessId, "ワールドマップ");
    hChips = ChipPalette(stage.e.pi.dwProcessId);
    if (hWorld) Activate(hWorld);
  }
  bool Ready() const { return hWorld && hChips; }
  DWORD Pid() const { return stage.e.pi.dwProcessId; }
  bool SaveWithCtrlS(const std::string& strDir) {
    std::string strPath = strDir + "\\" + kWorldMapFile;
    DeleteFileA(strPath.c_str());
    CtrlKey('S');
    return WaitFile(strPath);
  }
};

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

}  // namespace
