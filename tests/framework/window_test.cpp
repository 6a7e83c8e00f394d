// Windows and dialogs: the binding cycle through real templates, modal and
// modeless runs, the window manager, the live-object pointer of a window class.
#include <algorithm>

#include "tests/framework/ctrltest_rc.h"
#include "tests/framework/wndtest.h"

namespace {

using wndtest::PumpManaged;
using wndtest::TEST_DLG;

class WindowTest : public wndtest::MainWindowTest {
 protected:
  void TearDown() override {
    MainWindowTest::TearDown();
    cHook::Unhook();
  }
};

TEST_F(WindowTest, ModalDialogWritesBoundFieldOnOkOnly) {
  struct Case {
    WORD nButton;
    const char* lpTyped;
    INT_PTR nResult;
    int nField;
  } cases[] = {
      {IDC_OK, "42", 1, 42},
      {IDC_OK, "250", 1, 100},  // held within 0..100
      {IDC_CANCEL, "42", 0, 7},
  };
  for (const Case& c : cases) {
    int nField = 7;
    std::string strShown;
    TEST_DLG<1> dlg(&nField);
    INT_PTR r = guikit::RunModal([&] { return dlg.DoModal(0); },
                                 [&](HWND hDlg) {
                                   strShown = guikit::GetItemText(hDlg, IDC_INPUT_EDIT);
                                   guikit::SetText(hDlg, IDC_INPUT_EDIT, c.lpTyped);
                                   guikit::Click(hDlg, c.nButton);
                                 });
    EXPECT_EQ(c.nResult, r) << c.lpTyped;
    EXPECT_EQ(c.nField, nField) << c.lpTyped;
    EXPECT_EQ("7", strShown) << "the field is shown when the dialog opens";
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(0, dlg.m_CtrlList.Size()) << "End unregisters the controls";
  }
}

TEST_F(WindowTest, ModelessDialogWritesBoundFieldOnOkOnlyAndLeavesTheManager) {
  for (WORD nButton : {IDC_OK, IDC_CANCEL}) {
    int nField = 3;
    {
      TEST_DLG<2> dlg(&nField);
      dlg.CreateModeless(0, FALSE);
      ASSERT_NE(nullptr, dlg.m_hWnd);
      EXPECT_EQ(1, std::count(g_WndManager.m_WndList.begin(), g_WndManager.m_WndList.end(),
                              static_cast<WND_CLASS*>(&dlg)));
      guikit::SetText(dlg.m_hWnd, IDC_INPUT_EDIT, "55");
      EXPECT_EQ(3, nField) << "typing does not write the field";
      guikit::Click(dlg.m_hWnd, nButton);
      EXPECT_EQ(nullptr, dlg.m_hWnd) << "End destroys a modeless window";
      EXPECT_EQ(nButton == IDC_OK ? 55 : 3, nField);
    }
    EXPECT_TRUE(g_WndManager.m_WndList.empty()) << "the destructor leaves the window list";
  }
}

TEST_F(WindowTest, ReopenedModelessDialogIsListedOnce) {
  guikit::MessageBoxRecorder rec;
  int nField = 0;
  {
    TEST_DLG<3> dlg(&nField);
    dlg.CreateModeless(0, FALSE);
    HWND hFirst = dlg.m_hWnd;
    dlg.CreateModeless(0, FALSE);
    EXPECT_FALSE(IsWindow(hFirst)) << "the open window is destroyed first";
    ASSERT_NE(nullptr, dlg.m_hWnd);
    EXPECT_NE(hFirst, dlg.m_hWnd);
    EXPECT_EQ(1u, g_WndManager.m_WndList.size());
    EXPECT_EQ(0, dlg.DoModal(0)) << "DoModal on a dialog whose window exists";
  }
  EXPECT_TRUE(g_WndManager.m_WndList.empty());
  EXPECT_TRUE(rec.Boxes().empty()) << "no ウインドウの破棄に失敗！";
}

TEST_F(WindowTest, NestedCommandIsDropped) {
  int nField = 0;
  TEST_DLG<4> dlg(&nField);
  dlg.CreateModeless(0, FALSE);
  SendMessageA(dlg.m_hWnd, WM_COMMAND, 5000, 0);
  EXPECT_TRUE(dlg.Saw(5000));
  EXPECT_FALSE(dlg.Saw(5001)) << "sent from inside a command";
  SendMessageA(dlg.m_hWnd, WM_COMMAND, 5001, 0);
  EXPECT_TRUE(dlg.Saw(5001)) << "the same command on its own";
  dlg.End(0);
}

TEST_F(WindowTest, ModalWorkHidesAndDisablesTheOtherWindowsAndRestoresThem) {
  int nField = 0;
  TEST_DLG<5> other(&nField);
  other.CreateModeless(0, TRUE);
  ASSERT_TRUE(IsWindowVisible(other.m_hWnd));
  struct Case {
    int nFlags;
    bool bVisible, bEnabled;
  } cases[] = {
      {RUN_HIDE_ALL | RUN_DISABLE_ALL, false, false},
      {RUN_HIDE_ALL, false, true},
      {RUN_DISABLE_ALL, true, false},
      {0, true, true},
  };
  for (const Case& c : cases) {
    bool bVisible = false, bEnabled = false;
    TEST_DLG<6> modal(&nField);
    guikit::RunModal([&] { return modal.DoModal(c.nFlags); },
                     [&](HWND hDlg) {
                       bVisible = IsWindowVisible(other.m_hWnd) != 0;
                       bEnabled = !(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
                       guikit::Click(hDlg, IDC_CANCEL);
                     });
    EXPECT_EQ(c.bVisible, bVisible) << c.nFlags;
    EXPECT_EQ(c.bEnabled, bEnabled) << c.nFlags;
    EXPECT_TRUE(IsWindowVisible(other.m_hWnd)) << c.nFlags;
    EXPECT_FALSE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED) << c.nFlags;
  }
  // A window disabled before comes back enabled as well.
  other.Enable(FALSE);
  g_WndManager.EnableAll(FALSE);
  g_WndManager.EnableAll(TRUE);
  EXPECT_FALSE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED);
  other.End(0);
}

