// The event editor in the test process, driven through its controls: the start
// event, the page list, the action chooser and the action palette.
#include "editor/event/eventset.h"

#include "editor/app.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/event/eventactplt.h"
#include "editor/project.h"
#include "model/globals.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/input_rc.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/ctrldrive.h"

namespace {

using namespace ctrldrive;
using namespace eactdrive;
using wndtest::PumpManaged;

// The stage editor without a stage, as the start-event command finds it.
class EventSetTest : public StageWindowTest {
 protected:
  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor(nullptr);
  }
  // Runs the start-event command with the driver on the event editor.
  void StartEvent(const std::function<void(HWND)>& lpfnDriver) {
    ctrldrive::CommandDialog(m_lpDlg->m_hWnd, IDM_START_EVENT, lpfnDriver);
  }
};

TEST_F(EventSetTest, StartEventShowsItsActionsAndSavesAtOnceWithoutUndoPoint) {
  std::vector<std::string> lines;
  StartEvent([&](HWND hDlg) {
    EXPECT_EQ("イベント", guikit::GetText(hDlg));
    lines = ListLines(hDlg, IDC_EVSET_ACTS);
    for (int nId : {IDC_EVSET_PAGES, IDC_EVSET_NAME, IDC_EVSET_TIMING, IDC_EVSET_PAGE_INSERT, IDC_EVSET_GRAPHIC_LIST})
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, nId))) << nId;
    for (int nId : {IDC_EVSET_ACTS, IDC_EVSET_ACT_INSERT, IDC_EVSET_ACT_EDIT, IDC_EVSET_ACT_DELETE, IDC_EVSET_OK,
                    IDC_EVSET_CANCEL})
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, nId))) << nId;
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    Press(hDlg, IDC_EVSET_ACT_DELETE);
    Press(hDlg, IDC_EVSET_OK);
  });
  ASSERT_EQ(8u, lines.size());
  EXPECT_EQ("所持金の操作 : +500", lines[3]);
  EXPECT_EQ(std::string(64, '-'), lines[7]);
  EXPECT_EQ(6, g_StartEvent.m_Pages.At(0).m_Acts.Size());
  cEvent loaded;
  ASSERT_EQ(1, loaded.LoadFromFile("data\\database\\StartEvent.dat"));
  EXPECT_TRUE(loaded.IsEqual(&g_StartEvent));
  EXPECT_EQ(0, g_StageEditState.m_Undo.Size());
  EXPECT_EQ(0, m_lpDlg->m_bStartEvent);
}

