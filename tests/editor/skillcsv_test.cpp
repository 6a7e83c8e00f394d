// The skill CSV file: what an export writes, what an import reads back, refuses
// or brings into range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/database/skillcsv.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/tinydisk.h"

namespace {

struct SkillCsvTest : testing::Test {
  VECTOR_CLASS<cCsvColumn> columns;
  VECTOR_CLASS<cSkill> skills;
  std::string dir = guikit::MakeTempDir("skill_csv");

  void SetUp() override {
    BuildSkillCsvColumns(&columns);
    skills.Resize(4);
    skills.At(1).m_strName = "斬撃";
    skills.At(1).m_strHelp = "剣で,斬る。";
    skills.At(2).m_strName = "\"突き\"";
    skills.At(2).m_nPrice = 120;
    skills.At(2).m_dSortNo = 12.5;
    skills.At(2).m_SubEffectB[8] = -30;
    skills.At(3).m_strName = "火球";
    skills.At(3).m_byAlpha = 128;
    skills.At(3).m_dLearnRateSense = 2.26;
  }
  std::string Export(const char* lpLabel = "スキル01") {
    CSV_ROWS rows;
    EXPECT_EQ(1, BuildSkillCsvRows(&rows, skills, columns, lpLabel));
    std::string path = dir + "\\Skill01.csv";
    DeleteFileA(path.c_str());
    EXPECT_EQ(1, WriteCsvFile(path.c_str(), rows));
    return path;
  }
  CSV_ROWS Read(const std::string& path) {
    CSV_ROWS rows;
    EXPECT_EQ(1, ReadCsvFile(path.c_str(), &rows));
    return rows;
  }
  // Writes the text as a file and imports it into the skills.
  int ImportText(const std::string& strText) {
    std::string path = dir + "\\In.csv";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, strText.data(), (DWORD)strText.size(), &n, nullptr);
    CloseHandle(h);
    return ImportSkillCsv(&skills, Read(path), columns, "スキル01");
  }
};

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> v;
  size_t nStart = 0;
  for (size_t n; (n = bytes.find("\r\n", nStart)) != std::string::npos; nStart = n + 2)
    v.push_back(bytes.substr(nStart, n - nStart));
  EXPECT_EQ(bytes.size(), nStart) << "every row ends in CR LF";
  return v;
}

TEST_F(SkillCsvTest, ExportWritesTheHeaderAndOneRowPerSkill) {
  ASSERT_EQ(42, columns.Size());
  std::string path = Export();
  std::vector<std::string> lines = Lines(guikit::ReadFileBytes(path));
  ASSERT_EQ(12u, lines.size());
  EXPECT_EQ("テキストエディタではなくExcelで編集してください。", lines[0]);
  EXPECT_EQ("", lines[2]);
  EXPECT_EQ("データタイプ", lines[3]);
  EXPECT_EQ("スキル01", lines[4]);
  EXPECT_EQ(0u, lines[6].find("ヒント→,,,0なら売却不可,"));
  EXPECT_EQ(0u, lines[7].find("制限→,8文字まで,38文字まで,0～999999,0～99,"));
  EXPECT_NE(std::string::npos, lines[7].find(",0.0～100.0,") );
  EXPECT_NE(std::string::npos, lines[7].find(",0.00～999.99,"));
  EXPECT_EQ(0u, lines[8].find("No.,スキル名_d,説明_d,値段_d"));
  EXPECT_EQ("B-敏捷_d,拡大率(%)_d,透明度_d,Memo", lines[8].substr(lines[8].find("B-敏捷_d")));
  EXPECT_EQ(0u, lines[9].find("1,斬撃,\"剣で,斬る。\",0,"));
  EXPECT_EQ(0u, lines[10].find("2,\"\"\"突き\"\"\",,120,"));
  EXPECT_NE(std::string::npos, lines[10].find(",12.50,"));
  EXPECT_NE(std::string::npos, lines[10].find(",-30,200,255,")) << lines[10];
  EXPECT_NE(std::string::npos, lines[11].find(",2.3,")) << "one decimal";
  EXPECT_EQ(",128,", lines[11].substr(lines[11].size() - 5));
  // A second export never replaces the file.
  std::string before = guikit::ReadFileBytes(path);
  CSV_ROWS rows;
  BuildSkillCsvRows(&rows, skills, columns, "スキル01");
  EXPECT_EQ(0, WriteCsvFile(path.c_str(), rows));
  EXPECT_EQ(before, guikit::ReadFileBytes(path));
  EXPECT_EQ("csv\\Skill01.csv", SkillCsvPath(0));
  EXPECT_EQ("スキル10", SkillCsvLabel(9));
}

