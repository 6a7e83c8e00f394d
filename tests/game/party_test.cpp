// The party: party variables, the stock-count rule, the shop's goods, members,
// hire candidates with their random names, and the save files byte for byte.
#include <algorithm>
#include <random>

#include "game/map/randomname.h"
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using kit::Ints;
using kit::Le32;
using kit::Repeat;
using kit::Str;
using kit::Vec;

// Empty tables, a 10 x 10 world map, one party variable (money on common variable
// 3, limits 0..999999, unit "G") and a fresh party and member table; the party and
// members are put back afterwards.
class PartyTest : public testing::Test {
 protected:
  void SetUp() override {
    m_SavedParty = g_Party;
    m_SavedMembers = g_Members;
    g_SkillLists.Clear();
    g_EnemyList.Clear();
    g_FriendList.Clear();
    g_WorldMap.Resize(10, 10);
    g_WorldMap.m_nStartX = 2;
    g_WorldMap.m_nStartY = 3;
    g_Database.m_PartyVals.Clear();
    AddPtVal("お金", "G", 3, 0, 999999);
    g_System.m_nMoneyPtVal = 0;
    g_System.m_bScoutPower = 0;
    g_Party.InitDefault();
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
    ClearMembers();
    g_SaveSlotInfo.Clear();
    g_SaveSlotInfo.Resize(SAVE_SLOT_COUNT);
  }
  void TearDown() override {
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  }
  static void AddPtVal(const char* lpName, const char* lpUnit, int nVar, int nMin, int nMax) {
    cPtVal v;
    v.m_strName = lpName;
    v.m_strUnit = lpUnit;
    v.m_nCommonVar = nVar;
    v.m_nMin = nMin;
    v.m_nMax = nMax;
    g_Database.m_PartyVals.PushBack(v);
  }
  // One skill list with nSkills skills (entry 0 the placeholder), each held at most nMax.
  static void AddSkillList(int nSkills, int nMax) {
    cSkillList list;
    list.m_Skills.Resize(nSkills);
    for (cSkill& s : list.m_Skills) s.m_nStockMax = nMax;
    g_SkillLists.PushBack(list);
  }

  kit::GlobalTablesScope m_Tables;
  cParty m_SavedParty;
  VECTOR_CLASS<cFriend> m_SavedMembers;
};

// The bytes of a default member record as the ally table stores it.
std::string FriendBytes(const cFriend& f) {
  std::string strPath = guikit::MakeTempDir("party_friend") + "\\f.dat";
  cFriend copy(f);
  EXPECT_TRUE(copy.SaveToFile(strPath.c_str()));
  return guikit::ReadFileBytes(strPath).substr(4);
}

std::string TimeBytes(const SYSTEMTIME& t) { return std::string((const char*)&t, sizeof(t)); }

TEST_F(PartyTest, SaveFilePathsNameSlotsOneToNinetyNine) {
  std::string str;
  MakeSaveFilePath(&str, 0);
  EXPECT_EQ("user_data\\SaveData01.dat", str);
  MakeSaveFilePath(&str, 98);
  EXPECT_EQ("user_data\\SaveData99.dat", str);
}

