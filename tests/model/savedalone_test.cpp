// The list of files each program saves alone: names matched in either letter case.
#include "model/savedalone.h"

#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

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

}  // namespace
