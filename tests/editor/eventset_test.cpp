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
#include "resources/editor/main_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/editor/stagewindow.h"

namespace {

using namespace eactdrive;

// The stage editor without a stage, as the start-event command finds it.
class EventSetTest : public StageWindowTest {
 protected:
  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor(nullptr);
  }
  // Runs the start-event command with the driver on the event editor.
  void StartEvent(const std::function<void(HWND)>& lpfnDriver) {
    guikit::RunModal(
        [&] {
          SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_START_EVENT, 0);
          return (INT_PTR)0;
        },
        lpfnDriver);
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
    guikit::RunModal(
        [&] {
          SendMessageA(hDlg, WM_COMMAND, IDM_EVACT_SAVE_NEW, 0);
          return (INT_PTR)0;
        },
        [&](HWND hPlt) {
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

}  // namespace
