// The database container and its nine table files; the media and rule records.
#include "base/log.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using kit::Bytes;
using kit::Dbl;
using kit::Le16;
using kit::Le32;
using kit::ListFile;
using kit::Repeat;
using kit::Str;
using kit::Vec;

const char kCantRead[] =
    " の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。";
const char kTooNew[] = " の読み込みに失敗しました！\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。";

// A fresh project folder with its "data\\database" folder.
std::string ProjectFolder() {
  std::string strDir = guikit::MakeTempDir("database");
  CreateDirectoryA((strDir + "\\data").c_str(), nullptr);
  CreateDirectoryA((strDir + "\\data\\database").c_str(), nullptr);
  return strDir;
}

// Works in a project folder of its own; the global tables are put back afterwards.
class DatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateReportLog((m_strDir + "\\Report.txt").c_str());
    g_FixAfterLoad = 0;
    g_Database.InitDefault();
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }
  static std::string File(int nTable) { return guikit::ReadFileBytes(cDatabase::TablePath(nTable)); }
  static void Write(int nTable, const std::string& bytes) { kit::WriteFixture(cDatabase::TablePath(nTable), bytes); }

  kit::GlobalTablesScope m_Tables;
  std::string m_strDir = ProjectFolder();
  kit::CurrentFolderScope m_Folder{m_strDir};
};

// A database whose every table differs from the defaults; tag marks its names.
cDatabase MakeDatabase(const std::string& tag) {
  cDatabase db;
  db.m_CompatiTypes.Resize(3);
  db.m_CompatiTypes[0].m_strName = tag + "火";
  cInfl infl;
  infl.m_nVersusType = 2;
  infl.m_nKind = 2;
  infl.m_nOperator = 6;
  infl.m_nValue = -150;
  db.m_CompatiTypes[0].m_Infls.PushBack(infl);
  db.m_PartyVals[1].m_strName = tag + "名声";
  db.m_PartyVals[1].m_strUnit = "pt";
  db.m_PartyVals[1].m_bShowSaveData = 1;
  db.m_CharaAnims[0].m_strName = tag + "斬り";
  db.m_CharaAnims[0].m_nPreviewGraphic = 12;
  db.m_CharaAnims[0].m_Frames.Resize(2);
  db.m_CharaAnims[0].m_Frames[1].m_nMoveX = -640;
  db.m_CharaAnims[0].m_Frames[1].m_bInstantMove = 1;
  db.m_EffectAnims[1].m_strName = tag + "炎";
  db.m_EffectAnims[1].m_Frames[0].m_nCell = 5;
  db.m_Pictures[0].m_strName = tag + "絵";
  db.m_Pictures[0].m_strPath = "image\\picture\\a.png";
  db.m_Backs[1].m_strName = tag + "空";
  db.m_Backs[1].m_nTransG = 200;
  db.m_Backs[1].m_dScrollX = -1.5;
  db.m_Sounds[0].m_strName = tag + "音";
  db.m_Bgms[1].m_strName = tag + "曲";
  db.m_Bgms[1].m_nVolume = 40;
  db.m_Helps[0].m_strHeading = tag + "見出し";
  db.m_Helps[0].m_Texts[0].m_strText = "一行目\r\n#P3.";
  db.m_Helps.PushBack(cEdHelp());
  return db;
}