TEST_F(SkillCsvTest, ExportThenImportKeepsTheSkills) {
  VECTOR_CLASS<cSkill> original = skills;
  std::string path = Export();
  for (int i = 1; i < skills.Size(); ++i) skills.At(i) = cSkill();
  guikit::MessageBoxRecorder boxes;
  ASSERT_EQ(1, ImportSkillCsv(&skills, Read(path), columns, "スキル01"));
  EXPECT_TRUE(boxes.Boxes().empty());
  original.At(3).m_dLearnRateSense = 2.3;  // written with one decimal
  for (int i = 1; i < skills.Size(); ++i) EXPECT_TRUE(skills.At(i).IsEqual(&original.At(i))) << i;
}

TEST_F(SkillCsvTest, RefusedFilesLeaveTheSkillsUnchanged) {
  CSV_ROWS rows;
  BuildSkillCsvRows(&rows, skills, columns, "スキル01");
  std::string strGood;
  for (const auto& r : rows) {
    for (int i = 0; i < r.Size(); ++i) strGood += (i ? "," : "") + r.At(i);
    strGood += "\r\n";
  }
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = strGood;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const char* kNumbers = "不正なファイルです。「No.」列が1列目にないかデータ番号が昇順（1～X）に並んでいない可能性があります。";
  struct Case {
    std::string strText;
    const char* lpMessage;
  } cases[] = {
      {replaced("スキル01", "スキル02"), "不正なファイルです。データタイプのセルが不正です。"},
      {replaced("No.,", "番号,"), "不正なファイルです。「No.」セルがありません。"},
      {replaced("\r\n2,", "\r\n5,"), kNumbers},
      {replaced("\r\n3,", "\r\n３,"), kNumbers},  // the number column is not normalised
      {strGood + "\r\n", kNumbers},                  // a trailing empty line is a row numbered 0
      {strGood.substr(0, strGood.rfind("\r\n3,") + 2), "不正なファイルです。データ数が一致しません。（csvファイルのデータ 2個 ≠ ゲームのデータ 3個）"},
  };
  VECTOR_CLASS<cSkill> before = skills;
  for (const Case& c : cases) {
    std::string strText = c.strText;
    // The changed value shows whether anything was imported.
    size_t n = strText.find("1,斬撃,");
    if (n != std::string::npos) strText.replace(n, 7, "1,別名,");
    guikit::MessageBoxRecorder boxes;
    EXPECT_EQ(0, ImportText(strText)) << c.lpMessage;
    ASSERT_EQ(1u, boxes.Boxes().size()) << c.lpMessage;
    EXPECT_EQ(c.lpMessage, boxes.Boxes()[0].strText);
    EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
    for (int i = 1; i < skills.Size(); ++i) EXPECT_TRUE(skills.At(i).IsEqual(&before.At(i))) << c.lpMessage;
  }
}

