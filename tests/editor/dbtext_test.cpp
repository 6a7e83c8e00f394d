// Row texts of the database pages' lists and the label tables.
#include <gtest/gtest.h>

#include "editor/database/dblabels.h"
#include "editor/database/dbtext.h"
#include "model/globals.h"
#include "tests/kit/globals_scope.h"

namespace {

struct DbTextTest : testing::Test {
  kit::GlobalTablesScope tables;
  void SetUp() override {
    g_SkillLists.Resize(1);
    cSkillList& type = g_SkillLists.At(0);
    type.m_Categs.Resize(1);
    type.m_Categs.At(0).m_strName = "剣";
    type.m_Skills.Resize(2);
    type.m_Skills.At(1).m_strName = "斬撃";
    type.m_Skills.At(1).m_nCategory = 0;
  }
};

TEST_F(DbTextTest, BattleAIRows) {
  struct Case {
    int nAction, nType, nSkill, nCateg;
    const char* lpText;
  } cases[] = {
      {0, 0, 1, 0, "攻撃 (優先3-10)"},
      {1, 0, 1, 0, "スキル 剣-斬撃 (優先3-10)"},
      {2, 0, 1, 0, "クイック 剣-斬撃 (優先3-10)"},
      {3, 0, 1, 0, ""},
      // Outside the tables: the placeholder instead of a read past them.
      {1, 5, 1, 0, "スキル ?-? (優先3-10)"},
      {1, 0, 9, 0, "スキル ?-? (優先3-10)"},
      {2, 0, 1, 7, "クイック ?-斬撃 (優先3-10)"},
  };
  for (const Case& c : cases) {
    g_SkillLists.At(0).m_Skills.At(1).m_nCategory = c.nCateg;
    cBattleAI ai;
    ai.m_nAction = c.nAction;
    ai.m_nSkillType = c.nType;
    ai.m_nSkill = c.nSkill;
    ai.m_nPriority = 3;
    ai.m_nWeight = 10;
    std::string text = "old";
    BattleAIRow(text, 0, ai);
    EXPECT_EQ(c.lpText, text) << c.nAction << " " << c.nType << " " << c.nSkill;
  }
}

TEST_F(DbTextTest, BattleAICondRows) {
  struct Case {
    int nSubject, nStatus, nValue, nCompare, bPercent;
    const char* lpText;
  } cases[] = {
      {1, 0, 30, 3, 1, "相手 の HP が 30％ 以下"},
      {1, 0, 30, 3, 0, "相手 の HP が 30 以下"},
      {0, 14, 2, 0, 0, "自分 の 地形 が 2 である"},
      {2, 15, 1, 8, 0, "? の ? が 1 ?"},
      {-1, -1, 1, -1, 0, "? の ? が 1 ?"},
  };
  for (const Case& c : cases) {
    cBattleAICond cond;
    cond.m_nSubject = c.nSubject;
    cond.m_nStatus = c.nStatus;
    cond.m_nValue = c.nValue;
    cond.m_nCompare = c.nCompare;
    cond.m_bPercent = c.bPercent;
    std::string text;
    BattleAICondRow(text, 0, cond);
    EXPECT_EQ(c.lpText, text);
  }
}

TEST_F(DbTextTest, LearnSkillRows) {
  cLearnSkill learn;
  learn.m_nSkillType = 0;
  learn.m_nSkill = 1;
  learn.m_nLevel = 5;
  std::string text;
  LearnSkillRow(text, 0, learn);
  EXPECT_EQ("LV5 剣-斬撃", text);
  learn.m_nSkillType = 3;
  LearnSkillRow(text, 0, learn);
  EXPECT_EQ("LV5 ?-?", text);
}

// Each table lists its entries before the terminating empty one.
TEST(DbLabels, TablesHoldTheirEntries) {
  struct Case {
    const char* const* lpTable;
    int nCount;
    const char* lpLast;
  } cases[] = {
      {g_BattleAiActionNames, 3, "クイック"},     {g_BattleAiSubjectNames, 2, "相手"},
      {g_BattleAiStatusNames, 15, "地形"},         {g_EnemyTrainingNames, 3, "闘えない"},
      {g_SkillResourceNames, 2, "回数を制限"},     {g_SkillKindNames, 10, "防具（使用不可）"},
      {g_SkillTargetNames, 4, "地形"},             {g_WeaponSkillNames, 2, "魔法武器"},
      {g_SkillSpecialEffectNames, 1, "なし"},      {g_SlotTypeNames, 3, "スロットなし"},
  };
  for (const Case& c : cases) {
    int n = 0;
    while (c.lpTable[n][0]) ++n;
    EXPECT_EQ(c.nCount, n) << c.lpLast;
    EXPECT_STREQ(c.lpLast, c.lpTable[c.nCount - 1]);
    EXPECT_STREQ(c.lpTable[0], LabelAt(c.lpTable, 0));
    EXPECT_STREQ("", LabelAt(c.lpTable, c.nCount));
  }
  EXPECT_STREQ("スキル", g_CsvKindNames[3]);
}

}  // namespace
