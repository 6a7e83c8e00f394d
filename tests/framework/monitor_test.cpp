// Windows on the second monitor of a display of two (tools/xvfb.sh's heads): a
// dialog follows its owner there and is kept inside that monitor's work area.
#include "tests/framework/wndtest.h"

namespace {

using wndtest::TEST_DLG;

class TwoMonitors : public wndtest::MainWindowTest {
 protected:
  void SetUp() override {
    if (!guikit::HasMonitorHeads()) GTEST_SKIP() << "a display of one monitor";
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
// that would pass the monitor's right or bottom edge is moved back inside it.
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
    bool bFlushRight, bFlushBottom;
  } cases[] = {
      {"middle", m_rcWork.left + 40, m_rcWork.top + 30, false, false},
      {"right edge", m_rcWork.right - nOwnerW, m_rcWork.top + 30, true, false},
      {"bottom-right corner", m_rcWork.right - nOwnerW, m_rcWork.bottom - nOwnerH, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpName);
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
    EXPECT_EQ(c.bFlushRight ? m_rcWork.right - (rc.right - rc.left) : c.x, rc.left);
    EXPECT_EQ(c.bFlushBottom ? m_rcWork.bottom - (rc.bottom - rc.top) : c.y, rc.top);
    EXPECT_GE(rc.left, m_rcWork.left);
    EXPECT_LE(rc.right, m_rcWork.right);
    EXPECT_LE(rc.bottom, m_rcWork.bottom);
    dlg.End(0);
  }
  owner.End(0);
}

}  // namespace
