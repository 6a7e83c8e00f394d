// Skill types and skills: byte layout, old versions, normalisation and numbering.
#include <functional>

#include "base/log.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/globals_scope.h"

namespace {

using kit::Dbl;
using kit::Le16;
using kit::Le32;
using kit::Repeat;
using kit::Str;
using kit::Vec;

// Values of a stored skill that the cases vary; the rest are the defaults.
struct SkillVals {
  int nIndex = 0;
  int nCategory = 0;
  int nClass = 0;
  int nKind = 0;
  int nWeaponType = 0;
  int nCompati = 0;
  int nElement = 0;
  int nDamage = 100;
  int nZoom = 200;
  int nHue = 0;
  int nObsolete1 = 0, nObsolete2 = 0;  // the two ints of files before 39
  int nLearnRate = 0;
  int nOldSense = 0;
  double dSense = 0.0;
  std::string strName;
  std::string strObsolete;  // the string of files before 5
  int nSound = 1;
  std::string strMemo;
};

// A skill as a file of version v stores it.
std::string SkillBytes(unsigned v, const SkillVals& k) {
  std::string s = Le32(0) + Le32(k.nIndex);
  if (v >= 109) s += Le32(0);
  s += Le32(0) + Le32(99) + Le32(0) + Le32(0) + Le32(50) + Le32(0) + Le32(1) + Le32(k.nCategory) + Le32(1) +
       Le32(k.nClass);
  if (v >= 30) s += Le32(0);
  s += Le32(k.nKind) + Le32(0) + Le32(0) + Le32(1) + Le32(0) + Le32(0) + Le32(0);
  if (v >= 261) s += Le32(k.nWeaponType);
  if (v >= 99) s += Le32(k.nCompati) + Le32(0);
  s += Le32(k.nElement);
  if (v >= 18) s += Le32(0) + Le32(0);
  s += Le32(100);
  if (v >= 17) s += Le32(0);
  s += Le32(0);
  if (v >= 79) s += Le32(k.nDamage);
  s += Le32(0) + Le32(0) + Le32(0) + Repeat(9, Le32(0)) + Le32(0);
  if (v >= 80) s += Repeat(9, Le32(0)) + Le32(0);
  s += Le32(0) + Le32(0);
  if (v >= 102) s += Le32(0) + Dbl(0.0);
  if (v >= 17) s += Le32(0);
  s += Le32(1);
  if (v >= 14) s += Le32(1) + Le32(1);
  if (v >= 36) s += Le32(k.nZoom);
  s += kit::Bytes({255});
  if (v >= 38) s += Le16(k.nHue) + Le16(0) + Le16(0);
  if (v < 39) s += Le32(k.nObsolete1) + Le32(k.nObsolete2);
  s += Le32(k.nLearnRate) + Le32(k.nOldSense);
  if (v >= 122) s += Dbl(k.dSense);
  s += Le32(0) + Le32(0) + Le32(0) + Dbl(0.0);
  if (v >= 103) s += Le32(0) + Le32(0) + Le32(0);
  s += Str(k.strName) + Str("");
  if (v < 5) s += Str(k.strObsolete);
  if (v >= 5) s += Le32(k.nSound);
  s += Str(k.strMemo);
  return s;
}

std::string CategBytes(unsigned v, int nSymbol, const std::string& name, double dRate) {
  return Le32(nSymbol) + Str(name) + (v >= 70 ? Dbl(dRate) : "");
}

std::string SlotBytes(const std::string& conds) { return Le32(1) + Le32(1) + Le32(0) + conds; }

std::string Cmds(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* n : names) s += Str(n) + Le32(1);
  return Vec((int)names.size(), s);
}

// Lists of a stored skill type; an empty string stands for the default list.
struct TypeVals {
  int nIndex = 0;
  std::string strName;
  int bTestLearnAll = 0, bTestGetAll = 0;
  std::string slots, categs, flags, menu, sell, skills;
};

