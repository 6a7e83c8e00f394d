// Battle and movement AI: byte layout, the upgrades of old movement rules and
// templates, and which references are repaired where.
#include <vector>

#include "tests/kit/bytes.h"
#include "tests/model/chara_world.h"

namespace {

using charaworld::TablesScope;
using kit::Le32;
using kit::ListFile;
using kit::Str;
using kit::Vec;

struct MoveVals {
  int nArea = 0, nTarget = 0, nAction = 0, nSkillType = 0, nSkill = 0, nDest = 0;
  int bHasCond = 0, bGroupAlly = 0, bLatch = 0, bStatusCond = 0, nStatusKind = 0, nStatusValue = 0,
      bStatusPercent = 0, nStatusCompare = 0, bGValCond = 0, nGVal = 1, nGValValue = 0, nGValCompare = 0,
      bActed = 0, nJudge = 0, bSatisfied = 0;
};

std::string MoveBytes(unsigned v, const MoveVals& m) {
  std::string s =
      Le32(m.nArea) + Le32(m.nTarget) + Le32(m.nAction) + Le32(m.nSkillType) + Le32(m.nSkill) + Le32(m.nDest);
  if (v >= 113) s += Le32(m.bHasCond);
  if (v >= 44)
    s += Le32(m.bGroupAlly) + Le32(m.bLatch) + Le32(m.bStatusCond) + Le32(m.nStatusKind) + Le32(m.nStatusValue) +
         Le32(m.bStatusPercent) + Le32(m.nStatusCompare) + Le32(m.bGValCond) + Le32(m.nGVal) + Le32(m.nGValValue) +
         Le32(m.nGValCompare);
  if (v >= 51) s += Le32(m.bActed);
  if (v >= 112) s += Le32(m.nJudge);
  if (v >= 45) s += Le32(m.bSatisfied);
  return s;
}

// A template list file with one template holding the given rules.
std::string TemplateFile(unsigned v, const std::string& name, const std::string& comment, const std::string& rules,
                         int nRules) {
  std::string s;
  if (v >= 49) s += Str(name);
  if (v >= 58) s += Str(comment);
  return ListFile(v, 1, s + Vec(nRules, rules));
}

class AITest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_FixAfterLoad = 0;
    g_Stage.InitDefault();  // two position groups
    m_strDir = guikit::MakeTempDir("ai");
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  cMoveAI LoadRule(unsigned v, const MoveVals& m) {
    kit::WriteFixture(Path("rule.dat"), TemplateFile(v, "t", "c", MoveBytes(v, m), 1));
    VECTOR_CLASS<cMoveAITemplate> list;
    EXPECT_EQ(1, LoadVectorFile(&list, Path("rule.dat").c_str()));
    return list[0].m_Rules[0];
  }
  TablesScope m_Scope;
  std::string m_strDir;
};

TEST_F(AITest, TemplatesRoundTripByteForByte) {
  cMoveAITemplate t;
  t.m_strName = "突撃";
  t.m_strComment = "近くの敵へ";
  cMoveAI rule;
  rule.m_nArea = 1;
  rule.m_nTarget = 7;
  rule.m_nAction = 2;
  rule.m_nSkillType = 1;
  rule.m_nSkill = 2;
  rule.m_nDest = 1;
  rule.m_bHasCond = 1;
  rule.m_bGroupAlly = 1;
  rule.m_bLatch = 1;
  rule.m_bStatusCond = 1;
  rule.m_nStatusKind = 1;
  rule.m_nStatusValue = 50;
  rule.m_bStatusPercent = 1;
  rule.m_nStatusCompare = 3;
  rule.m_bGValCond = 1;
  rule.m_nGVal = 12;
  rule.m_nGValValue = -999999;
  rule.m_nGValCompare = 5;
  rule.m_bActed = 1;
  rule.m_nJudge = 1;
  rule.m_bSatisfied = 1;
  t.m_Rules.PushBack(rule);
  t.m_Rules.PushBack(cMoveAI());
  VECTOR_CLASS<cMoveAITemplate> list;
  list.PushBack(t);
  ASSERT_EQ(1, SaveVectorFile(&list, Path("MoveAITemplate.dat").c_str()));

  MoveVals m;
  m.nArea = 1, m.nTarget = 7, m.nAction = 2, m.nSkillType = 1, m.nSkill = 2, m.nDest = 1;
  m.bHasCond = 1, m.bGroupAlly = 1, m.bLatch = 1, m.bStatusCond = 1, m.nStatusKind = 1, m.nStatusValue = 50;
  m.bStatusPercent = 1, m.nStatusCompare = 3, m.bGValCond = 1, m.nGVal = 12, m.nGValValue = -999999;
  m.nGValCompare = 5, m.bActed = 1, m.nJudge = 1, m.bSatisfied = 1;
  EXPECT_EQ(TemplateFile(290, "突撃", "近くの敵へ", MoveBytes(290, m) + MoveBytes(290, MoveVals()), 2),
            guikit::ReadFileBytes(Path("MoveAITemplate.dat")));

  VECTOR_CLASS<cMoveAITemplate> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("MoveAITemplate.dat").c_str()));
  EXPECT_TRUE(back[0].IsEqual(&list[0]));
}