TEST_F(PartyTest, SaveWritesVersionPartyTimeAndSixtyFourMembers) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_save"));
  g_Party.m_nWorldX = 4;
  g_Party.m_nWorldY = 5;
  g_Party.m_nStageNo = 7;
  cWorldEventPage page;
  g_Party.m_pStagePage = &page;  // a pointer of this run: stored as 0
  g_Party.m_nWorldDir = 2;
  g_Database.m_Bgms.Resize(7);
  g_Party.m_Bgm[1] = 6;
  g_Party.m_GVal[3] = 1500;
  g_Party.m_Texts[6] = "勇者";
  g_Party.m_Training.m_nWinsNeeded = 3;
  g_Members[0].m_strName = "アル";
  g_Members[0].m_nClass = 1;

  ASSERT_TRUE(SaveGame(0)) << "user_data\\ is created when missing";
  std::string strParty = Ints({4, 5, 7, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0, 160, 0, 0, 0, 0, 0}) +
                         Vec(5, Ints({0, 6, 0, 0, 0})) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
                         Vec(1000, Le32(1) + Repeat(999, Le32(0))) +
                         Vec(1000, Repeat(3, Le32(0)) + Le32(1500) + Repeat(996, Le32(0))) +
                         Vec(12, Repeat(6, Str("")) + Str("勇者") + Repeat(5, Str(""))) + Le32(0) +
                         Ints({0, 0, 0, 0, 0, 3});
  std::string strMembers = FriendBytes(g_Members[0]) + Repeat(63, FriendBytes(g_Members[1]));
  std::string strFile = guikit::ReadFileBytes("user_data\\SaveData01.dat");
  std::string strHead = Le32(290) + strParty;
  EXPECT_TRUE(strFile.compare(0, strHead.size(), strHead) == 0) << "version and party";
  EXPECT_EQ(TimeBytes(g_Party.m_SaveTime) + Le32(64), strFile.substr(strHead.size(), 20));
  EXPECT_TRUE(strFile.substr(strHead.size() + 20) == strMembers) << "the members as the ally table stores them";
  EXPECT_NE(0, g_Party.m_SaveTime.wYear);
  EXPECT_EQ(1, g_SaveSlotInfo[0].m_bUsed);
  EXPECT_EQ(1500, g_SaveSlotInfo[0].m_vSummary[3]);
}

TEST_F(PartyTest, LoadReadsBackTheSavedPartyAndMembers) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_load"));
  g_Party.m_nWorldX = 6;
  g_Party.m_GVal[3] = 77;
  g_Party.m_Texts[2] = "INC";
  g_Members[5].m_strName = "ベル";
  g_Members[5].m_nClass = 2;
  ASSERT_TRUE(SaveGame(3));
  cParty saved = g_Party;
  VECTOR_CLASS<cFriend> savedMembers = g_Members;

  g_Party.InitDefault();
  g_Members.Clear();
  ASSERT_TRUE(LoadGame(3));
  EXPECT_TRUE(g_Party.IsEqual(&saved));
  EXPECT_EQ(0, memcmp(&saved.m_SaveTime, &g_Party.m_SaveTime, sizeof(SYSTEMTIME)));
  EXPECT_TRUE(g_Members.IsEqual(savedMembers));
  EXPECT_EQ(77, g_Party.GetMoney()) << "the party variables read the loaded values";
  g_Party.AddMoney(3);
  EXPECT_EQ(80, g_Party.m_GVal[3]);
}

