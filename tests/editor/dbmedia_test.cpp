// The picture, sound-effect, background and BGM pages of the database sheet.
#include <windows.h>
#include <commctrl.h>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

enum { TAB_PICTURE = 9, TAB_BACK = 10, TAB_SOUND = 11, TAB_BGM = 12 };

class DatabasePicture : public SheetPageTest {};
class DatabaseSound : public SheetPageTest {};
class DatabaseBack : public SheetPageTest {};
class DatabaseBgm : public SheetPageTest {};

// "ﾃﾞｰﾀ数" with a typed count.
void SetCount(const Sheet& s, HWND hPage, const char* lpCount) {
  Command(hPage, IDC_DB_COUNT, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(s, "データ数", lpCount));
}

TEST_F(DatabasePicture, RowsCountCancelAndApply) {
  dir = stagedrive::StageProject("editor_db_picture");
  std::string strBefore = guikit::ReadFileBytes(Path(dir, PP_PICTURE));
  ASSERT_TRUE(Reopen(TAB_PICTURE));
  {
    ASSERT_EQ(3, ListCount(hPage, IDC_DBPICTURE_LIST));
    EXPECT_EQ("1 看板", ListLine(hPage, IDC_DBPICTURE_LIST, 0));
    EXPECT_EQ("2 紋章", ListLine(hPage, IDC_DBPICTURE_LIST, 1));
    EXPECT_EQ(std::string(64, '-'), ListLine(hPage, IDC_DBPICTURE_LIST, 2));
    SetCount(*s, hPage, "10");
    ASSERT_EQ(11, ListCount(hPage, IDC_DBPICTURE_LIST));
    EXPECT_EQ("01 看板", ListLine(hPage, IDC_DBPICTURE_LIST, 0));
    EXPECT_EQ("10 ", ListLine(hPage, IDC_DBPICTURE_LIST, 9));
    // The name field writes into the working copy at once.
    SetDlgItemTextA(hPage, IDC_DBMEDIA_NAME, "Board");
    guikit::Pump(200);
    EXPECT_EQ("01 Board", ListLine(hPage, IDC_DBPICTURE_LIST, 0));
    s->Press(IDCANCEL);
    ASSERT_TRUE(s->WaitClosed());
    EXPECT_EQ(strBefore, guikit::ReadFileBytes(Path(dir, PP_PICTURE))) << "Cancel writes nothing";
    s->e.Quit();
  }
  {
    ASSERT_TRUE(Reopen(TAB_PICTURE));
    EXPECT_EQ("1 看板", ListLine(hPage, IDC_DBPICTURE_LIST, 0)) << "the cancelled sheet left the table";
    SetCount(*s, hPage, "10");
    s->Press(kApplyButton);
    VECTOR_CLASS<cEdPicture> pictures = LoadTable<cEdPicture>(dir, PP_PICTURE);
    ASSERT_EQ(11, pictures.Size());
    EXPECT_EQ("紋章", pictures.At(2).m_strName);
    EXPECT_EQ("image\\picture\\Emblem.png", pictures.At(2).m_strPath);
    EXPECT_EQ("", pictures.At(10).m_strName);
    s->CancelAndQuit();
  }
  ASSERT_TRUE(Reopen(TAB_PICTURE));
  ASSERT_EQ(11, ListCount(hPage, IDC_DBPICTURE_LIST)) << "a restarted editor shows the applied rows";
  EXPECT_EQ("02 紋章", ListLine(hPage, IDC_DBPICTURE_LIST, 1));
  s->CancelAndQuit();
}