TEST_F(DatabaseTest, NewDatabaseContents) {
  cDatabase db;
  EXPECT_EQ(2, db.m_CompatiTypes.Size());
  EXPECT_EQ(2, db.m_PartyVals.Size());
  EXPECT_EQ(2, db.m_CharaAnims.Size());
  EXPECT_EQ(2, db.m_EffectAnims.Size());
  EXPECT_EQ(2, db.m_Pictures.Size());
  EXPECT_EQ(2, db.m_Backs.Size());
  EXPECT_EQ(2, db.m_Sounds.Size());
  EXPECT_EQ(2, db.m_Bgms.Size());
  ASSERT_EQ(1, db.m_Helps.Size());
  ASSERT_EQ(1, db.m_Helps[0].m_Texts.Size());
  EXPECT_EQ("", db.m_Helps[0].m_Texts[0].m_strText);
  EXPECT_EQ(0, db.m_CompatiTypes[1].m_Infls.Size());
  ASSERT_EQ(1, db.m_CharaAnims[1].m_Frames.Size());
  EXPECT_EQ(1, db.m_CharaAnims[1].m_Frames[0].m_nTime);
  ASSERT_EQ(1, db.m_EffectAnims[1].m_Frames.Size());
  EXPECT_EQ(1, db.m_EffectAnims[1].m_Frames[0].m_nTime);
  EXPECT_EQ(1, cInfl().m_nVersusType);

  // Each table file: version, count, the default rows byte for byte.
  ASSERT_EQ(1, g_Database.SaveAll());
  std::string expected[DB_TABLE_COUNT] = {
      ListFile(290, 2, Repeat(2, Str("") + Vec(0, ""))),
      ListFile(290, 2, Repeat(2, Str("") + Str("") + Le32(1) + Le32(0) + Le32(999999) + Le32(0) + Le32(0) + Le32(0))),
      ListFile(290, 2,
               Repeat(2, Str("") + Le16(0) + Vec(1, Le32(0) + Le32(1) + Le32(0) + Le32(0) + Le32(0) + Le32(0)))),
      ListFile(290, 2, Repeat(2, Str("") + Le16(0) + Vec(1, Le32(0) + Le32(1) + Le32(0) + Le32(0) + Le32(0)))),
      ListFile(290, 2, Repeat(2, Str("") + Le32(0) + Str(""))),
      ListFile(290, 2,
               Repeat(2, Str("") + Le32(0) + Le32(32) + Le32(32) + Str("") + Bytes({0, 0, 0}) + Dbl(0) + Dbl(0))),
      ListFile(290, 2, Repeat(2, Str("") + Le32(1) + Str(""))),
      ListFile(290, 2, Repeat(2, Str("") + Le32(1) + Str("") + Le32(100))),
      ListFile(290, 1, Str("") + Str("") + Vec(1, Str(""))),
  };
  for (int t = 0; t < DB_TABLE_COUNT; ++t) EXPECT_EQ(expected[t], File(t)) << cDatabase::TablePath(t);

  // An empty table is still written, with the count 0.
  g_Database.m_Helps.Clear();
  ASSERT_EQ(1, g_Database.SaveAll());
  EXPECT_EQ(Le32(290) + Le32(0), File(DB_HELP));
}

TEST_F(DatabaseTest, SaveAllThenLoadAllGivesTheSameTables) {
  g_Database = MakeDatabase("");
  cDatabase saved = g_Database;
  ASSERT_EQ(1, g_Database.SaveAll());
  EXPECT_EQ(0, File(DB_PARTYVAL).compare(0, 4, Le32(290)));
  EXPECT_EQ(kit::ListFile(290, 2, Str("絵") + Le32(0) + Str("image\\picture\\a.png") + Str("") + Le32(0) + Str("")),
            File(DB_PICTURE));
  // The animation records store the preview graphic between the name and the frames.
  EXPECT_EQ(0, File(DB_CHARAANIM).find(Le32(290) + Le32(2) + Str("斬り") + Le16(12) + Le32(2)));

  g_Database.InitDefault();
  guikit::MessageBoxRecorder rec;
  ASSERT_EQ(1, g_Database.LoadAll());
  EXPECT_EQ(0u, rec.Boxes().size());
  EXPECT_EQ(1, g_Database.IsEqual(&saved));
  EXPECT_EQ(1, g_Database.m_CompatiTypes[0].m_Infls.Size());
  EXPECT_EQ(2, g_Database.m_Helps.Size());
}

TEST_F(DatabaseTest, LoadAllStopsAtTheFirstFailingFile) {
  g_Database = MakeDatabase("A");
  ASSERT_EQ(1, g_Database.SaveAll());
  cDatabase fileDb = g_Database;
  cDatabase before = MakeDatabase("B");
  struct Case {
    const char* lpName;
    std::string charaAnimBytes;  // empty: the file is missing
    const char* lpMessage;
  } cases[] = {
      {"missing", "", kCantRead},
      {"newer", ListFile(291, 0, ""), kTooNew},
  };
  // A skill's class restriction outside g_ClassList: only a complete load repairs it.
  g_ClassList.Resize(5);
  g_SkillLists.Resize(1);
  g_SkillLists[0].m_Skills[1].m_nClass = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    DeleteFileA(cDatabase::TablePath(DB_CHARAANIM));
    if (!c.charaAnimBytes.empty()) Write(DB_CHARAANIM, c.charaAnimBytes);
    g_Database = before;
    guikit::MessageBoxRecorder rec;
    EXPECT_EQ(0, g_Database.LoadAll());
    ASSERT_EQ(1u, rec.Boxes().size());
    EXPECT_EQ(std::string("data\\database\\CharaAnim.dat") + c.lpMessage, rec.Boxes()[0].strText);
    EXPECT_EQ("エラー", rec.Boxes()[0].strCaption);
    EXPECT_TRUE(g_Database.m_CompatiTypes.IsEqual(fileDb.m_CompatiTypes));
    EXPECT_TRUE(g_Database.m_PartyVals.IsEqual(fileDb.m_PartyVals));
    EXPECT_TRUE(g_Database.m_CharaAnims.IsEqual(before.m_CharaAnims));
    EXPECT_TRUE(g_Database.m_EffectAnims.IsEqual(before.m_EffectAnims));
    EXPECT_TRUE(g_Database.m_Helps.IsEqual(before.m_Helps));
    EXPECT_EQ(5, g_SkillLists[0].m_Skills[1].m_nClass);
  }
  std::string log = guikit::ReadFileBytes(m_strDir + "\\Report.txt");
  EXPECT_NE(std::string::npos, log.find("data\\database\\CharaAnim.dat の読み込みに失敗しました！")) << log;
}