TEST_F(EventSetTest, CancelLeavesTheStartEventAndItsFile) {
  std::string strBefore = guikit::ReadFileBytes("data\\database\\StartEvent.dat");
  cEvent before = g_StartEvent;
  StartEvent([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    Press(hDlg, IDC_EVSET_ACT_DELETE);
    PostMessageA(hDlg, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(before.IsEqual(&g_StartEvent));
  EXPECT_EQ(strBefore, guikit::ReadFileBytes("data\\database\\StartEvent.dat"));
}

// The chooser in the start event offers only the kinds the start event accepts;
// closing it removes the inserted line again.
TEST_F(EventSetTest, ChooserInStartEventEnablesOnlyItsKinds) {
  std::vector<int> enabled;
  size_t nLinesAfter = 0;
  StartEvent([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    PressInto(hDlg, IDC_EVSET_ACT_INSERT, [&](HWND hChooser) {
      EXPECT_EQ("イベントのアクション", guikit::GetText(hChooser));
      EXPECT_EQ("ステージクリア", guikit::GetItemText(hChooser, 1290));
      for (int k = 1; k <= 25; ++k)
        if (IsWindowEnabled(GetDlgItem(hChooser, IDC_EVACT_FIRST + k - 1))) enabled.push_back(k);
      PostMessageA(hChooser, WM_CLOSE, 0, 0);
    });
    nLinesAfter = ListLines(hDlg, IDC_EVSET_ACTS).size();
    PostMessageA(hDlg, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ((std::vector<int>{11, 15, 16, 17, 19, 20, 21, 22, 23}), enabled);
  EXPECT_EQ(8u, nLinesAfter);
}

// A palette entry holding a message and a money action pastes only the money
// action into the start event.
TEST_F(EventSetTest, PalettePasteIntoStartEventDropsKindsItRefuses) {
  int nEntry = -1;
  for (int i = 0; i < g_EventActionPalette.Size(); ++i)
    if (g_EventActionPalette.At(i).m_strName == "お小遣い") nEntry = i;
  ASSERT_NE(-1, nEntry);
  ASSERT_EQ(EACT_MESSAGE, g_EventActionPalette.At(nEntry).m_Acts.At(0).m_nKind);
  std::vector<std::string> lines;
  StartEvent([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    SendMessageA(hDlg, WM_COMMAND, IDM_EVACT_PASTE_PLT + nEntry, 0);
    lines = ListLines(hDlg, IDC_EVSET_ACTS);
    PostMessageA(hDlg, WM_CLOSE, 0, 0);
  });
  ASSERT_EQ(9u, lines.size());
  EXPECT_EQ("所持金の操作 : +50", lines[0]);
  EXPECT_EQ("所持金の操作 : +500", lines[4]);
}

TEST_F(EventSetTest, OverwriteAnsweredNoLeavesThePaletteFile) {
  std::string strBefore = guikit::ReadFileBytes("data\\EventActionPlt.dat");
  ASSERT_FALSE(strBefore.empty());
  guikit::MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  StartEvent([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    SendMessageA(hDlg, WM_COMMAND, IDM_EVACT_OVERWRITE_PLT + 1, 0);
    PostMessageA(hDlg, WM_CLOSE, 0, 0);
  });
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("「勝利」を上書きします。\nよろしいですか？\n", boxes.Boxes()[0].strText);
  EXPECT_EQ("アクションパレットの上書き保存", boxes.Boxes()[0].strCaption);
  EXPECT_EQ(strBefore, guikit::ReadFileBytes("data\\EventActionPlt.dat"));
}

// The palette dialog shows the summary of the chosen group; Cancel keeps the palette.
TEST_F(EventSetTest, PaletteDialogSummarisesTheChosenGroup) {
  std::string strSummary;
  int nBefore = g_EventActionPalette.Size();
  StartEvent([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    ctrldrive::CommandDialog(hDlg, IDM_EVACT_SAVE_NEW, [&](HWND hPlt) {
      EXPECT_EQ("イベントアクションパレット", guikit::GetText(hPlt));
      SelectLine(hPlt, IDC_EVPLT_LIST, 1);
      strSummary = guikit::GetItemText(hPlt, IDC_EVPLT_SUMMARY);
      PostMessageA(hPlt, WM_CLOSE, 0, 0);
    });
    PostMessageA(hDlg, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ("内容： メッセージ → ステージクリア", strSummary);
  EXPECT_EQ(nBefore, g_EventActionPalette.Size());
}

// "新規保存" with only the append line selected opens nothing;
// saving to the palette leaves the list's clipboard as it was.
TEST_F(EventSetTest, PaletteSaveNeedsASelectionAndKeepsTheClipboard) {
  int nBefore = g_EventActionPalette.Size();
  bool bOpenedOnAppendLine = true;
  std::vector<std::string> before, after;
  StartEvent([&](HWND hDlg) {
    before = ListLines(hDlg, IDC_EVSET_ACTS);
    HWND hList = GetDlgItem(hDlg, IDC_EVSET_ACTS);
    SelectLine(hDlg, IDC_EVSET_ACTS, (int)before.size() - 1);
    bOpenedOnAppendLine =
        CommandDialog(hDlg, IDM_EVACT_SAVE_NEW, [](HWND hPlt) { PostMessageA(hPlt, WM_CLOSE, 0, 0); });

    SelectLine(hDlg, IDC_EVSET_ACTS, 3);
    SetFocus(hList);
    SendMessageA(hDlg, WM_COMMAND, IDM_LIST2_COPY, 0);
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    EXPECT_TRUE(CommandDialog(hDlg, IDM_EVACT_SAVE_NEW, [](HWND hPlt) { PostMessageA(hPlt, WM_CLOSE, 0, 0); }));
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    SetFocus(hList);
    SendMessageA(hDlg, WM_COMMAND, IDM_LIST2_PASTE, 0);
    after = ListLines(hDlg, IDC_EVSET_ACTS);
    PostMessageA(hDlg, WM_CLOSE, 0, 0);
  });
  EXPECT_FALSE(bOpenedOnAppendLine);
  EXPECT_EQ(nBefore, g_EventActionPalette.Size());
  ASSERT_EQ(before.size() + 1, after.size());
  EXPECT_EQ(before[3], after[0]) << "the copied action, not the one saved to the palette";
}

TEST(ActPaletteSummary, JoinsTheKindNames) {
  cEventActPlt group;
  for (int k : {EACT_MESSAGE, EACT_WAIT, EACT_PLAYSOUND}) {
    cEventAct a;
    a.m_nKind = k;
    group.m_Acts.PushBack(a);
  }
  EXPECT_EQ("内容： メッセージ → ウエイト → 効果音の再生", ActPaletteSummary(group));
  EXPECT_EQ("内容： ", ActPaletteSummary(cEventActPlt()));
}

// The event editor on an event of the open stage, as the stage editor and the
// event palette open it.
class EventEditTest : public StageWindowTest {
 protected:
  cEvent m_Event;

  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor("data\\stg\\Stage02.stg2");
  }
  // The dialog on m_Event with the driver; the result of the run.
  int Edit(const std::function<void(HWND)>& lpfnDriver) {
    int r = 0;
    g_StageEditState.g_pEditEvent = &m_Event;
    m_lpDlg->m_bStartEvent = 0;
    guikit::RunModal(
        [&] {
          r = RunEventSetDialog(m_lpDlg);
          return (INT_PTR)0;
        },
        lpfnDriver);
    g_StageEditState.g_pEditEvent = nullptr;
    return r;
  }
  int PageCount(HWND hDlg) { return (int)ListLines(hDlg, IDC_EVSET_PAGES).size() - 1; }
};

// Lines numbered to the digits of the page count; at least 1 and at most 999
// pages; OK stores the pages with one undo point.
TEST_F(EventEditTest, PageListNumbersItsLinesAndKeepsItsLimits) {
  m_Event.m_Pages.Resize(12);
  m_Event.m_Pages[11].m_Acts.Resize(2);
  std::vector<std::string> lines;
  int nAfterDelete = 0, nAfterSecondDelete = 0;
  int nUndo = g_StageEditState.m_Undo.Size();
  int r = Edit([&](HWND hDlg) {
    lines = ListLines(hDlg, IDC_EVSET_PAGES);
    HWND hList = GetDlgItem(hDlg, IDC_EVSET_PAGES);
    SendMessageA(hList, LB_SETSEL, TRUE, -1);
    SendMessageA(hList, LB_SETSEL, FALSE, 12);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_EVSET_PAGES, LBN_SELCHANGE), (LPARAM)hList);
    Press(hDlg, IDC_EVSET_PAGE_DELETE);
    nAfterDelete = PageCount(hDlg);
    SelectLine(hDlg, IDC_EVSET_PAGES, 0);
    Press(hDlg, IDC_EVSET_PAGE_DELETE);
    nAfterSecondDelete = PageCount(hDlg);
    Press(hDlg, IDC_EVSET_PAGE_INSERT);
    Press(hDlg, IDC_EVSET_OK);
  });
  ASSERT_EQ(1, r);
  ASSERT_EQ(13u, lines.size());
  EXPECT_EQ("01 ｱｸｼｮﾝ×0", lines[0]);
  EXPECT_EQ("12 ｱｸｼｮﾝ×2", lines[11]);
  EXPECT_EQ(1, nAfterDelete) << "the last page stays";
  EXPECT_EQ(1, nAfterSecondDelete) << "the only page cannot go";
  EXPECT_EQ(2, m_Event.m_Pages.Size());
  EXPECT_EQ(2, m_Event.m_Pages[1].m_Acts.Size()) << "the kept page was the twelfth";
  EXPECT_EQ(nUndo + 1, g_StageEditState.m_Undo.Size());

  m_Event.m_Pages.Resize(999);
  int nFull = 0;
  r = Edit([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_PAGES, 5);
    Press(hDlg, IDC_EVSET_PAGE_INSERT);
    nFull = PageCount(hDlg);
    Press(hDlg, IDC_EVSET_CANCEL);
  });
  EXPECT_EQ(0, r);
  EXPECT_EQ(999, nFull) << "no 1000th page";
  EXPECT_EQ(nUndo + 1, g_StageEditState.m_Undo.Size()) << "Cancel stores nothing";
}

// Each case sets the controls and names the controls that must be enabled and
// disabled afterwards.
TEST_F(EventEditTest, EnableRulesFollowWhatTheControlsShow) {
  struct Case {
    const char* lpWhat;
    std::vector<std::pair<int, int>> combos;  // control, item
    std::vector<int> clicks;
    std::vector<int> on, off;
  };
  const Case kCases[] = {
      {"turn A ticked",
       {},
       {IDC_EVSET_TURNA},
       {IDC_EVSET_TURNA1, IDC_EVSET_TURNA2, IDC_EVSET_PLUS, IDC_EVSET_MULTIPLE},
       {}},
      {"turn A off", {}, {}, {}, {IDC_EVSET_TURNA1, IDC_EVSET_TURNA2, IDC_EVSET_PLUS, IDC_EVSET_MULTIPLE}},
      {"turn B ticked", {}, {IDC_EVSET_TURNB}, {IDC_EVSET_TURNB1, IDC_EVSET_TURNB2, IDC_EVSET_TILDE}, {}},
      {"event variable", {}, {IDC_EVSET_EVAL}, {IDC_EVSET_EVAL_REF, IDC_EVSET_EVAL_CMP}, {}},
      {"no common variable", {{IDC_EVSET_GVAL, 0}}, {}, {}, {IDC_EVSET_GVAL_REF, IDC_EVSET_GVAL_CMP}},
      {"common variable 5", {{IDC_EVSET_GVAL, 5}}, {}, {IDC_EVSET_GVAL_REF, IDC_EVSET_GVAL_CMP}, {}},
      {"timing 3", {{IDC_EVSET_TIMING, 3}}, {}, {IDC_EVSET_COMMAND}, {}},
      {"timing 16", {{IDC_EVSET_TIMING, 16}}, {}, {IDC_EVSET_COMMAND}, {}},
      {"timing 4", {{IDC_EVSET_TIMING, 4}}, {}, {}, {IDC_EVSET_COMMAND}},
      {"no area",
       {{IDC_EVSET_AREA, 0}},
       {},
       {},
       {IDC_EVSET_SUBJECT, IDC_EVSET_PRESENCE, IDC_EVSET_GROUPPOS, IDC_EVSET_FRIEND, IDC_EVSET_GROUPCOND,
        IDC_EVSET_GROUP, IDC_EVSET_CHARAIDCOND, IDC_EVSET_CHARAID}},
      {"group area, enemy",
       {{IDC_EVSET_AREA, 3}, {IDC_EVSET_SUBJECT, 2}},
       {IDC_EVSET_GROUPCOND},
       {IDC_EVSET_SUBJECT, IDC_EVSET_PRESENCE, IDC_EVSET_GROUPPOS, IDC_EVSET_GROUPCOND, IDC_EVSET_GROUP,
        IDC_EVSET_CHARAIDCOND},
       {IDC_EVSET_FRIEND, IDC_EVSET_CHARAID}},
      {"area 1, ally",
       {{IDC_EVSET_AREA, 1}, {IDC_EVSET_SUBJECT, 1}},
       {},
       {IDC_EVSET_FRIEND},
       {IDC_EVSET_GROUPPOS, IDC_EVSET_GROUPCOND, IDC_EVSET_CHARAIDCOND}},
      {"area 1, acting character",
       {{IDC_EVSET_AREA, 1}, {IDC_EVSET_SUBJECT, 3}},
       {IDC_EVSET_CHARAIDCOND},
       {IDC_EVSET_FRIEND, IDC_EVSET_GROUPCOND, IDC_EVSET_CHARAIDCOND, IDC_EVSET_CHARAID},
       {IDC_EVSET_GROUP}},
      {"area 1, character",
       {{IDC_EVSET_AREA, 1}, {IDC_EVSET_SUBJECT, 0}},
       {},
       {IDC_EVSET_SUBJECT},
       {IDC_EVSET_FRIEND, IDC_EVSET_GROUPCOND, IDC_EVSET_CHARAIDCOND}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    m_Event = cEvent();
    Edit([&](HWND hDlg) {
      for (const auto& k : c.combos) ctrldrive::Choose(hDlg, k.first, k.second);
      for (int nId : c.clicks) guikit::Click(hDlg, nId);
      for (int nId : c.on) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, nId))) << nId;
      for (int nId : c.off) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, nId))) << nId;
      Press(hDlg, IDC_EVSET_CANCEL);
    });
  }
}