TEST_F(WindowTest, AcceleratorsActOnlyInTheActiveWindowAndForTheFocusedControl) {
  int nField = 0;
  TEST_DLG<7> a(&nField);
  TEST_DLG<8> b(&nField);
  a.CreateModeless(0, TRUE);
  b.CreateModeless(0, TRUE);
  ACCEL accel = {FVIRTKEY, VK_F9, 6000};
  HACCEL hAccel = CreateAcceleratorTableA(&accel, 1);
  a.m_AccelList.push_back({hAccel, a.m_hWnd});
  b.m_AccelList.push_back({hAccel, b.m_hWnd});
  // A table of a control acts only while that control has the focus.
  ACCEL ctrlAccel = {FVIRTKEY, VK_F10, 6001};
  HACCEL hCtrlAccel = CreateAcceleratorTableA(&ctrlAccel, 1);
  HWND hEdit = GetDlgItem(a.m_hWnd, IDC_INPUT_EDIT);
  a.m_AccelList.push_back({hCtrlAccel, hEdit});

  auto Key = [](HWND hWnd, WPARAM uVk) {
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = uVk;
    msg.lParam = 1;
    return g_WndManager.PreTranslate(&msg);
  };
  wndtest::Activate(a.m_hWnd);
  EXPECT_TRUE(Key(a.m_hWnd, VK_F9));
  EXPECT_TRUE(a.Saw(6000));
  EXPECT_FALSE(b.Saw(6000)) << "b is not the active window";

  SetFocus(GetDlgItem(a.m_hWnd, IDC_OK));
  Key(hEdit, VK_F10);
  EXPECT_FALSE(a.Saw(6001)) << "the edit does not have the focus";
  SetFocus(hEdit);
  EXPECT_TRUE(Key(hEdit, VK_F10));
  EXPECT_TRUE(a.Saw(6001)) << "the command reaches the control's owner";

  wndtest::Activate(b.m_hWnd);
  EXPECT_TRUE(Key(b.m_hWnd, VK_F9));
  EXPECT_TRUE(b.Saw(6000));
  a.End(0);
  b.End(0);
  DestroyAcceleratorTable(hAccel);
  DestroyAcceleratorTable(hCtrlAccel);
}

