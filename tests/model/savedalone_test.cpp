// The list of files each program saves alone: names matched in either letter case,
// and a link to nothing at a listed file's temporary kept by its save and its start.
#include "model/savedalone.h"

#include "base/log.h"
#include "base/path.h"
#include "model/globals.h"
#include "model/land.h"
#include "model/serial.h"
#include "model/staletemp.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/tinydisk.h"

namespace {

// A listed name written in other letters is the same file on this system: it is
// known as the saver's, and its temporaries (also of other letters) are removed
// by that saver's start, the other saver's left alone.
TEST(SavedAlone, NamesMatchInEitherLetterCase) {
  EXPECT_TRUE(IsSavedAlone("E_DATA\\sheetsize.DAT", SAVER_EDITOR));
  EXPECT_TRUE(IsSavedAlone("data\\STG\\Field.STG2", SAVER_EDITOR));
  EXPECT_TRUE(IsSavedAlone("USER_DATA\\savedata07.Dat", SAVER_GAME));
  EXPECT_FALSE(IsSavedAlone("USER_DATA\\savedata07.Dat", SAVER_EDITOR));
  EXPECT_FALSE(IsSavedAlone("data\\stg\\Field.stg", SAVER_EDITOR));

  const std::string strDir = guikit::MakeTempDir("saved_alone_case");
  kit::CurrentFolderScope scope(strDir);
  for (const char* lpFolder : {"data", "data\\stg", "user_data"}) ASSERT_TRUE(CreateDirectoryA(lpFolder, nullptr));
  const char* const kEditors[] = {"data\\stg\\Field.STG2.TMP", "data\\stg\\other.Stg2.tmp"};
  const char* const kGames[] = {"user_data\\saveDATA03.dat.TMP"};
  for (const char* lpTemp : kEditors) kit::WriteFixture(lpTemp, "cut");
  for (const char* lpTemp : kGames) kit::WriteFixture(lpTemp, "cut");
  RemoveSavedAloneTemporaries(SAVER_EDITOR);
  for (const char* lpTemp : kEditors) EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(lpTemp)) << lpTemp;
  for (const char* lpTemp : kGames) EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(lpTemp)) << lpTemp;
  RemoveSavedAloneTemporaries(SAVER_GAME);
  for (const char* lpTemp : kGames) EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(lpTemp)) << lpTemp;
}

// Every file of the list (a save slot, a stage of the author's for the kinds), its
// temporary's name taken by a link to nothing: the saver's start keeps the link,
// a save through the safe write fails, says it met a link there and keeps it, and
// nothing is made where it leads; with the link gone the save goes through.
TEST(SavedAlone, ALinkToNothingAtATemporaryIsKeptAndNamed) {
  ASSERT_TRUE(kit::RemoveHostTree(guikit::OutputDir() + "\\saved_alone_nothing"));
  const std::string strDir = guikit::MakeTempDir("saved_alone_nothing");
  kit::CurrentFolderScope scope(strDir);
  CreateReportLog("Report.txt");
  for (int n = 0; n < SAVED_ALONE_COUNT; ++n) {
    std::string strFile = SavedAlonePath(n, 1);
    if (strFile.find('*') != std::string::npos) strFile.replace(strFile.find('*'), 1, "Field");
    const std::string strTemp = DataFileTempPath(strFile);
    SCOPED_TRACE(strFile);
    const std::string strFolder = PathFolderStr(strFile);
    if (!strFolder.empty()) CreateDirectoryA(strFolder.c_str(), nullptr);
    ASSERT_TRUE(kit::MakeHostLink(strTemp, strDir + "\\nothing.dat"));
    RemoveSavedAloneTemporaries(SavedAlone(n).nSaver);
    EXPECT_TRUE(EntryAt(strTemp.c_str())) << "the link kept by the start";
    cGValInfo record;
    record.m_strName = "saved";
    EXPECT_EQ(0, record.SaveToFile(strFile.c_str()));
    EXPECT_EQ("「" + strFile + "」の保存に失敗しました。\n一時ファイルの名前「" + strTemp +
                  "」にリンクがあるため、保存できませんでした（そのまま残してあります）。",
              SaveFailureText(strFile));
    EXPECT_TRUE(EntryAt(strTemp.c_str())) << "the link kept by the save";
    EXPECT_FALSE(ExistsAt(strFile.c_str())) << "nothing saved";
    EXPECT_FALSE(ExistsAt((strDir + "\\nothing.dat").c_str())) << "nothing made where the link leads";
    ASSERT_TRUE(kit::RemoveHostTree(strDir + "\\" + strTemp));
    EXPECT_EQ(1, record.SaveToFile(strFile.c_str())) << "the save once the link is gone";
  }
  g_ReportLogPath[0] = '\0';
}

}  // namespace
