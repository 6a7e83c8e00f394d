// The editor's start-up measures the property-sheet scale once and keeps it in a
// file while the Windows version and the icon-title font stay.
#include "editor/sheetsize.h"
#include "framework/sysinfo.h"
#include "model/editconfig.h"
#include "tests/framework/wndtest.h"

namespace {

using wndtest::PumpManaged;

class SheetSizeTest : public wndtest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    m_dSavedX = g_SheetRateX;
    m_dSavedY = g_SheetRateY;
  }
  void TearDown() override {
    g_SheetRateX = m_dSavedX;
    g_SheetRateY = m_dSavedY;
    MainWindowTest::TearDown();
    cHook::Unhook();
  }
  double m_dSavedX = 1, m_dSavedY = 1;
};

TEST_F(SheetSizeTest, StartUpMeasuresOnceAndReusesTheFileWhileFontAndVersionStay) {
  std::string dir = guikit::MakeTempDir("sheet_size");
  std::string log = dir + "\\Report.txt";
  ASSERT_EQ(1, CreateReportLog(log.c_str()));
  std::string path = dir + "\\SheetSize.dat";
  int nField = 0;
  wndtest::TEST_DLG<21> owner(&nField);
  owner.CreateModeless(0, TRUE);

  PROP_PROPSHEETSIZE* lpSheet = nullptr;
  g_SheetRateX = g_SheetRateY = 1.0;
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  ASSERT_NE(nullptr, lpSheet) << "the measuring sheet stays until the manager reaps it";
  double dMeasuredX = g_SheetRateX, dMeasuredY = g_SheetRateY;
  EXPECT_GT(dMeasuredX, 0.2);
  EXPECT_GT(dMeasuredY, 0.2);
  PumpManaged(100);
  EXPECT_EQ(nullptr, lpSheet) << "closed by WM_CLOSE and deleted on the next message";

  cPropSheetSize size;
  ASSERT_EQ(1, size.LoadFromFile(path.c_str()));
  EXPECT_DOUBLE_EQ(dMeasuredX, size.m_dRateX);
  EXPECT_DOUBLE_EQ(dMeasuredY, size.m_dRateY);
  EXPECT_TRUE(IsOsVersion(size.m_nOsMajor, size.m_nOsMinor));
  LOGFONTA lf = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
  EXPECT_EQ(std::string(lf.lfFaceName), size.m_strFontFace);
  EXPECT_EQ(lf.lfHeight, size.m_nFontHeight);

  // A stored scale under the same facts is taken as it is.
  size.m_dRateX = 0.5;
  size.m_dRateY = 0.25;
  ASSERT_EQ(1, size.SaveToFile(path.c_str()));
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  EXPECT_EQ(nullptr, lpSheet);
  EXPECT_DOUBLE_EQ(0.5, g_SheetRateX);
  EXPECT_DOUBLE_EQ(0.25, g_SheetRateY);

  // Another icon-title font height: measured anew and the record replaced.
  size.m_nFontHeight += 3;
  ASSERT_EQ(1, size.SaveToFile(path.c_str()));
  InitSheetRate(path.c_str(), &owner, &lpSheet);
  PumpManaged(100);
  EXPECT_DOUBLE_EQ(dMeasuredX, g_SheetRateX);
  ASSERT_EQ(1, size.LoadFromFile(path.c_str()));
  EXPECT_EQ(lf.lfHeight, size.m_nFontHeight);
  EXPECT_DOUBLE_EQ(dMeasuredX, size.m_dRateX);

  std::string text = guikit::ReadFileBytes(log);
  EXPECT_NE(std::string::npos, text.find("Sheet Rate : OK\r\n"));
  char line[64];
  snprintf(line, sizeof(line), "Sheet Rate = (%lf,%lf)\r\n", 0.5, 0.25);
  EXPECT_NE(std::string::npos, text.find(line)) << text;
  owner.End(0);
  g_ReportLogPath[0] = '\0';
}

// The scale is the ratio of the dialog units of a page's font to those of the sheet,
// by which the sheet sizes its pages: a scaled template comes out at its own units.
TEST_F(SheetSizeTest, TheScaleIsTheRatioOfThePageUnitsToTheSheetUnits) {
  int nField = 0;
  wndtest::TEST_DLG<23> owner(&nField);
  owner.CreateModeless(0, TRUE);
  PROP_PROPSHEETSIZE* lpSheet = new PROP_PROPSHEETSIZE(1, &owner, &g_WndManager, &lpSheet);
  g_SheetRateX = g_SheetRateY = 1.0;
  MeasureSheetRate(lpSheet);
  ASSERT_NE(nullptr, lpSheet->m_hSheetWnd);
  RECT rcPage = {0, 0, 4000, 4000}, rcSheet = rcPage;
  ASSERT_TRUE(MapDialogRect((HWND)SendMessageA(lpSheet->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0), &rcPage));
  ASSERT_TRUE(MapDialogRect(lpSheet->m_hSheetWnd, &rcSheet));
  EXPECT_DOUBLE_EQ((double)rcPage.right / rcSheet.right, g_SheetRateX);
  EXPECT_DOUBLE_EQ((double)rcPage.bottom / rcSheet.bottom, g_SheetRateY);
  SendMessageA(lpSheet->m_hSheetWnd, WM_CLOSE, 0, 0);
  PumpManaged(100);
  EXPECT_EQ(nullptr, lpSheet);
  owner.End(0);
}

}  // namespace