TEST_F(WindowTest, LiveObjectPointerIsClearedWhenTheWindowGoesAndTakenOverByASecondObject) {
  int nField = 0;
  {
    TEST_DLG<9> dlg(&nField);
    EXPECT_EQ(&dlg, LIVE_WND<TEST_DLG<9>>::s_pInstance);
    guikit::RunModal([&] { return dlg.DoModal(0); }, [](HWND hDlg) { guikit::Click(hDlg, IDC_CANCEL); });
    EXPECT_EQ(nullptr, LIVE_WND<TEST_DLG<9>>::s_pInstance) << "cleared with the window";
    size_t n = dlg.m_vMessages.size();
    EXPECT_EQ(0, StaticProc<TEST_DLG<9>>(nullptr, WM_COMMAND, IDC_OK, 0));
    EXPECT_EQ(n, dlg.m_vMessages.size()) << "no message reaches the object";
    // Running it again claims the pointer again.
    INT_PTR r = guikit::RunModal([&] { return dlg.DoModal(0); }, [](HWND hDlg) { guikit::Click(hDlg, IDC_OK); });
    EXPECT_EQ(1, r);
    dlg.CreateModeless(0, FALSE);
    EXPECT_EQ(&dlg, LIVE_WND<TEST_DLG<9>>::s_pInstance);
  }
  EXPECT_EQ(nullptr, LIVE_WND<TEST_DLG<9>>::s_pInstance) << "cleared by the destructor";

  TEST_DLG<10> first(&nField);
  first.CreateModeless(0, FALSE);
  HWND hFirst = first.m_hWnd;
  {
    TEST_DLG<10> second(&nField);
    SendMessageA(hFirst, WM_COMMAND, 5001, 0);
    EXPECT_TRUE(second.Saw(5001)) << "the second object takes the messages of the first window";
    EXPECT_FALSE(first.Saw(5001));
  }
  EXPECT_EQ(nullptr, LIVE_WND<TEST_DLG<10>>::s_pInstance);
  SendMessageA(hFirst, WM_COMMAND, 5002, 0);  // reaches no object
  first.CreateModeless(0, FALSE);
  SendMessageA(first.m_hWnd, WM_COMMAND, 5003, 0);
  EXPECT_TRUE(first.Saw(5003));
  first.End(0);
}

TEST_F(WindowTest, FindCtrlOfAnUnboundIdClosesTheEditorAndGivesAHarmlessControl) {
  guikit::MessageBoxRecorder rec;
  int nField = 9;
  TEST_DLG<11> dlg(&nField);
  dlg.CreateModeless(0, FALSE);
  EXPECT_EQ(&dlg.m_EditVal[0].m_Ctrl, FindCtrl(&dlg.m_EditVal, IDC_INPUT_EDIT));
  EXPECT_TRUE(IsWindow(m_hMain));

  CTRL_EDITVAL_CLASS<int>* lpCtrl = FindCtrl(&dlg.m_EditVal, 4321);
  ASSERT_NE(nullptr, lpCtrl);
  EXPECT_FALSE(IsWindow(m_hMain)) << "the main window is destroyed";
  lpCtrl->Enable(FALSE);
  lpCtrl->DataToCtrl();
  lpCtrl->CtrlToData();
  lpCtrl->SetRange(1, 2);
  EnableCtrl(&dlg.m_EditVal, 4321, TRUE);
  EXPECT_EQ(9, nField);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT)));
  EXPECT_TRUE(rec.Boxes().empty()) << "the debug box stays silent";
  dlg.End(0);
}

TEST_F(WindowTest, WritingControlsNeverReadsBackAndEndedDialogsHaveNoControls) {
  int nField = 5;
  TEST_DLG<12> dlg(&nField);
  dlg.CreateModeless(0, FALSE);
  wndtest::CTRL_PROBE_CLASS* lpProbe = dlg.Probe();
  lpProbe->m_bReadBackInDataToCtrl = 1;
  lpProbe->m_nStored = 0;
  dlg.DataToCtrlAll();
  EXPECT_EQ(1, lpProbe->m_nCtrlToData);
  EXPECT_EQ(0, lpProbe->m_nStored) << "CtrlToData inside DataToCtrlAll stores nothing";
  EXPECT_EQ(0, dlg.m_bNoReadBack);
  dlg.CtrlToDataAll();
  EXPECT_EQ(1, lpProbe->m_nStored);

  // Refreshing the others skips every control with the changed one's id.
  int nBefore = lpProbe->m_nDataToCtrl;
  dlg.RefreshOthers(0, lpProbe);
  EXPECT_EQ(nBefore, lpProbe->m_nDataToCtrl);
  dlg.RefreshAll(0);
  EXPECT_EQ(nBefore + 1, lpProbe->m_nDataToCtrl);

  dlg.End(0);
  nBefore = lpProbe->m_nDataToCtrl;
  dlg.DataToCtrlAll();
  dlg.CtrlToDataAll();
  EXPECT_EQ(nBefore, lpProbe->m_nDataToCtrl) << "a late DataToCtrlAll does nothing";
  EXPECT_EQ(1, lpProbe->m_nStored);
}