// Files that must be refused: a later version, a short file, a count past the end.
TEST_F(PartyTest, RefusedSaveFilesChangeNothingAndShowEmpty) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_refused"));
  ASSERT_TRUE(SaveGame(0));
  std::string strGood = guikit::ReadFileBytes("user_data\\SaveData01.dat");
  struct Case {
    const char* lpName;
    std::string bytes;
  } cases[] = {
      {"version 291", Le32(291) + strGood.substr(4)},
      {"truncated", strGood.substr(0, strGood.size() / 2)},
      {"huge member count", strGood.substr(0, strGood.size() - 64 * FriendBytes(cFriend()).size() - 4) +
                                Le32(0x7FFFFFFF)},
      {"65 members", strGood.substr(0, strGood.size() - 64 * FriendBytes(cFriend()).size() - 4) + Le32(65) +
                         Repeat(65, FriendBytes(cFriend()))},
  };
  g_Party.m_nWorldX = 9;
  g_Party.m_GVal[3] = 42;
  g_Members[0].m_nClass = 1;
  cParty before = g_Party;
  VECTOR_CLASS<cFriend> beforeMembers = g_Members;
  for (const Case& c : cases) {
    kit::WriteFixture("user_data\\SaveData02.dat", c.bytes);
    EXPECT_FALSE(LoadGame(1)) << c.lpName;
    EXPECT_TRUE(g_Party.IsEqual(&before)) << c.lpName;
    EXPECT_TRUE(g_Members.IsEqual(beforeMembers)) << c.lpName;
    EXPECT_EQ(42, g_Party.GetMoney()) << c.lpName << ": the variables stay bound to the party";
  }
  VECTOR_CLASS<cSaveFileInfo> infos;
  infos.Resize(3);
  kit::WriteFixture("user_data\\SaveData02.dat", cases[0].bytes);
  ProbeSaveSlots(&infos);
  EXPECT_EQ(1, infos[0].m_bUsed);
  EXPECT_EQ(0, infos[1].m_bUsed) << "a newer slot is no save";
  EXPECT_EQ(1, infos[1].m_bUnreadable) << "nor an empty slot";
  EXPECT_EQ(0, infos[2].m_bUsed);
  EXPECT_EQ(0, infos[2].m_bUnreadable);
  EXPECT_EQ(42, g_Party.GetMoney()) << "the probe binds the variables back to the party";
}

// Every file in a slot's place that a load refuses is listed as unreadable, not as
// a save nor as empty, and the report log names it with why; the probe reads the
// members too. A missing file is an empty slot and tells nothing.
TEST_F(PartyTest, SlotsThatCannotBeReadWholeAreListedUnreadable) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_unreadable"));
  guikit::ReportLogFile log("party_unreadable_log");
  ASSERT_TRUE(SaveGame(0));
  const std::string strGood = guikit::ReadFileBytes("user_data\\SaveData01.dat");
  const std::string strMember = FriendBytes(cFriend());
  const size_t nParty = strGood.size() - 4 - 64 * strMember.size();  // the version, party and save time
  ASSERT_EQ(Le32(64), strGood.substr(nParty, 4));
  std::mt19937 random(5);
  auto Random = [&](size_t n) {
    std::string str(n, '\0');
    for (char& c : str) c = (char)random();
    return str;
  };
  struct Case {
    const char* lpName;
    std::string bytes;
    const char* lpWhy;  // null: a folder in the file's place
  } cases[] = {
      {"cut after the party", strGood.substr(0, nParty), "メンバーの部分が壊れているか、途中で切れています。"},
      {"cut in the third member", strGood.substr(0, nParty + 4 + 2 * strMember.size() + 9), "メンバーの部分"},
      {"cut in the party", strGood.substr(0, nParty / 2), "パーティーの部分が壊れているか、途中で切れています。"},
      {"65 members", strGood.substr(0, nParty) + Le32(65) + Repeat(65, strMember), "メンバーの部分"},
      {"version 291", Le32(291) + strGood.substr(4), "バージョン 291 のファイルです。読めるのはバージョン 290 まで"},
      {"zero bytes", "", "空のファイルです"},
      {"three bytes", std::string("\x22\x01\0", 3), "3 バイトしかなく、バージョンがありません"},
      {"random bytes", Random(strGood.size()), "のファイルです。"},
      {"version 290 then random bytes", Le32(290) + Random(strGood.size() - 4), "パーティーの部分"},
      {"a folder", "", "ファイルを開けません"},
  };
  const int nCases = (int)(sizeof(cases) / sizeof(cases[0]));
  std::string strPath;
  for (int k = 0; k < nCases; ++k) {
    MakeSaveFilePath(&strPath, k + 1);
    if (k == nCases - 1)
      ASSERT_TRUE(CreateDirectoryA(strPath.c_str(), nullptr));
    else
      kit::WriteFixture(strPath, cases[k].bytes);
  }
  g_Party.m_GVal[3] = 42;
  cParty before = g_Party;
  VECTOR_CLASS<cSaveFileInfo> infos;
  infos.Resize(nCases + 2);
  ProbeSaveSlots(&infos);
  EXPECT_EQ(1, infos[0].m_bUsed);
  EXPECT_EQ(0, infos[0].m_bUnreadable);
  EXPECT_EQ(0, infos[nCases + 1].m_bUsed);
  EXPECT_EQ(0, infos[nCases + 1].m_bUnreadable) << "no file: an empty slot";
  const std::string strReport = log.Text();
  for (int k = 0; k < nCases; ++k) {
    const Case& c = cases[k];
    MakeSaveFilePath(&strPath, k + 1);
    EXPECT_EQ(0, infos[k + 1].m_bUsed) << c.lpName;
    EXPECT_EQ(1, infos[k + 1].m_bUnreadable) << c.lpName;
    const std::string strLine = "セーブデータ " + strPath + " を読み込めません（";
    size_t nAt = strReport.find(strLine);
    ASSERT_NE(std::string::npos, nAt) << c.lpName << ": " << strReport;
    EXPECT_EQ(std::string::npos, strReport.find(strLine, nAt + 1)) << c.lpName << ": reported once";
    std::string strWhy = strReport.substr(nAt + strLine.size(), strReport.find('\n', nAt) - nAt - strLine.size());
    EXPECT_NE(std::string::npos, strWhy.find(c.lpWhy)) << c.lpName << ": " << strWhy;
    EXPECT_FALSE(LoadGame(k + 1)) << c.lpName;
    EXPECT_TRUE(g_Party.IsEqual(&before)) << c.lpName;
  }
  MakeSaveFilePath(&strPath, nCases + 1);
  EXPECT_EQ(std::string::npos, strReport.find(strPath)) << "an empty slot is not reported";
  MakeSaveFilePath(&strPath, 0);
  EXPECT_EQ(std::string::npos, strReport.find(strPath)) << "nor a whole one";
  EXPECT_EQ(42, g_Party.GetMoney()) << "the probe binds the variables back to the party";
  ASSERT_TRUE(LoadGame(0)) << "a whole save in another slot loads";
}