std::string TypeBytes(unsigned v, const TypeVals& t) {
  std::string s = Le32(t.nIndex) + Str(t.strName) + Le32(1) + Le32(200) + Le32(1) + Le32(200) + Le32(1) + Le32(0) +
                  Le32(0) + Str("センス");
  if (v >= 70) s += Le32(0);
  if (v >= 7) s += Le32(1);
  if (v >= 6) s += Le32(1);
  if (v >= 82) s += Le32(1);
  s += Le32(1);
  if (v >= 19) s += Le32(0) + Le32(0);
  if (v >= 41) s += Le32(t.bTestLearnAll) + Le32(t.bTestGetAll);
  s += Le32(0) + Le32(1) + Le32(1);
  s += t.slots.empty() ? Vec(1, SlotBytes(Vec(0, ""))) : t.slots;
  s += t.categs.empty() ? Vec(1, CategBytes(v, 0, "", 1.0)) : t.categs;
  s += t.flags.empty() ? Vec(11, Repeat(11, Le32(1))) : t.flags;
  s += t.menu.empty() ? Cmds({"覚える", "リザーブ", "装備", "復元", "売る", "忘れる", "戻る"}) : t.menu;
  s += Cmds({"習得する", "やっぱりやめる"});
  if (v >= 56) s += t.sell.empty() ? Cmds({"売る", "やっぱりやめる"}) : t.sell;
  s += Cmds({"忘れる", "やっぱりやめる"});
  s += t.skills.empty() ? Vec(2, SkillBytes(v, {}) + SkillBytes(v, {})) : t.skills;
  return s;
}

class SkillTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("skill");
    CreateReportLog((m_strDir + "\\Report.txt").c_str());
    g_FixAfterLoad = 0;
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  // Loads a list file of the given bytes.
  int LoadTypes(const std::string& bytes, VECTOR_CLASS<cSkillList>* lpTypes) {
    kit::WriteFixture(Path("Skill.dat"), bytes);
    return LoadVectorFile(lpTypes, Path("Skill.dat").c_str());
  }
  kit::GlobalTablesScope m_Tables;
  std::string m_strDir;
};

TEST_F(SkillTest, NewSkillTypeIsWrittenByteForByte) {
  cSkillList t;
  EXPECT_EQ(1, t.m_Categs.Size());
  EXPECT_EQ(2, t.m_Skills.Size());
  EXPECT_EQ(1, t.m_Slots.Size());
  EXPECT_EQ(0, t.m_bTestLearnAll);
  EXPECT_EQ(0, t.m_bTestGetAll);
  cSkill& s = t.m_Skills[1];
  EXPECT_EQ(99, s.m_nStockMax);
  EXPECT_EQ(255, s.m_byAlpha);
  EXPECT_EQ(1, s.m_nSound);

  VECTOR_CLASS<cSkillList> list;
  list.PushBack(t);
  ASSERT_EQ(1, SaveVectorFile(&list, Path("Skill.dat").c_str()));
  EXPECT_EQ(kit::ListFile(290, 1, TypeBytes(290, {})), guikit::ReadFileBytes(Path("Skill.dat")));
}