TEST_F(WindowTest, NotificationsReachTheFirstMatchingControl) {
  int nField = 5;
  TEST_DLG<13> dlg(&nField);
  dlg.CreateModeless(0, FALSE);
  HWND hEdit = GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT);
  struct Case {
    WPARAM wParam;
    WORD nFound;
  } cases[] = {
      {MAKEWPARAM(IDC_INPUT_EDIT, EN_UPDATE), IDC_INPUT_EDIT},
      {MAKEWPARAM(IDC_INPUT_EDIT, EN_KILLFOCUS), 0},
      {MAKEWPARAM(IDC_OK, BN_CLICKED), 0},  // the probe is a label, not a button
      {MAKEWPARAM(999, EN_UPDATE), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nFound, dlg.FindCommandCtrl(c.wParam)) << c.wParam;

  // The spin's arrow (UDN_DELTAPOS) reaches the numeric edit through WM_NOTIFY.
  NMUPDOWN nm = {};
  nm.hdr.hwndFrom = GetDlgItem(dlg.m_hWnd, IDC_INPUT_SPIN);
  nm.hdr.idFrom = IDC_INPUT_SPIN;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iDelta = 1;
  SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_INPUT_SPIN, (LPARAM)&nm);
  EXPECT_EQ("6", guikit::GetText(hEdit));
  nm.iDelta = 500;
  SendMessageA(dlg.m_hWnd, WM_NOTIFY, IDC_INPUT_SPIN, (LPARAM)&nm);
  EXPECT_EQ("100", guikit::GetText(hEdit)) << "held within the range";
  EXPECT_EQ(5, nField);
  dlg.End(0);
}

TEST_F(WindowTest, SubDialogProcedureRepaintsAndClosesWithZero) {
  struct SUB_DLG : TEST_DLG<14> {
    using TEST_DLG<14>::TEST_DLG;
    LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
      return SubDialogWndProc(hWnd, uMsg, wParam, lParam);
    }
  };
  int nField = 0;
  SUB_DLG dlg(&nField);
  int nPaintsOnCommand = -1;
  INT_PTR r = guikit::RunModal([&] { return dlg.DoModal(0); },
                               [&](HWND hDlg) {
                                 int n = dlg.m_nPaints;
                                 SendMessageA(hDlg, WM_COMMAND, 5001, 0);
                                 nPaintsOnCommand = dlg.m_nPaints - n;
                                 SendMessageA(hDlg, WM_CLOSE, 0, 0);
                               });
  EXPECT_EQ(0, r);
  EXPECT_EQ(1, nPaintsOnCommand);
}

TEST_F(WindowTest, ZOrderAndRemoveFromList) {
  int nField = 0;
  TEST_DLG<15> dlg(&nField);
  dlg.CreateModeless(0, FALSE);
  const WORD ids[] = {IDC_CANCEL, IDC_INPUT_EDIT, IDC_OK, 0};
  dlg.SetZOrder(ids);
  EXPECT_EQ(GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT), GetWindow(GetDlgItem(dlg.m_hWnd, IDC_CANCEL), GW_HWNDNEXT));
  EXPECT_EQ(GetDlgItem(dlg.m_hWnd, IDC_OK), GetWindow(GetDlgItem(dlg.m_hWnd, IDC_INPUT_EDIT), GW_HWNDNEXT));
  dlg.End(0);

  std::list<int> list = {1, 2, 3, 2};
  EXPECT_EQ(1, RemoveFromList(&list, 2));
  EXPECT_EQ((std::list<int>{1, 3, 2}), list);
  EXPECT_EQ(0, RemoveFromList(&list, 7));
}