// A save cut short (the program ended between writing its temporary file and
// renaming it) leaves the slot's last whole save and a stale temporary file: the
// start removes it, with those of the options and the placement, and so does the
// slot's next save.
TEST_F(PartyTest, AStaleTemporarySaveFileIsRemoved) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_stale_tmp"));
  ASSERT_TRUE(SaveGame(1));
  const std::string strWhole = guikit::ReadFileBytes("user_data\\SaveData02.dat");
  auto Exists = [](const char* lpPath) { return GetFileAttributesA(lpPath) != INVALID_FILE_ATTRIBUTES; };
  kit::WriteFixture("user_data\\SaveData02.dat.tmp", strWhole.substr(0, strWhole.size() / 4));
  kit::WriteFixture("user_data\\SaveData99.dat.tmp", "cut");
  kit::WriteFixture("user_data\\Option.dat.tmp", "cut");
  kit::WriteFixture("user_data\\Window.dat.tmp", "cut");
  RemoveStaleTemporaries();
  for (const char* lpTemp : {"SaveData02.dat.tmp", "SaveData99.dat.tmp", "Option.dat.tmp", "Window.dat.tmp"})
    EXPECT_FALSE(Exists((std::string("user_data\\") + lpTemp).c_str())) << lpTemp;
  VECTOR_CLASS<cSaveFileInfo> infos;
  infos.Resize(SAVE_SLOT_COUNT);
  ProbeSaveSlots(&infos);
  EXPECT_EQ(strWhole, guikit::ReadFileBytes("user_data\\SaveData02.dat")) << "the whole save stays";
  EXPECT_EQ(1, infos[1].m_bUsed);
  EXPECT_EQ(0, infos[98].m_bUsed);

  kit::WriteFixture("user_data\\SaveData02.dat.tmp", "cut");
  ASSERT_TRUE(SaveGame(1));
  EXPECT_FALSE(Exists("user_data\\SaveData02.dat.tmp")) << "the next save of the slot";
  EXPECT_EQ(strWhole.size(), guikit::ReadFileBytes("user_data\\SaveData02.dat").size());
}

