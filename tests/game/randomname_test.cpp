// The random-name lists of the game and the names drawn from them.
#include <cstdlib>
#include <vector>

#include "game/map/randomname.h"
#include "model/chara.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

struct NameFile {
  std::string strName, strBytes;
};

std::vector<std::vector<std::string>> Load(const std::vector<NameFile>& files) {
  static int s_nRun = 0;
  std::string strProject = guikit::MakeTempDir("gamenames" + std::to_string(++s_nRun));
  CreateDirectoryA((strProject + "\\data").c_str(), nullptr);
  CreateDirectoryA((strProject + "\\data\\random_name").c_str(), nullptr);
  for (const NameFile& f : files) kit::WriteFixture(strProject + "\\data\\random_name\\" + f.strName, f.strBytes);
  kit::CurrentFolderScope in(strProject);
  VECTOR_CLASS<VECTOR_CLASS<std::string>> lists;
  lists.PushBack(VECTOR_CLASS<std::string>());
  EXPECT_EQ(0, LoadRandomNames(&lists));
  std::vector<std::vector<std::string>> out;
  for (const VECTOR_CLASS<std::string>& l : lists) out.push_back(l.m_v);
  return out;
}

TEST(GameRandomNames, ListsAndLines) {
  typedef std::vector<std::vector<std::string>> Lists;
  const std::string s16 = "ABCDEFGHIJKLMNOP", s17 = s16 + "Q", s20 = s17 + "RST";
  struct Case {
    const char* lpName;
    std::vector<NameFile> files;
    Lists lists;
  } cases[] = {
      {"one name per line", {{"RandomName000_a.txt", "太郎\n花子\n"}}, {{"太郎", "花子"}}},
      {"crlf lines", {{"RandomName000_a.txt", "太郎\r\n花子\r\n"}}, {{"太郎", "花子"}}},
      {"last line without a line feed", {{"RandomName000_a.txt", "a\nb"}}, {{"a", "b"}}},
      {"empty lines give no name", {{"RandomName000_a.txt", "\n\na\n\n"}}, {{"a"}}},
      {"only empty lines", {{"RandomName000_a.txt", "\n\n"}}, {{}}},
      {"16 bytes read whole", {{"RandomName000_a.txt", s16 + "\n"}}, {{s16}}},
      {"16 bytes and crlf", {{"RandomName000_a.txt", s16 + "\r\n"}}, {{s16}}},
      {"17 bytes dropped", {{"RandomName000_a.txt", s17 + "\nx\n"}}, {{"x"}}},
      {"20 bytes dropped whole", {{"RandomName000_a.txt", s20 + "\nx\n"}}, {{"x"}}},
      {"sorted by number", {{"RandomName001_b.txt", "b\n"}, {"RandomName000_a.txt", "a\n"}}, {{"a"}, {"b"}}},
      {"a gap stops the lists", {{"RandomName000_a.txt", "a\n"}, {"RandomName002_c.txt", "c\n"}}, {{"a"}}},
      {"other files are ignored", {{"RandomName000_a.txt", "a\n"}, {"readme.txt", "x\n"}}, {{"a"}}},
      {"no list", {{"names.txt", "a\n"}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lists, Load(c.files)) << c.lpName;
}

TEST(GameRandomNames, PickNamesAndErrors) {
  VECTOR_CLASS<VECTOR_CLASS<std::string>> saved = g_RandomNameLists;
  g_RandomNameLists.Clear();
  g_RandomNameLists.PushBack(VECTOR_CLASS<std::string>());
  g_RandomNameLists.PushBack(VECTOR_CLASS<std::string>());
  for (const char* lpName : {"a", "b", "c"}) g_RandomNameLists[0].PushBack(lpName);
  cFriend f;
  struct Case {
    int nList, nResult;
    std::string strName;
  } cases[] = {
      {0, 1, ""},
      {1, 0, "エラー(RandomNameファイルが不正)"},
      {2, 0, "エラー(RandomNameファイル名が不正)"},
      {-1, 0, "エラー(RandomNameファイル名が不正)"},
  };
  for (const Case& c : cases) {
    f.m_nRandomNameList = c.nList;
    srand(11);
    int nDraw = rand() % 3;
    srand(11);
    EXPECT_EQ(c.nResult, f.PickRandomName()) << c.nList;
    EXPECT_EQ(c.nResult ? g_RandomNameLists[0][nDraw] : c.strName, f.m_strName) << c.nList;
  }
  g_RandomNameLists = saved;
}

}  // namespace
