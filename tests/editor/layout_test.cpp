// Dialogs of the stage, world-map and event editors laid out by the dialog manager:
// no control outside its dialog or over another, every text whole in the dialog's
// font; number boxes wide enough for their largest values.
#include <windows.h>

#include "editor/dlggrouppos.h"
#include "resources/editor/eactmap_rc.h"
#include "resources/editor/eactshow_rc.h"
#include "resources/editor/eactskill_rc.h"
#include "resources/editor/eactvar_rc.h"
#include "resources/editor/editor_rc.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/stage_rc.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/ctrldrive.h"
#include "tests/guikit/guikit.h"
#include "tests/guikit/layoutcheck.h"

namespace {

INT_PTR CALLBACK PlainProc(HWND, UINT uMsg, WPARAM, LPARAM) { return uMsg == WM_INITDIALOG; }

// Width the edit shows its text in, against the width of the text in its font.
testing::AssertionResult ShowsWhole(HWND hDlg, int nId, const char* lpText) {
  HWND hEdit = GetDlgItem(hDlg, nId);
  RECT rc = {};
  SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&rc);
  HDC hdc = GetDC(hEdit);
  HGDIOBJ hOld = SelectObject(hdc, (HFONT)SendMessageA(hEdit, WM_GETFONT, 0, 0));
  SIZE size = {};
  GetTextExtentPoint32A(hdc, lpText, lstrlenA(lpText), &size);
  SelectObject(hdc, hOld);
  ReleaseDC(hEdit, hdc);
  if (size.cx <= rc.right - rc.left) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "edit " << nId << " shows " << rc.right - rc.left << " pixels of the "
                                     << size.cx << " that \"" << lpText << "\" needs";
}

// Every template of the stage, world-map and event editors reads whole as the
// dialog manager lays it out. Left out: the drawing area (each dialog's
// IDC_..._PICTURE, one id) and the dialog scroll bars, which the editor hides or
// places over the drawing area at run time.
TEST(EditorLayout, TemplatesReadWhole) {
  const int kTemplates[] = {
      IDD_STAGE,               IDD_ENDCOND,               IDD_GROUPPOS,           IDD_GROUPPOS_SET,
      IDD_ENEMY,               IDD_ENEMYSET,              IDD_MOVEAI,             IDD_MOVEAITEMPLATE,
      IDD_WORLDMAP,            IDD_WORLDCHIP,             IDD_WORLDEVENT,         IDD_WORLDEVENT_SET,
      IDD_WORLDMAP_SET,        IDD_EVENTSET,              IDD_EVENTACT,           IDD_EVENTACTPLT,
      IDD_EVENTPALETTE,        IDD_EACT_SETMAPCURSOR,     IDD_EACT_WARP,          IDD_EACT_CREASEENEMYGROUP,
      IDD_EACT_COPYENEMY,      IDD_EACT_PUTFRIEND,        IDD_EACT_CHANGESTARTPOS, IDD_EACT_CHANGEPARTY,
      IDD_EACT_CHANGEMAPCHIP,  IDD_EACT_CHANGEEVENTPIC,   IDD_EACT_MESSAGE,       IDD_EACT_PICTURE,
      IDD_EACT_WAIT,           IDD_EACT_PLAYSOUND,        IDD_EACT_CHANGEBGM,     IDD_EACT_ACQUIRESKILL,
      IDD_EACT_CREASESTOCK,    IDD_EACT_ADDSHOPSKILL,     IDD_EACT_GETRANDOMSKILL, IDD_EACT_CHANGEFRIENDSHOP,
      IDD_EACT_CREASEEVENTVAL, IDD_EACT_CREASEGVAL,       IDD_EACT_STATUS,        IDD_EACT_CREASESALT};
  for (int nTemplate : kTemplates) {
    HWND hDlg = guikit::OpenDialog(nTemplate, PlainProc);
    ASSERT_NE(nullptr, hDlg) << nTemplate;
    for (int nId : {IDC_STAGE_PICTURE, IDC_DLG_HSCROLL, IDC_DLG_VSCROLL}) ShowWindow(GetDlgItem(hDlg, nId), SW_HIDE);
    EXPECT_EQ("", layoutcheck::Join(layoutcheck::Problems(hDlg))) << "template " << nTemplate;
    DestroyWindow(hDlg);
  }
}

// The event editor and the message dialog show every text whole (their up-down
// controls over the number boxes are still reported).
TEST(EditorLayout, EventAndMessageTextsReadWhole) {
  for (int nTemplate : {IDD_EVENTSET, IDD_EACT_MESSAGE, IDD_EACT_PICTURE, IDD_EACT_WAIT}) {
    HWND hDlg = guikit::OpenDialog(nTemplate, PlainProc);
    ASSERT_NE(nullptr, hDlg) << nTemplate;
    for (const std::string& strProblem : layoutcheck::Problems(hDlg))
      EXPECT_EQ(std::string::npos, strProblem.find(" px ")) << "template " << nTemplate << ": " << strProblem;
    DestroyWindow(hDlg);
  }
}

TEST(EditorLayout, MessageNumberBoxesShowTheirValues) {
  HWND hDlg = guikit::OpenDialog(IDD_EACT_MESSAGE, PlainProc);
  ASSERT_NE(nullptr, hDlg);
  EXPECT_TRUE(ShowsWhole(hDlg, IDC_EAMSG_SCALE, "100"));
  EXPECT_TRUE(ShowsWhole(hDlg, IDC_EAMSG_ALPHA, "255"));
  DestroyWindow(hDlg);
}

// "位置グループの編集" as the stage editor lays it out: three-digit centre
// coordinates show whole.
TEST_F(StageWindowTest, GroupEditorShowsThreeDigitCoordinates) {
  OpenEditor("data\\stg\\Stage02.stg2");
  std::string strProblems;
  testing::AssertionResult rX = testing::AssertionFailure(), rY = testing::AssertionFailure();
  guikit::RunModal([&] { return (INT_PTR)(RunGroupPosDialog(m_lpDlg), 0); },
                   [&](HWND hList) {
                     ctrldrive::SelectLine(hList, IDC_GROUPPOS_LIST, 0);
                     ctrldrive::PressInto(hList, IDC_GROUPPOS_EDIT, [&](HWND hSet) {
                       strProblems = layoutcheck::Join(layoutcheck::Problems(hSet));
                       rX = ShowsWhole(hSet, IDC_GROUPPOSSET_X, "999");
                       rY = ShowsWhole(hSet, IDC_GROUPPOSSET_Y, "999");
                       ctrldrive::Press(hSet, IDC_GROUPPOSSET_CANCEL);
                     });
                     ctrldrive::Press(hList, IDC_GROUPPOS_CANCEL);
                   });
  EXPECT_EQ("", strProblems);
  EXPECT_TRUE(rX);
  EXPECT_TRUE(rY);
}

}  // namespace
