// Editing existing actions of every kind that has a parameter dialog: the dialog
// opens at once, OK without changes keeps the parameters, Cancel and the close box
// leave them as they were.
#include "editor/event/acttext.h"
#include "editor/event/eventset.h"
#include "tests/editor/eactdrive.h"
#include "tests/guikit/ctrldrive.h"

namespace {

using namespace ctrldrive;
using namespace eactdrive;

struct EditCase {
  int nKind;
  const char* lpTitle;
  std::vector<int> vParams;
  const char* lpText;
};

const EditCase kEditCases[] = {
    {EACT_MESSAGE,
     "メッセージの表示",
     {9, -3, 4, 12, -8, 0, 1, 2, 55, 1, 1, 1, 0, 1, 42, 0, 1, 2, 8, -5, 6, 1, 0, 128, 0, 250},
     "やあ"},
    {EACT_PICTURE, "ピクチャーの表示", {2, 1, 5, 0, 10, 3, -4, 16, -16, 1, 0, 99, 0, 1, 150, 2, 45, 0}, nullptr},
    {EACT_WAIT, "ウエイト", {37}, nullptr},
    {EACT_PLAYSOUND, "効果音の再生", {2}, nullptr},
    {EACT_CHANGEBGM, "BGMの変更", {3, 1, 0}, nullptr},
    {EACT_SETMAPCURSOR, "マップカーソルの移動", {2, 1, 12, 30}, nullptr},
    {EACT_WARP, "ワープ", {1, 9, 8, 0}, nullptr},
    {EACT_CREASEENEMYGROUP, "敵グループの操作", {42, 0, 1}, nullptr},
    {EACT_COPYENEMY, "敵のコピー", {7, 0, 1}, nullptr},
    {EACT_PUTFRIEND, "味方の配置", {1, 0, 0, 3, 9, 1}, nullptr},
    {EACT_CHANGESTARTPOS, "初期位置の変更", {1}, nullptr},
    {EACT_CHANGEMAPCHIP, "マップチップの変更", {6, 1, 1, 0, 1}, nullptr},
    {EACT_CHANGEEVENTPIC, "イベントのグラフィックを変更", {35}, nullptr},
    {EACT_CHANGEPARTY, "パーティーの変更", {1, -4}, nullptr},
};

class ActionEditTest : public ActionDialogTest, public testing::WithParamInterface<EditCase> {
 protected:
  cEventAct MakeAct() {
    const EditCase& c = GetParam();
    cEventAct a;
    a.m_nKind = c.nKind;
    for (int n : c.vParams) a.m_Params.PushBack(n);
    if (c.lpText) a.m_Texts.PushBack(c.lpText);
    return a;
  }
};

TEST_P(ActionEditTest, OkWithoutChangesKeepsTheParameters) {
  cEventAct before = MakeAct();
  std::string strTitle;
  Outcome out = EditAction(before, [&](HWND hDlg) {
    strTitle = guikit::GetText(hDlg);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ(GetParam().lpTitle, strTitle) << "the kind's dialog opens directly";
  EXPECT_TRUE(before.IsEqual(&out.act));
  std::string strExpected;
  ActItemText(strExpected, 0, before);
  EXPECT_EQ(strExpected, out.strLine);
}

TEST_P(ActionEditTest, CancelAndCloseLeaveTheAction) {
  cEventAct before = MakeAct();
  for (bool bClose : {false, true}) {
    Outcome out = EditAction(before, [&](HWND hDlg) {
      HWND hChild = nullptr;
      while ((hChild = FindWindowExA(hDlg, hChild, "Button", nullptr)))
        if (GetDlgCtrlID(hChild) != IDC_EACT_OK && GetDlgCtrlID(hChild) != IDC_EACT_CANCEL &&
            (GetWindowLongA(hChild, GWL_STYLE) & 0xF) == BS_AUTOCHECKBOX)
          SendMessageA(hChild, BM_CLICK, 0, 0);
      if (bClose)
        PostMessageA(hDlg, WM_CLOSE, 0, 0);
      else
        Press(hDlg, IDC_EACT_CANCEL);
    });
    EXPECT_TRUE(before.IsEqual(&out.act)) << (bClose ? "close box" : "cancel");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActionEditTest, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<EditCase>& info) { return std::to_string(info.param.nKind); });

using ActionChooserTest = ActionDialogTest;

// A turn-back action has no dialog: editing it shows the buttons, and a dialog
// cancelled from there gives the action back unchanged.
TEST_F(ActionChooserTest, CancelledDialogLeavesATurnBackAction) {
  cEventAct act;
  act.m_nKind = EACT_TURNBACK;
  std::string strTitle, strWaitTitle;
  Outcome out = EditAction(act, [&](HWND hChooser) {
    strTitle = guikit::GetText(hChooser);
    PressInto(hChooser, IDC_EVACT_FIRST + EACT_WAIT - 1, [&](HWND hWait) {
      strWaitTitle = guikit::GetText(hWait);
      Press(hWait, IDC_EACT_CANCEL);
    });
  });
  EXPECT_EQ("イベントのアクション", strTitle);
  EXPECT_EQ("ウエイト", strWaitTitle);
  EXPECT_EQ(EACT_TURNBACK, out.act.m_nKind);
  EXPECT_EQ(0, out.act.m_Params.Size());
}

// Where a window of its client size stands when it is centred on the event
// editor's action list: its top-left corner.
POINT CentredOnActionList(HWND hWnd) {
  HWND hList = g_pDlgEventSet->m_ActList.m_hWnd;
  RECT rcList, rcListClient, rcClient;
  GetWindowRect(hList, &rcList);
  GetClientRect(hList, &rcListClient);
  GetClientRect(hWnd, &rcClient);
  return {rcList.left + rcListClient.right / 2 - rcClient.right / 2,
          rcList.top + rcListClient.bottom / 2 - rcClient.bottom / 2};
}

POINT TopLeft(HWND hWnd) {
  RECT rc;
  GetWindowRect(hWnd, &rc);
  return {rc.left, rc.top};
}

// The chooser and each parameter dialog open centred on the action list, a small
// dialog and a large one alike.
TEST_F(ActionChooserTest, ChooserAndParameterDialogsOpenCentredOnTheActionList) {
  for (int nKind : {EACT_WAIT, EACT_MESSAGE, EACT_STATUS}) {
    SCOPED_TRACE(nKind);
    POINT chooserAt{}, chooserWant{}, dlgAt{}, dlgWant{-1, -1};
    NewAction(nKind, [&](HWND hDlg) {
      ASSERT_NE(nullptr, g_pDlgEventAct);
      chooserAt = TopLeft(g_pDlgEventAct->m_hWnd);
      chooserWant = CentredOnActionList(g_pDlgEventAct->m_hWnd);
      dlgAt = TopLeft(hDlg);
      dlgWant = CentredOnActionList(hDlg);
      Press(hDlg, IDC_EACT_CANCEL);
    });
    EXPECT_EQ(chooserWant.x, chooserAt.x);
    EXPECT_EQ(chooserWant.y, chooserAt.y);
    EXPECT_EQ(dlgWant.x, dlgAt.x);
    EXPECT_EQ(dlgWant.y, dlgAt.y);
  }
}

}  // namespace
