// The skill sheet opened from the skill-type page: its enable rules, the moving
// effect preview, Apply into the skill file and Cancel after a CSV import.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/dbskillsheet_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/layoutcheck.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

const int kSkillTab = 3;
const int kOkButton = IDOK;

bool Enabled(HWND hDlg, int nId) { return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE; }
bool Ticked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

// The database sheet on the skill-type page with the skill sheet opened on the
// first skill type. The CSV commands open no Explorer window.
struct SkillSheet : Sheet {
  std::string m_strDir;
  HWND hSkillSheet = nullptr;
  HWND hPage = nullptr;
  explicit SkillSheet(const std::string& dir) : Sheet((SetEnvironmentVariableA("SKARN_NO_EXPLORER", "1"), dir)), m_strDir(dir) {
    if (!hSheet) return;
    SelectTab(kSkillTab);
    Command(Page(), IDC_DBSKILL_EDITSKILLS, BN_CLICKED);
    hSkillSheet = guikit::WaitProcessDialog(e.pi.dwProcessId, "スキルの設定");
    if (hSkillSheet) hPage = (HWND)SendMessageA(hSkillSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    guikit::Pump(200);
  }
  ~SkillSheet() {
    if (IsWindow(hSkillSheet)) CloseSkillSheet(IDCANCEL);
    if (IsWindow(hSheet)) {
      Press(IDCANCEL);
      WaitClosed();
    }
    e.Quit();
    SetEnvironmentVariableA("SKARN_NO_EXPLORER", nullptr);
  }
  void CloseSkillSheet(int nButton) {
    Send(hSkillSheet, nButton, BN_CLICKED);
    DWORD dwStart = GetTickCount();
    while (IsWindow(hSkillSheet) && GetTickCount() - dwStart < 30000) guikit::Pump(25);
  }
  void SetCombo(int nId, int nItem) {
    SendDlgItemMessageA(hPage, nId, CB_SETCURSEL, nItem, 0);
    Send(hPage, nId, CBN_SELCHANGE);
  }
  // Presses Yes on the two questions of a CSV command, then OK on the box with
  // the caption lpDone.
  bool RunCsvCommand(int nButton, const char* lpCaption, const char* lpDone) {
    Command(hPage, nButton, BN_CLICKED);
    for (int i = 0; i < 2; ++i) {
      HWND hBox = guikit::WaitProcessDialog(e.pi.dwProcessId, lpCaption);
      if (!hBox) return false;
      guikit::PressButton(hBox, IDYES);
      for (int j = 0; j < 100 && IsWindow(hBox); ++j) guikit::Pump(25);
    }
    HWND hDone = guikit::WaitProcessDialog(e.pi.dwProcessId, lpDone);
    if (!hDone) return false;
    guikit::PressButton(hDone, IDOK);
    guikit::Pump(300);
    return true;
  }
  VECTOR_CLASS<cSkill> SavedSkills() {
    Press(kApplyButton);
    VECTOR_CLASS<cSkillList> types = LoadTable<cSkillList>(m_strDir, PP_SKILL);
    return types.Size() ? types.At(0).m_Skills : VECTOR_CLASS<cSkill>();
  }
};

std::string ReadBytes(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Line n (from 0) of a CSV file's text.
std::string CsvLine(const std::string& strText, int n) {
  size_t nLine = 0;
  for (int i = 0; i < n; ++i) nLine = strText.find("\r\n", nLine) + 2;
  return strText.substr(nLine, strText.find("\r\n", nLine) - nLine);
}

// The first skill's name is the second cell of line 10 of an exported file.
bool RenameFirstSkillInCsv(const std::string& strPath, const std::string& strName) {
  std::string strText = ReadBytes(strPath);
  size_t nLine = 0;
  for (int i = 0; i < 9; ++i) nLine = strText.find("\r\n", nLine) + 2;
  size_t nCell = strText.find(',', nLine) + 1;
  size_t nEnd = strText.find(',', nCell);
  if (nCell == 0 || nEnd == std::string::npos) return false;
  strText.replace(nCell, nEnd - nCell, strName);
  std::ofstream(strPath, std::ios::binary) << strText;
  return true;
}

TEST(DatabaseSkillSheet, OpensOnTheTypeAndDisablesTheDatabaseSheet) {
  std::string dir = stagedrive::StageProject("editor_db_skillsheet_open");
  VECTOR_CLASS<cSkillList> types = LoadTable<cSkillList>(dir, PP_SKILL);
  ASSERT_GT(types.Size(), 0);
  SkillSheet s(dir);
  ASSERT_NE(nullptr, s.hPage);
  EXPECT_FALSE(IsWindowEnabled(s.hSheet)) << "the database sheet waits for the skill sheet";
  const cSkillList& type = types.At(0);
  ASSERT_EQ(type.m_Skills.Size(), ListCount(s.hPage, IDC_SKS_LIST)) << "one line per skill from 1, and the append line";
  const cSkill& first = type.m_Skills.At(1);
  std::string strLine = ListLine(s.hPage, IDC_SKS_LIST, 0);
  EXPECT_NE(std::string::npos, strLine.find(std::string(type.CategName(first.m_nCategory)) + "-" + first.m_strName))
      << strLine;
  EXPECT_EQ(first.m_strName, ItemText(s.hPage, IDC_SKS_NAME));
  s.CloseSkillSheet(IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(s.hSheet)) << "closing enables the windows again";
}

TEST(DatabaseSkillSheet, KindsSetTheTargetAndTheEnables) {
  SkillSheet s(stagedrive::StageProject("editor_db_skillsheet_kinds"));
  ASSERT_NE(nullptr, s.hPage);
  s.SetCombo(IDC_SKS_KIND, 4);  // 時間
  EXPECT_EQ(2, (int)SendDlgItemMessageA(s.hPage, IDC_SKS_TARGET, CB_GETCURSEL, 0, 0));
  EXPECT_FALSE(Enabled(s.hPage, IDC_SKS_TARGET));
  for (int nId : {IDC_SKS_MAPSKILL, IDC_SKS_MAPSTOCK, IDC_SKS_BATTLEQUICK}) {
    EXPECT_FALSE(Enabled(s.hPage, nId)) << nId;
    EXPECT_FALSE(Ticked(s.hPage, nId)) << nId;
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_FALSE(Enabled(s.hPage, IDC_SKS_SUBA + i)) << i;
    EXPECT_TRUE(Enabled(s.hPage, IDC_SKS_SUBB + i)) << i;
  }
  s.SetCombo(IDC_SKS_KIND, 9);  // 防具（使用不可）
  EXPECT_EQ(0, (int)SendDlgItemMessageA(s.hPage, IDC_SKS_TARGET, CB_GETCURSEL, 0, 0));
  for (int nId : {IDC_SKS_RESOURCE, IDC_SKS_SPCOST, IDC_SKS_USES, IDC_SKS_UNLIMITED, IDC_SKS_WEAPONKIND,
                  IDC_SKS_MAPSKILL, IDC_SKS_BATTLESKILL, IDC_SKS_BATTLESTOCK, IDC_SKS_HIT, IDC_SKS_CRITICAL,
                  IDC_SKS_EFFECT, IDC_SKS_PICKEFFECT, IDC_SKS_EFFECTANIM, IDC_SKS_HUE, IDC_SKS_SOUND, IDC_SKS_SUBB})
    EXPECT_FALSE(Enabled(s.hPage, nId)) << nId;
  EXPECT_TRUE(Enabled(s.hPage, IDC_SKS_ELEM));
  EXPECT_TRUE(Enabled(s.hPage, IDC_SKS_ELEMVALUE));
  // Limited uses: 無制限 decides over the uses edit.
  s.SetCombo(IDC_SKS_KIND, 0);
  s.SetCombo(IDC_SKS_RESOURCE, 1);
  CheckDlgButton(s.hPage, IDC_SKS_UNLIMITED, BST_CHECKED);
  Send(s.hPage, IDC_SKS_UNLIMITED, BN_CLICKED);
  EXPECT_FALSE(Enabled(s.hPage, IDC_SKS_USES));
  EXPECT_FALSE(Enabled(s.hPage, IDC_SKS_SPCOST));
  CheckDlgButton(s.hPage, IDC_SKS_UNLIMITED, BST_UNCHECKED);
  Send(s.hPage, IDC_SKS_UNLIMITED, BN_CLICKED);
  EXPECT_TRUE(Enabled(s.hPage, IDC_SKS_USES));
}

TEST(DatabaseSkillSheet, EffectPreviewMovesWithoutInput) {
  std::string dir = stagedrive::StageProject("editor_db_skillsheet_preview");
  // An effect animation whose frames show different cells.
  VECTOR_CLASS<cEffectAnimPat> anims = LoadTable<cEffectAnimPat>(dir, PP_EFFECTANIM);
  int nAnim = -1;
  for (int i = 1; i < anims.Size() && nAnim < 0; ++i) {
    const auto& frames = anims.At(i).m_Frames;
    for (int f = 1; f < frames.Size(); ++f)
      if (frames.At(f).m_nCell != frames.At(0).m_nCell) nAnim = i;
  }
  ASSERT_LE(0, nAnim) << "the sample has no effect animation over several cells";
  SkillSheet s(dir);
  ASSERT_NE(nullptr, s.hPage);
  s.SetCombo(IDC_SKS_EFFECTANIM, nAnim - 1);
  HWND hPreview = GetDlgItem(s.hPage, IDC_SKS_PREVIEW);
  guikit::Pump(300);
  std::vector<COLORREF> first = Shot(hPreview);
  ASSERT_EQ((size_t)(64 * 64), first.size());
  ASSERT_NE(first.end(), std::find_if(first.begin(), first.end(), [](COLORREF x) { return x != 0; }))
      << "the effect is drawn on black";
  bool bMoved = false;
  for (int i = 0; i < 20 && !bMoved; ++i) {
    Sleep(150);
    bMoved = Shot(hPreview) != first;
  }
  EXPECT_TRUE(bMoved) << "the preview plays the animation while the sheet is idle";
}

TEST(DatabaseSkillSheet, ApplyStoresTheSkillsNumberedByPosition) {
  SkillSheet s(stagedrive::StageProject("editor_db_skillsheet_apply"));
  ASSERT_NE(nullptr, s.hPage);
  ASSERT_GE(ListCount(s.hPage, IDC_SKS_LIST), 3);
  SelectLine(s.hPage, IDC_SKS_LIST, 1);
  SetDlgItemTextA(s.hPage, IDC_SKS_NAME, "ﾃｽﾄ二");
  Send(s.hPage, IDC_SKS_NAME, EN_CHANGE);
  SelectLine(s.hPage, IDC_SKS_LIST, 0);
  SetDlgItemTextA(s.hPage, IDC_SKS_PRICE, "1234");
  Send(s.hPage, IDC_SKS_PRICE, EN_CHANGE);
  s.CloseSkillSheet(kOkButton);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  VECTOR_CLASS<cSkill> skills = s.SavedSkills();
  ASSERT_GE(skills.Size(), 3);
  EXPECT_EQ("ﾃｽﾄ二", skills.At(2).m_strName);
  EXPECT_EQ(1234, skills.At(1).m_nPrice);
  for (int i = 0; i < skills.Size(); ++i) EXPECT_EQ(i, skills.At(i).m_nIndex);
}

// A skill name keeps 8 characters: a ninth typed does nothing, and the name
// shown is the name stored.
TEST(DatabaseSkillSheet, NameTakesNoNinthCharacter) {
  SkillSheet s(stagedrive::StageProject("editor_db_skillsheet_name_limit"));
  ASSERT_NE(nullptr, s.hPage);
  SelectLine(s.hPage, IDC_SKS_LIST, 0);
  SetDlgItemTextA(s.hPage, IDC_SKS_NAME, "");
  guikit::Pump(100);
  TypeBytes(GetDlgItem(s.hPage, IDC_SKS_NAME), "炎の剣ﾌﾞﾚｲﾄ剣");
  EXPECT_EQ("炎の剣ﾌﾞﾚｲﾄ", ItemText(s.hPage, IDC_SKS_NAME));
  s.CloseSkillSheet(kOkButton);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  VECTOR_CLASS<cSkill> skills = s.SavedSkills();
  ASSERT_GE(skills.Size(), 2);
  EXPECT_EQ("炎の剣ﾌﾞﾚｲﾄ", skills.At(1).m_strName);
}

TEST(DatabaseSkillSheet, CancelAfterAnImportRestoresTheSkills) {
  std::string dir = stagedrive::StageProject("editor_db_skillsheet_csv");
  SkillSheet s(dir);
  ASSERT_NE(nullptr, s.hPage);
  std::string strOld = ItemText(s.hPage, IDC_SKS_NAME);
  ASSERT_TRUE(s.RunCsvCommand(IDC_SKS_CSVSAVE, "CSVファイルの保存", "csv\\Skill01.csv"));
  ASSERT_TRUE(RenameFirstSkillInCsv(dir + "\\csv\\Skill01.csv", "ｲﾝﾎﾟｰﾄ"));
  ASSERT_TRUE(s.RunCsvCommand(IDC_SKS_CSVLOAD, "CSVファイルの読込", "csv\\Skill01.csv"));
  EXPECT_NE(std::string::npos, ListLine(s.hPage, IDC_SKS_LIST, 0).find("ｲﾝﾎﾟｰﾄ")) << "the list shows the import";
  s.CloseSkillSheet(IDCANCEL);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  VECTOR_CLASS<cSkill> skills = s.SavedSkills();
  ASSERT_GE(skills.Size(), 2);
  EXPECT_EQ(strOld, skills.At(1).m_strName) << "Cancel keeps the skills of before the import";
}

// A skill type pasted at the end of the list exports under its own place's file
// name and label, not under those of the type it was copied from, and an import
// of that file fills the pasted type only.
TEST(DatabaseSkillSheet, CsvOfAPastedTypeFollowsItsPlace) {
  std::string dir = stagedrive::StageProject("editor_db_skillsheet_csv_place");
  SkillSheet s(dir);
  ASSERT_NE(nullptr, s.hPage);
  s.CloseSkillSheet(IDCANCEL);
  HWND hTypes = s.Page();
  int nTypes = ListCount(hTypes, IDC_DBSKILL_LIST) - 1;
  ASSERT_GE(nTypes, 1);
  stagedrive::Activate(s.hSheet);
  ClickLine(hTypes, IDC_DBSKILL_LIST, 0);
  stagedrive::CtrlKey('C');
  ClickLine(hTypes, IDC_DBSKILL_LIST, nTypes);
  stagedrive::CtrlKey('V');
  ASSERT_EQ(nTypes + 2, ListCount(hTypes, IDC_DBSKILL_LIST));
  SelectLine(hTypes, IDC_DBSKILL_LIST, nTypes);
  Command(hTypes, IDC_DBSKILL_EDITSKILLS, BN_CLICKED);
  s.hSkillSheet = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "スキルの設定");
  ASSERT_NE(nullptr, s.hSkillSheet);
  s.hPage = (HWND)SendMessageA(s.hSkillSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  guikit::Pump(200);
  char szNumber[8];
  snprintf(szNumber, sizeof(szNumber), "%02d", nTypes + 1);
  std::string strFile = std::string("csv\\Skill") + szNumber + ".csv";
  ASSERT_TRUE(s.RunCsvCommand(IDC_SKS_CSVSAVE, "CSVファイルの保存", strFile.c_str()));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\csv\\Skill01.csv").c_str()))
      << "the type it was copied from keeps its file unwritten";
  std::string strText = ReadBytes(dir + "\\" + strFile);
  EXPECT_EQ(std::string("スキル") + szNumber, CsvLine(strText, 4)) << "the label of its place";
  ASSERT_TRUE(RenameFirstSkillInCsv(dir + "\\" + strFile, "ﾊﾘﾂｹ"));
  ASSERT_TRUE(s.RunCsvCommand(IDC_SKS_CSVLOAD, "CSVファイルの読込", strFile.c_str()));
  s.CloseSkillSheet(kOkButton);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  s.Press(kApplyButton);
  VECTOR_CLASS<cSkillList> types = LoadTable<cSkillList>(dir, PP_SKILL);
  ASSERT_EQ(nTypes + 1, types.Size());
  ASSERT_GE(types.At(nTypes).m_Skills.Size(), 2);
  EXPECT_EQ("ﾊﾘﾂｹ", types.At(nTypes).m_Skills.At(1).m_strName);
  EXPECT_NE("ﾊﾘﾂｹ", types.At(0).m_Skills.At(1).m_strName);
  EXPECT_EQ(nTypes, types.At(nTypes).m_nIndex);
}

// Splits a CSV line into its cells; a quoted cell keeps its quotes.
std::vector<std::string> CsvCells(const std::string& strLine) {
  std::vector<std::string> cells(1);
  bool bQuoted = false;
  for (char ch : strLine) {
    if (ch == '"') bQuoted = !bQuoted;
    if (ch == ',' && !bQuoted) {
      cells.emplace_back();
      continue;
    }
    cells.back() += ch;
  }
  return cells;
}

// Sets the first skill's cell of the named column (the "No." row is line 9).
bool SetFirstSkillCell(const std::string& strPath, const std::string& strColumn, const std::string& strValue) {
  std::string strText = ReadBytes(strPath);
  std::vector<std::string> header = CsvCells(CsvLine(strText, 8));
  auto it = std::find(header.begin(), header.end(), strColumn);
  if (it == header.end()) return false;
  std::vector<std::string> cells = CsvCells(CsvLine(strText, 9));
  size_t nColumn = it - header.begin();
  if (nColumn >= cells.size()) return false;
  cells[nColumn] = strValue;
  std::string strLine;
  for (size_t i = 0; i < cells.size(); ++i) strLine += (i ? "," : "") + cells[i];
  size_t nStart = 0;
  for (int i = 0; i < 9; ++i) nStart = strText.find("\r\n", nStart) + 2;
  strText.replace(nStart, strText.find("\r\n", nStart) - nStart, strLine);
  std::ofstream(strPath, std::ios::binary) << strText;
  return true;
}

// A skill added with "新規" is written with its place as its number: the skill file
// is read as it lies on disk, without the numbering the programs do after loading.
TEST(DatabaseSkillSheet, NewSkillIsWrittenWithItsPlace) {
  SkillSheet s(stagedrive::StageProject("editor_db_skillsheet_new_index"));
  ASSERT_NE(nullptr, s.hPage);
  int nSkills = ListCount(s.hPage, IDC_SKS_LIST) - 1;
  for (int nNew = 0; nNew < 2; ++nNew) {
    Send(s.hPage, IDC_DB_ADD, BN_CLICKED);
    ASSERT_EQ(nSkills + nNew + 2, ListCount(s.hPage, IDC_SKS_LIST));
    SetDlgItemTextA(s.hPage, IDC_SKS_NAME, nNew ? "ｼﾝｷ二" : "ｼﾝｷ一");
  }
  s.CloseSkillSheet(kOkButton);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  VECTOR_CLASS<cSkill> skills = s.SavedSkills();
  ASSERT_EQ(nSkills + 3, skills.Size());
  EXPECT_EQ("ｼﾝｷ一", skills.At(nSkills + 1).m_strName);
  EXPECT_EQ("ｼﾝｷ二", skills.At(nSkills + 2).m_strName);
  for (int i = 0; i < skills.Size(); ++i) EXPECT_EQ(i, skills.At(i).m_nIndex) << skills.At(i).m_strName;
}

// After an import the append line is current and the controls show its empty
// record, not the old values of the line shown before; a line chosen then shows
// what was imported into it, and what is typed there is stored with it.
TEST(DatabaseSkillSheet, ImportShowsTheCurrentLineAndKeepsAnEditAfterIt) {
  std::string dir = stagedrive::StageProject("editor_db_skillsheet_csv_edit");
  SkillSheet s(dir);
  ASSERT_NE(nullptr, s.hPage);
  SelectLine(s.hPage, IDC_SKS_LIST, 0);
  ASSERT_NE("777", ItemText(s.hPage, IDC_SKS_PRICE));
  ASSERT_TRUE(s.RunCsvCommand(IDC_SKS_CSVSAVE, "CSVファイルの保存", "csv\\Skill01.csv"));
  std::string strCsv = dir + "\\csv\\Skill01.csv";
  ASSERT_TRUE(SetFirstSkillCell(strCsv, "値段_d", "777"));
  ASSERT_TRUE(SetFirstSkillCell(strCsv, "スキル名_d", "ｲﾝﾎﾟｰﾄ"));
  ASSERT_TRUE(s.RunCsvCommand(IDC_SKS_CSVLOAD, "CSVファイルの読込", "csv\\Skill01.csv"));
  int nAppendLine = ListCount(s.hPage, IDC_SKS_LIST) - 1;
  EXPECT_TRUE(stagedrive::Becomes(std::string(""), [&] { return ItemText(s.hPage, IDC_SKS_NAME); }, "名称"));
  EXPECT_EQ(nAppendLine, (int)SendDlgItemMessageA(s.hPage, IDC_SKS_LIST, LB_GETCARETINDEX, 0, 0))
      << "the append line is current";
  SelectLine(s.hPage, IDC_SKS_LIST, 0);
  EXPECT_TRUE(stagedrive::Becomes(std::string("777"), [&] { return ItemText(s.hPage, IDC_SKS_PRICE); }, "値段"));
  EXPECT_EQ("ｲﾝﾎﾟｰﾄ", ItemText(s.hPage, IDC_SKS_NAME));
  SetDlgItemTextA(s.hPage, IDC_SKS_HELP, "");
  TypeBytes(GetDlgItem(s.hPage, IDC_SKS_HELP), "読込後の説明");
  s.CloseSkillSheet(kOkButton);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  VECTOR_CLASS<cSkill> skills = s.SavedSkills();
  ASSERT_GE(skills.Size(), 2);
  EXPECT_EQ(777, skills.At(1).m_nPrice);
  EXPECT_EQ("ｲﾝﾎﾟｰﾄ", skills.At(1).m_strName);
  EXPECT_EQ("読込後の説明", skills.At(1).m_strHelp);
}

// Closing the skill sheet gives the keyboard focus back to the database sheet:
// its Alt+A applies at once, with no click on it first.
TEST(DatabaseSkillSheet, AltAAppliesRightAfterTheSkillSheetCloses) {
  std::string dir = stagedrive::StageProject("editor_db_skillsheet_focus");
  SkillSheet s(dir);
  ASSERT_NE(nullptr, s.hPage);
  SelectLine(s.hPage, IDC_SKS_LIST, 0);
  SetDlgItemTextA(s.hPage, IDC_SKS_NAME, "ﾌｫｰｶｽ");
  s.CloseSkillSheet(kOkButton);
  ASSERT_FALSE(IsWindow(s.hSkillSheet));
  HWND hApply = GetDlgItem(s.hSheet, kApplyButton);
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 enabled"));
  EXPECT_TRUE(stagedrive::Becomes(s.hSheet, [] { return GetForegroundWindow(); }, "the foreground window"));
  stagedrive::Chord(VK_MENU, 'A');
  EXPECT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 enabled"));
  VECTOR_CLASS<cSkillList> types = LoadTable<cSkillList>(dir, PP_SKILL);
  ASSERT_GT(types.Size(), 0);
  ASSERT_GE(types.At(0).m_Skills.Size(), 2);
  EXPECT_EQ("ﾌｫｰｶｽ", types.At(0).m_Skills.At(1).m_strName);
}

// On a 1024 x 768 screen the skill sheet opens inside it, its buttons included, and
// its page reads whole; the database sheet keeps its caption on it.
TEST(DatabaseSkillSheet, OpensInsideA1024x768Screen) {
  SetEnvironmentVariableA("SKARN_WORK_AREA", "1024x768");
  SkillSheet s(stagedrive::StageProject("editor_db_skillsheet_small_screen"));
  SetEnvironmentVariableA("SKARN_WORK_AREA", nullptr);
  ASSERT_NE(nullptr, s.hPage);
  const RECT kScreen = {0, 0, 1024, 768};
  auto inside = [&](HWND hWnd) {
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return rc.left >= kScreen.left && rc.top >= kScreen.top && rc.right <= kScreen.right && rc.bottom <= kScreen.bottom;
  };
  RECT rcSheet = {};
  GetWindowRect(s.hSkillSheet, &rcSheet);
  EXPECT_TRUE(inside(s.hSkillSheet)) << rcSheet.left << "," << rcSheet.top << " - " << rcSheet.right << ","
                                     << rcSheet.bottom;
  for (HWND h : {GetDlgItem(s.hSkillSheet, IDOK), GetDlgItem(s.hSkillSheet, IDCANCEL),
                 GetDlgItem(s.hSkillSheet, kApplyButton), GetDlgItem(s.hPage, IDC_SKS_CSVLOAD),
                 GetDlgItem(s.hPage, IDC_SKS_CSVSAVE)}) {
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(inside(h)) << guikit::GetText(h);
  }
  EXPECT_EQ("", layoutcheck::Join(layoutcheck::Problems(s.hPage, IDD_DBSKILLSHEET))) << "the page reads whole";
  RECT rcDb = {};
  GetWindowRect(s.hSheet, &rcDb);
  EXPECT_GE(rcDb.top, 0) << "the database sheet's caption";
  EXPECT_GE(rcDb.left, 0);
  EXPECT_LE(rcDb.right, kScreen.right);
}

// Alt+A, or a click on 適用, in the skill sheet leaves the focus where it was:
// typing goes on in the edit, and Enter presses OK, which keeps what was typed.
TEST(DatabaseSkillSheet, TypingGoesOnAfterApplyAndEnterPressesOk) {
  for (bool bClickApply : {false, true}) {
    SCOPED_TRACE(bClickApply ? "a click on 適用" : "Alt+A");
    SkillSheet s(stagedrive::StageProject(bClickApply ? "editor_db_skillsheet_apply_click"
                                                      : "editor_db_skillsheet_apply_alta"));
    ASSERT_NE(nullptr, s.hPage);
    SelectLine(s.hPage, IDC_SKS_LIST, 0);
    TypeAroundApply(s.hSkillSheet, GetDlgItem(s.hPage, IDC_SKS_PRICE), bClickApply, "30", '5', '6');
    if (HasFatalFailure()) return;
    stagedrive::TapKey(VK_RETURN);
    for (int i = 0; i < 400 && IsWindow(s.hSkillSheet); ++i) guikit::Pump(25);
    ASSERT_FALSE(IsWindow(s.hSkillSheet)) << "Enter closes the skill sheet";
    VECTOR_CLASS<cSkill> skills = s.SavedSkills();
    ASSERT_GE(skills.Size(), 2);
    EXPECT_EQ(3056, skills.At(1).m_nPrice);
  }
}

// The effect picker opened from the skill sheet on a 1024 x 768 screen: wider than
// the screen, it keeps its left edge and its height on it.
TEST(DatabaseSkillSheet, EffectPickerOpensOnA1024x768Screen) {
  SetEnvironmentVariableA("SKARN_WORK_AREA", "1024x768");
  SkillSheet s(stagedrive::StageProject("editor_db_skillsheet_picker"));
  SetEnvironmentVariableA("SKARN_WORK_AREA", nullptr);
  ASSERT_NE(nullptr, s.hPage);
  SelectLine(s.hPage, IDC_SKS_LIST, 0);
  Command(s.hPage, IDC_SKS_PICKEFFECT, BN_CLICKED);
  HWND hPicker = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "グラフィックの選択");
  ASSERT_NE(nullptr, hPicker);
  RECT rc = {};
  GetWindowRect(hPicker, &rc);
  EXPECT_GT(rc.right - rc.left, 1024);
  EXPECT_EQ(0, rc.left);
  EXPECT_GE(rc.top, 0);
  EXPECT_LE(rc.bottom, 768);
  PostMessageA(hPicker, WM_CLOSE, 0, 0);
  EXPECT_TRUE(stagedrive::WaitGone(hPicker));
}

}  // namespace
