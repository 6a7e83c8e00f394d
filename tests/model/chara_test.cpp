// Allies, enemies and classes: byte layout of their table files, the fields that
// old versions lack, the post-load rules and the defaults of new records.
#include <vector>

#include "tests/kit/bytes.h"
#include "tests/model/chara_world.h"

namespace {

using charaworld::BuildWorld;
using charaworld::TablesScope;
using kit::Le16;
using kit::Le32;
using kit::ListFile;
using kit::Repeat;
using kit::Str;
using kit::Vec;

typedef std::vector<std::vector<int>> Rows;

// One entry of a slot or reserve row; the slot definition defaults to "every category".
struct Acq {
  int nType = 0, nSkill = 0, nUses = 0, bEquipped = 0;
  int bAllCategs = 1, bShowAll = 1, nSymbol = 0;
  std::vector<int> conds;
};

std::string AcqBytes(const Acq& a) {
  std::string s = Le32(a.nType) + Le32(a.nSkill) + Le32(a.nUses) + Le32(a.bEquipped) + Le32(a.bAllCategs) +
                  Le32(a.bShowAll) + Le32(a.nSymbol) + Le32((int)a.conds.size());
  for (int c : a.conds) s += Le32(c);
  return s;
}

std::string IntRows(const Rows& rows) {
  std::string s = Le32((int)rows.size());
  for (const std::vector<int>& row : rows) {
    s += Le32((int)row.size());
    for (int n : row) s += Le32(n);
  }
  return s;
}

std::string AcqRows(const std::vector<std::vector<Acq>>& rows) {
  std::string s = Le32((int)rows.size());
  for (const std::vector<Acq>& row : rows) {
    s += Le32((int)row.size());
    for (const Acq& a : row) s += AcqBytes(a);
  }
  return s;
}

Acq SlotA() {
  Acq a;
  a.bAllCategs = 0;
  a.conds = {0};
  return a;
}

// The character part of a record. The defaults are those of a new ally in the
// test world, already normalised (class 1 of five levels, two skill types).
struct Chara {
  int nNo = 0, bRandomName = 1, nNameList = 0, nKind = 0, bLeader = 0, nClass = 1, nLevel = 1, nMaxLevel = 5,
      nExp = 0;
  int ownInit[9] = {}, ownLast[9] = {}, init[9] = {}, last[9] = {}, growRest[9] = {}, growSeed[9] = {};
  int grows[9] = {};
  int bRandomGrowth = 1, bRandomSense = 0, bRandomSkill = 1, nTiming = 0, nSenseVersion = 0;
  int base[9] = {}, value[9] = {};
  int mapState[15] = {};
  int nCompati = 0, bFixedExp = 0, nFixedExp = 0, nPtVal = 1, nPtValAmount = 0;
  int refs[6] = {};
  std::string strName, strText;
  Rows grow = Rows(9, std::vector<int>(5, 0));
  Rows bonus = Rows(9, std::vector<int>(5, 0));
  Rows sense = {{0, 0}, {0}}, classSense = {{0, 0}, {0}}, ownSense = {{0, 0}, {0}};
  std::vector<std::vector<Acq>> slots = {{SlotA(), Acq()}, {Acq(), Acq()}};
  std::vector<std::vector<Acq>> reserve = {{Acq(), Acq()}, {}};
  Rows learn;  // type, skill, level
};

std::string Arr(const int* a) {
  std::string s;
  for (int i = 0; i < 9; ++i) s += Le32(a[i]);
  return s;
}

std::string CharaBytes(unsigned v, const Chara& c) {
  std::string s = Le32(c.nNo) + Le32(c.bRandomName);
  if (v >= 88) s += Le32(c.nNameList);
  s += Le32(c.nKind) + Le32(c.bLeader) + Le32(c.nClass) + Le32(c.nLevel) + Le32(c.nMaxLevel) + Le32(c.nExp);
  s += Arr(c.ownInit) + Arr(c.ownLast) + Arr(c.init) + Arr(c.last) + Arr(c.growRest);
  if (v >= 73) s += Arr(c.growSeed);
  s += Arr(c.grows) + Le32(c.bRandomGrowth);
  if (v >= 214) s += Le32(c.bRandomSense);
  s += Le32(c.bRandomSkill);
  if (v >= 70) s += Le32(c.nTiming);
  if (v >= 232) s += Le32(c.nSenseVersion);
  if (v >= 4)
    for (int i = 0; i < 9; ++i) s += Le32(i) + Le32(c.base[i]) + Le32(c.value[i]);
  s += Le32(c.mapState[0]);
  if (v >= 96) s += Le32(c.mapState[1]) + Le32(c.mapState[2]) + Le32(c.mapState[3]);
  s += Le32(c.mapState[4]) + Le32(c.mapState[5]) + Le32(c.mapState[6]) + Le32(c.mapState[7]);
  if (v >= 45) s += Le32(c.mapState[8]);
  s += Le32(c.mapState[9]);
  if (v >= 52) s += Le32(c.mapState[10]) + Le32(c.mapState[11]);
  s += Le32(c.mapState[12]) + Le32(c.mapState[13]) + Le32(c.mapState[14]);
  if (v >= 99) s += Le32(c.nCompati);
  if (v >= 34) s += Le32(c.bFixedExp) + Le32(c.nFixedExp);
  if (v >= 86) s += Le32(c.nPtVal) + Le32(c.nPtValAmount);
  for (int r : c.refs) s += Le32(r);
  s += Str(c.strName) + Str(c.strText);
  for (const std::vector<int>& row : c.grow) s += IntRows({row}).substr(4);
  if (v >= 69)
    for (const std::vector<int>& row : c.bonus) s += IntRows({row}).substr(4);
  s += IntRows(c.sense);
  if (v >= 231) s += IntRows(c.classSense) + IntRows(c.ownSense);
  s += AcqRows(c.slots) + AcqRows(c.reserve);
  s += Le32((int)c.learn.size());
  for (const std::vector<int>& e : c.learn) s += Le32(e[0]) + Le32(e[1]) + Le32(e[2]);
  return s;
}

struct FriendTail {
  int nSpare1 = 0, nSpare2 = 0, bInShop = 1, bHire = 1, bNoDismiss = 0, bRegenerate = 1;
};

std::string FriendBytes(unsigned v, const Chara& c, const FriendTail& f) {
  std::string s =
      CharaBytes(v, c) + Le32(f.nSpare1) + Le32(f.nSpare2) + Le32(f.bInShop) + Le32(f.bHire) + Le32(f.bNoDismiss);
  if (v >= 121) s += Le32(f.bRegenerate);
  return s;
}

// A battle-AI rule with its conditions (subject, status, value, compare, percent each).
std::string BattleRuleBytes(unsigned v, int nAction, int nType, int nSkill, const Rows& conds = {}) {
  std::string s = Le32(nAction) + Le32(nType) + Le32(0) + Le32(nSkill) + Le32(1) + Le32(10);
  if (v >= 250) s += Le32(0);
  s += Le32((int)conds.size());
  for (const std::vector<int>& c : conds) s += Le32(c[0]) + Le32(c[1]) + Le32(c[2]) + Le32(c[3]) + Le32(c[4]);
  return s;
}

class CharaRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildWorld();
    g_FixAfterLoad = 0;
    m_strDir = guikit::MakeTempDir("chara_records");
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  TablesScope m_Scope;
  std::string m_strDir;
};