TEST_F(DatabaseTest, HelpFileFollowsTheVersionOfTheMusicFile) {
  std::string bgm = Str("曲") + Le32(1) + Str("bgm\\a.ogg") + Le32(80);
  std::string help = Str("親") + Str("読んだ") + Vec(1, Str("本文"));
  struct Case {
    unsigned nBgmVersion;
    bool bHelpFile;
    int nResult;
    bool bHelpRead;
  } cases[] = {
      {211, true, 1, false}, {211, false, 1, false}, {212, true, 1, true}, {212, false, 0, false}, {290, true, 1, true},
  };
  ASSERT_EQ(1, g_Database.SaveAll());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nBgmVersion);
    SCOPED_TRACE(c.bHelpFile);
    Write(DB_BGM, ListFile(c.nBgmVersion, 1, bgm));
    DeleteFileA(cDatabase::TablePath(DB_HELP));
    if (c.bHelpFile) Write(DB_HELP, ListFile(290, 1, help));
    g_Database.InitDefault();
    g_Database.m_Helps.Resize(3);
    guikit::MessageBoxRecorder rec;
    EXPECT_EQ(c.nResult, g_Database.LoadAll());
    ASSERT_EQ(1, g_Database.m_Bgms.Size());
    EXPECT_EQ(80, g_Database.m_Bgms[0].m_nVolume);
    if (c.bHelpRead) {
      ASSERT_EQ(1, g_Database.m_Helps.Size());
      EXPECT_EQ("読んだ", g_Database.m_Helps[0].m_strHeading);
    } else {
      EXPECT_EQ(3, g_Database.m_Helps.Size()) << "the help table keeps its rows";
    }
    if (c.nResult) {
      EXPECT_EQ(0u, rec.Boxes().size());
    } else {
      ASSERT_EQ(1u, rec.Boxes().size());
      EXPECT_EQ(std::string("data\\database\\Help.dat") + kCantRead, rec.Boxes()[0].strText);
    }
  }
}

TEST_F(DatabaseTest, CompatibilityEntriesFollowTheTypeTable) {
  // Loading: the file's own row count decides, not the rows held before.
  std::string infls = Vec(4, Le32(2) + Le32(0) + Le32(0) + Le32(1) + Le32(5) + Le32(0) + Le32(0) + Le32(2) + Le32(-1) +
                                 Le32(0) + Le32(0) + Le32(3) + Le32(0) + Le32(1) + Le32(1) + Le32(4));
  ASSERT_EQ(1, g_Database.SaveAll());
  Write(DB_COMPATITYPE, ListFile(290, 3, Str("火") + infls + Str("水") + Vec(0, "") + Str("風") + Vec(0, "")));
  ASSERT_EQ(2, g_Database.m_CompatiTypes.Size());
  ASSERT_EQ(1, g_Database.LoadAll());
  ASSERT_EQ(3, g_Database.m_CompatiTypes.Size());
  const cCompatiType& fire = g_Database.m_CompatiTypes[0];
  ASSERT_EQ(2, fire.m_Infls.Size());
  EXPECT_EQ(2, fire.m_Infls[0].m_nVersusType);
  EXPECT_EQ(1, fire.m_Infls[0].m_nValue);
  EXPECT_EQ(0, fire.m_Infls[1].m_nVersusType);
  EXPECT_EQ(4, fire.m_Infls[1].m_nValue);

  // Saving: entries for types 0, 5 and -1 in a table of three keep only type 0.
  cCompatiType& water = g_Database.m_CompatiTypes[1];
  for (int versus : {0, 5, -1}) {
    cInfl x;
    x.m_nVersusType = versus;
    water.m_Infls.PushBack(x);
  }
  ASSERT_EQ(1, g_Database.SaveAll());
  ASSERT_EQ(1, water.m_Infls.Size());
  EXPECT_EQ(0, water.m_Infls[0].m_nVersusType);
  EXPECT_NE(std::string::npos,
            File(DB_COMPATITYPE).find(Str("水") + Vec(1, Le32(0) + Le32(0) + Le32(0) + Le32(0)) + Str("風")));

  // A damaged file gives the rows held before back.
  cDatabase before = g_Database;
  Write(DB_COMPATITYPE, ListFile(290, 5, Str("火") + Le32(0x40000000)));
  guikit::MessageBoxRecorder rec;
  EXPECT_EQ(0, g_Database.LoadAll());
  EXPECT_EQ(1u, rec.Boxes().size());
  EXPECT_TRUE(g_Database.m_CompatiTypes.IsEqual(before.m_CompatiTypes));
}