// Every list read by position gets its length after a load, and every music row
// its table (a save made before the music table shrank); a position outside the
// world map is its start.
TEST_F(PartyTest, LoadBringsListsAndRowsToTheirTables) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_lists"));
  g_Database.m_Bgms.Resize(3);
  g_Party.m_nWorldX = -5;
  g_Party.m_nWorldY = 4;
  g_Party.m_Bgm.Resize(2);
  g_Party.m_Bgm[0] = 2;
  g_Party.m_Bgm[1] = 9;
  g_Party.m_Texts.Resize(3);
  g_Party.m_StageCleared.Clear();
  g_Party.m_GVal.Resize(4);
  // Written as it stands, without the normalising of a save.
  CreateDirectoryA("user_data", nullptr);
  HANDLE h;
  ASSERT_EQ(1, CreateDataFile(&h, "user_data\\SaveData01.dat"));
  g_Party.Serialize(SERIAL_WRITE, nullptr, h, g_CurVersion);
  FileWrite(h, &g_Party.m_SaveTime, sizeof(g_Party.m_SaveTime));
  SaveListRecords(&g_Members, h);
  ASSERT_EQ(1, CloseDataFile(h));
  ASSERT_TRUE(LoadGame(0));
  EXPECT_EQ((std::vector<int>{2, 0, 0, 0, 0}), g_Party.m_Bgm.m_v);
  EXPECT_EQ(12, g_Party.m_Texts.Size());
  EXPECT_EQ(2, g_Party.m_nWorldX);
  EXPECT_EQ(4, g_Party.m_nWorldY);
  EXPECT_EQ(1000, g_Party.m_StageCleared.Size());
  EXPECT_EQ(1, g_Party.m_StageCleared[0]);
  EXPECT_EQ(1000, g_Party.m_GVal.Size());
  EXPECT_EQ(0, g_Party.BgmOf(5));
  EXPECT_EQ(0, g_Party.BgmOf(-1));
  g_Database.m_Bgms.Clear();
  g_Party.Normalize();
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0}), g_Party.m_Bgm.m_v) << "no music table: none";
}

// An old file: no time below 32, switch B on below 61, texts shifted below 242.
TEST_F(PartyTest, OldSavesAreUpgraded) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("party_old"));
  CreateDirectoryA("user_data", nullptr);
  std::string strTexts = Vec(12, Str("B") + Str("C") + Str("I") + Str("A") + Repeat(7, Str("")) + Str("T"));
  std::string strTail = Ints({0, 0, 0, 0, 0}) + Vec(0, "") + Ints({0, 0, 0, 0}) + Vec(1, Le32(1)) +
                        Vec(4, Ints({0, 0, 0, 5}));
  // version 241: fields of 110, texts and enemies, then the time.
  std::string v241 = Le32(241) + Ints({1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 200}) + strTail + strTexts +
                     Vec(0, "") + Ints({0, 0, 0, 0, 0, 0}) + std::string(16, '\x01') + Vec(0, "");
  kit::WriteFixture("user_data\\SaveData01.dat", v241);
  ASSERT_TRUE(LoadGame(0));
  const char* lpExpect[12] = {"B", "C", "C", "I", "A", "", "", "", "", "", "", ""};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(lpExpect[k], g_Party.m_Texts[k]) << "slot " << k;
  EXPECT_EQ(0, g_Party.m_bSwitchB) << "version 61 and later keep switch B";
  EXPECT_EQ(5, g_Party.GetMoney());

  // version 31: no switch B, C, window colours, texts, enemies or time.
  std::string v31 = Le32(31) + Ints({1, 1, 0, 0, 0, 0, 0, 0, 0, 1}) + strTail + Ints({0, 0, 0, 0, 0, 0}) + Vec(0, "");
  kit::WriteFixture("user_data\\SaveData01.dat", v31);
  ASSERT_TRUE(LoadGame(0));
  EXPECT_EQ(1, g_Party.m_bSwitchB);
  EXPECT_EQ(0, g_Party.m_SaveTime.wYear);
  VECTOR_CLASS<cSaveFileInfo> infos;
  infos.Resize(1);
  ProbeSaveSlots(&infos);
  EXPECT_EQ("0000/00/00 00:00", SaveSummaryText(infos[0]));
}

