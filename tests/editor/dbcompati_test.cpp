// The compatibility-type page of the database sheet and its influence editor.
#include <windows.h>

#include <vector>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

enum { TAB_COMPATI = 4 };

const std::string kEnd(64, '-');

class DatabaseCompatiType : public SheetPageTest {};

// Opens the influence editor with "挿入" and closes it with the button.
void InsertWithEditor(const Sheet& s, HWND hPage, int nButton) {
  Command(hPage, IDC_DBSKILLTYPE_INSERT, BN_CLICKED);
  HWND hInfl = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "相性");
  ASSERT_NE(nullptr, hInfl);
  launch::Answer(hInfl, nButton);
  guikit::Pump(200);
}

TEST_F(DatabaseCompatiType, InfluenceRowsEditorKeysAndApply) {
  ASSERT_TRUE(Open("editor_db_compati", TAB_COMPATI));
  EXPECT_EQ(std::vector<std::string>({"1 人間", "2 獣", "3 聖", "4 不死", kEnd}), Lines(hPage, IDC_DBSKILLTYPE_LIST));
  SelectLine(hPage, IDC_DBSKILLTYPE_LIST, 2);
  const std::string kHoly = "不死 に対して ダメージ X ％ 200";
  EXPECT_EQ(std::vector<std::string>({kHoly, kEnd}), Lines(hPage, IDC_DBSKILLTYPE_INFLS));
  // "挿入" with "ｷｬﾝｾﾙ" changes nothing; with OK the new influence comes before the current row.
  SelectLine(hPage, IDC_DBSKILLTYPE_INFLS, 0);
  InsertWithEditor(*s, hPage, IDC_DLG_CANCEL);
  EXPECT_EQ(std::vector<std::string>({kHoly, kEnd}), Lines(hPage, IDC_DBSKILLTYPE_INFLS));
  InsertWithEditor(*s, hPage, IDC_DLG_OK);
  const std::string kNew = "人間 に対して 命中率 ＝ 0";
  EXPECT_EQ(std::vector<std::string>({kNew, kHoly, kEnd}), Lines(hPage, IDC_DBSKILLTYPE_INFLS));
  // Ctrl+I inserts without the editor; the influence pastes into another type.
  stagedrive::Activate(s->hSheet);
  ClickLine(hPage, IDC_DBSKILLTYPE_INFLS, 0);
  stagedrive::CtrlKey('I');
  EXPECT_TRUE(stagedrive::Becomes(std::vector<std::string>({kNew, kNew, kHoly, kEnd}),
                                  [&] { return Lines(hPage, IDC_DBSKILLTYPE_INFLS); }, "influences"));
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s->e.pi.dwProcessId, "相性", 500));
  ClickLine(hPage, IDC_DBSKILLTYPE_INFLS, 2);
  stagedrive::CtrlKey('C');
  ClickLine(hPage, IDC_DBSKILLTYPE_LIST, 1);
  ClickLine(hPage, IDC_DBSKILLTYPE_INFLS, 0);
  stagedrive::CtrlKey('V');
  EXPECT_TRUE(stagedrive::Becomes(std::vector<std::string>({kHoly, "人間 に対して 必殺率 ＋ 5", kEnd}),
                                  [&] { return Lines(hPage, IDC_DBSKILLTYPE_INFLS); }, "influences"));
  s->Press(kApplyButton);
  // The loader keeps the influences on types of the table in memory.
  kit::GlobalTablesScope tables;
  g_Database.m_CompatiTypes.Resize(5);
  VECTOR_CLASS<cCompatiType> types = LoadTable<cCompatiType>(dir, PP_COMPATITYPE);
  ASSERT_EQ(5, types.Size());
  ASSERT_EQ(3, types.At(3).m_Infls.Size());
  const cInfl& added = types.At(3).m_Infls.At(0);
  EXPECT_EQ(1, added.m_nVersusType);
  EXPECT_EQ(0, added.m_nKind);
  EXPECT_EQ(0, added.m_nOperator);
  EXPECT_EQ(0, added.m_nValue);
  ASSERT_EQ(2, types.At(2).m_Infls.Size());
  EXPECT_TRUE(types.At(2).m_Infls.At(0).IsEqual(&types.At(3).m_Infls.At(2)));
  s->CancelAndQuit();
}

// A new name reaches the influence rows after Apply; an influence against a type
// beyond the stored table shows "?" and keeps its type through the editor.
TEST_F(DatabaseCompatiType, NamesFollowApplyAndAMissingTypeIsKept) {
  ASSERT_TRUE(Open("editor_db_compati_names", TAB_COMPATI));
  SelectLine(hPage, IDC_DBSKILLTYPE_LIST, 3);
  SetDlgItemTextA(hPage, IDC_DBSKILLTYPE_NAME, "亡者");
  guikit::Pump(200);
  EXPECT_EQ("4 亡者", ListLine(hPage, IDC_DBSKILLTYPE_LIST, 3));
  SelectLine(hPage, IDC_DBSKILLTYPE_LIST, 2);
  EXPECT_EQ("不死 に対して ダメージ X ％ 200", ListLine(hPage, IDC_DBSKILLTYPE_INFLS, 0));
  s->Press(kApplyButton);
  s->SelectTab(0);
  s->SelectTab(TAB_COMPATI);
  EXPECT_EQ("亡者 に対して ダメージ X ％ 200", ListLine(hPage, IDC_DBSKILLTYPE_INFLS, 0));
  // 聖's influence on type 4, copied, is pasted back once three types remain stored.
  stagedrive::Activate(s->hSheet);
  ClickLine(hPage, IDC_DBSKILLTYPE_LIST, 2);
  ClickLine(hPage, IDC_DBSKILLTYPE_INFLS, 0);
  stagedrive::CtrlKey('C');
  Command(hPage, IDC_DB_COUNT, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(*s, "データ数", "3"));
  s->Press(kApplyButton);
  s->SelectTab(0);
  s->SelectTab(TAB_COMPATI);
  stagedrive::Activate(s->hSheet);
  ClickLine(hPage, IDC_DBSKILLTYPE_LIST, 2);
  EXPECT_EQ(std::vector<std::string>({kEnd}), Lines(hPage, IDC_DBSKILLTYPE_INFLS)) << "stored without it";
  ClickLine(hPage, IDC_DBSKILLTYPE_INFLS, 0);
  stagedrive::CtrlKey('V');
  EXPECT_TRUE(stagedrive::Becomes(std::string("? に対して ダメージ X ％ 200"),
                                  [&] { return ListLine(hPage, IDC_DBSKILLTYPE_INFLS, 0); }, "first influence"));
  SelectLine(hPage, IDC_DBSKILLTYPE_INFLS, 0);
  Command(hPage, IDC_DBSKILLTYPE_EDIT, BN_CLICKED);
  HWND hInfl = guikit::WaitProcessDialog(s->e.pi.dwProcessId, "相性");
  ASSERT_NE(nullptr, hInfl);
  EXPECT_EQ(CB_ERR, (int)SendDlgItemMessageA(hInfl, IDC_INFL_TYPE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(3, (int)SendDlgItemMessageA(hInfl, IDC_INFL_TYPE, CB_GETCOUNT, 0, 0));
  SetDlgItemTextA(hInfl, IDC_INFL_VALUE, "300");
  launch::Answer(hInfl, IDC_DLG_OK);
  guikit::Pump(200);
  EXPECT_EQ("? に対して ダメージ X ％ 300", ListLine(hPage, IDC_DBSKILLTYPE_INFLS, 0));
  s->CancelAndQuit();
}

}  // namespace
