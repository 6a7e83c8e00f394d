// The terrain, party-variable and world-chip pages of the database sheet.
#include <windows.h>

#include <algorithm>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/bytes.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

enum { TAB_LAND = 5, TAB_PTVAL = 6, TAB_BACK = 10, TAB_WORLDCHIP = 14 };

bool AllBlack(const std::vector<COLORREF>& shot) {
  return std::all_of(shot.begin(), shot.end(), [](COLORREF c) { return c == 0; });
}

// Inside its one-pixel frame, which the control draws in the frame colour (the
// preview paints over it, or not, depending on the order of the paints), a 32 x 32
// preview is all black.
bool BlackInside(const std::vector<COLORREF>& shot) {
  if (shot.size() != 32u * 32u) return false;
  for (int y = 1; y < 31; ++y)
    for (int x = 1; x < 31; ++x)
      if (shot[y * 32 + x] != 0) return false;
  return true;
}

// The control's pixels once they are black inside, else as shown after three
// seconds: a busy machine may paint a page late.
std::vector<COLORREF> BlackShot(HWND hCtl) {
  std::vector<COLORREF> shot;
  for (int i = 0; i < 30; ++i) {
    guikit::Pump(100);
    shot = Shot(hCtl);
    if (BlackInside(shot)) break;
  }
  return shot;
}

TEST(DatabaseLand, RatesGraphicPreviewsAndApplyNumbers) {
  std::string dir = stagedrive::StageProject("editor_db_land");
  // Terrains are loaded with the project's element list.
  kit::GlobalTablesScope tables;
  ASSERT_EQ(1, g_System.LoadFromFile(Path(dir, PP_SYSTEM).c_str()));
  {
    VECTOR_CLASS<cLand> lands = LoadTable<cLand>(dir, PP_LAND);
    ASSERT_GE(lands.Size(), 3);
    for (cLand& l : lands) l.m_nIndex = 7;
    ASSERT_EQ(1, SaveVectorFile(&lands, Path(dir, PP_LAND).c_str()));
  }
  VECTOR_CLASS<cLand> before = LoadTable<cLand>(dir, PP_LAND);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_LAND);
  HWND hPage = s.Page();
  EXPECT_EQ(before.Size() + 1, ListCount(hPage, IDC_DBLAND_LIST));
  EXPECT_EQ("01 草原", ListLine(hPage, IDC_DBLAND_LIST, 0));
  for (int nLand : {0, 3}) {
    SelectLine(hPage, IDC_DBLAND_LIST, nLand);
    EXPECT_EQ(std::vector<std::string>({"炎 100", "氷 100", "雷 100", "聖 100", std::string(64, '-')}),
              std::vector<std::string>({ListLine(hPage, IDC_DBLAND_RATES, 0), ListLine(hPage, IDC_DBLAND_RATES, 1),
                                        ListLine(hPage, IDC_DBLAND_RATES, 2), ListLine(hPage, IDC_DBLAND_RATES, 3),
                                        ListLine(hPage, IDC_DBLAND_RATES, 4)}))
        << nLand;
  }
  // "編集" sets the rate of the chosen element.
  SelectLine(hPage, IDC_DBLAND_RATES, 1);
  Command(hPage, IDC_DBLAND_RATE_EDIT, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(s, "属性修正(%)", "150"));
  EXPECT_EQ("氷 150", ListLine(hPage, IDC_DBLAND_RATES, 1));
  // The graphic is held in 0 .. 255; both previews draw.
  SetDlgItemTextA(hPage, IDC_DBLAND_CHIP, "300");
  Choose(hPage, IDC_DBSYMBOL_NUMBER, 1);
  guikit::Pump(200);
  guikit::Pump(300);
  std::vector<COLORREF> chip = Shot(GetDlgItem(hPage, IDC_DBLAND_CHIP_PREVIEW));
  std::vector<COLORREF> symbol = Shot(GetDlgItem(hPage, IDC_DBSYMBOL_PREVIEW));
  EXPECT_EQ(32u * 32u, chip.size());
  EXPECT_EQ(32u * 32u, symbol.size());
  EXPECT_FALSE(AllBlack(symbol));
  SetDlgItemTextA(hPage, IDC_DBLAND_CHIP, "2");
  guikit::Pump(300);
  EXPECT_FALSE(AllBlack(Shot(GetDlgItem(hPage, IDC_DBLAND_CHIP_PREVIEW))));
  SetDlgItemTextA(hPage, IDC_DBLAND_CHIP, "300");
  guikit::Pump(200);
  s.Press(kApplyButton);
  VECTOR_CLASS<cLand> after = LoadTable<cLand>(dir, PP_LAND);
  ASSERT_EQ(before.Size(), after.Size());
  for (int i = 0; i < after.Size(); ++i) EXPECT_EQ(i, after.At(i).m_nIndex);
  EXPECT_EQ(255, after.At(3).m_nGraphic);
  EXPECT_EQ(150, after.At(3).m_ElemRates.At(2));
  // Besides its number, the graphic and the rate every terrain reloads as it was.
  after.At(3).m_nGraphic = before.At(3).m_nGraphic;
  after.At(3).m_ElemRates.At(2) = before.At(3).m_ElemRates.At(2);
  for (int i = 0; i < after.Size(); ++i) {
    after.At(i).m_nIndex = 7;
    EXPECT_TRUE(after.At(i).IsEqual(&before.At(i))) << i;
  }
  // A background renamed on its page reaches the combo after Apply.
  s.SelectTab(TAB_BACK);
  SelectLine(s.Page(), IDC_DBBACK_LIST, 0);
  SetDlgItemTextA(s.Page(), IDC_DBMEDIA_NAME, "野原");
  guikit::Pump(200);
  s.SelectTab(TAB_LAND);
  EXPECT_EQ("001 草原", procdrive::ComboLine(GetDlgItem(hPage, IDC_DBLAND_BACK), 0));
  s.Press(kApplyButton);
  s.SelectTab(TAB_BACK);
  s.SelectTab(TAB_LAND);
  EXPECT_EQ("001 野原", procdrive::ComboLine(GetDlgItem(hPage, IDC_DBLAND_BACK), 0));
  s.CancelAndQuit();
}

