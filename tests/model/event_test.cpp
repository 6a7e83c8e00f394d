// Event vocabulary, event records: default start event bytes, page and action
// normalisation, upgrades of old action kinds and parameters, damaged kinds.
#include <vector>

#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/globals_scope.h"

using kit::Ints;
using kit::Le32;
using kit::Str;
using kit::WriteFixture;

namespace {

int LabelCount(const std::string* lpTable) {
  int n = 0;
  while (!lpTable[n].empty()) ++n;
  return n;
}

TEST(EventVocab, ActionKindRowsAndLabelTables) {
  struct Row {
    int nKind, nParams, nTexts, bStart;
  } rows[] = {{EACT_NONE, 0, 0, 0},          {EACT_MESSAGE, 26, 1, 0},          {EACT_PICTURE, 18, 0, 0},
              {EACT_WAIT, 1, 0, 0},          {EACT_SETMAPCURSOR, 4, 0, 0},      {EACT_WARP, 4, 0, 0},
              {EACT_CREASEENEMYGROUP, 3, 0, 0}, {EACT_COPYENEMY, 3, 0, 0},      {EACT_PUTFRIEND, 6, 0, 0},
              {EACT_CHANGESTARTPOS, 1, 0, 0}, {EACT_CREASEEVENTVAL, 2, 0, 0},   {EACT_CREASEGVAL, 3, 0, 1},
              {EACT_CHANGEMAPCHIP, 5, 0, 0}, {EACT_CHANGEEVENTPIC, 1, 0, 0},    {EACT_PLAYSOUND, 1, 0, 0},
              {EACT_CHANGEBGM, 3, 0, 1},     {EACT_STATUS, 16, 0, 1},           {EACT_CREASESALT, 1, 0, 1},
              {EACT_ACQUIRESKILL, 2, 0, 0},  {EACT_CREASESTOCK, 3, 0, 1},       {EACT_ADDSHOPSKILL, 4, 0, 1},
              {EACT_GETRANDOMSKILL, 5, 0, 1}, {EACT_CHANGEFRIENDSHOP, 2, 0, 1}, {EACT_CHANGEPARTY, 2, 0, 1},
              {EACT_STAGECLEAR, 0, 0, 0},    {EACT_GAMEOVER, 0, 0, 0},          {EACT_TURNBACK, 0, 0, 0}};
  ASSERT_EQ(27, EACT_COUNT);
  for (int i = 0; i < EACT_COUNT; ++i) {
    EXPECT_EQ(i, rows[i].nKind);
    EXPECT_EQ(rows[i].nParams, g_ActionKindTable[i].m_nParams) << i;
    EXPECT_EQ(rows[i].nTexts, g_ActionKindTable[i].m_nTexts) << i;
    EXPECT_EQ(rows[i].bStart, g_ActionKindTable[i].m_bStartEvent) << i;
  }
  EXPECT_EQ("", g_ActionKindTable[EACT_NONE].m_strName);
  EXPECT_EQ("\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57", g_ActionKindTable[EACT_MESSAGE].m_strName)
      << "names are Shift-JIS";
  EXPECT_EQ("BGMの変更", g_ActionKindTable[EACT_CHANGEBGM].m_strName);
  EXPECT_EQ("引き返す", g_ActionKindTable[EACT_TURNBACK].m_strName);

  struct Table {
    const std::string* lpTable;
    int nItems;
  } tables[] = {{g_TriggerTimingNames, 23}, {g_TriggerAreaNames, 4},   {g_TriggerSubjectNames, 6},
                {g_PresenceNames, 2},       {g_CompareOpNames, 8},     {g_MsgPositionNames, 11},
                {g_DisplayTimeNames, 3},    {g_MsgSizeNames, 2},       {g_MsgAttachNames, 9},
                {g_PicPositionNames, 11},   {g_PicDisplayTimeNames, 3}, {g_CursorTargetNames, 4},
                {g_WarpTargetNames, 2},     {g_ChipAreaNames, 7},      {g_AllOrPartNames, 2},
                {g_StatusOrVarNames, 2},    {g_StatusTargetNames, 1},  {g_VarKindNames, 2},
                {g_OperandKindNames, 4},    {g_AssignOpNames, 7},      {g_RandomSkillModeNames, 2},
                {g_BgmSceneNames, 5}};
  for (const Table& t : tables) EXPECT_EQ(t.nItems, LabelCount(t.lpTable));
  EXPECT_EQ("ステージ開始前(A)", g_TriggerTimingNames[21]);
  EXPECT_EQ("ステージクリア前(H)", g_TriggerTimingNames[22]);
  EXPECT_EQ("の倍数でない", g_CompareOpNames[7]);
  EXPECT_EQ("固定　※縦は4行", g_MsgSizeNames[1]);
  EXPECT_EQ("X ％", g_AssignOpNames[6]);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(g_MsgPositionNames[i], g_PicPositionNames[i]);
  EXPECT_EQ("SP", g_StatusItems[1].m_strName);
  EXPECT_EQ(-999999, g_StatusItems[0].m_nMin);
  EXPECT_EQ(999999, g_StatusItems[0].m_nMax);
}

// The tables the normalisers read: a new 20 x 15 stage with two groups, five allies,
// four terrains, five skill types of three skills, ten pictures, six sounds and tunes.
class EventTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("event");
    g_FixAfterLoad = 0;
    g_Stage.InitDefault();
    g_FriendList.Clear();
    g_FriendList.Resize(5);
    g_LandList.Clear();
    g_LandList.Resize(4);
    g_SkillLists.Clear();
    g_SkillLists.Resize(5);
    for (cSkillList& s : g_SkillLists) s.m_Skills.Resize(3);
    g_Database.m_Pictures.Resize(10);
    g_Database.m_Sounds.Resize(6);
    g_Database.m_Bgms.Resize(6);
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }

  // One action as stored: kind, parameters, texts.
  static std::string ActBytes(int nKind, const std::vector<int>& params, const std::vector<std::string>& texts = {}) {
    std::string s = Le32(nKind) + Le32((unsigned)params.size());
    for (int n : params) s += Le32(n);
    s += Le32((unsigned)texts.size());
    for (const std::string& t : texts) s += Str(t);
    return s;
  }

  // Loads actions from a list file of the given version; the load's result.
  int LoadActs(unsigned nVersion, const std::string& body, int nCount, VECTOR_CLASS<cEventAct>* lpActs) {
    WriteFixture(Path("acts.dat"), Le32(nVersion) + Le32(nCount) + body);
    return LoadVectorFile(lpActs, Path("acts.dat").c_str());
  }

  // One action; files older than 55 end it with an empty shop list.
  cEventAct LoadAct(unsigned nVersion, const std::string& bytes) {
    VECTOR_CLASS<cEventAct> acts;
    EXPECT_EQ(1, LoadActs(nVersion, bytes + (nVersion < 55 ? Le32(0) : ""), 1, &acts)) << nVersion;
    return acts.Size() ? acts[0] : cEventAct();
  }

  kit::GlobalTablesScope m_Scope;
  std::string m_strDir;
};