TEST_F(AITest, OldTemplatesLackNameAndComment) {
  struct Case {
    unsigned nVersion;
    const char* lpName;
    const char* lpComment;
  } cases[] = {{290, "名前", "説明"}, {58, "名前", "説明"}, {57, "名前", ""}, {49, "名前", ""}, {48, "", ""}};
  for (const Case& c : cases) {
    MoveVals m;
    m.nAction = 1;
    kit::WriteFixture(Path("t.dat"), TemplateFile(c.nVersion, "名前", "説明", MoveBytes(c.nVersion, m), 1));
    VECTOR_CLASS<cMoveAITemplate> list;
    ASSERT_EQ(1, LoadVectorFile(&list, Path("t.dat").c_str())) << c.nVersion;
    EXPECT_EQ(c.lpName, list[0].m_strName) << c.nVersion;
    EXPECT_EQ(c.lpComment, list[0].m_strComment) << c.nVersion;
    ASSERT_EQ(1, list[0].m_Rules.Size()) << c.nVersion;
    EXPECT_EQ(1, list[0].m_Rules[0].m_nAction) << c.nVersion;
  }
}

TEST_F(AITest, OldMovementRulesAreUpgraded) {
  struct Case {
    const char* lpName;
    unsigned nVersion;
    int nTarget;
    int bStatusCond, bActed, bHasCond;
    int nTargetAfter, bHasCondAfter;
  } cases[] = {
      {"v47 target 6", 47, 6, 0, 0, 0, 8, 0},
      {"v47 target 5", 47, 5, 0, 0, 0, 7, 0},
      {"v47 target 4", 47, 4, 0, 0, 0, 5, 0},
      {"v47 target 3", 47, 3, 0, 0, 0, 4, 0},
      {"v47 target 2", 47, 2, 0, 0, 0, 2, 0},
      {"v48 target 5", 48, 5, 0, 0, 0, 6, 0},
      {"v49 target 3", 49, 3, 0, 0, 0, 4, 0},
      {"v50 target 5", 50, 5, 0, 0, 0, 5, 0},
      {"v112 status condition", 112, 0, 1, 0, 0, 0, 1},
      {"v112 acted", 112, 0, 0, 1, 0, 0, 1},
      {"v112 no condition", 112, 0, 0, 0, 0, 0, 0},
      {"v113 status condition, switch off", 113, 0, 1, 0, 0, 0, 0},
      {"v113 switch on", 113, 0, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    MoveVals m;
    m.nTarget = c.nTarget;
    m.bStatusCond = c.bStatusCond;
    m.bActed = c.bActed;
    m.bHasCond = c.bHasCond;
    m.nGVal = 4;
    m.bSatisfied = 1;
    cMoveAI rule = LoadRule(c.nVersion, m);
    EXPECT_EQ(c.nTargetAfter, rule.m_nTarget) << c.lpName;
    EXPECT_EQ(c.bHasCondAfter, rule.m_bHasCond) << c.lpName;
    EXPECT_EQ(4, rule.m_nGVal) << c.lpName;
    EXPECT_EQ(1, rule.m_bSatisfied) << c.lpName;
  }

  // Before 44 none of the condition fields exist; before 45 not the satisfied flag.
  MoveVals m;
  m.nTarget = 1;
  m.nDest = 1;
  cMoveAI rule = LoadRule(43, m);
  EXPECT_EQ(1, rule.m_nGVal);
  EXPECT_EQ(0, rule.m_bSatisfied);
  EXPECT_EQ(1, rule.m_nDest);
}

// Rules of files from version 113 on are taken whole out of the read window; those
// of older files, those at the window's end and all of them while the observer of
// fields is set are read field by field. Every way gives the same rules.
namespace {
int s_nNumbersSeen = 0;
void CountNumberSeen(const char*, unsigned long long, int) { ++s_nNumbersSeen; }
}  // namespace

TEST_F(AITest, RulesReadWholeOrFieldByField) {
  const int kRules = 13000;  // 1.1 MB at 84 bytes a rule: past the first read window
  for (unsigned v : {290u, 113u, 112u, 50u}) {
    SCOPED_TRACE(v);
    std::string rules;
    for (int i = 0; i < kRules; ++i) {
      MoveVals m;
      int n[21];
      for (int k = 0; k < 21; ++k) n[k] = (i * 7 + k * 3) % (k + 2) - (k == 16 ? i : 0);
      m.nArea = n[0], m.nTarget = n[1] % 11, m.nAction = n[2], m.nSkillType = n[3], m.nSkill = n[4], m.nDest = n[5];
      m.bHasCond = n[6] % 2, m.bGroupAlly = n[7] % 2, m.bLatch = n[8] % 2, m.bStatusCond = n[9] % 2;
      m.nStatusKind = n[10], m.nStatusValue = n[11], m.bStatusPercent = n[12] % 2, m.nStatusCompare = n[13];
      m.bGValCond = n[14] % 2, m.nGVal = n[15], m.nGValValue = n[16], m.nGValCompare = n[17];
      m.bActed = n[18] % 2, m.nJudge = n[19] % 2, m.bSatisfied = n[20] % 2;
      rules += MoveBytes(v, m);
    }
    kit::WriteFixture(Path("rules.dat"), TemplateFile(v, "t", "c", rules, kRules));
    // The counts and lengths, then every number of the rules.
    int nNumbers = 2 + (v >= 49) + (v >= 58) + (int)(rules.size() / 4);
    VECTOR_CLASS<cMoveAITemplate> read[2];
    for (int bObserved : {0, 1}) {
      s_nNumbersSeen = 0;
      if (bObserved) SetFieldProc(CountNumberSeen);
      int bRead = LoadVectorFile(&read[bObserved], Path("rules.dat").c_str());
      SetFieldProc(nullptr);
      ASSERT_EQ(1, bRead) << bObserved;
      EXPECT_EQ(bObserved ? nNumbers : 0, s_nNumbersSeen);
      ASSERT_EQ(kRules, read[bObserved][0].m_Rules.Size());
    }
    EXPECT_TRUE(read[0][0].IsEqual(&read[1][0]));
    // Skills are repaired whichever way: two skill types exist.
    EXPECT_EQ(0, read[0][0].m_Rules[2].m_nSkillType);

    // A file cut inside its last rule is refused.
    std::string bytes = guikit::ReadFileBytes(Path("rules.dat"));
    kit::WriteFixture(Path("cut.dat"), bytes.substr(0, bytes.size() - 4));
    VECTOR_CLASS<cMoveAITemplate> cut;
    EXPECT_EQ(0, LoadVectorFile(&cut, Path("cut.dat").c_str()));
  }
}

TEST_F(AITest, ConditionMarkLooksAtTheFourSwitches) {
  cMoveAI rule;
  EXPECT_EQ(0, rule.HasConditions());
  rule.m_bHasCond = 1;
  EXPECT_EQ(0, rule.HasConditions());
  rule.m_bHasCond = 0;
  int cMoveAI::*flags[] = {&cMoveAI::m_bGroupAlly, &cMoveAI::m_bStatusCond, &cMoveAI::m_bGValCond,
                           &cMoveAI::m_bActed};
  for (int cMoveAI::*flag : flags) {
    cMoveAI r;
    r.*flag = 1;
    EXPECT_EQ(1, r.HasConditions());
  }
}

// Skill references are repaired at every load and save. Destinations name position
// groups of a stage: only a rule of the stage's own placed enemies is repaired
// against the loaded stage; rules of database enemies and templates keep theirs,
// whichever stage is loaded, and users read them through GetDest.
TEST_F(AITest, SkillIsRepairedEverywhereDestinationOnlyInTheStage) {
  MoveVals m;
  m.nSkillType = 3;  // two skill types exist
  m.nSkill = 3;      // type 0 has four skills, type 1 three
  m.nDest = 5;
  cMoveAI rule = LoadRule(290, m);
  EXPECT_EQ(0, rule.m_nSkillType);
  EXPECT_EQ(3, rule.m_nSkill);
  EXPECT_EQ(5, rule.m_nDest);
  m.nSkillType = 1;
  rule = LoadRule(290, m);
  EXPECT_EQ(1, rule.m_nSkillType);
  EXPECT_EQ(0, rule.m_nSkill);

  struct Case {
    int nDest, nGroups, nExpected;
  } cases[] = {{1, 2, 1}, {2, 2, 0}, {-1, 2, 0}, {5, 6, 5}, {0, 0, 0}};
  for (const Case& c : cases) {
    cMoveAI r;
    r.m_nDest = c.nDest;
    EXPECT_EQ(c.nExpected, r.GetDest(c.nGroups)) << c.nDest << " of " << c.nGroups;
    g_Stage.m_GroupPos.Resize(c.nGroups);
    r.Normalize();
    EXPECT_EQ(c.nExpected, r.m_nDest) << c.nDest << " of " << c.nGroups;
  }

  // A database enemy's rule saved while a stage of two groups is loaded.
  g_Stage.InitDefault();
  VECTOR_CLASS<cEnemy> enemies;
  enemies.PushBack(cEnemy());
  cMoveAI away;
  away.m_nDest = 4;
  enemies[0].m_MoveAI.PushBack(away);
  away.m_nDest = -1;
  enemies[0].m_MoveAI.PushBack(away);
  ASSERT_EQ(1, SaveVectorFile(&enemies, Path("Enemy.dat").c_str()));
  VECTOR_CLASS<cEnemy> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("Enemy.dat").c_str()));
  EXPECT_EQ(4, back[0].m_MoveAI[0].m_nDest);
  EXPECT_EQ(-1, back[0].m_MoveAI[1].m_nDest);
  EXPECT_EQ(0, back[0].m_MoveAI[0].GetDest(g_Stage.m_GroupPos.Size()));

  // The same rule placed on the stage is repaired there.
  cPutEnemy placed;
  placed.m_MoveAI = back[0].m_MoveAI;
  placed.Normalize();
  EXPECT_EQ(0, placed.m_MoveAI[0].m_nDest);
  EXPECT_EQ(0, placed.m_MoveAI[1].m_nDest);
}

