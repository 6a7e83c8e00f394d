// The keyboard hook copies the keys of the active dialog to the dialog: real key
// input under Xvfb, handled by the editor's message loop.
#include "tests/framework/ctrltest_rc.h"
#include "tests/framework/wndtest.h"

namespace {

using wndtest::PumpManaged;
using wndtest::TapKey;

class KeyHookTest : public testing::Test {
 protected:
  void SetUp() override {
    cHook::Unhook();  // as at start: no dialog has installed it yet
    m_hMain = wndtest::MakeMainWindow();
  }
  void TearDown() override {
    DestroyWindow(m_hMain);
    g_hMainWnd = nullptr;
    cHook::Unhook();
  }
  HWND m_hMain = nullptr;
};

// Gives the dialog its own vertical bar with a range of 0..10.
template <int N>
void AddOwnVerticalBar(wndtest::TEST_DLG<N>* lpDlg) {
  DLG_CLASS::SetScrollBarIds(IDC_CTRLTEST_HSCROLL, IDC_CTRLTEST_VSCROLL);
  lpDlg->SetLayout(0, 0, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 2);
  lpDlg->m_lpfnBeforeInit = [](wndtest::TEST_DLG<N>* d) {
    CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 10, 10, d->m_hWnd,
                    (HMENU)(INT_PTR)g_ScrollBarIds.m_nVert, GetModuleHandleA(nullptr), nullptr);
  };
  lpDlg->m_lpfnAfterInit = [](wndtest::TEST_DLG<N>* d) { d->m_VScroll.SetRange(0, 10); };
}

TEST_F(KeyHookTest, ForwardedKeysScrollTheDialogAndReachControlsOfAModalDialog) {
  struct Seen {
    int nPosAfterDown = -1, nPaints = 0, bHooked = 0;
    std::vector<WPARAM> vKeys;
  } seen;
  int nField = 7;
  wndtest::TEST_DLG<30> dlg(&nField);
  AddOwnVerticalBar(&dlg);
  INT_PTR r = guikit::RunModal([&] { return dlg.DoModal(0); },
                               [&](HWND hDlg) {
                                 seen.bHooked = g_hKeyboardHook != nullptr;
                                 wndtest::Activate(hDlg);
                                 SetFocus(GetDlgItem(hDlg, IDC_INPUT_EDIT));
                                 int nPaints = dlg.m_nPaints;
                                 TapKey(VK_DOWN);
                                 TapKey(VK_DOWN);
                                 TapKey('A');
                                 TapKey(VK_F8);
                                 seen.nPosAfterDown = dlg.m_VScroll.GetPos();
                                 seen.nPaints = dlg.m_nPaints - nPaints;
                                 seen.vKeys = dlg.Probe()->m_vKeys;
                                 guikit::Click(hDlg, IDC_CANCEL);
                               });
  EXPECT_EQ(0, r);
  EXPECT_EQ(1, seen.bHooked);
  EXPECT_EQ(nullptr, g_hKeyboardHook) << "the modal run that installed the hook removes it";
  EXPECT_EQ(2, seen.nPosAfterDown) << "each Down steps the own vertical bar";
  EXPECT_GE(seen.nPaints, 2) << "the drawing area is repainted when the bar moved";
  EXPECT_EQ((std::vector<WPARAM>{VK_DOWN, VK_DOWN, 'A', VK_F8}), seen.vKeys);
}

TEST_F(KeyHookTest, ModelessDialogKeepsKeysFromItsControlsAndCtrlCombinationsFromItself) {
  int nField = 0;
  wndtest::TEST_DLG<31> dlg(&nField);
  AddOwnVerticalBar(&dlg);
  dlg.CreateModeless(0, TRUE);
  ASSERT_NE(nullptr, g_hKeyboardHook);
  wndtest::Activate(dlg.m_hWnd);
  SetFocus(GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT));
  TapKey(VK_DOWN);
  EXPECT_EQ(1, dlg.m_VScroll.GetPos()) << "scroll keys work in a modeless dialog too";
  EXPECT_TRUE(dlg.Probe()->m_vKeys.empty()) << "controls get OnKey only in a modal dialog";

  size_t nBefore = dlg.m_vMessages.size();
  wndtest::SendKey(VK_CONTROL, true);
  PumpManaged(30);
  EXPECT_EQ(1, g_CtrlDown);
  TapKey('C');
  wndtest::SendKey(VK_CONTROL, false);
  PumpManaged(30);
  EXPECT_EQ(0, g_CtrlDown);
  int nKeyDownC = 0;
  for (size_t i = nBefore; i < dlg.m_vMessages.size(); ++i) nKeyDownC += dlg.m_vMessages[i] == WM_KEYDOWN;
  EXPECT_EQ(0, nKeyDownC) << "with Ctrl held nothing is copied to a modeless dialog";
  dlg.End(0);
  cHook::Unhook();
}

INT_PTR CALLBACK PlainProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) SetWindowLongPtrA(hDlg, GWLP_USERDATA, 1);
  return uMsg == WM_INITDIALOG;
}

TEST_F(KeyHookTest, EscapeIsSwallowedInWindowsThatAreNotFrameworkDialogs) {
  int nField = 0;
  wndtest::TEST_DLG<32> dlg(&nField);
  dlg.CreateModeless(0, TRUE);
  ASSERT_NE(nullptr, g_hKeyboardHook);

  // A dialog of the system (as a message box) runs its own loop with dialog navigation.
  LONG_PTR nCancelled = -1;
  guikit::RunModal(
      [] { return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INPUT_STR), nullptr, PlainProc, 0); },
      [&](HWND hPlain) {
        wndtest::Activate(hPlain);
        SetFocus(GetDlgItem(hPlain, IDC_INPUT_EDIT));
        wndtest::SendKey(VK_ESCAPE, true);
        wndtest::SendKey(VK_ESCAPE, false);
        guikit::Pump(60);
        nCancelled = GetWindowLongPtrA(hPlain, GWLP_USERDATA);
        EndDialog(hPlain, 0);
      });
  EXPECT_EQ(0, nCancelled) << "Escape did not cancel the system's dialog";

  wndtest::Activate(dlg.m_hWnd);
  SetFocus(GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT));
  TapKey(VK_ESCAPE);
  EXPECT_TRUE(dlg.Saw(IDCANCEL)) << "in a framework dialog Escape goes on as usual";
  dlg.End(0);
  cHook::Unhook();
}

TEST(KeyHook, ForwardedKeys) {
  for (WPARAM k = 0; k < 256; ++k) {
    bool bExpected = k == VK_SPACE || (k >= VK_LEFT && k <= VK_DOWN) || k == VK_DELETE || (k >= VK_F1 && k <= VK_F8);
    EXPECT_EQ(bExpected, cHook::IsForwardedKey(k)) << k;
  }
}

}  // namespace