// Cells are trimmed, full-width numbers read, values held to their column's range.
TEST_F(SkillCsvTest, ValuesAreBroughtIntoRange) {
  std::string strHead =
      "データタイプ\r\nスキル01\r\nNo.,命中率(%)_d,拡大率(%)_d,透明度_d,ソート番号_d,スキル名_d,値段_d,Memo,説明_d\r\n";
  std::string strRows =
      "1,１２０,-5,300,12.345,九文字の名前です！,99999999999999,memo,　 a,b 　\r\n"
      "2,\"7\"x, 900 ,255,-1,\"a\"\"b\",-20,,\r\n"
      "3\r\n";
  guikit::MessageBoxRecorder boxes;
  ASSERT_EQ(1, ImportText(strHead + strRows));
  const cSkill& a = skills.At(1);
  EXPECT_EQ(120, a.m_nHitRate);
  EXPECT_EQ(1, a.m_nZoom);
  EXPECT_EQ(255, a.m_byAlpha);
  EXPECT_DOUBLE_EQ(12.345, a.m_dSortNo);
  EXPECT_EQ("九文字の名前です", a.m_strName);
  EXPECT_EQ(999999, a.m_nPrice) << "past the int range is past the maximum";
  EXPECT_EQ("a", a.m_strHelp) << "the comma ends the cell; blanks are trimmed";
  const cSkill& b = skills.At(2);
  EXPECT_EQ(7, b.m_nHitRate) << "text after the closing quote is kept: 7x reads 7";
  EXPECT_EQ(900, b.m_nZoom);
  EXPECT_DOUBLE_EQ(0.0, b.m_dSortNo);
  EXPECT_EQ("a\"b", b.m_strName);
  EXPECT_EQ(0, b.m_nPrice);
  EXPECT_EQ("火球", skills.At(3).m_strName) << "a row without the cell keeps the value";
  std::vector<std::string> texts;
  for (const auto& box : boxes.Boxes()) texts.push_back(box.strText);
  EXPECT_EQ((std::vector<std::string>{
                "「斬撃」の「拡大率(%)_d」が定められた範囲にありません。値は「1」になります。",
                "「斬撃」の「透明度_d」が定められた範囲にありません。値は「255」になります。",
                "「\"突き\"」の「ソート番号_d」が定められた範囲にありません。値は「0.000000」になります。",
                "「斬撃」の「スキル名_d」の文字数がオーバーしています。値は「九文字の名前です」になります。",
                "「九文字の名前です」の「値段_d」が定められた範囲にありません。値は「999999」になります。",
                "「a\"b」の「値段_d」が定められた範囲にありません。値は「0」になります。"}),
            texts);
}

// Damaged or hostile files end in a refusal or in values within their ranges.
TEST_F(SkillCsvTest, HostileFilesNeverLeaveBadValues) {
  const std::string kHead = "データタイプ\r\nスキル01\r\nNo.,スキル名_d,ソート番号_d,値段_d\r\n";
  struct Case {
    std::string strText;
    int nResult;
  } cases[] = {
      {"\x82", 0},
      {"データタイプ", 0},
      {"\"\"\"\"\"\r\n,,,\r\n\"", 0},
      {std::string("データタイプ\r\nスキル01\0\r\nNo.", 29), 0},
      {kHead + "1,\x82,nan,-99999999999999999999\r\n2,剣\x81,1e400,\"\r\n3,\"\x82\",-inf,1\x82", 1},
  };
  for (const Case& c : cases) {
    guikit::MessageBoxRecorder boxes;
    EXPECT_EQ(c.nResult, ImportText(c.strText)) << c.strText;
  }
  EXPECT_EQ("", skills.At(1).m_strName) << "a lone lead byte is no character";
  EXPECT_EQ("剣", skills.At(2).m_strName) << "the text ends at its last whole character";
  EXPECT_DOUBLE_EQ(0.0, skills.At(1).m_dSortNo);
  EXPECT_EQ(0, skills.At(1).m_nPrice);
  EXPECT_DOUBLE_EQ(999.99, skills.At(2).m_dSortNo);
  EXPECT_DOUBLE_EQ(0.0, skills.At(3).m_dSortNo);
  EXPECT_EQ(1, skills.At(3).m_nPrice);
}

TEST(SkillCsvText, CellHelpers) {
  struct Trim {
    const char* lpIn;
    const char* lpOut;
  } trims[] = {{"  a b  ", "a b"}, {"　a　", "a"}, {" 　 ", ""}, {"\tx", "\tx"}, {"a\x81", "a\x81"}, {"表 ", "表"}};
  for (const Trim& t : trims) {
    std::string s = t.lpIn;
    TrimCell(&s);
    EXPECT_EQ(t.lpOut, s) << t.lpIn;
  }
  struct Norm {
    const char* lpIn;
    const char* lpOut;
  } norms[] = {{"－１２．５", "-12.5"}, {"１a２", "1a2"}, {"表", "表"}, {"\x82", "\x82"}};
  for (const Norm& n : norms) {
    std::string s = n.lpIn;
    NormalizeFullWidthNumber(&s);
    EXPECT_EQ(n.lpOut, s) << n.lpIn;
  }
  EXPECT_EQ("表示", MbSubstr("表示する", 0, 2));
  EXPECT_EQ("示す", MbSubstr("表示する", 1, 2));
  EXPECT_EQ("表", MbSubstr("表示する", -1, 2));
  EXPECT_EQ("", MbSubstr("表示", 5, 2));
  EXPECT_EQ("a\x82", MbSubstr("a\x82", 0, 5)) << "a lead byte that ends the text is one byte";
  struct Cell {
    const char* lpIn;
    const char* lpCell;
    const char* lpRest;
  } cells[] = {{"a,b", "a", "b"}, {"\"a,b\",c", "a,b", "c"}, {"\"a\"\"b\"x,c", "a\"bx", "c"},
               {"\"ab\r\nc", "ab", "c"}, {"ab\r\n", "ab", ""}, {",", "", ""}};
  for (const Cell& c : cells) {
    std::string strCell;
    const char* p = NextCsvCell(c.lpIn, &strCell, 100);
    EXPECT_EQ(c.lpCell, strCell) << c.lpIn;
    EXPECT_STREQ(c.lpRest, p) << c.lpIn;
  }
  std::string strCut;
  NextCsvCell("abcdef", &strCut, 4);
  EXPECT_EQ("abc", strCut);
}