TEST_F(DatabaseSound, NameFollowsTheFileAndPlayReportsAMissingFile) {
  ASSERT_TRUE(Open("editor_db_sound", TAB_SOUND));
  SelectLine(hPage, IDC_DBSOUND_LIST, 0);
  HWND hName = GetDlgItem(hPage, IDC_DBMEDIA_NAME);
  ASSERT_EQ(BST_UNCHECKED, SendDlgItemMessageA(hPage, IDC_DBMEDIA_FROMFILE, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(IsWindowEnabled(hName));
  Click(hPage, IDC_DBMEDIA_FROMFILE);
  guikit::Pump(200);
  EXPECT_FALSE(IsWindowEnabled(hName));
  struct Case {
    const char* lpPath;
    const char* lpName;
  } cases[] = {
      {"wave\\Slash.wav", "Slash"},
      {"wave\\a.b.wav", "a.b"},
      {"jump.wav", "jump"},
      {"wave\\noext", "jump"},  // no extension: the name stays
  };
  for (const Case& c : cases) {
    SetDlgItemTextA(hPage, IDC_DBMEDIA_PATH, c.lpPath);
    guikit::Pump(200);
    EXPECT_EQ(c.lpName, ItemText(hPage, IDC_DBMEDIA_NAME)) << c.lpPath;
    EXPECT_EQ(std::string("1 ") + c.lpName, ListLine(hPage, IDC_DBSOUND_LIST, 0)) << c.lpPath;
  }
  SetDlgItemTextA(hPage, IDC_DBMEDIA_PATH, "wave\\Slash.wav");
  guikit::Pump(200);
  Click(hPage, IDC_DBMEDIA_FROMFILE);
  guikit::Pump(200);
  EXPECT_TRUE(IsWindowEnabled(hName));
  EXPECT_EQ("Slash", ItemText(hPage, IDC_DBMEDIA_NAME));

  // "再生": a missing file is reported; an empty path does nothing.
  SetDlgItemTextA(hPage, IDC_DBMEDIA_PATH, "wave\\Missing.wav");
  guikit::Pump(200);
  Command(hPage, IDC_DBMEDIA_PLAY, BN_CLICKED);
  HWND hBox = guikit::WaitProcessDialog(s->e.pi.dwProcessId, "エラー");
  ASSERT_NE(nullptr, hBox);
  EXPECT_EQ("読み込み失敗！", guikit::GetBoxText(hBox));
  launch::Answer(hBox, IDOK);
  SetDlgItemTextA(hPage, IDC_DBMEDIA_PATH, "");
  guikit::Pump(200);
  Command(hPage, IDC_DBMEDIA_PLAY, BN_CLICKED);
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s->e.pi.dwProcessId, "エラー", 1000));

  SetDlgItemTextA(hPage, IDC_DBMEDIA_PATH, "wave\\Slash.wav");
  guikit::Pump(200);
  s->Press(kApplyButton);
  const cEdSound& sound = LoadTable<cEdSound>(dir, PP_SOUND).At(1);
  EXPECT_EQ("Slash", sound.m_strName);
  EXPECT_EQ("wave\\Slash.wav", sound.m_strPath);
  EXPECT_EQ(0, sound.m_bNameFromFile);
  s->CancelAndQuit();
}

// "参照" puts the picked file into the path, relative to the project folder in the
// shell's form (".\wave\...").
TEST_F(DatabaseSound, BrowseStoresARelativePath) {
  ASSERT_TRUE(Open("editor_db_soundpick", TAB_SOUND));
  SelectLine(hPage, IDC_DBSOUND_LIST, 1);
  Command(hPage, IDC_DBMEDIA_BROWSE, BN_CLICKED);
  HWND hPick = guikit::WaitProcessDialog(s->e.pi.dwProcessId, "効果音の選択");
  ASSERT_NE(nullptr, hPick);
  std::string strFile = dir + "\\wave\\Slash.wav";
  // The file name goes into the name box (an edit or a combo box's edit).
  HWND hName = GetDlgItem(hPick, 0x47c);
  if (!hName) hName = GetDlgItem(hPick, 0x480);
  ASSERT_NE(nullptr, hName);
  SetWindowTextA(hName, strFile.c_str());
  Command(hPick, IDOK, BN_CLICKED);
  for (int i = 0; i < 200 && IsWindow(hPick); ++i) guikit::Pump(25);
  ASSERT_FALSE(IsWindow(hPick));
  guikit::Pump(300);
  EXPECT_EQ(".\\wave\\Slash.wav", ItemText(hPage, IDC_DBMEDIA_PATH));
  s->Press(kApplyButton);
  EXPECT_EQ(".\\wave\\Slash.wav", LoadTable<cEdSound>(dir, PP_SOUND).At(2).m_strPath);
  s->CancelAndQuit();
}

TEST_F(DatabaseBack, DisplayTypeEnablesItsControlsAndTheSwatchShowsTheColour) {
  ASSERT_TRUE(Open("editor_db_back", TAB_BACK));
  int nRows = ListCount(hPage, IDC_DBBACK_LIST);
  Command(hPage, IDC_DB_ADD, BN_CLICKED);
  guikit::Pump(300);
  ASSERT_EQ(nRows + 1, ListCount(hPage, IDC_DBBACK_LIST));
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hPage, IDC_DBBACK_TYPE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("32", ItemText(hPage, IDC_DBBACK_CHIPW));
  EXPECT_EQ("32", ItemText(hPage, IDC_DBBACK_CHIPH));
  EXPECT_EQ("0.0", ItemText(hPage, IDC_DBBACK_SCROLLX));
  struct Case {
    int nType;
    bool bChips, bPath, bColour;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
  for (const Case& c : cases) {
    SendDlgItemMessageA(hPage, IDC_DBBACK_TYPE, CB_SETCURSEL, c.nType, 0);
    Command(hPage, IDC_DBBACK_TYPE, CBN_SELCHANGE);
    guikit::Pump(200);
    for (int nId : {IDC_DBBACK_CHIPW, IDC_DBBACK_CHIPH_SPIN})
      EXPECT_EQ(c.bChips, !!IsWindowEnabled(GetDlgItem(hPage, nId))) << c.nType << " " << nId;
    for (int nId : {IDC_DBMEDIA_PATH, IDC_DBMEDIA_BROWSE})
      EXPECT_EQ(c.bPath, !!IsWindowEnabled(GetDlgItem(hPage, nId))) << c.nType << " " << nId;
    for (int nId : {IDC_DBBACK_RED, IDC_DBBACK_GREEN, IDC_DBBACK_BLUE_SPIN})
      EXPECT_EQ(c.bColour, !!IsWindowEnabled(GetDlgItem(hPage, nId))) << c.nType << " " << nId;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hPage, IDC_DBBACK_SCROLLX)));
  }
  SetDlgItemTextA(hPage, IDC_DBBACK_RED, "200");
  SetDlgItemTextA(hPage, IDC_DBBACK_GREEN, "40");
  SetDlgItemTextA(hPage, IDC_DBBACK_BLUE, "10");
  SetDlgItemTextA(hPage, IDC_DBBACK_SCROLLX, "1.5");
  guikit::Pump(300);
  std::vector<COLORREF> shot = Shot(GetDlgItem(hPage, IDC_DBBACK_SWATCH));
  ASSERT_EQ(32u * 32u, shot.size());
  for (COLORREF c : shot) ASSERT_EQ(RGB(200, 40, 10), c);
  s->Press(kApplyButton);
  VECTOR_CLASS<cEdBack> backs = LoadTable<cEdBack>(dir, PP_BACK);
  ASSERT_EQ(nRows + 1, backs.Size());
  const cEdBack& b = backs.At(nRows);
  EXPECT_EQ(2, b.m_nDisplayType);
  EXPECT_EQ(200, b.m_nTransR);
  EXPECT_EQ(40, b.m_nTransG);
  EXPECT_EQ(10, b.m_nTransB);
  EXPECT_EQ(1.5, b.m_dScrollX);
  EXPECT_EQ(32, b.m_nChipWidth);
  s->CancelAndQuit();
}

