// Labels of the random-name lists found in the project's "data\random_name".
#include <vector>

#include "model/randomname.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

std::vector<std::string> Labels(const std::vector<std::string>& files) {
  static int s_nRun = 0;
  std::string strProject = guikit::MakeTempDir("randomname" + std::to_string(++s_nRun));
  CreateDirectoryA((strProject + "\\data").c_str(), nullptr);
  CreateDirectoryA((strProject + "\\data\\random_name").c_str(), nullptr);
  for (const std::string& f : files) kit::WriteFixture(strProject + "\\data\\random_name\\" + f, "name\n");
  kit::CurrentFolderScope in(strProject);
  VECTOR_CLASS<std::string> labels;
  labels.PushBack("stale");
  LoadRandomNameList(&labels);
  return labels.m_v;
}

TEST(RandomNames, ListsAreFoundSortedAndLabelled) {
  const std::string bad = "！ファイルが不正です";
  struct Case {
    const char* lpName;
    std::vector<std::string> files;
    std::vector<std::string> labels;
  } cases[] = {
      {"sorted by name", {"RandomName001_b.txt", "RandomName000_a.txt"}, {"000 a", "001 b"}},
      {"title with blanks and a dot", {"RandomName000_人の 名前 v1.2.txt"}, {"000 人の 名前 v1.2"}},
      {"a gap ends the list", {"RandomName000_a.txt", "RandomName002_c.txt", "RandomName003_d.txt"}, {"000 a"}},
      {"other text files end it too", {"RandomName000_a.txt", "RandomName001_b.txt", "readme.txt"}, {"000 a", "001 b"}},
      {"only other files", {"names.txt", "RandomName000_a.csv"}, {bad}},
      {"no index 0", {"RandomName001_b.txt"}, {bad}},
      {"empty folder", {}, {bad}},
      {"empty title", {"RandomName000_.txt"}, {"000 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.labels, Labels(c.files)) << c.lpName;
}

TEST(RandomNames, MissingFolderGivesTheOneLabel) {
  kit::CurrentFolderScope in(guikit::MakeTempDir("randomname_none"));
  VECTOR_CLASS<std::string> labels;
  LoadRandomNameList(&labels);
  EXPECT_EQ(std::vector<std::string>({"！ファイルが不正です"}), labels.m_v);
}

}  // namespace