// The export and import commands in a project folder, Explorer replaced by a
// recorder of the paths it was asked to show.
struct SkillCsvCommandTest : SkillCsvTest {
  static std::vector<std::string>& Shown() {
    static std::vector<std::string> s_Shown;
    return s_Shown;
  }
  static HINSTANCE RecordShown(const char* lpPath, HWND) {
    Shown().push_back(lpPath);
    return nullptr;
  }
  HINSTANCE (*m_lpfnOld)(const char*, HWND) = g_lpfnShowCsvFile;
  cSkillList type;
  int nApplied = 0;
  void SetUp() override {
    SkillCsvTest::SetUp();
    CreateDirectoryA((dir + "\\csv").c_str(), nullptr);
    Shown().clear();
    g_lpfnShowCsvFile = &RecordShown;
    if (!g_SkillCsvColumns.Size()) BuildSkillCsvColumns(&g_SkillCsvColumns);
    type.m_strName = "魔法";
    type.m_Skills = skills;
  }
  void TearDown() override { g_lpfnShowCsvFile = m_lpfnOld; }
  int Export() {
    return ExportSkillCsvCommand(nullptr, 0, [this] { ++nApplied; }, type);
  }
  int Import() {
    return ImportSkillCsvCommand(nullptr, 0, [this] { ++nApplied; }, type.m_strName, &type.m_Skills);
  }
  // Runs a command answering Yes to both questions; its message boxes go to *lpBoxes.
  int YesYes(int (SkillCsvCommandTest::*lpfnCommand)(), std::vector<guikit::BoxRecord>* lpBoxes) {
    guikit::MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    int r = (this->*lpfnCommand)();
    *lpBoxes = boxes.Boxes();
    return r;
  }
};

TEST_F(SkillCsvCommandTest, ExportAsksTwiceAndNeverOverwrites) {
  kit::CurrentFolderScope folder(dir);
  const std::string kPath = "csv\\Skill01.csv";
  struct Case {
    std::vector<int> answers;
    int nApplied;
    int bWritten;
    size_t nBoxes;
  } cases[] = {{{IDNO}, 0, 0, 2}, {{IDYES, IDNO}, 1, 0, 3}, {{IDYES, IDYES}, 1, 1, 3}};
  for (const Case& c : cases) {
    guikit::MessageBoxRecorder boxes;
    for (int n : c.answers) boxes.Answer(n);
    nApplied = 0;
    EXPECT_EQ(c.bWritten, Export());
    EXPECT_EQ(c.nApplied, nApplied);
    ASSERT_EQ(c.nBoxes, boxes.Boxes().size());
    EXPECT_EQ("CSVファイルの保存", boxes.Boxes()[0].strCaption);
    if (c.bWritten) {
      EXPECT_EQ("魔法データをCSV形式のファイル「csv\\Skill01.csv」（相対パス）に保存します。\n\n※CSV形式のファイルはExcelで"
                "編集してください。\n\n「csv\\Skill01.csv」に保存しますか？",
                boxes.Boxes()[1].strText);
      EXPECT_EQ("保存完了！", boxes.Boxes()[2].strText);
      EXPECT_EQ(kPath, boxes.Boxes()[2].strCaption);
      EXPECT_EQ(std::vector<std::string>{kPath}, Shown());
    } else {
      EXPECT_EQ("中止しました。", boxes.Boxes().back().strText);
      EXPECT_TRUE(Shown().empty());
    }
  }
  std::string bytes = guikit::ReadFileBytes(kPath);
  ASSERT_FALSE(bytes.empty());
  std::vector<guikit::BoxRecord> boxes;
  EXPECT_EQ(0, YesYes(&SkillCsvCommandTest::Export, &boxes));
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ(0u, boxes[2].strText.find("保存に失敗しました。\n「csv\\Skill01.csv」は既に存在します。\n"));
  EXPECT_EQ("エラー", boxes[2].strCaption);
  EXPECT_EQ(bytes, guikit::ReadFileBytes(kPath));
  EXPECT_EQ(2u, Shown().size());
}