TEST_F(WindowTest, OwnBarsScrollByCodeAndStepAtTheEdges) {
  int nField = 0;
  TEST_DLG<16> dlg(&nField);
  DLG_CLASS::SetScrollBarIds(IDC_CTRLTEST_HSCROLL, IDC_CTRLTEST_VSCROLL);
  dlg.SetLayout(0, 0, 0, 0, 0, 0, 0, FALSE, FALSE, 0, 0, 3);
  dlg.m_lpfnBeforeInit = [](TEST_DLG<16>* d) {
    for (int i = 0; i < 2; ++i)
      CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | (i ? SBS_VERT : SBS_HORZ), 0, 0, 10, 10,
                      d->m_hWnd, (HMENU)(INT_PTR)(i ? g_ScrollBarIds.m_nVert : g_ScrollBarIds.m_nHorz),
                      GetModuleHandleA(nullptr), nullptr);
  };
  dlg.CreateModeless(0, FALSE);
  CTRL_SCROLL_CLASS* lpH = &dlg.m_HScroll;
  CTRL_SCROLL_CLASS* lpV = &dlg.m_VScroll;
  ASSERT_NE(nullptr, lpV->m_hWnd);
  EXPECT_EQ(4, dlg.m_CtrlList.Size()) << "both bars are bound controls";

  // The bars lie along the drawing area's bottom and right edges.
  RECT rc;
  GetWindowRect(lpV->m_hWnd, &rc);
  POINT pt = {rc.left, rc.top};
  ScreenToClient(dlg.m_hWnd, &pt);
  EXPECT_EQ(dlg.m_rcView.x + dlg.m_rcView.w, pt.x);
  EXPECT_EQ(dlg.m_rcView.h, rc.bottom - rc.top);

  lpV->SetRange(0, 20);
  lpV->SetPage(5);  // positions 0..16
  lpV->SetScrollPos(13);
  struct Case {
    WORD nCode;
    int nPos;
    BOOL bChanged;
  } cases[] = {
      {SB_PAGEDOWN, 16, TRUE}, {SB_PAGEDOWN, 16, FALSE}, {SB_THUMBPOSITION, 16, FALSE},
      {SB_LINEUP, 15, TRUE},   {SB_TOP, 0, TRUE},        {SB_LINEUP, 0, FALSE},
      {SB_BOTTOM, 16, TRUE},   {SB_PAGEUP, 11, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bChanged, lpV->OnScrollCode(c.nCode, lpV->m_hWnd)) << c.nCode;
    EXPECT_EQ(c.nPos, lpV->GetPos()) << c.nCode;
  }
  EXPECT_FALSE(lpV->OnScrollCode(SB_LINEUP, lpH->m_hWnd)) << "another bar's message";
  EXPECT_EQ(11, lpV->GetPos());

  // The dialog applies scroll messages to its own bar and repaints.
  int nPaints = dlg.m_nPaints;
  SendMessageA(dlg.m_hWnd, WM_VSCROLL, SB_LINEDOWN, (LPARAM)lpV->m_hWnd);
  EXPECT_EQ(12, lpV->GetPos());
  EXPECT_EQ(nPaints + 1, dlg.m_nPaints);

  // A right click on the bar opens nothing.
  size_t nMessages = dlg.m_vMessages.size();
  EXPECT_EQ(0, SendMessageA(lpV->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(2, 2)));
  EXPECT_EQ(nMessages, dlg.m_vMessages.size()) << "no WM_CONTEXTMENU reaches the dialog";

  // The pointer beyond an edge steps the bar: far away on every call, close by on every 8th.
  lpH->SetRange(0, 100);
  lpH->SetScrollPos(50);
  dlg.m_Mouse.m_nY = 0;
  dlg.m_Mouse.m_nX = -40;
  int nHorz = -1, nVert = -1;
  for (int i = 0; i < 3; ++i) dlg.AutoScrollAtEdge(&nHorz, &nVert);
  EXPECT_EQ(47, nHorz);
  EXPECT_EQ(-1, nVert) << "written only when a step happened";
  dlg.m_Mouse.m_nX = dlg.m_rcView.w + 10;
  int nSteps = 0;
  for (int i = 0; i < 16; ++i) {
    int nOld = nHorz;
    dlg.AutoScrollAtEdge(&nHorz, &nVert);
    nSteps += nHorz != nOld;
  }
  EXPECT_EQ(2, nSteps);
  EXPECT_EQ(49, nHorz);
  dlg.End(0);
}