TEST_F(PartyTest, SummaryShowsMarkedValuesRightAligned) {
  g_Database.m_PartyVals[0].m_bShowSaveData = 1;
  AddPtVal("力", "P", 4, 0, 5);
  g_Database.m_PartyVals[1].m_bShowSaveData = 1;
  AddPtVal("零", "Z", 5, 0, 0);
  g_Database.m_PartyVals[2].m_bShowSaveData = 1;
  AddPtVal("隠", "H", 6, 0, 9);
  cSaveFileInfo info;
  g_Party.m_GVal[3] = 150;
  g_Party.m_GVal[4] = 3;
  g_Party.m_SaveTime = {2026, 12, 1, 14, 9, 5, 0, 0};
  info.SetFrom(g_Party);
  EXPECT_EQ("2026/12/14 09:05    150G 3P 0Z", SaveSummaryText(info));
}

TEST_F(PartyTest, PartyVariablesClampLowerLimitFirst) {
  AddPtVal("逆", "", 4, 10, 5);
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  EXPECT_EQ(10, g_Party.AddPtVal(1, -3)) << "below the lower limit: the lower limit";
  EXPECT_EQ(5, g_Party.AddPtVal(1, 20)) << "otherwise the upper limit";
  EXPECT_EQ(999999, g_Party.AddMoney(2000000));
  g_Party.SetMoney(-50);
  EXPECT_EQ(-50, g_Party.GetMoney()) << "setting is not clamped";
  g_System.m_nScoutPtVal = 1;
  g_Party.SetOptPtVal(7);
  g_Party.AddOptPtVal(1);
  EXPECT_EQ(0, g_Party.GetOptPtVal()) << "scout power switched off";
  EXPECT_EQ(5, g_Party.GetPtVal(1));
}

TEST_F(PartyTest, StockCountRule) {
  AddSkillList(4, 3);
  g_Party.Normalize();
  ASSERT_EQ(4, g_Party.m_Stock[0].Size());
  struct Step {
    int nSkill, nDelta;
    bool bResult;
    int nCount;  // count of the skill afterwards
  } steps[] = {
      {0, 1, false, 0},  {2, 2, true, 2}, {2, 5, true, 3},  {2, 1, false, 3},
      {2, 0, true, 3},   {2, -5, true, 0}, {3, -1, false, 0}, {1, 1, true, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.bResult, g_Party.AddStock(0, s.nSkill, s.nDelta)) << s.nSkill << " " << s.nDelta;
    EXPECT_EQ(s.nCount, g_Party.GetStockCount(0, s.nSkill)) << s.nSkill << " " << s.nDelta;
  }
  EXPECT_EQ(1, g_Party.m_Stock[0][0].m_nSkill) << "the freed entry is taken again first";
  VECTOR_CLASS<cHasSkill> one;
  one.Resize(1);
  EXPECT_TRUE(ChangeSkillCount(&one, 0, 1, 1));
  EXPECT_FALSE(ChangeSkillCount(&one, 0, 2, 1)) << "no free entry left";
}

