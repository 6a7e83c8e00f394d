// The number and text input dialogs, driven through templates 122 and 164.
#include "framework/input_dialog.h"
#include "tests/framework/wndtest.h"
#include "tests/guikit/ctrldrive.h"

namespace {

class InputDialogTest : public wndtest::MainWindowTest {};

TEST_F(InputDialogTest, NumberIsHeldInItsRangeAndStoredOnlyOnOk) {
  struct Case {
    const char* lpTyped;
    const char* lpShown;  // what the edit shows after typing
    int nButton;          // 0: the close button
    int nResult;
    int nValue;
  } cases[] = {
      {"1500", "999", IDC_OK, 1, 999},
      {"12a3", "123", IDC_OK, 1, 123},
      {"0", "1", IDC_OK, 1, 1},
      {"", "", IDC_OK, 1, 1},  // an empty edit stands for the minimum
      {"77", "77", IDC_CANCEL, 0, 5},
      {"77", "77", 0, 0, 5},
  };
  for (const Case& c : cases) {
    int nValue = 5;
    std::string strTitle, strInitial, strShown;
    int r = 0;
    guikit::RunModal(
        [&] {
          r = InputNumber(nullptr, &g_WndManager, &nValue, 1, 999, "データ数", nullptr, FALSE);
          return r;
        },
        [&](HWND hDlg) {
          strTitle = guikit::GetText(hDlg);
          strInitial = guikit::GetItemText(hDlg, IDC_INPUT_EDIT);
          guikit::SetText(hDlg, IDC_INPUT_EDIT, c.lpTyped);
          strShown = guikit::GetItemText(hDlg, IDC_INPUT_EDIT);
          if (c.nButton)
            guikit::Click(hDlg, c.nButton);
          else
            SendMessageA(hDlg, WM_CLOSE, 0, 0);
        });
    EXPECT_EQ("データ数", strTitle) << "the prompt is the title";
    EXPECT_EQ("5", strInitial);
    EXPECT_EQ(c.lpShown, strShown) << c.lpTyped;
    EXPECT_EQ(c.nResult, r) << c.lpTyped;
    EXPECT_EQ(c.nValue, nValue) << c.lpTyped;
  }
}

TEST_F(InputDialogTest, EnterPressesOkAndTheSpinSteps) {
  int nValue = 998;
  std::string strAfterSpin;
  int r = (int)guikit::RunModal(
      [&] { return InputNumber(nullptr, &g_WndManager, &nValue, 1, 999, nullptr, nullptr, FALSE); },
      [&](HWND hDlg) {
        HWND hSpin = GetDlgItem(hDlg, IDC_INPUT_SPIN);
        NMUPDOWN nm = {};
        nm.hdr = {hSpin, IDC_INPUT_SPIN, (UINT)UDN_DELTAPOS};
        for (int i = 0; i < 3; ++i) {
          nm.iDelta = 1;
          SendMessageA(hDlg, WM_NOTIFY, IDC_INPUT_SPIN, (LPARAM)&nm);
        }
        strAfterSpin = guikit::GetItemText(hDlg, IDC_INPUT_EDIT);
        guikit::PressKey(GetDlgItem(hDlg, IDC_INPUT_EDIT), VK_RETURN);
      });
  EXPECT_EQ("999", strAfterSpin);
  EXPECT_EQ(1, r);
  EXPECT_EQ(999, nValue);
}

TEST_F(InputDialogTest, TextIsLimitedInCharactersOrBytes) {
  struct Case {
    int bWide;
    std::string strStart;
    std::string strTyped;
    std::string strStored;
  } cases[] = {
      {1, "", "あいうえおかきくけこさし", "あいうえおかきくけこさし"},
      {1, "", "あいうえおかきくけこさしす", "あいうえおかきくけこさし"},  // the 13th is refused
      {0, "", "abcdefghijklmn", "abcdefghijkl"},                          // cut to 12 bytes
      {0, "名前", "", "名前"},
  };
  for (const Case& c : cases) {
    std::string str = c.strStart;
    int r = (int)guikit::RunModal(
        [&] { return InputText(nullptr, &g_WndManager, &str, 12, c.bWide, "名前", nullptr, FALSE); },
        [&](HWND hDlg) {
          HWND hEdit = GetDlgItem(hDlg, IDC_INPUT_EDIT);
          SetFocus(hEdit);
          SendMessageA(hEdit, EM_SETSEL, 99, 99);
          ctrldrive::TypeChars(hEdit, c.strTyped);
          guikit::Pump();
          guikit::Click(hDlg, IDC_OK);
        });
    EXPECT_EQ(1, r);
    EXPECT_EQ(c.strStored, str) << c.strTyped;
  }

  std::string str = "そのまま";
  int r = (int)guikit::RunModal(
      [&] { return InputText(nullptr, &g_WndManager, &str, 12, 1, "名前", nullptr, FALSE); },
      [&](HWND hDlg) {
        guikit::SetText(hDlg, IDC_INPUT_EDIT, "変更");
        guikit::Click(hDlg, IDC_CANCEL);
      });
  EXPECT_EQ(0, r);
  EXPECT_EQ("そのまま", str);
}

TEST(NumberEdit, FullWidthDigitsAndDecimalPlaces) {
  EXPECT_EQ("12-.3", MapFullWidthNumber("１２－．３", 10));
  EXPECT_EQ("1", MapFullWidthNumber("１ａあ", 6)) << "other characters are dropped";
  EXPECT_EQ("", MapFullWidthNumber("12", 2)) << "only the input method's full-width forms";
  struct Case {
    double dStep;
    int nPlaces;
  } cases[] = {{1.0, 0}, {0.5, 1}, {0.25, 2}, {12.5, 1}, {0.001, 3}, {100.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.nPlaces, DecimalPlaces(c.dStep)) << c.dStep;
}

}  // namespace
