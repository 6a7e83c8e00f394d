// Project loading in the test process (current folder = a copy of the sample
// project), the shutdown's writing of the common-variable names, and the
// test-play settings dialog.
#include "editor/app.h"
#include "editor/project.h"
#include "editor/testplaydlg.h"
#include "model/globals.h"
#include "resources/editor/testplay_rc.h"
#include "tests/editor/launch.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

// A fresh copy of the sample project as the current folder; the folder and the
// global tables that the loads fill are put back afterwards.
struct InProject {
  std::string dir;
  kit::CurrentFolderScope folder;
  kit::GlobalTablesScope tables;
  explicit InProject(const std::string& strName) : dir(launch::SampleProject(strName)), folder(dir) {}
};

TEST(ProjectLoad, CommonVariableListIsSizedTo1000) {
  for (int nCount : {990, 1000, 1005}) {
    SCOPED_TRACE(nCount);
    InProject p("editor_gval");
    VECTOR_CLASS<cGValInfo> names;
    names.Resize(nCount);
    for (int i = 0; i < nCount; ++i) names[i].m_strName = "v" + std::to_string(i);
    ASSERT_EQ(1, SaveVectorFile(&names, "data\\GValInfo.dat"));
    guikit::MessageBoxRecorder rec;
    ASSERT_EQ(1, LoadProject(0));
    EXPECT_TRUE(rec.Boxes().empty());
    ASSERT_EQ(1000, g_GValList.Size());
    EXPECT_EQ("v989", g_GValList[989].m_strName);
    EXPECT_EQ(nCount > 999 ? "v999" : "", g_GValList[999].m_strName);
  }
}

TEST(ProjectLoad, MissingEventPaletteFallsBackToDefaultAndPltFile) {
  InProject p("editor_eventplt");
  ASSERT_TRUE(DeleteFileA("data\\EventPlt.dat"));
  guikit::MessageBoxRecorder rec;
  ASSERT_EQ(1, LoadProject(0));
  EXPECT_TRUE(rec.Boxes().empty()) << "the palette never stops the load";
  ASSERT_EQ(1, g_EventPalette.Size());
  EXPECT_EQ("デフォルト", g_EventPalette[0].m_strName);

  VECTOR_CLASS<cEvent> plt;
  plt.Resize(2);
  plt[0].m_strName = "A";
  plt[1].m_strName = "B";
  CreateDirectoryA("data\\plt", nullptr);
  ASSERT_EQ(1, SaveVectorFile(&plt, "data\\plt\\default.plt"));
  ASSERT_EQ(1, LoadProject(0));
  ASSERT_EQ(2, g_EventPalette.Size());
  EXPECT_EQ("B", g_EventPalette[1].m_strName);
}

TEST(ProjectLoad, ImagesAndOverviews) {
  InProject p("editor_images");
  guikit::MessageBoxRecorder rec;
  ASSERT_EQ(1, LoadProject(0));
  EXPECT_TRUE(rec.Boxes().empty());
  struct Size {
    int nSlot, nWidth, nHeight;
  } sizes[] = {{IMG_CHARA_OVERVIEW, 768, 480}, {IMG_EFFECT_OVERVIEW, 1024, 512}, {IMG_MAPCHIP_OVERVIEW, 512, 512},
               {IMG_EVENT_OVERVIEW, 2048, 512}, {IMG_CHARA_WORK, 960, 48},        {IMG_EFFECT_WORK, 1024, 64}};
  for (const Size& s : sizes) {
    EXPECT_EQ(s.nWidth, g_EditorImages[s.nSlot].m_nWidth) << s.nSlot;
    EXPECT_EQ(s.nHeight, g_EditorImages[s.nSlot].m_nHeight) << s.nSlot;
  }
  // The map-chip overview holds the sheet's lower half to the right of its upper half.
  DIB_CLASS& chips = g_EditorImages[IMG_MAPCHIP];
  DIB_CLASS& view = g_EditorImages[IMG_MAPCHIP_OVERVIEW];
  ASSERT_EQ(1024, chips.m_nHeight);
  for (int y : {0, 100, 511})
    EXPECT_EQ(0, memcmp(chips.m_lpBits + (y + 512) * chips.Stride(), view.m_lpBits + y * view.Stride() + 256 * 3, 256 * 3))
        << y;

  // A world map naming no background leaves slot 19 empty; a missing sheet stops the load.
  g_WorldMap.m_strBackImage.clear();
  ASSERT_EQ(1, g_WorldMap.SaveToFile("data\\database\\WorldMap.dat"));
  ASSERT_EQ(1, LoadProject(0));
  EXPECT_EQ(nullptr, g_EditorImages[IMG_WORLDBACK].m_lpBits);
  DeleteFileA("image\\Symbol.png");
  DeleteFileA("image\\Symbol.bmp");
  EXPECT_EQ(0, LoadProject(0));
  ASSERT_FALSE(rec.Boxes().empty());
  EXPECT_EQ("image\\Symbol.* が読み込めません！", rec.Boxes().back().strText);
}