TEST_F(CharaRecordTest, NewAllyIsWrittenByteForByte) {
  VECTOR_CLASS<cFriend> table;
  table.PushBack(cFriend());
  ASSERT_EQ(1, SaveVectorFile(&table, Path("Friend.dat").c_str()));
  Chara c;
  for (int i = 0; i < 9; ++i) c.base[i] = c.value[i] = 0;
  EXPECT_EQ(ListFile(290, 1, FriendBytes(290, c, FriendTail())), guikit::ReadFileBytes(Path("Friend.dat")));

  VECTOR_CLASS<cFriend> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("Friend.dat").c_str()));
  ASSERT_EQ(1, back.Size());
  EXPECT_TRUE(back[0].IsEqual(&table[0]));
}

// A full record with distinct values in every field reads into the right members
// and is written back unchanged.
TEST_F(CharaRecordTest, AllyFieldsKeepTheirPlaces) {
  Chara c;
  c.nNo = 3;
  c.bRandomName = 0;
  c.nNameList = 2;
  c.bLeader = 1;
  c.nLevel = 4;
  c.nExp = 37;
  for (int i = 0; i < 9; ++i) {
    c.ownInit[i] = 100 + i;
    c.ownLast[i] = 200 + i;
    c.init[i] = 300 + i;
    c.last[i] = 400 + i;
    c.growRest[i] = 10 + i;
    c.growSeed[i] = 20 + i;
    c.grows[i] = i & 1;
    c.base[i] = c.value[i] = 50 + i;
    c.grow[i] = {0, i, 2 * i, 3 * i, 4 * i};
    c.bonus[i] = {i, 0, -i, 0, 1};
  }
  c.value[0] = 7;  // current HP and SP are kept as they are
  c.value[1] = 8;
  for (int i = 0; i < 15; ++i) c.mapState[i] = 600 + i;
  c.bRandomSense = 1;
  c.nTiming = -4;
  c.nSenseVersion = 290;
  c.nCompati = 1;
  c.bFixedExp = 1;
  c.nFixedExp = 1234;
  c.nPtValAmount = 56789;
  const int refs[6] = {1, 1, 0, 1, 1, 0};
  for (int i = 0; i < 6; ++i) c.refs[i] = refs[i];
  c.strName = "アルス";
  c.strText = "説明\r\n二行目";
  c.sense = {{5, 3}, {9}};
  c.classSense = {{2, 1}, {3}};
  c.ownSense = {{3, 2}, {6}};
  c.slots[0][0].nSkill = 1;
  c.slots[0][0].nUses = 4;
  c.slots[1][1].nType = 1;
  c.slots[1][1].nSkill = 2;
  c.reserve[0][1].nSkill = 2;
  c.learn = {{0, 2, 4}, {1, 1, 3}};
  FriendTail t;
  t.nSpare1 = 11;
  t.nSpare2 = 12;
  t.bInShop = 0;
  t.bHire = 0;
  t.bNoDismiss = 1;
  t.bRegenerate = 0;
  std::string bytes = ListFile(290, 1, FriendBytes(290, c, t));
  kit::WriteFixture(Path("in.dat"), bytes);

  VECTOR_CLASS<cFriend> table;
  ASSERT_EQ(1, LoadVectorFile(&table, Path("in.dat").c_str()));
  ASSERT_EQ(1, table.Size());
  cFriend& f = table[0];
  EXPECT_EQ(3, f.m_nNo);
  EXPECT_EQ(2, f.m_nRandomNameList);
  EXPECT_EQ(1, f.m_bLeader);
  EXPECT_EQ(37, f.m_nExp);
  EXPECT_EQ(108, f.m_nOwnInit[8]);
  EXPECT_EQ(404, f.m_nLast[4]);
  EXPECT_EQ(28, f.m_nGrowSeed[8]);
  EXPECT_EQ(-4, f.m_nGrowthTiming);
  EXPECT_EQ(58, f.m_Param[8].m_nBase);
  EXPECT_EQ(8, f.m_Param[1].m_nValue);
  EXPECT_EQ(614, f.m_nMapState[14]);
  EXPECT_EQ(1234, f.m_nFixedExp);
  EXPECT_EQ(56789, f.m_nPtValAmount);
  EXPECT_EQ(1, f.m_SlotRefs[2][0]);
  EXPECT_EQ("アルス", f.m_strName);
  EXPECT_EQ("説明\r\n二行目", f.m_strText);
  EXPECT_EQ(std::vector<int>({0, 8, 16, 24, 32}), f.m_GrowTable[8].m_v);
  EXPECT_EQ(std::vector<int>({8, 0, -8, 0, 1}), f.m_BonusTable[8].m_v);
  EXPECT_EQ(6, f.m_OwnSense[1][0]);
  EXPECT_EQ(4, f.m_Slots[0][0].m_nUses);
  EXPECT_EQ(2, f.m_Reserve[0][1].m_nSkill);
  EXPECT_EQ(3, f.m_LearnSkills[1].m_nLevel);
  EXPECT_EQ(12, f.m_nSpare2);
  EXPECT_EQ(1, f.m_bNoDismiss);
  EXPECT_EQ(0, f.m_bRegenerate);

  ASSERT_EQ(1, SaveVectorFile(&table, Path("out.dat").c_str()));
  EXPECT_EQ(bytes, guikit::ReadFileBytes(Path("out.dat")));
}