// "_" renames the chosen common variable in place; the name stays after Cancel;
// with no variable chosen nothing opens.
TEST_F(EventEditTest, RenamedCommonVariableStaysAfterCancel) {
  bool bOpenedWithout = false;
  std::string strItem;
  int r = Edit([&](HWND hDlg) {
    ctrldrive::WithDialog([&] { Press(hDlg, IDC_EVSET_GVAL_RENAME); }, [&](HWND) { bOpenedWithout = true; });
    ctrldrive::Choose(hDlg, IDC_EVSET_GVAL, 8);
    ctrldrive::WithDialog([&] { Press(hDlg, IDC_EVSET_GVAL_RENAME); },
                          [&](HWND hInput) {
                            EXPECT_EQ("変数名の入力", guikit::GetText(hInput));
                            SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "鍵");
                            guikit::Click(hInput, IDC_OK);
                          });
    strItem = guikit::GetItemText(hDlg, IDC_EVSET_GVAL);
    Press(hDlg, IDC_EVSET_CANCEL);
  });
  EXPECT_EQ(0, r);
  EXPECT_FALSE(bOpenedWithout);
  EXPECT_EQ("008 鍵", strItem);
  EXPECT_EQ("鍵", g_GValList[8].m_strName);
}

// "ステージクリア" on a new action ends the chooser at once with kind 24; an
// existing action of kind 26, which has no button, opens the button list.
TEST_F(EventEditTest, ChooserEndsAtOnceForStageClearAndListsButtonsForTurnBack) {
  m_Event.m_Pages[0].m_Acts.Resize(1);
  m_Event.m_Pages[0].m_Acts[0].m_nKind = EACT_TURNBACK;
  bool bButtonsShown = false;
  std::vector<std::string> lines;
  int r = Edit([&](HWND hDlg) {
    SelectLine(hDlg, IDC_EVSET_ACTS, 1);
    ctrldrive::WithDialog([&] { Press(hDlg, IDC_EVSET_ACT_INSERT); }, [&](HWND hChooser) { Press(hChooser, 1290); });
    SelectLine(hDlg, IDC_EVSET_ACTS, 0);
    ctrldrive::WithDialog([&] { Press(hDlg, IDC_EVSET_ACT_EDIT); },
                          [&](HWND hChooser) {
                            bButtonsShown =
                                IsWindowVisible(hChooser) && IsWindowEnabled(GetDlgItem(hChooser, IDC_EVACT_FIRST));
                            PostMessageA(hChooser, WM_CLOSE, 0, 0);
                          });
    lines = ListLines(hDlg, IDC_EVSET_ACTS);
    Press(hDlg, IDC_EVSET_OK);
  });
  ASSERT_EQ(1, r);
  EXPECT_TRUE(bButtonsShown);
  ASSERT_EQ(2, m_Event.m_Pages[0].m_Acts.Size());
  EXPECT_EQ(EACT_TURNBACK, m_Event.m_Pages[0].m_Acts[0].m_nKind);
  EXPECT_EQ(EACT_STAGECLEAR, m_Event.m_Pages[0].m_Acts[1].m_nKind);
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("ステージクリア", lines[1]);
}

}  // namespace