TEST_F(WindowTest, MessageNames) {
  struct Case {
    UINT uMsg;
    const char* lpName;
  } cases[] = {
      {0x0000, "WM_NULL"},      {0x0100, "WM_KEYFIRST"},   {0x0101, "WM_KEYUP"},
      {0x0200, "WM_MOUSEFIRST"}, {0x010F, "WM_IME_COMPOSITION"}, {0x0111, "WM_COMMAND"},
      {0x8000, "WM_APP"},       {0x0400, "WM_USER"},       {0x0401, "1025"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.lpName, GetMessageName(c.uMsg)) << c.uMsg;
}

// A plain window with a tool bar and a status bar.
class TEST_VIEW : public VIEW_CLASS {
 public:
  int m_nCreated = 0;
  TEST_VIEW() { SetClassProc<TEST_VIEW>(); }
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (BaseProc(hWnd, uMsg, wParam, lParam)) return 0;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  }
  void OnCreate(WPARAM, LPARAM) override { ++m_nCreated; }
};

TEST_F(WindowTest, LayoutWithToolBarAndStatusBarLimitsTheTrackingSize) {
  guikit::RegisterWindowClass("SkarnTestView", StaticProc<TEST_VIEW>);
  TEST_VIEW view;
  const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  view.SetLayout(320, 200, 100, 100, 640, 480, dwStyle, FALSE, TRUE, 1, 0, 0);
  EXPECT_EQ(320 + 2 * GetSystemMetrics(SM_CXFRAME), view.m_rcWindow.right);
  EXPECT_EQ(0, view.m_bLayoutDone);
  HWND hWnd = CreateWindowExA(0, "SkarnTestView", "view", dwStyle, 10, 10, view.m_rcWindow.right,
                              view.m_rcWindow.bottom, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWnd);
  EXPECT_EQ(1, view.m_nCreated);
  EXPECT_EQ(0, view.m_bLayoutDone) << "no layout before the bars exist";
  view.m_hToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hWnd,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(view.m_hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TOOL_BUTTON buttons[3];
  const int kImage[3] = {STD_FILENEW, 0, STD_FILEOPEN};
  const int kCommand[3] = {100, 0, 101};
  const char* kTip[3] = {"新規", "", "開く"};
  for (int i = 0; i < 3; ++i) {
    ClearToolButton(&buttons[i]);
    buttons[i].m_Button.iBitmap = kImage[i];
    buttons[i].m_Button.idCommand = kCommand[i];
    buttons[i].m_Button.fsState = kCommand[i] ? TBSTATE_ENABLED : 0;
    buttons[i].m_Button.fsStyle = kCommand[i] ? BTNS_BUTTON : BTNS_SEP;
    buttons[i].m_lpTip = kTip[i];
  }
  view.AddToolButtons(buttons, 3);
  EXPECT_EQ(3, SendMessageA(view.m_hToolBar, TB_BUTTONCOUNT, 0, 0));
  EXPECT_EQ(0, view.AddToolBitmap(buttons, 1, "e_image\\missing.bmp")) << "a missing bitmap adds nothing";
  EXPECT_EQ(3, SendMessageA(view.m_hToolBar, TB_BUTTONCOUNT, 0, 0));
  view.m_hStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hWnd,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(hWnd, WM_NULL, 0, 0);
  EXPECT_EQ(1, view.m_bLayoutDone);
  int nTool = view.GetToolBarHeight(), nStatus = view.GetStatusBarHeight();
  EXPECT_GT(nTool, 0);
  EXPECT_GT(nStatus, 0);
  EXPECT_EQ(nTool, view.m_rcView.y);
  RECT rc;
  GetClientRect(hWnd, &rc);
  EXPECT_EQ(320, rc.right) << "the drawing area has the asked size";
  EXPECT_EQ(200 + nTool + nStatus, rc.bottom);

  MINMAXINFO mmi = {};
  SendMessageA(hWnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  EXPECT_EQ(640 + 2 * GetSystemMetrics(SM_CXFRAME), mmi.ptMaxTrackSize.x);
  EXPECT_EQ(480 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + nTool + nStatus,
            mmi.ptMaxTrackSize.y);
  EXPECT_EQ(100 + 2 * GetSystemMetrics(SM_CXFRAME), mmi.ptMinTrackSize.x);

  // The status bar follows the bottom edge.
  view.ResizeClient(400, 300);
  RECT rcStatus;
  GetWindowRect(view.m_hStatusBar, &rcStatus);
  POINT pt = {rcStatus.left, rcStatus.top};
  ScreenToClient(hWnd, &pt);
  GetClientRect(hWnd, &rc);
  EXPECT_EQ(rc.bottom - nStatus, pt.y);
  DestroyWindow(hWnd);
}

TEST_F(WindowTest, PlacementIsClampedIntoTheWorkArea) {
  RECT rcWork;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  int nField = 0;
  struct Case {
    int x, y;
    int nExpectX, nExpectY;  // -1: flush with the right or bottom edge
  } cases[] = {
      {-50, 20, 0, 20},
      {20, 30, 20, 30},
      {rcWork.right - 5, rcWork.bottom - 5, -1, -1},
      {-1000, -1000, -2, -2},  // no position: the window is not moved
  };
  for (const Case& c : cases) {
    TEST_DLG<17> dlg(&nField);
    dlg.m_nRestoreX = c.x;
    dlg.m_nRestoreY = c.y;
    dlg.CreateModeless(0, FALSE);
    RECT rc;
    GetWindowRect(dlg.m_hWnd, &rc);
    if (c.nExpectX == -2) {
      EXPECT_EQ(-1000, dlg.m_nRestoreX);
    } else {
      EXPECT_EQ(c.nExpectX == -1 ? rcWork.right - (rc.right - rc.left) : c.nExpectX, rc.left) << c.x;
      EXPECT_EQ(c.nExpectY == -1 ? rcWork.bottom - (rc.bottom - rc.top) : c.nExpectY, rc.top) << c.y;
      EXPECT_EQ(rc.left, dlg.m_nRestoreX) << "the clamped position is kept";
    }
    dlg.End(0);
  }
  // A window larger than the work area keeps its top-left corner, and so its
  // caption, on the screen.
  {
    RECT rcSmall = {0, 0, 60, 40};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcSmall, 0));
    TEST_DLG<17> dlg(&nField);
    dlg.m_nRestoreX = 30;
    dlg.m_nRestoreY = 20;
    dlg.CreateModeless(0, FALSE);
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcWork, 0);
    RECT rc;
    GetWindowRect(dlg.m_hWnd, &rc);
    ASSERT_GT(rc.right - rc.left, 60);
    EXPECT_EQ(0, rc.left);
    EXPECT_EQ(0, rc.top);
    dlg.End(0);
  }

  // Centred over a control of another dialog.
  TEST_DLG<18> owner(&nField);
  owner.m_nRestoreX = 100;
  owner.m_nRestoreY = 100;
  owner.CreateModeless(0, FALSE);
  CTRL_CLASS* lpAnchor = &owner.m_EditVal[0].m_Ctrl;
  TEST_DLG<19> placed(&nField);
  placed.m_lpPlaceCtrl = lpAnchor;
  placed.m_bPlaceCentre = 1;
  placed.CreateModeless(0, FALSE);
  RECT rcAnchor, rcAnchorCli, rcPlaced, rcPlacedCli;
  GetWindowRect(lpAnchor->m_hWnd, &rcAnchor);
  GetClientRect(lpAnchor->m_hWnd, &rcAnchorCli);
  GetWindowRect(placed.m_hWnd, &rcPlaced);
  GetClientRect(placed.m_hWnd, &rcPlacedCli);
  EXPECT_EQ(rcAnchor.left + rcAnchorCli.right / 2 - rcPlacedCli.right / 2, rcPlaced.left);
  EXPECT_EQ(rcAnchor.top + rcAnchorCli.bottom / 2 - rcPlacedCli.bottom / 2, rcPlaced.top);
  placed.End(0);
  owner.End(0);
}

