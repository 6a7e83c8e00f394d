// Windows on the second monitor of a display of two (tools/xvfb.sh's heads): a
// dialog follows its owner there and is kept inside that monitor's work area.
#include "tests/framework/wndtest.h"

namespace {

using wndtest::TEST_DLG;

class TwoMonitors : public wndtest::MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guikit::HasMonitorHeads()) << "a display of one monitor: this suite runs on the *_monitors entries";
    MainWindowTest::SetUp();
    ASSERT_TRUE(guikit::SecondMonitorWorkArea(&m_rcWork));
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    cHook::Unhook();
  }
  RECT m_rcWork = {};
};

// The dialog opens at its owner's corner and grows to its layout's size there; one
// that would pass any edge of the monitor is moved back inside it, wherever that
// monitor lies (left of or above the primary one, its places are negative).
TEST_F(TwoMonitors, ADialogOpensOverItsOwnerAndStaysWholeOnThatMonitor) {
  int nField = 0;
  TEST_DLG<33> owner(&nField);
  owner.CreateModeless(0, FALSE);
  ASSERT_NE(nullptr, owner.m_hWnd);
  RECT rcOwner;
  GetWindowRect(owner.m_hWnd, &rcOwner);
  const int nOwnerW = rcOwner.right - rcOwner.left, nOwnerH = rcOwner.bottom - rcOwner.top;
  struct Case {
    const char* lpName;
    int x, y;  // the owner's place
    int nFlushX, nFlushY;  // -1 at the work area's left or top edge, 1 at its right or bottom
    bool bSmall;  // an owner smaller than the dialog: most of the dialog opens past its monitor
  } cases[] = {
      {"middle", m_rcWork.left + 40, m_rcWork.top + 30, 0, 0, false},
      {"right edge", m_rcWork.right - nOwnerW, m_rcWork.top + 30, 1, 0, false},
      {"bottom-right corner", m_rcWork.right - nOwnerW, m_rcWork.bottom - nOwnerH, 1, 1, false},
      {"past the top-left corner", m_rcWork.left - 20, m_rcWork.top - 10, -1, -1, false},
      {"a small owner in the bottom-right corner", m_rcWork.right - 60, m_rcWork.bottom - 40, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
    if (c.bSmall)
      SetWindowPos(owner.m_hWnd, nullptr, c.x, c.y, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    else
      owner.Move(c.x, c.y);
    TEST_DLG<34> dlg(&nField);
    dlg.m_lpPlaceWnd = &owner;
    dlg.SetLayout(400, 300, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 0);
    dlg.CreateModeless(0, FALSE);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    RECT rc, rcClient;
    GetWindowRect(dlg.m_hWnd, &rc);
    GetClientRect(dlg.m_hWnd, &rcClient);
    EXPECT_EQ(400, rcClient.right);
    EXPECT_EQ(300, rcClient.bottom);
    const int nFlushLeft[] = {m_rcWork.left, c.x, m_rcWork.right - (rc.right - rc.left)};
    const int nFlushTop[] = {m_rcWork.top, c.y, m_rcWork.bottom - (rc.bottom - rc.top)};
    EXPECT_EQ(nFlushLeft[c.nFlushX + 1], rc.left);
    EXPECT_EQ(nFlushTop[c.nFlushY + 1], rc.top);
    EXPECT_GE(rc.left, m_rcWork.left);
    EXPECT_GE(rc.top, m_rcWork.top);
    EXPECT_LE(rc.right, m_rcWork.right);
    EXPECT_LE(rc.bottom, m_rcWork.bottom);
    dlg.End(0);
  }
  owner.End(0);
}

}  // namespace