// The reserve is part of what a character owns: a party member written and read
// through the ally record keeps the skills held in it.
TEST_F(CharaRecordTest, ReserveSurvivesSaveAndLoad) {
  VECTOR_CLASS<cFriend> members;
  members.PushBack(cFriend());
  members[0].m_Reserve[0][0].m_nSkill = 2;
  members[0].m_Reserve[0][1].m_nSkill = 1;
  ASSERT_EQ(1, SaveVectorFile(&members, Path("members.dat").c_str()));
  EXPECT_EQ(2, members[0].m_Reserve[0][0].m_nSkill);
  VECTOR_CLASS<cFriend> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("members.dat").c_str()));
  EXPECT_EQ(2, back[0].m_Reserve[0][0].m_nSkill);
  EXPECT_EQ(1, back[0].m_Reserve[0][1].m_nSkill);
}

TEST_F(CharaRecordTest, OldAllyFilesLoadIntoTheCurrentLayout) {
  struct Case {
    unsigned nVersion;
    int bRandomSkill;
    int bRandomSenseAfter, nSenseVersionAfter, bRegenerateAfter;
  } cases[] = {
      {290, 1, 0, 290, 0},
      {232, 1, 0, 290, 0},
      {231, 1, 0, 0, 0},   // senses hold totals only from here down
      {214, 1, 0, 0, 0},
      {213, 1, 1, 0, 0},   // random skills bring random senses
      {213, 0, 0, 0, 0},
      {121, 0, 0, 0, 0},
      {120, 0, 0, 0, 1},   // regenerated after every stage clear
      {33, 0, 0, 0, 1},
      {3, 0, 0, 0, 1},
  };
  for (const Case& k : cases) {
    Chara c;
    c.nNo = 4;
    c.bRandomSkill = k.bRandomSkill;
    c.nSenseVersion = 290;
    c.sense = {{6, 2}, {4}};
    c.strName = "old";
    c.slots[0][1].nSkill = 2;
    FriendTail t;
    t.bRegenerate = 0;
    t.bNoDismiss = 1;
    kit::WriteFixture(Path("old.dat"), ListFile(k.nVersion, 1, FriendBytes(k.nVersion, c, t)));
    // Read over a record that holds other values, as a list load does.
    VECTOR_CLASS<cFriend> table;
    table.PushBack(cFriend());
    table[0].m_bRandomSense = 0;
    table[0].m_nSenseVersion = 290;
    table[0].m_bRegenerate = 0;
    ASSERT_EQ(1, LoadVectorFile(&table, Path("old.dat").c_str())) << k.nVersion;
    cFriend& f = table[0];
    EXPECT_EQ(4, f.m_nNo) << k.nVersion;
    EXPECT_EQ("old", f.m_strName) << k.nVersion;
    EXPECT_EQ(1, f.m_bNoDismiss) << k.nVersion;
    EXPECT_EQ(2, f.m_Slots[0][1].m_nSkill) << k.nVersion;
    EXPECT_EQ(std::vector<int>({6, 2}), f.m_Sense[0].m_v) << k.nVersion;
    EXPECT_EQ(k.bRandomSenseAfter, f.m_bRandomSense) << k.nVersion;
    EXPECT_EQ(k.nSenseVersionAfter, f.m_nSenseVersion) << k.nVersion;
    EXPECT_EQ(k.bRegenerateAfter, f.m_bRegenerate) << k.nVersion;
  }
}

