// Shift-JIS literals, the ANSI code page and dialogs from the real templates.
#include <commctrl.h>

#include "base/log.h"
#include "resources/editor/input_rc.h"
#include "tests/guikit/guikit.h"

namespace {

std::string Hex(const std::string& str) {
  std::string out;
  char buf[4];
  for (unsigned char c : str) {
    snprintf(buf, sizeof(buf), "%s%02X", out.empty() ? "" : " ", c);
    out += buf;
  }
  return out;
}

TEST(Platform, LiteralsAreShiftJis) {
  struct Case {
    const char* lpText;
    const char* lpHex;
  } cases[] = {
      {"エラー", "83 47 83 89 81 5B"},
      {"表", "95 5C"},  // trail byte 0x5C
      {"ソ", "83 5C"},
      {"ＭＳ Ｐゴシック", "82 6C 82 72 20 82 6F 83 53 83 56 83 62 83 4E"},
      {"ｷｬﾝｾﾙ", "B7 AC DD BE D9"},
      {"～－", "81 60 81 7C"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lpHex, Hex(c.lpText)) << c.lpHex;
}

TEST(Platform, AnsiCodePageIs932) { EXPECT_EQ(932u, GetACP()); }

TEST(Platform, PointersAre64Bit) { EXPECT_EQ(8u, sizeof(void*)); }

INT_PTR CALLBACK InputProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == WM_INITDIALOG) return TRUE;
  if (uMsg == WM_COMMAND && (LOWORD(wParam) == IDC_OK || LOWORD(wParam) == IDC_CANCEL)) {
    EndDialog(hDlg, LOWORD(wParam) == IDC_OK ? 1 : 0);
    return TRUE;
  }
  return FALSE;
}

TEST(Platform, DialogTemplateShowsJapaneseCaptionAndControls) {
  HWND hDlg = guikit::OpenDialog(IDD_INPUT, InputProc);
  ASSERT_NE(nullptr, hDlg);
  EXPECT_EQ("値の入力", guikit::GetText(hDlg));
  EXPECT_EQ("ｷｬﾝｾﾙ", guikit::GetItemText(hDlg, IDC_CANCEL));
  char cls[64];
  GetClassNameA(GetDlgItem(hDlg, IDC_INPUT_SPIN), cls, sizeof(cls));
  EXPECT_STRCASEEQ(UPDOWN_CLASSA, cls);
  guikit::SetText(hDlg, IDC_INPUT_EDIT, "表示");
  EXPECT_EQ("表示", guikit::GetItemText(hDlg, IDC_INPUT_EDIT));
  EXPECT_TRUE(guikit::SaveWindowPng(hDlg, guikit::OutputDir() + "\\input_dialog.png"));
  std::string png = guikit::ReadFileBytes(guikit::OutputDir() + "\\input_dialog.png");
  EXPECT_EQ(0, png.compare(0, 8, "\x89PNG\r\n\x1a\n"));
  DestroyWindow(hDlg);
}

TEST(Platform, ModalDialogIsDrivenThroughItsControls) {
  std::string strSeen;
  INT_PTR r = guikit::RunModal(
      [] { return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INPUT_STR), nullptr, InputProc, 0); },
      [&](HWND hDlg) {
        strSeen = guikit::GetText(hDlg);
        guikit::Click(hDlg, IDC_OK);
      });
  EXPECT_EQ(1, r);
  EXPECT_EQ("テキストの入力", strSeen);

  r = guikit::RunModal(
      [] { return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INPUT), nullptr, InputProc, 0); },
      [](HWND hDlg) { guikit::PressKey(GetDlgItem(hDlg, IDC_INPUT_EDIT), VK_RETURN); });
  EXPECT_EQ(1, r) << "Enter presses the default button";
}

TEST(Platform, MessageBoxesAreRecordedAndAnswered) {
  guikit::MessageBoxRecorder rec;
  rec.Answer(IDNO);
  EXPECT_EQ(IDNO, ShowMessageBox(nullptr, "続けますか？", "確認", MB_YESNO));
  EXPECT_EQ(IDOK, ErrorBox("ファイル%dが開けません"));
  ASSERT_EQ(2u, rec.Boxes().size());
  EXPECT_EQ("確認", rec.Boxes()[0].strCaption);
  EXPECT_EQ((UINT)MB_YESNO, rec.Boxes()[0].uType);
  EXPECT_EQ("ファイル%dが開けません", rec.Boxes()[1].strText);
  EXPECT_EQ("エラー", rec.Boxes()[1].strCaption);
}

}  // namespace