// What clearing a type in a list leaves: every field zero or empty, every list
// empty, written as such and read back the same.
TEST_F(SkillTest, EmptiedTypeIsStoredEmptyAndReadsBack) {
  VECTOR_CLASS<cSkillList> list;
  list.PushBack(cSkillList());
  list[0].m_strName = "剣技";
  list[0].Empty();
  ASSERT_EQ(1, SaveVectorFile(&list, Path("Skill.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("Skill.dat"));
  EXPECT_EQ(kit::ListFile(290, 1, Le32(0) + Str("") + Repeat(7, Le32(0)) + Str("") + Repeat(12 + 8, Le32(0))), bytes);
  VECTOR_CLASS<cSkillList> back;
  ASSERT_EQ(1, LoadTypes(bytes, &back));
  EXPECT_TRUE(back[0].IsEqual(&list[0]));
}

TEST_F(SkillTest, EveryFieldRoundTrips) {
  cSkillList t;
  t.m_strName = "剣技";
  t.m_nSpare = 7;
  t.m_bForgetOnDeath = 1;
  t.m_SceneFlags[3] = 0;
  t.m_MenuCmds[2].m_bShown = 0;
  t.m_SellCmds[0].m_strName = "売却";
  cCateg c;
  c.m_strName = "剣";
  c.m_nSymbol = 4;
  c.m_dRate = 2.5;
  t.m_Categs.PushBack(c);
  cAcqCond cond;
  cond.m_nCateg = 1;
  t.m_Slots[0].m_AcqConds.PushBack(cond);
  cSkill& s = t.m_Skills[1];
  s.m_nIndex = 1;
  s.m_nCategory = 1;
  s.m_nKind = 8;
  s.m_nWeaponType = 1;
  s.m_nCompatiType = 1;
  s.m_SubEffectA[8] = -5;
  s.m_SubEffectB[0] = 6;
  s.m_dSortNo = 12.34;
  s.m_byAlpha = 128;
  s.m_sHue = 359;
  s.m_sBrightness = -255;
  s.m_dLearnRateSense = 0.5;
  s.m_nOldLearnRateSense = 9;
  s.m_dLearnLvSense = 1.5;
  s.m_nSpare2 = 3;
  s.m_nRarity = 100;
  s.m_strName = "斬り";
  s.m_strHelp = "説明";
  s.m_strMemo = "メモ";
  VECTOR_CLASS<cSkillList> list;
  list.PushBack(t);
  list.PushBack(cSkillList());
  ASSERT_EQ(1, SaveVectorFile(&list, Path("Skill.dat").c_str()));
  VECTOR_CLASS<cSkillList> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("Skill.dat").c_str()));
  EXPECT_TRUE(back.IsEqual(list));
  EXPECT_EQ(2.5, back[0].m_Categs[1].m_dRate);
  ASSERT_EQ(1, SaveVectorFile(&back, Path("Skill2.dat").c_str()));
  EXPECT_EQ(guikit::ReadFileBytes(Path("Skill.dat")), guikit::ReadFileBytes(Path("Skill2.dat")));
}

TEST_F(SkillTest, OldVersionsLoadIntoCurrentLayout) {
  struct Case {
    unsigned nVersion;
    TypeVals type;
    SkillVals skill;
    std::function<void(const cSkillList&)> check;
  } cases[] = {
      {260, {}, [] { SkillVals k; k.nKind = 8; return k; }(),
       [](const cSkillList& t) {
         EXPECT_EQ(9, t.m_Skills[1].m_nKind) << "armour was 8";
         EXPECT_EQ(0, t.m_Skills[1].m_nWeaponType);
       }},
      {261, {}, [] { SkillVals k; k.nKind = 8; k.nWeaponType = 1; return k; }(),
       [](const cSkillList& t) {
         EXPECT_EQ(8, t.m_Skills[1].m_nKind);
         EXPECT_EQ(1, t.m_Skills[1].m_nWeaponType);
       }},
      {121, {}, [] { SkillVals k; k.nOldSense = 3; return k; }(),
       [](const cSkillList& t) { EXPECT_EQ(3.0, t.m_Skills[1].m_dLearnRateSense); }},
      {122, {}, [] { SkillVals k; k.nOldSense = 3; k.dSense = 2.5; return k; }(),
       [](const cSkillList& t) {
         EXPECT_EQ(2.5, t.m_Skills[1].m_dLearnRateSense);
         EXPECT_EQ(3, t.m_Skills[1].m_nOldLearnRateSense);
       }},
      {38, {}, [] { SkillVals k; k.nHue = 10; k.nObsolete1 = 111; k.nObsolete2 = 222; k.nLearnRate = 7; return k; }(),
       [](const cSkillList& t) {
         EXPECT_EQ(10, t.m_Skills[1].m_sHue);
         EXPECT_EQ(7, t.m_Skills[1].m_nLearnRate) << "the two old ints are consumed";
         EXPECT_EQ(200, t.m_Skills[1].m_nZoom);
       }},
      {4, {}, [] { SkillVals k; k.strObsolete = "old"; k.strMemo = "m"; k.strName = "x"; return k; }(),
       [](const cSkillList& t) {
         EXPECT_EQ(1, t.m_Skills[1].m_nSound);
         EXPECT_EQ("m", t.m_Skills[1].m_strMemo) << "the old string is consumed";
         EXPECT_EQ(100, t.m_Skills[1].m_nDamageRate);
         EXPECT_EQ(1, t.m_Skills[1].m_nCharaAnim);
         EXPECT_EQ(1, t.m_bMultiSame);
       }},
      {78, {}, [] { SkillVals k; k.nZoom = 150; return k; }(),
       [](const cSkillList& t) {
         EXPECT_EQ(150, t.m_Skills[1].m_nZoom);
         EXPECT_EQ(100, t.m_Skills[1].m_nDamageRate);
       }},
      {79, {}, [] { SkillVals k; k.nDamage = 40; return k; }(),
       [](const cSkillList& t) { EXPECT_EQ(40, t.m_Skills[1].m_nDamageRate); }},
      {55, [] { TypeVals v; v.menu = Cmds({"a", "b", "c", "d", "e", "f"}); return v; }(), {},
       [](const cSkillList& t) {
         ASSERT_EQ(5, t.m_MenuCmds.Size());
         EXPECT_EQ("d", t.m_MenuCmds[3].m_strName);
         EXPECT_EQ("f", t.m_MenuCmds[4].m_strName) << "the fifth command is removed";
         ASSERT_EQ(2, t.m_SellCmds.Size());
         EXPECT_EQ("売る", t.m_SellCmds[0].m_strName);
         EXPECT_EQ("やっぱりやめる", t.m_SellCmds[1].m_strName);
       }},
      {56, [] { TypeVals v; v.menu = Cmds({"a", "b", "c", "d", "e"}); v.sell = Cmds({"s"}); return v; }(), {},
       [](const cSkillList& t) {
         EXPECT_EQ(5, t.m_MenuCmds.Size());
         EXPECT_EQ(1, t.m_SellCmds.Size());
       }},
      {76, [] { TypeVals v; v.flags = Vec(10, Le32(1) + Le32(0) + Le32(0) + Repeat(7, Le32(1))); return v; }(), {},
       [](const cSkillList& t) {
         std::vector<int> expected = {1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1};
         EXPECT_EQ(expected, t.m_SceneFlags.m_v);
       }},
      {77, [] { TypeVals v; v.flags = Vec(11, Le32(0) + Le32(1) + Le32(0) + Repeat(8, Le32(1))); return v; }(), {},
       [](const cSkillList& t) {
         std::vector<int> expected = {0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
         EXPECT_EQ(expected, t.m_SceneFlags.m_v);
       }},
      {40, {}, {},
       [](const cSkillList& t) {
         EXPECT_EQ(1, t.m_bTestLearnAll);
         EXPECT_EQ(1, t.m_bTestGetAll);
       }},
      {41, {}, {},
       [](const cSkillList& t) {
         EXPECT_EQ(0, t.m_bTestLearnAll);
         EXPECT_EQ(0, t.m_bTestGetAll);
       }},
      {121, [] { TypeVals v; v.categs = Vec(1, CategBytes(121, 3, "剣", 2.5)); return v; }(), {},
       [](const cSkillList& t) {
         EXPECT_EQ(1.0, t.m_Categs[0].m_dRate);
         EXPECT_EQ(3, t.m_Categs[0].m_nSymbol);
       }},
      {122, [] { TypeVals v; v.categs = Vec(1, CategBytes(122, 3, "剣", 2.5)); return v; }(), {},
       [](const cSkillList& t) { EXPECT_EQ(2.5, t.m_Categs[0].m_dRate); }},
      {69, [] { TypeVals v; v.categs = Vec(1, CategBytes(69, 3, "剣", 0)); return v; }(), {},
       [](const cSkillList& t) {
         EXPECT_EQ(1.0, t.m_Categs[0].m_dRate);
         EXPECT_EQ("剣", t.m_Categs[0].m_strName);
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.nVersion);
    TypeVals first = c.type;
    if (first.skills.empty()) first.skills = Vec(2, SkillBytes(c.nVersion, {}) + SkillBytes(c.nVersion, c.skill));
    TypeVals second;
    second.strName = "next";
    VECTOR_CLASS<cSkillList> types;
    ASSERT_EQ(1, LoadTypes(kit::ListFile(c.nVersion, 2, TypeBytes(c.nVersion, first) + TypeBytes(c.nVersion, second)),
                           &types));
    ASSERT_EQ(2, types.Size());
    EXPECT_EQ("next", types[1].m_strName) << "the whole first type was consumed";
    c.check(types[0]);
    // Written again, the file holds the current layout.
    ASSERT_EQ(1, SaveVectorFile(&types, Path("Skill2.dat").c_str()));
    VECTOR_CLASS<cSkillList> again;
    ASSERT_EQ(1, LoadVectorFile(&again, Path("Skill2.dat").c_str()));
    EXPECT_TRUE(again.IsEqual(types));
  }
}

TEST_F(SkillTest, CategoryReferencesStayInsideTheType) {
  auto MakeType = [] {
    cSkillList t;
    t.m_Categs.PushBack(cCateg());  // two categories
    t.m_Skills.Resize(4);
    t.m_Skills[1].m_nCategory = 2;
    t.m_Skills[2].m_nCategory = -1;
    t.m_Skills[3].m_nCategory = 1;
    t.m_Slots[0].m_AcqConds.Resize(3);
    t.m_Slots[0].m_AcqConds[0].m_nCateg = 0;
    t.m_Slots[0].m_AcqConds[1].m_nCateg = 3;
    t.m_Slots[0].m_AcqConds[2].m_nCateg = 1;
    return t;
  };
  auto Check = [](const cSkillList& t, const char* lpWhen) {
    EXPECT_EQ(0, t.m_Skills[1].m_nCategory) << lpWhen;
    EXPECT_EQ(0, t.m_Skills[2].m_nCategory) << lpWhen;
    EXPECT_EQ(1, t.m_Skills[3].m_nCategory) << lpWhen;
    ASSERT_EQ(2, t.m_Slots[0].m_AcqConds.Size()) << lpWhen;
    EXPECT_EQ(0, t.m_Slots[0].m_AcqConds[0].m_nCateg) << lpWhen;
    EXPECT_EQ(1, t.m_Slots[0].m_AcqConds[1].m_nCateg) << lpWhen;
  };
  // Before a save: the record in memory is repaired and written so.
  VECTOR_CLASS<cSkillList> list;
  list.PushBack(MakeType());
  ASSERT_EQ(1, SaveVectorFile(&list, Path("Skill.dat").c_str()));
  Check(list[0], "save");

  // After a load of a file that holds bad references.
  TypeVals v;
  v.categs = Vec(2, CategBytes(290, 0, "", 1.0) + CategBytes(290, 0, "", 1.0));
  v.slots = Vec(1, SlotBytes(Vec(3, Le32(0) + Le32(3) + Le32(1))));
  SkillVals k1, k2, k3;
  k1.nCategory = 2;
  k2.nCategory = -1;
  k3.nCategory = 1;
  v.skills = Vec(4, SkillBytes(290, {}) + SkillBytes(290, k1) + SkillBytes(290, k2) + SkillBytes(290, k3));
  VECTOR_CLASS<cSkillList> loaded;
  ASSERT_EQ(1, LoadTypes(kit::ListFile(290, 1, TypeBytes(290, v)), &loaded));
  Check(loaded[0], "load");
}

TEST_F(SkillTest, TypeWithoutCategoriesIsSafe) {
  TypeVals v;
  v.categs = Vec(0, "");
  v.slots = Vec(1, SlotBytes(Vec(2, Le32(0) + Le32(1))));
  SkillVals k;
  k.nCategory = 1;
  v.skills = Vec(2, SkillBytes(290, {}) + SkillBytes(290, k));
  VECTOR_CLASS<cSkillList> types;
  ASSERT_EQ(1, LoadTypes(kit::ListFile(290, 1, TypeBytes(290, v)), &types));
  cSkillList& t = types[0];
  EXPECT_EQ(0, t.m_Categs.Size());
  EXPECT_EQ(0, t.m_Skills[1].m_nCategory);
  EXPECT_EQ(0, t.m_Slots[0].m_AcqConds.Size());
  EXPECT_EQ(nullptr, t.FindCateg(0));
  EXPECT_STREQ("", t.CategName(t.m_Skills[1].m_nCategory));
  t.Normalize();
  ASSERT_EQ(1, SaveVectorFile(&types, Path("Skill2.dat").c_str()));
  EXPECT_EQ(kit::ListFile(290, 1, TypeBytes(290, [&] {
              TypeVals w = v;
              w.slots = Vec(1, SlotBytes(Vec(0, "")));
              w.skills = Vec(2, SkillBytes(290, {}) + SkillBytes(290, {}));
              return w;
            }())),
            guikit::ReadFileBytes(Path("Skill2.dat")));
  std::string log = guikit::ReadFileBytes(Path("Report.txt"));
  EXPECT_EQ(std::string::npos, log.find("err V")) << log;

  cSkillList named;
  named.m_Categs[0].m_strName = "魔";
  EXPECT_STREQ("魔", named.CategName(0));
  EXPECT_STREQ("", named.CategName(1));
  EXPECT_STREQ("", named.CategName(-1));
}

TEST_F(SkillTest, SkillReferencesToGlobalTablesAreRepaired) {
  g_Database.m_CompatiTypes.Resize(3);
  g_System.m_vElem.Resize(2);
  struct Case {
    int nCompati, nElement;
    int nExpectCompati, nExpectElement;
  } cases[] = {{2, 1, 2, 1}, {3, 2, 0, 0}, {-1, -1, 0, 0}};
  for (const Case& c : cases) {
    cSkill s;
    s.m_nCompatiType = c.nCompati;
    s.m_nElement = c.nElement;
    s.m_nClass = 99;  // only NormalizeAllSkills looks at the class
    VECTOR_CLASS<cSkill> v;
    v.PushBack(s);
    ASSERT_EQ(1, SaveVectorFile(&v, Path("one.dat").c_str()));
    EXPECT_EQ(c.nExpectCompati, v[0].m_nCompatiType) << c.nCompati;
    EXPECT_EQ(c.nExpectElement, v[0].m_nElement) << c.nElement;
    EXPECT_EQ(99, v[0].m_nClass);

    SkillVals k;
    k.nCompati = c.nCompati;
    k.nElement = c.nElement;
    kit::WriteFixture(Path("one.dat"), kit::ListFile(290, 1, SkillBytes(290, k)));
    VECTOR_CLASS<cSkill> back;
    ASSERT_EQ(1, LoadVectorFile(&back, Path("one.dat").c_str()));
    EXPECT_EQ(c.nExpectCompati, back[0].m_nCompatiType) << c.nCompati;
    EXPECT_EQ(c.nExpectElement, back[0].m_nElement) << c.nElement;
  }
}

TEST_F(SkillTest, LoadSkillListsNumbersTypesAndSkills) {
  TypeVals a, b;
  SkillVals k;
  k.nIndex = 7;
  a.nIndex = 5;
  a.skills = Vec(3, SkillBytes(290, k) + SkillBytes(290, k) + SkillBytes(290, k));
  b.nIndex = 5;
  kit::WriteFixture(Path("Skill.dat"), kit::ListFile(290, 2, TypeBytes(290, a) + TypeBytes(290, b)));
  g_SkillLists.Clear();
  ASSERT_EQ(1, LoadSkillLists(Path("Skill.dat").c_str()));
  ASSERT_EQ(2, g_SkillLists.Size());
  for (int t = 0; t < g_SkillLists.Size(); ++t) {
    EXPECT_EQ(t, g_SkillLists[t].m_nIndex);
    for (int i = 0; i < g_SkillLists[t].m_Skills.Size(); ++i) EXPECT_EQ(i, g_SkillLists[t].m_Skills[i].m_nIndex);
  }
  EXPECT_EQ(3, g_SkillLists[0].m_Skills.Size());

  EXPECT_EQ(0, LoadSkillLists(Path("missing.dat").c_str()));
  EXPECT_EQ(2, g_SkillLists.Size()) << "a failed load leaves the table";
}

TEST_F(SkillTest, SmallRecords) {
  // An acquisition slot copies its slot definition, accepted categories included.
  cAcqSkill a;
  EXPECT_EQ(1, a.m_Slot.m_bAllCategs);
  EXPECT_EQ(1, a.m_Slot.m_bShowAllSymbols);
  a.m_nSkill = 3;
  a.m_Slot.m_nSymbol = 9;
  a.m_Slot.m_AcqConds.Resize(2);
  a.m_Slot.m_AcqConds[1].m_nCateg = 4;
  cAcqSkill b;
  b.Copy(&a);
  EXPECT_EQ(1, b.IsEqual(&a));
  ASSERT_EQ(2, b.m_Slot.m_AcqConds.Size());
  EXPECT_EQ(4, b.m_Slot.m_AcqConds[1].m_nCateg);
  b.m_Slot.m_AcqConds[1].m_nCateg = 5;
  EXPECT_EQ(0, b.IsEqual(&a)) << "compare looks into the slot";
  VECTOR_CLASS<cAcqSkill> v;
  v.PushBack(a);
  ASSERT_EQ(1, SaveVectorFile(&v, Path("acq.dat").c_str()));
  EXPECT_EQ(
      kit::ListFile(290, 1,
                    Le32(0) + Le32(3) + Le32(0) + Le32(0) + Le32(1) + Le32(1) + Le32(9) + Vec(2, Le32(0) + Le32(4))),
      guikit::ReadFileBytes(Path("acq.dat")));

  cOrgSlotList org;
  EXPECT_EQ(0, org.m_bOwnSlots);
  ASSERT_EQ(1, org.m_Slots.Size());
  EXPECT_EQ(1, org.m_Slots[0].m_bAllCategs);
  EXPECT_EQ(1, cLearnSkill().m_nSkill);
  EXPECT_EQ(1, cCmd().m_bShown);
  cParam p;
  EXPECT_EQ(0, p.m_nStat + p.m_nBase + p.m_nValue);
}

// A list of acquired skills or slots longer than the read window: records
// without conditions are taken whole, the others (also those about the window's
// end) field by field; with the observer of fields set every number is read
// through the layer. A file cut inside a whole record or inside a condition is
// refused.
namespace {
int s_nNumbersSeen = 0;
void CountNumberSeen(const char*, unsigned long long, int) { ++s_nNumbersSeen; }

cSlot& SlotOf(cAcqSkill& a) { return a.m_Slot; }
cSlot& SlotOf(cSlot& s) { return s; }
void FillOwnFields(cAcqSkill* a, int i) {
  a->m_nSkillType = i % 16;
  a->m_nSkill = i;
  a->m_nUses = -i;
  a->m_bEquipped = i % 2;
}
void FillOwnFields(cSlot*, int) {}
std::string OwnFieldBytes(const cAcqSkill& a) {
  return Le32(a.m_nSkillType) + Le32(a.m_nSkill) + Le32(a.m_nUses) + Le32(a.m_bEquipped);
}
std::string OwnFieldBytes(const cSlot&) { return ""; }

template <class T>
void ReadBackWholeOrFieldByField(const std::string& strPath) {
  const int kRecords = 70000;
  const size_t kWindowEnd = 1024 * 1024;
  VECTOR_CLASS<T> written;
  int nNumbers = 1;                       // the count
  size_t nOffset = 8;                     // after the version word and the count
  size_t nInWhole = 0, nInCondition = 0;  // cut positions
  std::string strStored = Le32(290) + Le32(kRecords);  // each field as Serialize lists it
  for (int i = 0; i < kRecords; ++i) {
    T a;
    FillOwnFields(&a, i);
    cSlot& slot = SlotOf(a);
    slot.m_bAllCategs = i % 3 == 0;
    slot.m_bShowAllSymbols = i % 5 == 0;
    slot.m_nSymbol = i % 7;
    // Every 997th, and the three about the first window's end.
    size_t nEnd = nOffset + T::kWholeBytes;
    bool bNearEnd = nEnd + T::kWholeBytes > kWindowEnd && nOffset < kWindowEnd + T::kWholeBytes;
    if (i % 997 == 0 || bNearEnd)
      for (int k = 0; k <= i % 3; ++k) {
        cAcqCond c;
        c.m_nCateg = i + k;
        slot.m_AcqConds.PushBack(c);
      }
    if (i == 40000) nInWhole = nOffset + 12;
    if (i == 40877) nInCondition = nOffset + T::kWholeBytes + 2;  // 997 * 41
    nNumbers += T::kWholeBytes / 4 + slot.m_AcqConds.Size();
    nOffset += T::kWholeBytes + 4 * slot.m_AcqConds.Size();
    strStored += OwnFieldBytes(a) + Le32(slot.m_bAllCategs) + Le32(slot.m_bShowAllSymbols) + Le32(slot.m_nSymbol) +
                 Le32(slot.m_AcqConds.Size());
    for (const cAcqCond& c : slot.m_AcqConds) strStored += Le32(c.m_nCateg);
    written.PushBack(a);
  }
  ASSERT_GT(nOffset, kWindowEnd + 8 * T::kWholeBytes);
  ASSERT_EQ(1, SaveVectorFile(&written, strPath.c_str()));
  // Written whole or field by field, the bytes are the same.
  EXPECT_TRUE(strStored == guikit::ReadFileBytes(strPath)) << "the stored bytes differ";
  for (bool bObserved : {false, true}) {
    SCOPED_TRACE(bObserved ? "observed" : "not observed");
    VECTOR_CLASS<T> read;
    read.PushBack(written[5]);
    s_nNumbersSeen = 0;
    if (bObserved) SetFieldProc(CountNumberSeen);
    int bRead = LoadVectorFile(&read, strPath.c_str());
    SetFieldProc(nullptr);
    ASSERT_EQ(1, bRead);
    ASSERT_EQ(kRecords, read.Size());
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_EQ(bObserved ? nNumbers : 0, s_nNumbersSeen);
  }
  std::string bytes = guikit::ReadFileBytes(strPath);
  ASSERT_EQ(nOffset, bytes.size());
  for (size_t nCut : {bytes.size() - 4, bytes.size() - T::kWholeBytes + 1, nInWhole, nInCondition}) {
    kit::WriteFixture(strPath, bytes.substr(0, nCut));
    VECTOR_CLASS<T> read;
    EXPECT_EQ(0, LoadVectorFile(&read, strPath.c_str())) << nCut;
  }
}
}  // namespace

TEST_F(SkillTest, AcquiredSkillAndSlotListsReadWholeOrFieldByField) {
  {
    SCOPED_TRACE("acquired skills");
    ReadBackWholeOrFieldByField<cAcqSkill>(Path("acq.dat"));
  }
  {
    SCOPED_TRACE("slots");
    ReadBackWholeOrFieldByField<cSlot>(Path("slots.dat"));
  }
}

// A list of a class's slot layouts longer than the read window: a layout of one
// slot without conditions is taken whole, any other (none, two slots, a slot with
// a condition, one about the window's end) field by field; the observer of fields
// sees every number. Read over a list that holds other layouts, the file's come
// back; a file cut inside a whole layout is refused.
TEST_F(SkillTest, ClassSlotLayoutsReadWholeOrFieldByField) {
  const int kLayouts = 50000;
  VECTOR_CLASS<cOrgSlotList> written;
  std::string strStored = Le32(290) + Le32(kLayouts);
  int nNumbers = 1;
  size_t nInWhole = 0;
  for (int i = 0; i < kLayouts; ++i) {
    cOrgSlotList org;
    org.m_bOwnSlots = i % 2;
    org.m_Slots.Resize(i % 11 == 0 ? 0 : i % 13 == 0 ? 2 : 1);
    for (cSlot& slot : org.m_Slots) {
      slot.m_bAllCategs = i % 3 == 0;
      slot.m_bShowAllSymbols = i % 5 == 0;
      slot.m_nSymbol = i % 7;
      if (i % 17 == 0) {
        cAcqCond c;
        c.m_nCateg = i;
        slot.m_AcqConds.PushBack(c);
      }
    }
    if (i == 30001) nInWhole = strStored.size() + 20;
    strStored += Le32(org.m_bOwnSlots) + Le32(org.m_Slots.Size());
    nNumbers += 2;
    for (const cSlot& slot : org.m_Slots) {
      strStored += Le32(slot.m_bAllCategs) + Le32(slot.m_bShowAllSymbols) + Le32(slot.m_nSymbol) +
                   Le32(slot.m_AcqConds.Size());
      nNumbers += 4;
      for (const cAcqCond& c : slot.m_AcqConds) strStored += Le32(c.m_nCateg), ++nNumbers;
    }
    written.PushBack(org);
  }
  ASSERT_EQ(1, written[30001].m_Slots.Size());
  ASSERT_EQ(0, written[30001].m_Slots[0].m_AcqConds.Size()) << "the layout cut inside is one read whole";
  ASSERT_GT(strStored.size(), 1024u * 1024);
  ASSERT_EQ(1, SaveVectorFile(&written, Path("org.dat").c_str()));
  ASSERT_TRUE(strStored == guikit::ReadFileBytes(Path("org.dat"))) << "the stored bytes differ";
  for (bool bObserved : {false, true}) {
    SCOPED_TRACE(bObserved ? "observed" : "not observed");
    VECTOR_CLASS<cOrgSlotList> read;
    read.Resize(3);
    read[1].m_Slots.Resize(4);
    read[2].m_Slots.Clear();
    s_nNumbersSeen = 0;
    if (bObserved) SetFieldProc(CountNumberSeen);
    int bRead = LoadVectorFile(&read, Path("org.dat").c_str());
    SetFieldProc(nullptr);
    ASSERT_EQ(1, bRead);
    ASSERT_EQ(kLayouts, read.Size());
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_EQ(bObserved ? nNumbers : 0, s_nNumbersSeen);
  }
  for (size_t nCut : {strStored.size() - 4, nInWhole}) {
    kit::WriteFixture(Path("org.dat"), strStored.substr(0, nCut));
    VECTOR_CLASS<cOrgSlotList> read;
    EXPECT_EQ(0, LoadVectorFile(&read, Path("org.dat").c_str())) << nCut;
  }
}

TEST_F(SkillTest, ShopSkillEntries) {
  g_SkillLists.Clear();
  cShopSkill empty;  // no skill type exists yet: nothing is indexed
  EXPECT_EQ(0, empty.m_nSkillType);
  EXPECT_EQ(1, empty.m_nSkill);
  std::string log = guikit::ReadFileBytes(Path("Report.txt"));
  EXPECT_EQ(std::string::npos, log.find("err V")) << log;

  g_SkillLists.Resize(2);
  g_SkillLists[1].m_Skills.Resize(5);
  struct Case {
    int nType, nSkill, nExpectType, nExpectSkill;
  } cases[] = {{1, 4, 1, 4}, {1, 5, 1, 1}, {2, 0, 0, 1}, {-1, 0, 0, 1}, {0, 2, 0, 1}, {0, -3, 0, 1}};
  for (const Case& c : cases) {
    cShopSkill s;
    s.m_nSkillType = c.nType;
    s.m_nSkill = c.nSkill;
    s.Normalize();
    EXPECT_EQ(c.nExpectType, s.m_nSkillType) << c.nType << "," << c.nSkill;
    EXPECT_EQ(c.nExpectSkill, s.m_nSkill) << c.nType << "," << c.nSkill;
  }

  // Files before 55 store the skill alone; later ones all four fields.
  struct Stored {
    unsigned nVersion;
    std::string bytes;
    int nType, nSkill;
  } stored[] = {{54, Le32(3), 0, 3}, {55, Le32(1) + Le32(4) + Le32(8) + Le32(9), 1, 4}};
  for (const Stored& c : stored) {
    kit::WriteFixture(Path("shop.dat"), kit::ListFile(c.nVersion, 1, c.bytes));
    VECTOR_CLASS<cShopSkill> v;
    ASSERT_EQ(1, LoadVectorFile(&v, Path("shop.dat").c_str()));
    EXPECT_EQ(c.nType, v[0].m_nSkillType);
    EXPECT_EQ(c.nSkill, v[0].m_nSkill);
  }
}

}  // namespace