TEST_F(CharaRecordTest, OldEnemyFilesHoldExtraWordsAfterTheCharacter) {
  struct Case {
    unsigned nVersion;
    std::string extra;  // what the file holds between the character and the training word
    int bHasMovedAfter, nTrainingAfter;
  } cases[] = {
      {290, Le32(1), 1, 2},
      {104, Le32(1), 1, 2},
      {103, Le32(1), 1, 0},  // the training word is reset below 104
      {51, Le32(1), 1, 0},
      {50, "", 0, 0},
      {45, "", 0, 0},
      {44, Le32(77), 0, 0},
      {43, "", 0, 0},
      {34, "", 0, 0},
      {33, Le32(88) + Le32(99), 0, 0},
      {32, "", 0, 0},
  };
  for (const Case& k : cases) {
    Chara c;
    c.nKind = 1;
    c.bRandomName = 0;
    c.bRandomGrowth = 0;
    c.bRandomSkill = 0;
    c.strName = "slime";
    // A movement rule as the file's version stores it (target 2, which no upgrade moves).
    unsigned v = k.nVersion;
    std::string rule = Le32(0) + Le32(2) + Le32(1) + Le32(0) + Le32(0) + Le32(0);
    if (v >= 113) rule += Le32(0);
    if (v >= 44) rule += Repeat(11, Le32(0));
    if (v >= 51) rule += Le32(0);
    if (v >= 112) rule += Le32(0);
    if (v >= 45) rule += Le32(0);
    std::string tail = k.extra + Le32(2) + Vec(1, rule) + Vec(1, BattleRuleBytes(v, 1, 1, 2, {{1, 4, 50, 2, 1}}));
    VECTOR_CLASS<cEnemy> table;
    kit::WriteFixture(Path("enemy.dat"), ListFile(k.nVersion, 1, CharaBytes(k.nVersion, c) + tail));
    ASSERT_EQ(1, LoadVectorFile(&table, Path("enemy.dat").c_str())) << k.nVersion;
    cEnemy& e = table[0];
    EXPECT_EQ("slime", e.m_strName) << k.nVersion;
    EXPECT_EQ(k.bHasMovedAfter, e.m_bHasMoved) << k.nVersion;
    EXPECT_EQ(k.nTrainingAfter, e.m_nTraining) << k.nVersion;
    ASSERT_EQ(1, e.m_MoveAI.Size()) << k.nVersion;
    EXPECT_EQ(2, e.m_MoveAI[0].m_nTarget) << k.nVersion;
    EXPECT_EQ(1, e.m_MoveAI[0].m_nAction) << k.nVersion;
    ASSERT_EQ(1, e.m_BattleAI.Size()) << k.nVersion;
    EXPECT_EQ(2, e.m_BattleAI[0].m_nSkill) << k.nVersion;
    ASSERT_EQ(1, e.m_BattleAI[0].m_Conds.Size()) << k.nVersion;
    EXPECT_EQ(50, e.m_BattleAI[0].m_Conds[0].m_nValue) << k.nVersion;
    EXPECT_EQ(1, e.m_BattleAI[0].m_Conds[0].m_bPercent) << k.nVersion;
  }
}

