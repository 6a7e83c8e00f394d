// Damaged and hostile skill CSV files (tests/kit/robust.h): the sample's first skill
// type exported, then cut and changed, and imported again. No input may crash,
// hang, take too much memory or index past a table, and every text stored is
// whole characters.
#include <windows.h>

#include "base/log.h"
#include "base/util.h"
#include "editor/database/skillcsv.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"
#include "tests/kit/robust.h"

namespace {

// A text ends at a whole character: no lead byte is left without its trail byte.
bool Whole(const std::string& str) {
  for (size_t i = 0; i < str.size(); i += IsDbcsPair(str.c_str() + i) ? 2 : 1)
    if (i + 1 == str.size() && IsDBCSLeadByteEx(932, (BYTE)str[i])) return false;
  return true;
}

TEST(EditorRobustness, DamagedSkillCsvNeverCrashHangOrLeavesHalfCharacters) {
  kit::GlobalTablesScope tables;
  std::string strDir = guikit::MakeTempDir("robust_csv");
  ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), strDir));
  kit::CurrentFolderScope folder(strDir);
  std::string strLog = guikit::MakeTempDir("robust_csv_log") + "\\Report.txt";
  CreateReportLog(strLog.c_str());
  robust::BadIndexLog log;
  log.Open(strLog);
  ASSERT_TRUE(LoadSkillLists(g_ProjectPaths[PP_SKILL]));
  ASSERT_GE(g_SkillLists.Size(), 1);
  static VECTOR_CLASS<cCsvColumn> columns;
  BuildSkillCsvColumns(&columns);
  static const VECTOR_CLASS<cSkill> skills = g_SkillLists[0].m_Skills;
  static const std::string strLabel = SkillCsvLabel(0);
  CSV_ROWS rows;
  ASSERT_EQ(1, BuildSkillCsvRows(&rows, skills, columns, strLabel));
  ASSERT_EQ(1, WriteCsvFile("csv\\Skill.csv", rows));

  std::vector<robust::KIND> kinds = {
      {"skill CSV",
       {{"csv\\Skill.csv", robust::ReadBytes("csv\\Skill.csv"), {}, {}, {}}},
       {{"import",
         [](const robust::TARGET& t) {
           VECTOR_CLASS<cSkill> imported = skills;
           CSV_ROWS read;
           if (ReadCsvFile(t.strFile.c_str(), &read) && ImportSkillCsv(&imported, read, columns, strLabel)) {
             for (const cSkill& skill : imported.m_v) EXPECT_TRUE(Whole(skill.m_strName)) << skill.m_strName;
           }
         }}},
       1000,
       false},
  };
  robust::RunKinds(kinds, &log);
  g_ReportLogPath[0] = '\0';
}

}  // namespace