TEST_F(AITest, BattleRules) {
  cBattleAI rule;
  EXPECT_EQ(0, rule.m_nAction);
  EXPECT_EQ(1, rule.m_nSkill);
  EXPECT_EQ(1, rule.m_nPriority);
  EXPECT_EQ(10, rule.m_nWeight);
  cBattleAICond cond;
  cond.m_nSubject = 1;
  cond.m_nStatus = 14;
  cond.m_nValue = 999999;
  cond.m_nCompare = 7;
  cond.m_bPercent = 1;
  rule.m_Conds.PushBack(cond);
  rule.m_bIgnoreForTarget = 1;
  rule.m_nHeldIndex = 3;

  // The battle rules end the enemy record: count, then the rule and its condition.
  std::string stored = Le32(1) + Le32(0) + Le32(0) + Le32(3) + Le32(1) + Le32(1) + Le32(10) + Le32(1) +
                       Vec(1, Le32(1) + Le32(14) + Le32(999999) + Le32(7) + Le32(1));
  cEnemy e;
  e.m_BattleAI.Clear();
  e.m_BattleAI.PushBack(rule);
  VECTOR_CLASS<cEnemy> table;
  table.PushBack(e);
  ASSERT_EQ(1, SaveVectorFile(&table, Path("e.dat").c_str()));
  std::string bytes = guikit::ReadFileBytes(Path("e.dat"));
  ASSERT_GE(bytes.size(), stored.size());
  EXPECT_EQ(stored, bytes.substr(bytes.size() - stored.size()));

  // Version 249 has no flag to ignore the rule for the target choice.
  std::string old = Le32(2) + Le32(1) + Le32(0) + Le32(2) + Le32(4) + Le32(30) + Vec(0, "");
  VECTOR_CLASS<cEnemy> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("e.dat").c_str()));
  EXPECT_TRUE(back[0].m_BattleAI[0].IsEqual(&rule));
  cBattleAI loaded;
  kit::WriteFixture(Path("r.dat"), Le32(249) + old);
  HANDLE h = OpenDataFile(Path("r.dat").c_str());
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  loaded.Load(h);
  EXPECT_EQ(0, DataFileDamaged(h));
  CloseDataFile(h);
  EXPECT_EQ(2, loaded.m_nAction);
  EXPECT_EQ(30, loaded.m_nWeight);
  EXPECT_EQ(0, loaded.m_bIgnoreForTarget);
  EXPECT_EQ(0, loaded.m_Conds.Size());
}

}  // namespace