TEST_F(CharaRecordTest, NewEnemyHasOneBattleRuleOnlyInManualBattle) {
  g_System.m_nBattleCommandMode = 0;
  cEnemy manual;
  ASSERT_EQ(1, manual.m_BattleAI.Size());
  EXPECT_EQ(0, manual.m_BattleAI[0].m_nAction);
  EXPECT_EQ(1, manual.m_BattleAI[0].m_nSkill);
  EXPECT_EQ(10, manual.m_BattleAI[0].m_nWeight);
  EXPECT_EQ(1, manual.m_nKind);
  EXPECT_EQ(0, manual.m_bRandomName);
  EXPECT_EQ(0, manual.m_bRandomGrowth);
  EXPECT_EQ(0, manual.m_bRandomSkill);
  // Normalised while it was still an ally: the reserve of type 0 is there.
  EXPECT_EQ(2, manual.m_Reserve[0].Size());

  g_System.m_nBattleCommandMode = 1;
  cEnemy automatic;
  EXPECT_EQ(0, automatic.m_BattleAI.Size());

  VECTOR_CLASS<cEnemy> table;
  table.PushBack(manual);
  ASSERT_EQ(1, SaveVectorFile(&table, Path("Enemy.dat").c_str()));
  Chara c;
  c.nKind = 1;
  c.bRandomName = 0;
  c.bRandomGrowth = 0;
  c.bRandomSkill = 0;
  std::string tail = Le32(0) + Le32(0) + Vec(0, "") + Vec(1, BattleRuleBytes(290, 0, 0, 1));
  EXPECT_EQ(ListFile(290, 1, CharaBytes(290, c) + tail), guikit::ReadFileBytes(Path("Enemy.dat")));
}

