// The kit that drives dialogs of other processes: a command it sends reaches the
// dialog only for a control the dialog has.
#include "tests/guikit/procdrive.h"

#include <gtest/gtest-spi.h>

#include "tests/framework/wndtest.h"

namespace {

using wndtest::TEST_DLG;

class ProcDrive : public wndtest::MainWindowTest {};

TEST_F(ProcDrive, SendFailsOnAControlTheDialogDoesNotHave) {
  int nField = 0;
  TEST_DLG<35> dlg(&nField);
  dlg.CreateModeless(0, FALSE);
  ASSERT_NE(nullptr, dlg.m_hWnd);
  EXPECT_TRUE(procdrive::Send(dlg.m_hWnd, IDC_INPUT_EDIT, EN_CHANGE));
  EXPECT_TRUE(dlg.Saw(IDC_INPUT_EDIT));
  const int kNoControl = 4321;
  bool bSent = true;
  EXPECT_NONFATAL_FAILURE(bSent = procdrive::Send(dlg.m_hWnd, kNoControl, BN_CLICKED), "has no control 4321");
  EXPECT_FALSE(bSent);
  EXPECT_FALSE(dlg.Saw(kNoControl)) << "the command was sent";
  dlg.End(0);
}

}  // namespace