// The nine files change together: one that cannot be replaced leaves every file
// with its old bytes, and no temporary or backup behind.
TEST_F(DatabaseTest, SaveAllChangesNoFileWhenOneIsNotWritten) {
  ASSERT_EQ(1, g_Database.SaveAll());
  std::vector<std::string> old;
  for (int n = 0; n < DB_TABLE_COUNT; ++n) old.push_back(File(n));
  g_Database = MakeDatabase("");
  // Back.dat cannot be replaced while it is held open without shared delete; the
  // files before it in the writing order were replaced by then.
  HANDLE hLock = CreateFileA(cDatabase::TablePath(DB_BACK), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                             nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hLock);
  EXPECT_EQ(0, g_Database.SaveAll());
  CloseHandle(hLock);
  for (int n = 0; n < DB_TABLE_COUNT; ++n) EXPECT_EQ(old[n], File(n)) << cDatabase::TablePath(n);
  WIN32_FIND_DATAA fd;
  for (const char* lpLeft : {"data\\database\\*.tmp", "data\\database\\*.bak"}) {
    HANDLE hFind = FindFirstFileA(lpLeft, &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hFind) << lpLeft << ": " << fd.cFileName;
    if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
  }
  EXPECT_EQ(1, g_Database.SaveAll()) << "written once the file is free";
  EXPECT_NE(std::string::npos, File(DB_SOUND).find(Str("音")));

  // No folder at all: nothing can be written.
  SetCurrentDirectoryA(guikit::MakeTempDir("database_nofolder").c_str());
  EXPECT_EQ(0, g_Database.SaveAll());
}

TEST_F(DatabaseTest, SkillClassRestrictionsAreRepairedOnLoadAndSave) {
  g_ClassList.Resize(5);
  g_SkillLists.Resize(2);
  auto Arm = [] {
    g_SkillLists[0].m_Skills[1].m_nClass = 5;
    g_SkillLists[1].m_Skills[0].m_nClass = -1;
    g_SkillLists[1].m_Skills[1].m_nClass = 4;
  };
  auto Check = [](const char* lpWhen) {
    EXPECT_EQ(0, g_SkillLists[0].m_Skills[1].m_nClass) << lpWhen;
    EXPECT_EQ(0, g_SkillLists[1].m_Skills[0].m_nClass) << lpWhen;
    EXPECT_EQ(4, g_SkillLists[1].m_Skills[1].m_nClass) << lpWhen;
  };
  Arm();
  ASSERT_EQ(1, g_Database.SaveAll());
  Check("save");
  Arm();
  ASSERT_EQ(1, g_Database.LoadAll());
  Check("load");
}

// Version rules of the table records, read through their list files.
template <class T>
VECTOR_CLASS<T> LoadRows(const std::string& bytes) {
  kit::WriteFixture("rows.dat", bytes);
  VECTOR_CLASS<T> v;
  EXPECT_EQ(1, LoadVectorFile(&v, "rows.dat"));
  return v;
}