TEST_F(PartyTest, StockPositionFallsBackToTheFirstUsableList) {
  AddSkillList(3, 9);
  AddSkillList(3, 9);
  AddSkillList(3, 9);
  for (cSkillList& list : g_SkillLists) {
    list.m_SceneFlags.Resize(11, 0);
    list.m_SceneFlags.SetAll(0);
  }
  g_SkillLists[1].m_SceneFlags[7] = 1;
  g_SkillLists[2].m_SceneFlags[7] = 1;
  g_SkillLists[2].m_Skills[2].m_bMapStock = 1;
  g_Party.Normalize();
  g_Party.AddStock(2, 2, 1);
  g_Party.m_nMapStockList = 2;
  g_Party.m_nMapStockEntry = 0;
  int l = -1, e = -1;
  EXPECT_TRUE(g_Party.GetMapStockPos(&l, &e));
  EXPECT_EQ(2, l) << "a usable skill keeps its place";
  EXPECT_EQ(0, e);
  g_SkillLists[2].m_Skills[2].m_bMapStock = 0;
  EXPECT_TRUE(g_Party.GetMapStockPos(&l, &e));
  EXPECT_EQ(1, l) << "else the first list that carries the flag";
  EXPECT_EQ(0, e);
  EXPECT_EQ(1, g_Party.m_nMapStockList);
  EXPECT_FALSE(g_Party.GetBattleStockPos(&l, &e)) << "no list is used in battle";
  EXPECT_EQ(0, l);
}

TEST_F(PartyTest, UnlimitedGoodsStayUnlimitedAndSortKeepsEqualOrder) {
  AddSkillList(5, 50);
  g_SkillLists[0].m_Skills[4].m_bUseSortNo = 1;
  g_SkillLists[0].m_Skills[4].m_dSortNo = 0.5;
  g_SkillLists[0].m_Skills[3].m_bUseSortNo = 1;
  g_SkillLists[0].m_Skills[3].m_dSortNo = 2.0;
  g_Party.Normalize();
  cHasSkill goods;
  goods.m_nSkill = 2;
  g_Party.SetGoodsCount(goods, 9999);
  g_Party.SetGoodsCount(goods, 5);
  goods.m_nSkill = 3;
  g_Party.SetGoodsCount(goods, 4);
  g_Party.SetGoodsCount(goods, 9999);
  goods.m_nSkill = 4;
  g_Party.SetGoodsCount(goods, 1);
  goods.m_nSkill = 1;
  g_Party.SetGoodsCount(goods, 2);
  VECTOR_CLASS<cHasSkill>& v = g_Party.m_ShopGoods[0];
  ASSERT_EQ(4, v.Size());
  EXPECT_EQ(9999, v[0].m_nCount);
  EXPECT_EQ(9999, v[1].m_nCount);
  g_Party.SortGoods();
  int nOrder[4] = {4, 1, 2, 3};  // 0.5, 1, 2 (number 2), 2.0 (sort number) in the order met
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nOrder[i], v[i].m_nSkill) << i;
}