TEST_F(DatabaseBgm, VolumeIsStoredAtOnceAndAnOggPlays) {
  dir = stagedrive::StageProject("editor_db_bgm");
  ASSERT_TRUE(CopyFileA(SKARN_TEST_DATA "/../../audio/data/tone.ogg", (dir + "\\bgm\\Tone.ogg").c_str(), FALSE));
  ASSERT_TRUE(Reopen(TAB_BGM));
  SelectLine(hPage, IDC_DBBGM_LIST, 0);
  SetDlgItemTextA(hPage, IDC_DBMEDIA_PATH, "bgm\\Tone.ogg");
  HWND hSlider = GetDlgItem(hPage, IDC_DBBGM_VOLUME);
  SendMessageA(hSlider, TBM_SETPOS, TRUE, 30);
  SendMessageA(hPage, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 30), (LPARAM)hSlider);
  guikit::Pump(300);
  EXPECT_EQ("30", ItemText(hPage, IDC_DBBGM_VOLUME_VALUE));
  Command(hPage, IDC_DBMEDIA_PLAY, BN_CLICKED);
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s->e.pi.dwProcessId, "エラー", 1000));
  s->Press(kApplyButton);
  const cEdBgm& bgm = LoadTable<cEdBgm>(dir, PP_BGM).At(1);
  EXPECT_EQ(30, bgm.m_nVolume);
  EXPECT_EQ("bgm\\Tone.ogg", bgm.m_strPath);
  s->CancelAndQuit();
}

// A "再生" that cannot play (a missing file, an OGG the decoder cannot set up)
// changes nothing: after the error box the sheet's Apply stays disabled.
TEST_F(DatabaseBgm, AFailedPlayLeavesApplyDisabled) {
  dir = stagedrive::StageProject("editor_db_bgm_fail");
  ASSERT_TRUE(CopyFileA(SKARN_TEST_DATA "/../../audio/data/damaged_ogg/title-crash-min.ogg",
                        (dir + "\\bgm\\Damaged.ogg").c_str(), FALSE));
  const char* const kPaths[] = {"bgm\\Missing.ogg", "bgm\\Damaged.ogg"};
  VECTOR_CLASS<cEdBgm> bgms = LoadTable<cEdBgm>(dir, PP_BGM);
  ASSERT_GE(bgms.Size(), 3);
  for (int i = 0; i < 2; ++i) {
    bgms.At(i + 1).m_strPath = kPaths[i];
    bgms.At(i + 1).m_strName = "Fails";
  }
  ASSERT_EQ(1, SaveVectorFile(&bgms, Path(dir, PP_BGM).c_str()));
  ASSERT_TRUE(Reopen(TAB_BGM));
  HWND hApply = GetDlgItem(s->hSheet, kApplyButton);
  ASSERT_FALSE(IsWindowEnabled(hApply)) << "nothing changed yet";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kPaths[i]);
    SelectLine(hPage, IDC_DBBGM_LIST, i);
    ASSERT_EQ(kPaths[i], ItemText(hPage, IDC_DBMEDIA_PATH));
    Command(hPage, IDC_DBMEDIA_PLAY, BN_CLICKED);
    HWND hBox = guikit::WaitProcessDialog(s->e.pi.dwProcessId, "エラー");
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ("読み込み失敗！", guikit::GetBoxText(hBox));
    launch::Answer(hBox, IDOK);
    DWORD_PTR r = 0;  // answered once the click is handled to its end
    SendMessageTimeoutA(hPage, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r);
    EXPECT_FALSE(IsWindowEnabled(hApply));
  }
  s->CancelAndQuit();
}

}  // namespace
