// The help page of the database sheet and its text editor.
#include <windows.h>

#include <cstring>
#include <sstream>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

enum { TAB_HELP = 13 };

// "挿入" on the current page row, the text typed into the editor, then the button.
// The text is pasted, as the user would.
void InsertPage(const Sheet& s, HWND hPage, const std::string& strText, int nButton) {
  Command(hPage, IDC_DBHELP_INSERT, BN_CLICKED);
  HWND hText = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "本文");
  ASSERT_NE(nullptr, hText);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, strText.size() + 1);
  memcpy(GlobalLock(hMem), strText.c_str(), strText.size() + 1);
  GlobalUnlock(hMem);
  SetClipboardData(CF_TEXT, hMem);
  CloseClipboard();
  SendDlgItemMessageA(hText, IDC_TEXT_EDIT, WM_PASTE, 0, 0);
  guikit::Pump(100);
  launch::Answer(hText, nButton);
  guikit::Pump(200);
}

TEST(DatabaseHelp, PagesInsertDeleteLimitsAndApply) {
  std::string dir = stagedrive::StageProject("editor_db_help");
  {
    // A topic without pages, as a file may hold one.
    VECTOR_CLASS<cEdHelp> helps = LoadTable<cEdHelp>(dir, PP_HELP);
    ASSERT_EQ(4, helps.Size());
    helps.PushBack(cEdHelp());
    helps.At(4).m_strHeading = "空";
    helps.At(4).m_Texts.Clear();
    ASSERT_EQ(1, SaveVectorFile(&helps, Path(dir, PP_HELP).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_HELP);
  HWND hPage = s.Page();
  EXPECT_EQ("1 ゲームの流れ", ListLine(hPage, IDC_DBHELP_LIST, 0));
  EXPECT_EQ("4 地形", ListLine(hPage, IDC_DBHELP_LIST, 3));
  // The only page of a topic cannot be deleted.
  SelectLine(hPage, IDC_DBHELP_PAGES, 0);
  Command(hPage, IDC_DBHELP_DELETE, BN_CLICKED);
  guikit::Pump(200);
  EXPECT_EQ(2, ListCount(hPage, IDC_DBHELP_PAGES));
  // "挿入" on the end row appends, in order.
  SelectLine(hPage, IDC_DBHELP_LIST, 3);
  SelectLine(hPage, IDC_DBHELP_PAGES, 1);
  InsertPage(s, hPage, "two", IDC_DLG_OK);
  InsertPage(s, hPage, "three", IDC_DLG_OK);
  ASSERT_EQ(4, ListCount(hPage, IDC_DBHELP_PAGES));
  EXPECT_EQ("2 two", ListLine(hPage, IDC_DBHELP_PAGES, 1));
  EXPECT_EQ("3 three", ListLine(hPage, IDC_DBHELP_PAGES, 2));
  // A text is held in 29 lines of 39 characters.
  std::string strLong;
  for (int i = 0; i < 31; ++i) strLong += std::string(45, 'a' + i % 26) + "\r\n";
  InsertPage(s, hPage, strLong, IDC_DLG_OK);
  // A cancelled "挿入" leaves a topic without pages so.
  SelectLine(hPage, IDC_DBHELP_LIST, 4);
  EXPECT_EQ(1, ListCount(hPage, IDC_DBHELP_PAGES));
  InsertPage(s, hPage, "dropped", IDC_DLG_CANCEL);
  EXPECT_EQ(1, ListCount(hPage, IDC_DBHELP_PAGES));
  s.Press(kApplyButton);
  VECTOR_CLASS<cEdHelp> helps = LoadTable<cEdHelp>(dir, PP_HELP);
  ASSERT_EQ(5, helps.Size());
  EXPECT_EQ(0, helps.At(4).m_Texts.Size());
  const cEdHelp& land = helps.At(3);
  ASSERT_EQ(4, land.m_Texts.Size());
  EXPECT_EQ("two", land.m_Texts.At(1).m_strText);
  EXPECT_EQ("three", land.m_Texts.At(2).m_strText);
  std::istringstream lines(land.m_Texts.At(3).m_strText);
  int nLines = 0;
  for (std::string strLine; std::getline(lines, strLine); ++nLines) {
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    EXPECT_LE(strLine.size(), 39u) << nLines;
  }
  EXPECT_LE(nLines, 29);
  s.CancelAndQuit();
}

}  // namespace