TEST_F(PartyTest, MembersHireReviveAndLeader) {
  cFriend f;
  f.m_nClass = 1;
  f.m_strName = "カイ";
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(g_Party.AddMember(f, nullptr));
  EXPECT_FALSE(g_Party.AddMember(f, nullptr)) << "the sixty-fifth is refused";
  g_Members[10].m_nClass = 0;
  g_Members[20].m_nClass = 0;

  g_FriendList.Resize(2);
  g_FriendList[0].m_bInShop = 0;
  g_FriendList[1].m_nNo = 1;
  g_FriendList[1].m_nClass = 3;
  g_FriendList[1].m_strName = "再";
  g_FriendList[1].m_bHireAnyTimes = 1;
  g_FriendList[1].m_bInShop = 1;
  g_Party.FillInitialHireList();
  ASSERT_EQ(1, g_Party.m_HireList.Size());
  g_Party.m_HireList[0].m_nLevel = 9;
  ASSERT_TRUE(g_Party.Hire(&g_Party.m_HireList[0]));
  EXPECT_EQ(9, g_Members[10].m_nLevel);
  ASSERT_EQ(1, g_Party.m_HireList.Size()) << "a repeat-hire character stays on offer";
  EXPECT_EQ(g_FriendList[1].m_nLevel, g_Party.m_HireList[0].m_nLevel) << "refreshed from the database";
  g_Party.m_HireList[0].m_bHireAnyTimes = 0;
  ASSERT_TRUE(g_Party.Hire(&g_Party.m_HireList[0]));
  EXPECT_EQ(0, g_Party.m_HireList.Size());
  EXPECT_FALSE(g_Party.Hire(nullptr));

  EXPECT_EQ(-1, FindLeaderMember());
  g_Members[7].m_strName = "王";
  g_Party.SetLeader(7);
  EXPECT_EQ(7, FindLeaderMember());
  EXPECT_EQ("王", g_Party.m_Texts[PARTY_TEXT_LEADER]);
  g_Members[7].m_nClass = 0;
  EXPECT_EQ(-1, FindLeaderMember()) << "a free slot leads nobody";
}

// The sample's archer asks for a random name: a new game offers it named from the
// sample's name list, and hiring it keeps the name; hiring it again (it stays on
// offer) brings a candidate rebuilt with a name of its own.
TEST_F(PartyTest, HiredArcherIsNamedFromTheSampleNameList) {
  kit::GlobalTablesScope tables;
  VECTOR_CLASS<VECTOR_CLASS<std::string>> savedNames = g_RandomNameLists;
  kit::CurrentFolderScope in(guikit::SampleDir());
  LoadSampleTables();
  ASSERT_FALSE(HasFatalFailure());
  g_RandomNameLists.Clear();
  g_RandomNameLists.PushBack(VECTOR_CLASS<std::string>());
  ASSERT_EQ(0, LoadRandomNames(&g_RandomNameLists));
  ASSERT_GE(g_RandomNameLists.Size(), 1);
  const std::vector<std::string>& names = g_RandomNameLists[0].m_v;
  ASSERT_FALSE(names.empty());
  auto Named = [&](const cFriend& f) { return std::find(names.begin(), names.end(), f.m_strName) != names.end(); };
  const int kArcher = 4;
  ASSERT_TRUE(g_FriendList[kArcher].m_bRandomName);
  NewGame();
  cFriend* lpArcher = nullptr;
  for (cFriend& f : g_Party.m_HireList)
    if (f.m_nNo == kArcher) lpArcher = &f;
  ASSERT_NE(nullptr, lpArcher) << "the archer is on offer from the start";
  EXPECT_TRUE(Named(*lpArcher)) << "\"" << lpArcher->m_strName << "\"";
  for (const cFriend& f : g_Party.m_HireList) {
    if (f.m_bRandomName) { EXPECT_TRUE(Named(f)) << f.m_nNo << " \"" << f.m_strName << "\""; }
  }
  std::string strOffered = lpArcher->m_strName;
  ASSERT_TRUE(g_Party.Hire(lpArcher));
  int nHired = -1;
  for (int i = 0; i < g_Members.Size(); ++i)
    if (g_Members[i].m_nClass != 0 && g_Members[i].m_nNo == kArcher) nHired = i;
  ASSERT_GE(nHired, 0);
  EXPECT_EQ(strOffered, g_Members[nHired].m_strName);
  EXPECT_TRUE(Named(g_Members[nHired]));
  EXPECT_EQ(g_FriendList[kArcher].m_nLevel, g_Members[nHired].m_nLevel);
  EXPECT_GT(g_Members[nHired].m_Param[0].m_nBase, 0) << "built from its class";
  for (const cFriend& f : g_Party.m_HireList) {
    if (f.m_nNo == kArcher) { EXPECT_TRUE(Named(f)) << "the next archer on offer is named too"; }
  }
  g_RandomNameLists = savedNames;
}

}  // namespace