// Whatever stands at the export's name keeps it: a link to a file beside the csv
// folder, a link to nothing, a folder. One box says the name is taken, and nothing
// is written anywhere.
TEST_F(SkillCsvCommandTest, ExportNeverWritesThroughWhatStandsAtItsName) {
  kit::CurrentFolderScope folder(dir);
  const std::string strCsv = dir + "\\csv\\Skill01.csv";
  kit::WriteFixture(dir + "\\Own.txt", "the author's own");
  enum { LINK_TO_FILE, LINK_NOWHERE, FOLDER };
  for (int nKind : {LINK_TO_FILE, LINK_NOWHERE, FOLDER}) {
    SCOPED_TRACE(nKind);
    switch (nKind) {
      case LINK_TO_FILE: ASSERT_TRUE(kit::MakeHostLink(strCsv, dir + "\\Own.txt")); break;
      case LINK_NOWHERE: ASSERT_TRUE(kit::MakeHostLink(strCsv, dir + "\\Gone.txt")); break;
      case FOLDER: ASSERT_TRUE(CreateDirectoryA(strCsv.c_str(), nullptr)); break;
    }
    const std::string strBefore = kit::HostTreeSums(dir);
    ASSERT_NE("", strBefore);
    std::vector<guikit::BoxRecord> boxes;
    EXPECT_EQ(0, YesYes(&SkillCsvCommandTest::Export, &boxes));
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(0u, boxes[2].strText.find("保存に失敗しました。\n「csv\\Skill01.csv」は既に存在します。\n")) << boxes[2].strText;
    EXPECT_EQ(strBefore, kit::HostTreeSums(dir));
    ASSERT_TRUE(kit::RemoveHostTree(strCsv));
  }
}

// An export that runs out of room leaves no file: the part written goes through
// the handle that wrote it.
TEST_F(SkillCsvTest, AnExportWithoutRoomLeavesNoFile) {
  kit::TinyDisk disk(dir + "\\tiny", 64);
  ASSERT_TRUE(disk.Mounted());
  CSV_ROWS rows;
  ASSERT_EQ(1, BuildSkillCsvRows(&rows, skills, columns, "スキル01"));
  rows.At(rows.Size() - 1).PushBack(std::string(200 * 1024, 'x'));
  const std::string strPath = dir + "\\tiny\\Skill01.csv";
  EXPECT_EQ(0, WriteCsvFile(strPath.c_str(), rows));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPath.c_str()));
}

TEST_F(SkillCsvCommandTest, ImportReplacesTheSkillsOrLeavesThem) {
  kit::CurrentFolderScope folder(dir);
  std::vector<guikit::BoxRecord> boxes;
  EXPECT_EQ(0, YesYes(&SkillCsvCommandTest::Import, &boxes));
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ("「csv\\Skill01.csv」の読み込みに失敗しました。\nファイルが存在しない、またはExcelなどで使用中の可能性があります。",
            boxes[2].strText);
  ASSERT_EQ(1, YesYes(&SkillCsvCommandTest::Export, &boxes));
  type.m_Skills.At(2).m_strName = "変更";
  EXPECT_EQ(1, YesYes(&SkillCsvCommandTest::Import, &boxes));
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ(0u, boxes[2].strText.find("読み込み完了！\n"));
  EXPECT_EQ("\"突き\"", type.m_Skills.At(2).m_strName);
  // Another number of skills: refused, the skills stay.
  type.m_Skills.PushBack(cSkill());
  type.m_Skills.At(2).m_strName = "変更";
  EXPECT_EQ(0, YesYes(&SkillCsvCommandTest::Import, &boxes));
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ("不正なファイルです。データ数が一致しません。（csvファイルのデータ 3個 ≠ ゲームのデータ 4個）", boxes[2].strText);
  EXPECT_EQ("変更", type.m_Skills.At(2).m_strName);
  EXPECT_EQ(5, type.m_Skills.Size());
}

}  // namespace