TEST_F(EventTest, DefaultStartEventFileIs144Bytes) {
  struct Case {
    int nGroups;
    int nGroupPos;
  } cases[] = {{2, 1}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    g_Stage.m_GroupPos.Resize(c.nGroups);
    cEvent e;
    ASSERT_EQ(1, e.m_Pages.Size());
    ASSERT_EQ(1, e.SaveToFile(Path("StartEvent.dat").c_str()));
    std::string page = Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.nGroupPos, 0, 0, 0, 0, 0}) +
                       Str("") + Le32(0) + Le32(0);
    std::string expected = Le32(290) + Ints({0, 0, 0, 0, 0, 0}) + Str("") + Le32(1) + page;
    EXPECT_EQ(108u, page.size());
    EXPECT_EQ(144u, expected.size());
    EXPECT_EQ(expected, guikit::ReadFileBytes(Path("StartEvent.dat"))) << c.nGroups;
    cEvent back;
    back.m_Pages.Clear();
    ASSERT_EQ(1, back.LoadFromFile(Path("StartEvent.dat").c_str()));
    EXPECT_EQ(1, back.IsEqual(&e));
  }
}

TEST_F(EventTest, EventAndPaletteRoundTrip) {
  cEvent e;
  e.m_nX = 3;
  e.m_nY = 4;
  e.m_bOwned = 1;
  e.m_nEventVal = 7;
  e.m_strName = "宝箱";
  e.m_Pages[0].m_nTiming = 22;
  e.m_Pages[0].m_strCommand = "調べる";
  e.m_Pages[0].m_bContinue = 1;
  cEventAct msg;
  msg.m_nKind = EACT_MESSAGE;
  msg.Normalize();
  msg.m_Texts[0] = "こんにちは\r\n";
  msg.m_Params[25] = 100;
  e.m_Pages[0].m_Acts.PushBack(msg);
  e.m_Pages.PushBack(cEventPage());
  VECTOR_CLASS<cEvent> palette;
  palette.PushBack(e);
  palette.PushBack(cEvent());
  ASSERT_EQ(1, SaveVectorFile(&palette, Path("EventPlt.dat").c_str()));
  VECTOR_CLASS<cEvent> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("EventPlt.dat").c_str()));
  EXPECT_TRUE(back.IsEqual(palette));
  EXPECT_EQ("こんにちは\r\n", back[0].m_Pages[0].m_Acts[0].m_Texts[0]) << "the editor keeps carriage returns";

  VECTOR_CLASS<cEventActPlt> acts;
  cEventActPlt plt;
  plt.m_strName = "名称";
  plt.m_strDesc = "説明";
  plt.m_Acts.PushBack(msg);
  acts.PushBack(plt);
  ASSERT_EQ(1, SaveVectorFile(&acts, Path("EventActionPlt.dat").c_str()));
  EXPECT_EQ(Le32(290) + Le32(1) + Str("名称") + Str("説明") + Le32(1) + Le32(EACT_MESSAGE) + Le32(26) +
                Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}) + Le32(1) +
                Str("こんにちは\r\n"),
            guikit::ReadFileBytes(Path("EventActionPlt.dat")));
  VECTOR_CLASS<cEventActPlt> actsBack;
  ASSERT_EQ(1, LoadVectorFile(&actsBack, Path("EventActionPlt.dat").c_str()));
  EXPECT_TRUE(actsBack.IsEqual(acts));
}