void MouseButton(DWORD dwFlags) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = dwFlags;
  SendInput(1, &in, sizeof(in));
  PumpManaged(30);
}

TEST_F(WindowTest, RightClickIsReportedOnceAndNotWhileTheLeftButtonIsHeld) {
  int nField = 0;
  TEST_DLG<22> dlg(&nField);
  dlg.CreateModeless(0, TRUE);
  wndtest::Activate(dlg.m_hWnd);
  POINT pt = {3, 3};  // on the dialog itself, off its controls
  ClientToScreen(dlg.m_hWnd, &pt);
  SetCursorPos(pt.x, pt.y);
  PumpManaged(30);
  MouseButton(MOUSEEVENTF_RIGHTDOWN);
  MouseButton(MOUSEEVENTF_RIGHTUP);
  PumpManaged(30);
  EXPECT_EQ(1, dlg.m_nRightClicks);
  EXPECT_EQ(pt.x, dlg.m_nMouseScreenX) << "popup menus open at the pointer";
  EXPECT_EQ(pt.y, dlg.m_nMouseScreenY);

  MouseButton(MOUSEEVENTF_LEFTDOWN);
  MouseButton(MOUSEEVENTF_RIGHTDOWN);
  MouseButton(MOUSEEVENTF_RIGHTUP);
  MouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(1, dlg.m_nRightClicks) << "released while the left button was held";

  MouseButton(MOUSEEVENTF_RIGHTDOWN);
  MouseButton(MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(2, dlg.m_nRightClicks);
  dlg.End(0);
}

TEST_F(WindowTest, ModelessDialogWithoutTemplateReportsAndClosesTheEditor) {
  int nField = 0;
  TEST_DLG<23> dlg(&nField);
  dlg.m_nTemplateId = 9999;
  TEST_DLG<24> other(&nField);
  other.CreateModeless(0, FALSE);
  dlg.CreateModeless(RUN_DISABLE_ALL, TRUE);
  EXPECT_EQ(nullptr, dlg.m_hWnd);
  EXPECT_FALSE(GetWindowLongA(other.m_hWnd, GWL_STYLE) & WS_DISABLED) << "the windows are enabled again";
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, m_hMain, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "WM_CLOSE to the main window";
  other.End(0);
}

TEST(MouseButtons, PressIsReportedOnceAndReleaseOnTheFallingEdge) {
  auto Button = [](DWORD dwFlags) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    SendInput(1, &in, sizeof(in));
    guikit::Pump(30);
  };
  MOUSE_STATE first, second;
  UpdateMouseButtons(&first, 7);
  UpdateMouseButtons(&second, 7);
  Button(MOUSEEVENTF_RIGHTDOWN);
  UpdateMouseButtons(&first, 7);
  UpdateMouseButtons(&second, 7);
  EXPECT_EQ(1, first.m_bRDown);
  EXPECT_EQ(1, first.m_bRPress);
  EXPECT_EQ(1, second.m_bRDown);
  EXPECT_EQ(0, second.m_bRPress) << "the press went to the first window";
  UpdateMouseButtons(&first, 7);
  EXPECT_EQ(0, first.m_bRPress) << "reported once";
  Button(MOUSEEVENTF_RIGHTUP);
  UpdateMouseButtons(&first, 7);
  EXPECT_EQ(0, first.m_bRDown);
  EXPECT_EQ(1, first.m_bRRelease);
  UpdateMouseButtons(&first, 7);
  EXPECT_EQ(0, first.m_bRRelease) << "only in the update where it went up";
  EXPECT_EQ(0, first.m_bLRelease);
}

// Centring keeps the size and puts the window's middle on the desktop's.
TEST_F(WindowTest, CenterOnDesktopKeepsTheSize) {
  guikit::RegisterWindowClass("SkarnTestView", StaticProc<TEST_VIEW>);
  TEST_VIEW view;
  HWND hWnd = CreateWindowExA(0, "SkarnTestView", "view", WS_POPUP, 100, 100, 201, 99, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, hWnd);
  view.CenterOnDesktop();
  RECT rcWnd, rcDesk;
  GetWindowRect(hWnd, &rcWnd);
  GetWindowRect(GetDesktopWindow(), &rcDesk);
  EXPECT_EQ((rcDesk.right - 201) / 2, rcWnd.left);
  EXPECT_EQ((rcDesk.bottom - 99) / 2, rcWnd.top);
  EXPECT_EQ(201, rcWnd.right - rcWnd.left);
  EXPECT_EQ(99, rcWnd.bottom - rcWnd.top);
  EXPECT_EQ(rcWnd.left, view.m_nPosX);
  DestroyWindow(hWnd);
}

}  // namespace