// The enemy's normalisation repairs the skill of skill and quick rules only.
TEST_F(CharaRecordTest, EnemyNormalisesItsBattleRules) {
  cEnemy e;
  cBattleAI rule;
  rule.m_nSkillType = 1;
  rule.m_nSkill = 9;
  for (int nAction : {0, 1, 2}) {
    rule.m_nAction = nAction;
    e.m_BattleAI.PushBack(rule);
  }
  rule.m_nAction = 1;
  rule.m_nSkillType = 5;
  rule.m_nSkill = 2;
  e.m_BattleAI.PushBack(rule);
  e.Normalize();
  EXPECT_EQ(9, e.m_BattleAI[1].m_nSkill);
  EXPECT_EQ(0, e.m_BattleAI[2].m_nSkill);
  EXPECT_EQ(0, e.m_BattleAI[3].m_nSkill);
  EXPECT_EQ(1, e.m_BattleAI[3].m_nSkillType);
  EXPECT_EQ(0, e.m_BattleAI[4].m_nSkillType);
  EXPECT_EQ(2, e.m_BattleAI[4].m_nSkill);
}

std::string SlotBytes() { return Le32(1) + Le32(1) + Le32(0) + Le32(0); }

// A new class in the world (two skill types, two elements).
std::string NewClassBytes() {
  std::string s = Le32(0) + Le32(1) + Le16(0) + Le16(0) + Le16(0) + Le32(200) + Le32(4) + Le32(0) + Le32(100) +
                  Le32(30) + Repeat(9, Le32(1)) + Repeat(9, Le32(1)) + Le32(0) + Le32(1) + Le32(0);
  s += Vec(2, Repeat(2, Le32(0) + Vec(1, SlotBytes())));
  s += Str("") + IntRows({{0, 0}, {0}}) + Vec(2, Le32(100) + Le32(100));
  return s;
}

TEST_F(CharaRecordTest, NewClassIsWrittenByteForByte) {
  VECTOR_CLASS<cClass> table;
  table.PushBack(cClass());
  EXPECT_EQ(1, table[0].m_OrgSlots.Size());
  ASSERT_EQ(1, SaveVectorFile(&table, Path("Class.dat").c_str()));
  EXPECT_EQ(ListFile(290, 1, NewClassBytes()), guikit::ReadFileBytes(Path("Class.dat")));
  VECTOR_CLASS<cClass> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("Class.dat").c_str()));
  EXPECT_TRUE(back[0].IsEqual(&table[0]));
}

