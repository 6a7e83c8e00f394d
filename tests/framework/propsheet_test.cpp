// Property sheets: pages from scaled templates, the sheet scale, and the window
// manager deleting a sheet the user has closed.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/framework/ctrltest_rc.h"
#include "tests/framework/wndtest.h"

namespace {

using wndtest::PumpManaged;

// Page on a 101 x 101 extended template.
class TEST_PAGE : public DLG_CLASS {
 public:
  explicit TEST_PAGE(DLG_CLASS* lpOwner) : DLG_CLASS(IDD_CTRLTEST_PAGE, lpOwner, 2, &g_WndManager) {
    SetClassProc<TEST_PAGE>();
  }
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    return BaseProc(hWnd, uMsg, wParam, lParam);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_bInit = 1;
  }
};

class TEST_SHEET : public PROP_CLASS {
 public:
  TEST_PAGE m_Page;
  static int s_nDeleted;
  TEST_SHEET(DLG_CLASS* lpOwner, TEST_SHEET** lppHolder)
      : PROP_CLASS(1, lpOwner, &g_WndManager), m_Page(lpOwner) {
    g_WndManager.AddSheet(this, lppHolder);
    m_Pages.PushBack(&m_Page);
  }
  ~TEST_SHEET() override {
    Close();
    ++s_nDeleted;
  }
};
int TEST_SHEET::s_nDeleted = 0;

// cx and cy of the extended page template as the sheet's copy holds them.
void TemplateSize(const void* lpTemplate, int* lpCx, int* lpCy) {
  WORD w[2];
  memcpy(w, static_cast<const BYTE*>(lpTemplate) + 22, 4);
  *lpCx = w[0];
  *lpCy = w[1];
}

class PropSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    m_hMain = wndtest::MakeMainWindow();
    m_dSavedX = g_SheetRateX;
    m_dSavedY = g_SheetRateY;
  }
  void TearDown() override {
    g_SheetRateX = m_dSavedX;
    g_SheetRateY = m_dSavedY;
    DestroyWindow(m_hMain);
    g_hMainWnd = nullptr;
    cHook::Unhook();
  }
  HWND m_hMain = nullptr;
  double m_dSavedX = 1, m_dSavedY = 1;
};

