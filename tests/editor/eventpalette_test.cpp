// The event palette in the running editor: templates, the data count, deleting,
// the question when event mode ends, and reopening where it was.
#include "resources/editor/event_rc.h"
#include "resources/editor/input_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace stagedrive;

HWND EventPalette(DWORD dwProcessId) { return guikit::WaitProcessDialog(dwProcessId, "イベントパレット"); }

// Event mode in the session's stage editor: its palette, or null.
HWND OpenEventPalette(const StageSession& session) {
  PostMessageA(session.hStage, WM_COMMAND, IDM_MODE_EVENTS, 0);
  return EventPalette(session.e.pi.dwProcessId);
}

TEST(EventPalette, CountDeleteQuestionAndReopening) {
  std::string dir = StageProject("event_palette");
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  PostMessageA(session.hStage, WM_COMMAND, IDM_MODE_EVENTS, 0);
  HWND hPalette = EventPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  std::vector<std::string> lines = procdrive::Lines(hPalette, IDC_EVPAL_LIST);
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ("1 デフォルト", lines[0]);
  EXPECT_EQ(std::string(64, '-'), lines[6]);

  // "ﾃﾞｰﾀ数" 6 to 8 appends two default events.
  PostMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_EVPAL_COUNT, BN_CLICKED), 0);
  HWND hInput = guikit::WaitProcessDialog(e.pi.dwProcessId, "データ数");
  ASSERT_NE(nullptr, hInput);
  SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "8");
  guikit::PressButton(hInput, IDC_OK);
  EXPECT_TRUE(Becomes(size_t(9), [&] { return procdrive::Lines(hPalette, IDC_EVPAL_LIST).size(); }, "lines"));
  EXPECT_EQ("8 ", procdrive::Lines(hPalette, IDC_EVPAL_LIST)[7]);

  // Leaving event mode after a change asks, on No nothing is saved.
  std::string strBefore = guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat");
  procdrive::SelectLine(hPalette, IDC_EVPAL_LIST, 4);
  SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_EVPAL_DELETE, BN_CLICKED), 0);
  EXPECT_EQ(8u, procdrive::Lines(hPalette, IDC_EVPAL_LIST).size());
  SetWindowPos(hPalette, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PostMessageA(session.hStage, WM_COMMAND, IDM_MODE_CHIPS, 0);
  EXPECT_EQ("イベントパレットが変更された可能性があります。\n保存しますか？",
            AnswerBox(e.pi.dwProcessId, "保存確認", IDNO));
  EXPECT_TRUE(WaitGone(hPalette));
  EXPECT_EQ(strBefore, guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat"));

  // It reopens at its place on the template last chosen.
  PostMessageA(session.hStage, WM_COMMAND, IDM_MODE_EVENTS, 0);
  hPalette = EventPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  RECT rc = {};
  GetWindowRect(hPalette, &rc);
  EXPECT_EQ(123, rc.left);
  EXPECT_EQ(77, rc.top);
  HWND hList = GetDlgItem(hPalette, IDC_EVPAL_LIST);
  EXPECT_EQ(4, (int)SendMessageA(hList, LB_GETCARETINDEX, 0, 0));
  EXPECT_GT((int)SendMessageA(hList, LB_GETSEL, 4, 0), 0);
  SendMessageA(session.hStage, WM_COMMAND, IDM_SAVE_PALETTE, 0);
  e.Quit();
}

// Palette edits belong to the project: opening another stage keeps them unsaved,
// and closing the editor still asks about them.
TEST(EventPalette, EditsOutliveOpeningAnotherStage) {
  std::string dir = StageProject("event_palette_open");
  std::string strBefore = guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat");
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  HWND hPalette = OpenEventPalette(session);
  ASSERT_NE(nullptr, hPalette);
  procdrive::SelectLine(hPalette, IDC_EVPAL_LIST, 2);
  SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_EVPAL_DELETE, BN_CLICKED), 0);
  ASSERT_EQ(6u, procdrive::Lines(hPalette, IDC_EVPAL_LIST).size());

  Activate(hStage);
  CtrlKey('O');
  ASSERT_TRUE(ChooseFile(e.pi.dwProcessId, "読み込むファイルの選択", "Stage03.stg2"));
  ASSERT_TRUE(WaitGone(hStage));
  hStage = e.StageWindow();
  ASSERT_NE(nullptr, hStage);
  EXPECT_TRUE(Becomes(std::string(kEditorWindowTitle) + "  .\\data\\stg\\Stage03.stg2",
                      [&] { return guikit::GetText(hStage); }, "title"));
  EXPECT_EQ(strBefore, guikit::ReadFileBytes(dir + "\\data\\EventPlt.dat")) << "nothing saved on the way";

  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ("イベントパレットが変更された可能性があります。\n保存しますか？",
            AnswerBox(e.pi.dwProcessId, "保存確認", IDYES));
  EXPECT_EQ(0u, e.WaitExit());
  VECTOR_CLASS<cEvent> saved;
  ASSERT_EQ(1, LoadVectorFile(&saved, (dir + "\\data\\EventPlt.dat").c_str()));
  EXPECT_EQ(5, saved.Size()) << "the deleted template stays deleted";
}