TEST(DatabasePtVal, RenamingACommonVariableActsAtOnceAndStays) {
  std::string dir = stagedrive::StageProject("editor_db_ptval");
  {
    VECTOR_CLASS<cPtVal> vals = LoadTable<cPtVal>(dir, PP_PARTYVAL);
    ASSERT_EQ(4, vals.Size());
    vals.At(3).m_nCommonVar = 1000;
    ASSERT_EQ(1, SaveVectorFile(&vals, Path(dir, PP_PARTYVAL).c_str()));
  }
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_PTVAL);
  HWND hPage = s.Page();
  EXPECT_EQ("1 ゴールド", ListLine(hPage, IDC_DBPTVAL_LIST, 0));
  EXPECT_EQ("2 難易度", ListLine(hPage, IDC_DBPTVAL_LIST, 1));
  EXPECT_EQ("3 名声", ListLine(hPage, IDC_DBPTVAL_LIST, 2));
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hPage, IDC_DBPTVAL_COMMONVAR, CB_GETCURSEL, 0, 0));
  Command(hPage, IDC_DBPTVAL_RENAME, BN_CLICKED);
  ASSERT_TRUE(AnswerInput(s, "変数名の入力", "所持金"));
  EXPECT_EQ("001 所持金", procdrive::ComboLine(GetDlgItem(hPage, IDC_DBPTVAL_COMMONVAR), 0));
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hPage, IDC_DBPTVAL_COMMONVAR, CB_GETCURSEL, 0, 0));
  // Common variable 1000 shows no selection, and the button only beeps.
  SelectLine(hPage, IDC_DBPTVAL_LIST, 2);
  EXPECT_EQ(CB_ERR, (int)SendDlgItemMessageA(hPage, IDC_DBPTVAL_COMMONVAR, CB_GETCURSEL, 0, 0));
  Command(hPage, IDC_DBPTVAL_RENAME, BN_CLICKED);
  EXPECT_EQ(nullptr, guikit::WaitProcessDialog(s.e.pi.dwProcessId, "変数名の入力", 1000));
  s.CancelAndQuit();
  VECTOR_CLASS<cGValInfo> names = LoadTable<cGValInfo>(dir, PP_GVAL_INFO);
  ASSERT_EQ(GVAL_COUNT, names.Size());
  EXPECT_EQ("所持金", names.At(1).m_strName) << "the sheet's Cancel keeps the name";
}