TEST_F(PropSheetTest, ModelessSheetIsScaledAndReapedAfterTheUserClosesIt) {
  int nField = 0;
  wndtest::TEST_DLG<20> owner(&nField);
  owner.CreateModeless(0, TRUE);
  ASSERT_NE(nullptr, owner.m_hWnd);

  g_SheetRateX = 0.75;
  g_SheetRateY = 263.0 / 350.0;
  TEST_SHEET* lpSheet = new TEST_SHEET(&owner, &lpSheet);
  TEST_SHEET::s_nDeleted = 0;
  ASSERT_EQ(1, lpSheet->Run());
  ASSERT_NE(nullptr, lpSheet->m_hSheetWnd);
  PumpManaged(100);

  int cx, cy;
  TemplateSize(lpSheet->m_Templates[0], &cx, &cy);
  EXPECT_EQ(75, cx) << "101 * 0.75";
  EXPECT_EQ(75, cy) << "101 * 0.7514";
  EXPECT_EQ(lpSheet->m_hSheetWnd, lpSheet->m_Page.m_hSheetWnd);
  EXPECT_NE(nullptr, lpSheet->m_Page.m_hWnd);
  EXPECT_EQ(0, GetWindowLongA(lpSheet->m_hSheetWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) << "no help button";
  EXPECT_EQ(0, lpSheet->GetCurPage());
  EXPECT_EQ(1, std::count(g_WndManager.m_WndList.begin(), g_WndManager.m_WndList.end(),
                          static_cast<WND_CLASS*>(&lpSheet->m_Page)))
      << "a page is listed like any modeless dialog";

  // The user presses the sheet's cancel button.
  HWND hSheet = lpSheet->m_hSheetWnd;
  guikit::Click(hSheet, IDCANCEL);
  EXPECT_EQ(0, SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) << "a closed modeless sheet has no current page";
  EXPECT_NE(nullptr, lpSheet) << "kept until the next message";
  PostMessageA(owner.m_hWnd, WM_NULL, 0, 0);
  PumpManaged(100);
  EXPECT_EQ(nullptr, lpSheet) << "the holder variable is cleared";
  EXPECT_EQ(1, TEST_SHEET::s_nDeleted);
  EXPECT_FALSE(IsWindow(hSheet));
  EXPECT_TRUE(g_WndManager.m_SheetList.empty());
  owner.End(0);
}

TEST_F(PropSheetTest, SheetRatesAndTemplateScaling) {
  struct Case {
    SIZE szPage, szSheet;
    double dRateX, dRateY;
  } cases[] = {
      {{700, 1400}, {700, 1400}, 1.0, 1.0},
      {{600, 1300}, {800, 1400}, 0.75, 1300.0 / 1400.0},
      {{600, 1300}, {0, 0}, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SetSheetRate(c.szPage, c.szSheet);
    EXPECT_DOUBLE_EQ(c.dRateX, g_SheetRateX) << c.szSheet.cx;
    EXPECT_DOUBLE_EQ(c.dRateY, g_SheetRateY) << c.szSheet.cy;
  }

  // An extended template of 250 x 200 dialog units, and a plain one.
  BYTE ex[40] = {1, 0, 0xFF, 0xFF};
  WORD w[2] = {250, 200};
  memcpy(ex + 22, w, 4);
  BYTE plain[40] = {};
  memcpy(plain + 14, w, 4);
  SetSheetRate(SIZE{600, 1052}, SIZE{800, 1400});
  ScalePageTemplate(ex, sizeof(ex));
  ScalePageTemplate(plain, sizeof(plain));
  memcpy(w, ex + 22, 4);
  EXPECT_EQ(187, w[0]);
  EXPECT_EQ(150, w[1]);
  memcpy(w, plain + 14, 4);
  EXPECT_EQ(187, w[0]);
  EXPECT_EQ(150, w[1]);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(0, plain[i]) << "a plain template keeps its style and item count";

  SetSheetRate(SIZE{800, 1400}, SIZE{800, 1400});
  memcpy(ex + 22, w, 4);
  ScalePageTemplate(ex, sizeof(ex));
  memcpy(w, ex + 22, 4);
  EXPECT_EQ(187, w[0]) << "rate 1.0 leaves the template";

  // Rates no measurement gives (a damaged file) scale nothing.
  for (double d : {0.0, -0.75, 1e300, std::nan(""), 0.01}) {
    g_SheetRateX = d;
    g_SheetRateY = d;
    EXPECT_EQ(0, SheetRateUsable(d)) << d;
    memcpy(ex + 22, w, 4);
    ScalePageTemplate(ex, sizeof(ex));
    WORD back[2];
    memcpy(back, ex + 22, 4);
    EXPECT_EQ(187, back[0]) << d;
    EXPECT_EQ(150, back[1]) << d;
  }
}

TEST_F(PropSheetTest, MissingPageTemplateOpensNoSheetAndClosesTheOwner) {
  guikit::MessageBoxRecorder rec;
  int nField = 0;
  wndtest::TEST_DLG<22> owner(&nField);
  owner.CreateModeless(0, FALSE);
  TEST_SHEET* lpSheet = new TEST_SHEET(&owner, &lpSheet);
  lpSheet->m_Page.m_nTemplateId = 9999;
  EXPECT_EQ(0, lpSheet->Run());
  EXPECT_EQ(nullptr, lpSheet->m_hSheetWnd);
  ASSERT_EQ(1u, rec.Boxes().size());
  EXPECT_EQ("ウインドウの生成に失敗！", rec.Boxes()[0].strText);
  EXPECT_EQ("エラー", rec.Boxes()[0].strCaption);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, owner.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "the owner is asked to close";
  SafeFree(&lpSheet);
  EXPECT_TRUE(g_WndManager.m_SheetList.empty());
  EXPECT_EQ(1u, rec.Boxes().size()) << "the sheet leaves the manager without a message";
  owner.End(0);
}

}  // namespace