// The event pen with the palette's two options on (the editor's defaults): a click
// on an empty cell opens the event editor on a copy of the template, Cancel places
// nothing and stores no undo point, OK places it with one; a click on a placed
// event opens that event.
TEST(EventPalette, PenEditsBeforePlacingAndOpensPlacedEvents) {
  const char kStage[] = "data\\stg\\Stage02.stg2";
  std::string dir = StageProject("event_pen");
  cStage original;
  ASSERT_TRUE(CopyProjectStage(dir, kStage, &original));
  ASSERT_EQ(nullptr, original.FindEventAt(1, 1));
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  launch::Editor& e = session.e;
  HWND hStage = session.hStage;
  PostMessageA(hStage, WM_COMMAND, IDM_MODE_EVENTS, 0);
  HWND hPalette = EventPalette(e.pi.dwProcessId);
  ASSERT_NE(nullptr, hPalette);
  std::string strTemplate = procdrive::Lines(hPalette, IDC_EVPAL_LIST)[0].substr(2);
  Activate(hStage);
  ASSERT_TRUE(ButtonIs(hStage, IDM_UNDO, 0));
  auto editAt = [&](const char* lpName, int nButton) {
    return EditEventAtCell(e.pi.dwProcessId, hStage, 1, 1, IDC_EVSET_NAME, lpName, nButton);
  };

  EXPECT_EQ(strTemplate, editAt(nullptr, IDC_EVSET_CANCEL));
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, 0)) << "Cancel stored no undo point";
  EXPECT_EQ(strTemplate, editAt("宝箱B", IDC_EVSET_OK));
  EXPECT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  EXPECT_EQ("宝箱B", editAt("別", IDC_EVSET_CANCEL)) << "the placed event opens";
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage)) << "the click that brought the editor forward opened nothing";
  ASSERT_TRUE(LoadProjectStage(dir, kStage));
  ASSERT_NE(nullptr, g_Stage.FindEventAt(1, 1));
  EXPECT_EQ("宝箱B", g_Stage.FindEventAt(1, 1)->m_strName);
  EXPECT_EQ(original.m_Events.Size() + 1, g_Stage.m_Events.Size());
  CtrlKey('Z');
  ASSERT_TRUE(SaveWithCtrlS(dir, kStage));
  ASSERT_TRUE(LoadProjectStage(dir, kStage));
  EXPECT_EQ(nullptr, g_Stage.FindEventAt(1, 1)) << "one undo point in all";
  PostMessageA(hStage, WM_COMMAND, IDM_SAVE_PALETTE, 0);
  e.Quit();
}

}  // namespace