TEST_F(CharaRecordTest, OldClassFilesLoadIntoTheCurrentLayout) {
  struct Case {
    unsigned nVersion;
    int nZoomAfter, nAttackSkillAfter, bNoAttackAfter, nSymbolAfter;
  } cases[] = {
      {290, 150, 2, 1, 6}, {116, 150, 2, 1, 6}, {115, 150, 2, 0, 6}, {83, 150, 2, 0, 6},
      {82, 150, 2, 0, 0},  {40, 150, 2, 0, 0},  {36, 150, 2, 0, 0},  {35, 200, 2, 0, 0},
      {34, 200, 2, 0, 0},  {16, 200, 2, 0, 0},  {15, 200, 1, 0, 0},
  };
  cOrgSlotList defaultLayout;
  for (const Case& k : cases) {
    unsigned v = k.nVersion;
    std::string s = Le32(3) + Le32(8);
    if (v >= 40) s += Le16(-5) + Le16(6) + Le16(7);
    if (v >= 36) s += Le32(150);
    s += Le32(6) + Le32(1) + Le32(120) + Le32(12) + Repeat(9, Le32(10)) + Repeat(9, Le32(20));
    if (v < 35) s += Le32(91) + Le32(92) + Le32(93);
    if (v >= 16) s += Le32(1) + Le32(2);
    if (v >= 116) s += Le32(1);
    if (v >= 83) s += Vec(1, Le32(1) + Vec(1, Le32(0) + Le32(1) + Le32(6) + Vec(1, Le32(1))));
    s += Str("戦士") + IntRows({{4, 5}, {6}}) + Vec(1, Le32(80));
    // The second record is read over a blank one, not over an element present.
    kit::WriteFixture(Path("class.dat"), ListFile(v, 2, s + s));
    VECTOR_CLASS<cClass> table;
    table.PushBack(cClass());
    table[0].m_nZoom = 300;
    table[0].m_nAttackSkill = 1;
    ASSERT_EQ(1, LoadVectorFile(&table, Path("class.dat").c_str())) << v;
    ASSERT_EQ(2, table.Size()) << v;
    for (cClass& c : table) {
      EXPECT_EQ("戦士", c.m_strName) << v;
      EXPECT_EQ(k.nZoomAfter, c.m_nZoom) << v;
      EXPECT_EQ(6, c.m_nMove) << v;
      EXPECT_EQ(20, c.m_nLast[8]) << v;
      EXPECT_EQ(k.nAttackSkillAfter, c.m_nAttackSkill) << v;
      EXPECT_EQ(k.bNoAttackAfter, c.m_bNoAttack) << v;
      EXPECT_EQ(std::vector<int>({80, 100}), c.m_ElemRate.m_v) << v;
      ASSERT_EQ(2, c.m_OrgSlots.Size()) << v;
      ASSERT_EQ(1, c.m_OrgSlots[1].m_Slots.Size()) << v;
      EXPECT_EQ(0, c.m_OrgSlots[1].m_bOwnSlots) << v;
      EXPECT_EQ(k.nSymbolAfter, c.m_OrgSlots[0].m_Slots[0].m_nSymbol) << v;
      if (v < 83) {
        for (cOrgSlotList& layout : c.m_OrgSlots) EXPECT_TRUE(layout.IsEqual(&defaultLayout)) << v;
      }
      EXPECT_EQ(std::vector<int>({4, 5}), c.m_Sense[0].m_v) << v;
    }
  }
}

TEST_F(CharaRecordTest, ClassFitsItselfToTheTables) {
  cClass c;
  c.m_ElemRate.m_v = {70, 80, 90};
  c.m_OrgSlots.Clear();
  c.m_Sense.Clear();
  g_System.m_vElem.Resize(4);
  c.Normalize();
  EXPECT_EQ(std::vector<int>({70, 80, 90, 100}), c.m_ElemRate.m_v);
  ASSERT_EQ(2, c.m_OrgSlots.Size());
  EXPECT_EQ(1, c.m_OrgSlots[0].m_Slots.Size());
  EXPECT_EQ(1, c.m_OrgSlots[0].m_Slots[0].m_bAllCategs);
  EXPECT_EQ(2, c.m_Sense[0].Size());
  g_System.m_vElem.Resize(1);
  c.Normalize();
  EXPECT_EQ(std::vector<int>({70}), c.m_ElemRate.m_v);

  // Copying takes every stored field; the work word only through the copy constructor.
  c.m_nWork = 5;
  cClass copy(c);
  EXPECT_EQ(5, copy.m_nWork);
  cClass assigned;
  assigned = c;
  EXPECT_EQ(0, assigned.m_nWork);
  EXPECT_TRUE(assigned.IsEqual(&c));
}

}  // namespace