TEST(DatabaseWorldChip, PreviewAndApplyNumbersTheChipsByPosition) {
  std::string dir = stagedrive::StageProject("editor_db_worldchip");
  cWorldMap before;
  ASSERT_EQ(1, before.LoadFromFile(Path(dir, PP_WORLDMAP).c_str()));
  ASSERT_EQ(12, before.m_WorldChips.Size());
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_WORLDCHIP);
  HWND hPage = s.Page();
  ASSERT_EQ(13, ListCount(hPage, IDC_DBWORLDCHIP_LIST));
  EXPECT_EQ("01 平原", ListLine(hPage, IDC_DBWORLDCHIP_LIST, 0));
  EXPECT_EQ("12 川", ListLine(hPage, IDC_DBWORLDCHIP_LIST, 11));
  HWND hPreview = GetDlgItem(hPage, IDC_DBWORLDCHIP_PREVIEW);
  std::vector<COLORREF> first = Shot(hPreview);
  SetDlgItemTextA(hPage, IDC_DBWORLDCHIP_GRAPHIC, "9");
  guikit::Pump(300);
  std::vector<COLORREF> ninth = Shot(hPreview);
  ASSERT_EQ(32u * 32u, ninth.size());
  EXPECT_FALSE(AllBlack(ninth));
  EXPECT_NE(first, ninth);
  SetDlgItemTextA(hPage, IDC_DBWORLDCHIP_GRAPHIC, "0");
  guikit::Pump(200);
  // Chip 2 (森) cut and pasted before chip 0.
  stagedrive::Activate(s.hSheet);
  ClickLine(hPage, IDC_DBWORLDCHIP_LIST, 1);
  stagedrive::CtrlKey('X');
  guikit::Pump(200);
  ClickLine(hPage, IDC_DBWORLDCHIP_LIST, 0);
  stagedrive::CtrlKey('V');
  EXPECT_TRUE(stagedrive::Becomes(std::string("01 森"), [&] { return ListLine(hPage, IDC_DBWORLDCHIP_LIST, 0); },
                                  "first chip"));
  EXPECT_EQ("02 平原", ListLine(hPage, IDC_DBWORLDCHIP_LIST, 1));
  s.Press(kApplyButton);
  cWorldMap after;
  ASSERT_EQ(1, after.LoadFromFile(Path(dir, PP_WORLDMAP).c_str()));
  ASSERT_EQ(12, after.m_WorldChips.Size());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i, after.m_WorldChips.At(i).m_nNo) << i;
  EXPECT_EQ("森", after.m_WorldChips.At(0).m_strName);
  EXPECT_EQ(1, after.m_WorldChips.At(0).m_nGraphic);
  EXPECT_EQ("平原", after.m_WorldChips.At(1).m_strName);
  // The rest of the world map is unchanged.
  after.m_WorldChips = before.m_WorldChips;
  EXPECT_TRUE(after.IsEqual(&before));
  s.CancelAndQuit();
}

}  // namespace

namespace {

// With a symbol image narrower than one icon and a world-chip image smaller than
// one chip the previews stay black, the enemy icon's too.
TEST(DatabaseRules, PreviewsStayBlackWithoutUsableImages) {
  std::string dir = stagedrive::StageProject("editor_db_noimages");
  std::string strRow = std::string(1, '\0') + std::string(8 * 3, '\x7f');
  std::string strRows;
  for (int y = 0; y < 8; ++y) strRows += strRow;
  std::string strPng = guikit::MakePng(8, 8, 8, 2, strRows);
  ASSERT_FALSE(strPng.empty());
  for (const char* lpName : {"\\image\\Symbol.png", "\\image\\WorldMapChip.png"})
    kit::WriteFixture(dir + lpName, strPng);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_WORLDCHIP);
  HWND hPage = s.Page();
  SetDlgItemTextA(hPage, IDC_DBWORLDCHIP_GRAPHIC, "9");
  std::vector<COLORREF> shot = BlackShot(GetDlgItem(hPage, IDC_DBWORLDCHIP_PREVIEW));
  EXPECT_EQ(32u * 32u, shot.size());
  EXPECT_TRUE(BlackInside(shot));
  s.SelectTab(TAB_LAND);
  hPage = s.Page();
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hPage, IDC_DBSYMBOL_NUMBER, CB_GETCOUNT, 0, 0));
  shot = BlackShot(GetDlgItem(hPage, IDC_DBSYMBOL_PREVIEW));
  EXPECT_EQ(32u * 32u, shot.size());
  EXPECT_TRUE(BlackInside(shot));
  // The enemy page's icon preview too.
  s.SelectTab(2);
  hPage = s.Page();
  EXPECT_EQ(0, (int)SendDlgItemMessageA(hPage, IDC_DBENEMY_ICON, CB_GETCOUNT, 0, 0));
  Command(hPage, IDC_DBENEMY_ICON, CBN_SELCHANGE);
  shot = BlackShot(GetDlgItem(hPage, IDC_DBENEMY_ICON_PREVIEW));
  EXPECT_EQ(32u * 32u, shot.size());
  EXPECT_TRUE(BlackInside(shot));
  s.CancelAndQuit();
}

}  // namespace