// The owner slot is a pointer of the running game: always written as 0, never read back.
TEST_F(EventTest, OwnerSlotIsWrittenAsZeroAndNeverReadAsPointer) {
  cEvent e;
  int nUnit = 0;
  e.m_lpOwner = &nUnit;
  ASSERT_EQ(1, e.SaveToFile(Path("owner.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("owner.dat"));
  EXPECT_EQ(Le32(0), bytes.substr(16, 4));
  bytes.replace(16, 4, Le32(0x12345678));
  WriteFixture(Path("owner.dat"), bytes);
  cEvent back;
  back.m_lpOwner = &nUnit;
  ASSERT_EQ(1, back.LoadFromFile(Path("owner.dat").c_str()));
  EXPECT_EQ(nullptr, back.m_lpOwner);
}

TEST_F(EventTest, PageNormalisation) {
  struct Case {
    int nGroups, nGroupPos, nFriendCond, nWantGroupPos, nWantFriend;
  } cases[] = {{2, 3, 4, 0, 4}, {2, 1, -1, 1, 0}, {5, 4, 5, 4, 0}, {2, -1, 0, 0, 0}};
  for (const Case& c : cases) {
    g_Stage.m_GroupPos.Resize(c.nGroups);
    cEventPage p;
    p.m_nGroupPos = c.nGroupPos;
    p.m_nFriendCond = c.nFriendCond;
    p.Normalize();
    EXPECT_EQ(c.nWantGroupPos, p.m_nGroupPos) << c.nGroupPos;
    EXPECT_EQ(c.nWantFriend, p.m_nFriendCond) << c.nFriendCond;
  }
}

TEST_F(EventTest, ActionListsTakeTheCountsOfTheirKind) {
  cEventAct msg = LoadAct(290, ActBytes(EACT_MESSAGE, std::vector<int>(20, 7)));
  EXPECT_EQ(26, msg.m_Params.Size());
  EXPECT_EQ(1, msg.m_Texts.Size());
  EXPECT_EQ(7, msg.m_Params[19]);
  EXPECT_EQ(0, msg.m_Params[20]);
  cEventAct wait = LoadAct(290, ActBytes(EACT_WAIT, {30, 40, 50}, {"x"}));
  EXPECT_EQ(1, wait.m_Params.Size());
  EXPECT_EQ(30, wait.m_Params[0]);
  EXPECT_EQ(0, wait.m_Texts.Size());
  cEventAct status = LoadAct(290, ActBytes(EACT_STATUS, {1, 2, 3}));
  EXPECT_EQ(16, status.m_Params.Size());

  cEventAct fresh;
  EXPECT_EQ(EACT_NONE, fresh.m_nKind);
  EXPECT_EQ(0, fresh.m_Params.Size());
  fresh.m_nKind = EACT_PUTFRIEND;
  fresh.m_Params.Resize(2);
  ASSERT_EQ(1, fresh.SaveToFile(Path("fit.dat").c_str()));
  EXPECT_EQ(Le32(290) + Ints({EACT_PUTFRIEND, 6, 1, 0, 0, 0, 0, 0, 0}), guikit::ReadFileBytes(Path("fit.dat")))
      << "a save fits the lists to the kind";
}

TEST_F(EventTest, KindRangeRules) {
  struct Case {
    const char* lpName;
    int nKind;
    int nGroups;
    std::vector<int> params;
    std::vector<int> want;
  } cases[] = {
      {"warp beyond width", EACT_WARP, 2, {0, 99, 20, 0}, {0, 19, 14, 0}},
      {"warp negative", EACT_WARP, 2, {0, -5, -1, 0}, {0, 0, 0, 0}},
      {"cursor group 0", EACT_SETMAPCURSOR, 2, {2, 0, 5, 5}, {2, 1, 5, 5}},
      {"cursor one group 0", EACT_SETMAPCURSOR, 1, {0, 0, 0, 0}, {0, 1, 0, 0}},
      {"cursor one group 1", EACT_SETMAPCURSOR, 1, {0, 1, 0, 0}, {0, 0, 0, 0}},
      {"picture", EACT_PICTURE, 2, {12}, {9}},
      {"picture negative", EACT_PICTURE, 2, {-3}, {0}},
      {"put friend", EACT_PUTFRIEND, 2, {0, 1, 1, 40, 40, 1}, {1, 1, 1, 19, 14, 1}},
      {"start pos", EACT_CHANGESTARTPOS, 3, {7}, {2}},
      {"map chip", EACT_CHANGEMAPCHIP, 3, {0, 0, 9, -1, 0}, {0, 0, 3, 0, 1}},
      {"sound", EACT_PLAYSOUND, 2, {0}, {1}},
      {"bgm", EACT_CHANGEBGM, 2, {2, 8, 1}, {2, 5, 1}},
      {"skill type too large", EACT_ACQUIRESKILL, 2, {7, 2}, {0, 1}},
      {"skill too large", EACT_CREASESTOCK, 2, {4, 3, 9}, {4, 1, 9}},
      {"skill kept", EACT_ADDSHOPSKILL, 2, {4, 2, 1, 1}, {4, 2, 1, 1}},
      {"random skill", EACT_GETRANDOMSKILL, 2, {-1, 5, 5, 5, 5}, {0, 5, 5, 5, 5}},
      {"friend shop", EACT_CHANGEFRIENDSHOP, 2, {9, 1}, {4, 1}},
      {"party", EACT_CHANGEPARTY, 2, {0, 1}, {1, 1}},
      {"status untouched", EACT_STATUS, 2, {-9}, {-9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    g_Stage.m_GroupPos.Resize(c.nGroups);
    cEventAct a;
    a.m_nKind = c.nKind;
    for (int n : c.params) a.m_Params.PushBack(n);
    a.Normalize();
    ASSERT_EQ(g_ActionKindTable[c.nKind].m_nParams, a.m_Params.Size()) << c.lpName;
    EXPECT_EQ(c.want, std::vector<int>(a.m_Params.begin(), a.m_Params.begin() + c.want.size())) << c.lpName;
  }
}

TEST_F(EventTest, WithNoSkillTypesOnlyTheTypeIsReset) {
  g_SkillLists.Clear();
  cEventAct a;
  a.m_nKind = EACT_ACQUIRESKILL;
  a.m_Params.PushBack(3);
  a.m_Params.PushBack(4);
  a.Normalize();
  EXPECT_EQ((std::vector<int>{0, 1}), a.m_Params.m_v);
}

TEST_F(EventTest, OldKindsAndParametersAreUpgraded) {
  std::vector<int> seq18;
  for (int i = 1; i <= 18; ++i) seq18.push_back(i);
  std::vector<int> msg26(26, 0);
  msg26[23] = 255;
  msg26[25] = 100;
  struct Case {
    const char* lpName;
    unsigned nVersion;
    std::string bytes;
    int nWantKind;
    std::vector<int> want;
  } cases[] = {
      {"v24 kind 4 stays", 24, ActBytes(4, {0, 1, 2, 3}), 4, {0, 1, 2, 3}},
      {"v24 kind 5 becomes 6", 24, ActBytes(5, {1, 2, 3, 4}), EACT_CREASEENEMYGROUP, {1, 2, 3}},
      {"v24 kind 6 becomes 10", 24, ActBytes(6, {1, 2, 3}), EACT_CREASEEVENTVAL, {1, 2}},
      {"v60 picture", 60, ActBytes(EACT_PICTURE, seq18), EACT_PICTURE,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 255, 12, 13, 14, 15, 16, 17}},
      {"v58 picture", 58, ActBytes(EACT_PICTURE, seq18), EACT_PICTURE,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 255, 10, 11, 12, 13, 14, 0}},
      {"v56 message", 56, ActBytes(EACT_MESSAGE, std::vector<int>(20, 0), {"a"}), EACT_MESSAGE, msg26},
      {"v125 map chip", 125, ActBytes(EACT_CHANGEMAPCHIP, {3, 1, 2, 0, 1}), EACT_CHANGEMAPCHIP, {3, 0, 1, 2, 1}},
      {"v126 map chip", 126, ActBytes(EACT_CHANGEMAPCHIP, {3, 1, 2, 0, 1}), EACT_CHANGEMAPCHIP, {3, 1, 2, 0, 1}},
      {"v70 kind 15 becomes status", 70, ActBytes(15, {5, 6, 7}), EACT_STATUS, std::vector<int>(16, 0)},
      {"v102 kind 21 moves up", 102, ActBytes(21, {1, 1, 1, 1, 1}), EACT_CHANGEFRIENDSHOP, {1, 1}},
      {"v280 stage music loops", 280, ActBytes(EACT_CHANGEBGM, {2, 3}), EACT_CHANGEBGM, {2, 3, 1}},
      {"v280 title music", 280, ActBytes(EACT_CHANGEBGM, {0, 3, 1}), EACT_CHANGEBGM, {0, 3, 0}},
      {"v281 music kept", 281, ActBytes(EACT_CHANGEBGM, {2, 3, 0}), EACT_CHANGEBGM, {2, 3, 0}},
      {"v280 sound", 280, ActBytes(EACT_PLAYSOUND, {2}), EACT_PLAYSOUND, {2}},
  };
  for (const Case& c : cases) {
    cEventAct a = LoadAct(c.nVersion, c.bytes);
    EXPECT_EQ(c.nWantKind, a.m_nKind) << c.lpName;
    EXPECT_EQ(c.want, a.m_Params.m_v) << c.lpName;
    EXPECT_EQ(g_ActionKindTable[a.m_nKind].m_nTexts, a.m_Texts.Size()) << c.lpName;
  }
}

TEST_F(EventTest, OldShopListIsReadAndDropped) {
  // Version 54: each action carries a shop list whose entries hold one int.
  std::string body = ActBytes(EACT_WAIT, {5}) + Le32(2) + Ints({1, 2}) + ActBytes(EACT_WAIT, {6}) + Le32(0);
  VECTOR_CLASS<cEventAct> acts;
  ASSERT_EQ(1, LoadActs(54, body, 2, &acts));
  ASSERT_EQ(2, acts.Size());
  EXPECT_EQ(5, acts[0].m_Params[0]);
  EXPECT_EQ(6, acts[1].m_Params[0]);
  ASSERT_EQ(1, SaveVectorFile(&acts, Path("acts290.dat").c_str()));
  EXPECT_EQ(Le32(290) + Le32(2) + ActBytes(EACT_WAIT, {5}) + ActBytes(EACT_WAIT, {6}),
            guikit::ReadFileBytes(Path("acts290.dat")));
}

// A kind outside the table is damaged data: the file is refused, nothing reads past
// the tables, and a list keeps what it held.
TEST_F(EventTest, KindOutsideTheTableRefusesTheFile) {
  struct Case {
    const char* lpName;
    unsigned nVersion;
    int nKind;
  } cases[] = {{"27", 290, 27}, {"-1", 290, -1}, {"huge", 290, 0x7FFFFFFF}, {"v24 renumbered past the end", 24, 26}};
  for (const Case& c : cases) {
    VECTOR_CLASS<cEventAct> acts;
    acts.Resize(1);
    acts[0].m_nKind = EACT_WAIT;
    acts[0].Normalize();
    std::string bytes = ActBytes(c.nKind, {1, 2, 3}) + (c.nVersion < 55 ? Le32(0) : "");
    EXPECT_EQ(0, LoadActs(c.nVersion, bytes, 1, &acts)) << c.lpName;
    ASSERT_EQ(1, acts.Size());
    EXPECT_EQ(EACT_WAIT, acts[0].m_nKind) << c.lpName;
  }
  cEvent e;
  cEventAct a;
  a.m_nKind = EACT_WAIT;
  e.m_Pages[0].m_Acts.PushBack(a);
  ASSERT_EQ(1, e.SaveToFile(Path("bad.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("bad.dat"));
  bytes.replace(bytes.size() - 16, 4, Le32(99));  // kind, parameter count, parameter, text count
  WriteFixture(Path("bad.dat"), bytes);
  cEvent back;
  EXPECT_EQ(0, back.LoadFromFile(Path("bad.dat").c_str()));
  EXPECT_EQ(EACT_NONE, back.m_Pages[0].m_Acts[0].m_nKind);

  cEventAct mem;
  mem.m_nKind = 40;
  mem.Normalize();
  EXPECT_EQ(EACT_NONE, mem.m_nKind) << "a kind set in memory is checked too";
}

TEST_F(EventTest, GameStripsCarriageReturnsOfActionTexts) {
  cEventActPlt plt;
  cEventAct msg;
  msg.m_nKind = EACT_MESSAGE;
  msg.Normalize();
  msg.m_Texts[0] = "a\r\nb";
  plt.m_Acts.PushBack(msg);
  ASSERT_EQ(1, plt.SaveToFile(Path("cr.dat").c_str()));
  g_FixAfterLoad = 1;
  cEventActPlt back;
  ASSERT_EQ(1, back.LoadFromFile(Path("cr.dat").c_str()));
  EXPECT_EQ("a\nb", back.m_Acts[0].m_Texts[0]);
}

}  // namespace