// The names go back to the file at shutdown only when they were read at start.
TEST(ProjectLoad, ShutdownWritesCommonVariablesOnlyAfterTheyLoaded) {
  InProject p("editor_gvalsave");
  guikit::MessageBoxRecorder rec;
  ASSERT_EQ(1, LoadProject(0));
  g_GValList[5].m_strName = "changed";
  AppShutdown();
  VECTOR_CLASS<cGValInfo> names;
  ASSERT_EQ(1, LoadVectorFile(&names, "data\\GValInfo.dat"));
  ASSERT_EQ(1000, names.Size());
  EXPECT_EQ("changed", names[5].m_strName);

  std::string before = guikit::ReadFileBytes("data\\GValInfo.dat");
  std::string damaged = before.substr(0, before.size() / 2);
  kit::WriteFixture("data\\GValInfo.dat", damaged);
  EXPECT_EQ(1, LoadProject(1)) << "keep going past the damaged file";
  AppShutdown();
  EXPECT_EQ(damaged, guikit::ReadFileBytes("data\\GValInfo.dat"));
}

// The test-play settings dialog: bound controls, the path edit greyed while the
// program is found automatically, OK saves, Cancel keeps.
TEST(TestPlayDialog, ShowsEditsAndSavesTheSettings) {
  InProject p("editor_testplaydlg");
  CreateDirectoryA("e_data", nullptr);
  g_TestPlaySettings.InitDefault();
  g_TestPlaySettings.m_strGamePath = "old.exe";
  auto open = []() -> INT_PTR {
    DLG_TESTPLAY dlg(nullptr, &g_WndManager);
    return dlg.DoModal(RUN_DISABLE_ALL);
  };
  INT_PTR r = guikit::RunModal(open, [](HWND hDlg) {
    EXPECT_EQ("テストプレイの設定", guikit::GetText(hDlg));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, IDC_TESTPLAY_PICTURE)));
    EXPECT_EQ(BST_CHECKED, SendDlgItemMessageA(hDlg, IDC_TESTPLAY_AUTOFIND, BM_GETCHECK, 0, 0));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_TESTPLAY_PATH))) << "greyed while found automatically";
    EXPECT_EQ("old.exe", guikit::GetItemText(hDlg, IDC_TESTPLAY_PATH));
    EXPECT_EQ(3, SendDlgItemMessageA(hDlg, IDC_TESTPLAY_SKILLLEARN, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(4, SendDlgItemMessageA(hDlg, IDC_TESTPLAY_SKILLLEVEL, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(3, SendDlgItemMessageA(hDlg, IDC_TESTPLAY_TRAINING, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(2, SendDlgItemMessageA(hDlg, IDC_TESTPLAY_TRAINING, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("全ての敵と闘える", guikit::GetItemText(hDlg, IDC_TESTPLAY_TRAINING));
    guikit::Click(hDlg, IDC_TESTPLAY_AUTOFIND);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_TESTPLAY_PATH)));
    guikit::SetText(hDlg, IDC_TESTPLAY_PATH, "Game\\Play.exe");
    guikit::Click(hDlg, IDC_TESTPLAY_NOGROWTH);
    SendDlgItemMessageA(hDlg, IDC_TESTPLAY_SKILLLEVEL, CB_SETCURSEL, 3, 0);
    guikit::Click(hDlg, IDC_TESTPLAY_OK);
  });
  EXPECT_EQ(1, r);
  cTestPlay saved;
  ASSERT_EQ(1, saved.LoadFromFile("e_data\\Testplay.dat"));
  EXPECT_EQ(0, saved.m_bAutoFind);
  EXPECT_EQ("Game\\Play.exe", saved.m_strGamePath);
  EXPECT_EQ(1, saved.m_bNoRandomGrowth);
  EXPECT_EQ(0, saved.m_bNoRandomSense);
  EXPECT_EQ(3, saved.m_nSkillLevel);
  EXPECT_EQ(2, saved.m_nTraining);
  EXPECT_TRUE(g_TestPlaySettings.IsEqual(&saved));

  r = guikit::RunModal(open, [](HWND hDlg) {
    guikit::SetText(hDlg, IDC_TESTPLAY_PATH, "other.exe");
    guikit::Click(hDlg, IDC_TESTPLAY_CANCEL);
  });
  EXPECT_EQ(0, r);
  EXPECT_EQ("Game\\Play.exe", g_TestPlaySettings.m_strGamePath);
}

}  // namespace