TEST_F(DatabaseTest, OldRecordVersions) {
  // Character frames: 3 ints before 28, 5 before 120, then 6.
  struct Frames {
    unsigned nVersion;
    std::string frame;
    int nMoveX, bInstant;
  } chara[] = {
      {27, Le32(4) + Le32(9) + Le32(1), 0, 0},
      {28, Le32(4) + Le32(9) + Le32(1) + Le32(-7) + Le32(8), -7, 0},
      {119, Le32(4) + Le32(9) + Le32(1) + Le32(-7) + Le32(8), -7, 0},
      {120, Le32(4) + Le32(9) + Le32(1) + Le32(-7) + Le32(8) + Le32(1), -7, 1},
  };
  for (const Frames& c : chara) {
    SCOPED_TRACE(c.nVersion);
    auto v = LoadRows<cCharaAnimPat>(
        ListFile(c.nVersion, 2, Str("a") + Le16(3) + Vec(1, c.frame) + Str("b") + Le16(4) + Vec(1, c.frame)));
    ASSERT_EQ(2, v.Size());
    EXPECT_EQ("b", v[1].m_strName);
    EXPECT_EQ(4, v[1].m_nPreviewGraphic);
    EXPECT_EQ(4, v[1].m_Frames[0].m_nCell);
    EXPECT_EQ(9, v[1].m_Frames[0].m_nTime);
    EXPECT_EQ(1, v[1].m_Frames[0].m_bEffectStart);
    EXPECT_EQ(c.nMoveX, v[1].m_Frames[0].m_nMoveX);
    EXPECT_EQ(c.bInstant, v[1].m_Frames[0].m_bInstantMove);
  }
  // Effect frames: no move before 29; instant move forced on before 201.
  Frames effect[] = {
      {28, Le32(4) + Le32(9), 0, 1},
      {29, Le32(4) + Le32(9) + Le32(-7) + Le32(8), -7, 1},
      {200, Le32(4) + Le32(9) + Le32(-7) + Le32(8), -7, 1},
      {201, Le32(4) + Le32(9) + Le32(-7) + Le32(8) + Le32(0), -7, 0},
  };
  for (const Frames& c : effect) {
    SCOPED_TRACE(c.nVersion);
    auto v = LoadRows<cEffectAnimPat>(
        ListFile(c.nVersion, 2, Str("a") + Le16(3) + Vec(1, c.frame) + Str("b") + Le16(4) + Vec(1, c.frame)));
    ASSERT_EQ(2, v.Size());
    EXPECT_EQ("b", v[1].m_strName);
    EXPECT_EQ(9, v[1].m_Frames[0].m_nTime);
    EXPECT_EQ(c.nMoveX, v[1].m_Frames[0].m_nMoveX);
    EXPECT_EQ(c.bInstant, v[1].m_Frames[0].m_bInstantMove);
  }
  // Party variables: no save-data flag before 31; the binding word is dropped.
  std::string ptv30 = Str("金") + Str("G") + Le32(3) + Le32(-5) + Le32(500) + Le32(1) + Le32(0x1234);
  auto pv = LoadRows<cPtVal>(ListFile(30, 2, ptv30 + ptv30));
  ASSERT_EQ(2, pv.Size());
  EXPECT_EQ("G", pv[1].m_strUnit);
  EXPECT_EQ(500, pv[1].m_nMax);
  EXPECT_EQ(0, pv[1].m_bShowSaveData);
  EXPECT_EQ(nullptr, pv[1].m_lpValue);
  std::string ptv31 = Str("金") + Str("G") + Le32(3) + Le32(-5) + Le32(500) + Le32(1) + Le32(1) + Le32(0x1234);
  pv = LoadRows<cPtVal>(ListFile(31, 1, ptv31));
  EXPECT_EQ(1, pv[0].m_bShowSaveData);
  // Music: the volume came in 100.
  auto bgm = LoadRows<cEdBgm>(ListFile(99, 2, Repeat(2, Str("m") + Le32(0) + Str("bgm\\m.mid"))));
  ASSERT_EQ(2, bgm.Size());
  EXPECT_EQ(100, bgm[1].m_nVolume);
  EXPECT_EQ(0, bgm[1].m_bNameFromFile);
}

TEST_F(DatabaseTest, GameStripsCarriageReturnsFromTables) {
  g_Database = MakeDatabase("");
  ASSERT_EQ(1, g_Database.SaveAll());
  g_FixAfterLoad = 1;
  int r = g_Database.LoadAll();
  g_FixAfterLoad = 0;
  ASSERT_EQ(1, r);
  EXPECT_EQ("一行目\n#P3.", g_Database.m_Helps[0].m_Texts[0].m_strText);
}

}  // namespace
