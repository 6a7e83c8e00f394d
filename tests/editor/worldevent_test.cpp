// The world-map editor's event palette, world-event dialog and event popup
// commands, in the test process.
#include "editor/project.h"
#include "editor/worldevent.h"
#include "editor/worldeventset.h"
#include "editor/worldmap.h"
#include "framework/cursor.h"
#include "resources/editor/input_rc.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/worldmap_rc.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/ctrldrive.h"

extern CURSOR_CLASS g_EditorCursor;

namespace {

using ctrldrive::Choose;
using ctrldrive::ListLines;
using ctrldrive::Press;
using ctrldrive::SelectLine;
using ctrldrive::Type;
using ctrldrive::WithDialog;
using wndtest::PumpManaged;

const std::string kEndLine(64, '-');

cWorldEvent NamedEvent(const std::string& strName, int nStageNo) {
  cWorldEvent e;
  e.m_strName = strName;
  e.m_Pages[0].m_nStageNo = nStageNo;
  return e;
}

// Answers the number or text input with the text, then OK.
std::function<void(HWND)> InputAnswer(const std::string& strText) {
  return [strText](HWND hInput) {
    SetDlgItemTextA(hInput, IDC_INPUT_EDIT, strText.c_str());
    guikit::Click(hInput, IDC_OK);
  };
}

// The world-map editor over the stage editor, in its event mode, on a palette of
// five events; event "A" has stage number 12.
class WorldEventTest : public StageWindowTest {
 protected:
  DLG_WORLDEVENT* m_lpPalette = nullptr;
  HWND m_hPalette = nullptr;

  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor("data\\stg\\Stage02.stg2");
    g_WorldMap.m_EventPalette.Clear();
    for (const char* lpName : {"A", "B", "C", "D", "E"}) g_WorldMap.m_EventPalette.PushBack(NamedEvent(lpName, 0));
    g_WorldMap.m_EventPalette[0].m_Pages[0].m_nStageNo = 12;
    OpenWorldMapEditor(m_lpDlg);
    PumpManaged(30);
    ASSERT_NE(nullptr, g_pDlgWorldMap);
    SendMessageA(g_pDlgWorldMap->m_hWnd, WM_COMMAND, IDM_MODE_EVENTS, 0);
    PumpManaged(30);
    m_lpPalette = g_pDlgWorldMap->m_lpEventPalette;
    ASSERT_NE(nullptr, m_lpPalette);
    m_hPalette = m_lpPalette->m_hWnd;
  }
  void TearDown() override {
    FreeWorldMapEditor();
    g_WorldMapEditState.Reset();
    StageWindowTest::TearDown();
  }
  std::vector<std::string> PaletteLines() { return ListLines(m_hPalette, IDC_WEVPAL_LIST); }
  void SelectAll() {
    HWND hList = GetDlgItem(m_hPalette, IDC_WEVPAL_LIST);
    SendMessageA(hList, LB_SETSEL, TRUE, -1);
    SendMessageA(hList, LB_SETSEL, FALSE, (int)SendMessageA(hList, LB_GETCOUNT, 0, 0) - 1);
    SendMessageA(m_hPalette, WM_COMMAND, MAKEWPARAM(IDC_WEVPAL_LIST, LBN_SELCHANGE), (LPARAM)hList);
  }
  // A popup command of the map over the cell, as the menu runs it.
  void MapCommand(WORD nId, int x, int y) {
    g_EditorCursor.Push(1);
    g_EditorCursor.m_lpTop->m_nCol = x;
    g_EditorCursor.m_lpTop->m_nRow = y;
    g_WorldMapEditState.m_lpHitEvent = g_WorldMap.FindEventAt(x, y);
    SendMessageA(g_pDlgWorldMap->m_hWnd, WM_COMMAND, nId, 0);
  }
};

TEST_F(WorldEventTest, PaletteListsNumberedEventsAndFeedsThePen) {
  EXPECT_EQ((std::vector<std::string>{"1 A", "2 B", "3 C", "4 D", "5 E", kEndLine}), PaletteLines());
  cWorldMapEditState& s = g_WorldMapEditState;
  g_StageEditState.m_bWorldMapModified = 0;
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 2);
  EXPECT_EQ(2, s.m_nSelIndex);
  EXPECT_EQ("C", s.m_PlaceEvent.m_strName);
  EXPECT_EQ(1, s.m_nBrushW);
  EXPECT_EQ(1, g_StageEditState.m_bWorldMapModified) << "a selection counts as a change";
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 5);
  EXPECT_EQ(-1, s.m_nSelIndex) << "the end row places nothing";
  EXPECT_EQ(0, s.m_nBrushW);
  EXPECT_EQ(0, s.m_nBrushH);

  const int kChecks[][2] = {{IDC_WEVPAL_EDITPLACED, 0}, {IDC_WEVPAL_EDITBEFORE, 1}, {IDC_WEVPAL_AUTONUMBER, 2}};
  for (const auto& c : kChecks) {
    int* lpFlags[] = {&g_EditConfig.m_bWorldEditPlaced, &g_EditConfig.m_bWorldEditBeforePut,
                      &g_EditConfig.m_bWorldAutoStageNo};
    int nBefore = *lpFlags[c[1]];
    guikit::Click(m_hPalette, c[0]);
    EXPECT_EQ(!nBefore, *lpFlags[c[1]]) << c[0];
  }

  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 3);
  SendMessageA(g_pDlgWorldMap->m_hWnd, WM_COMMAND, IDM_MODE_CHIPS, 0);
  EXPECT_EQ(nullptr, g_pDlgWorldMap->m_lpEventPalette);
  SendMessageA(g_pDlgWorldMap->m_hWnd, WM_COMMAND, IDM_MODE_EVENTS, 0);
  ASSERT_NE(nullptr, g_pDlgWorldMap->m_lpEventPalette);
  EXPECT_EQ(3, g_pDlgWorldMap->m_lpEventPalette->m_EventList.m_nCurLine) << "reopens on its line";
}

// "ﾃﾞｰﾀ数", 削除 and 挿入 keep the palette between 1 and 99 events.
TEST_F(WorldEventTest, PaletteKeepsOneToNinetyNineEvents) {
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 3);
  std::string strTitle;
  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_COUNT); },
                         [&](HWND hInput) {
                           strTitle = guikit::GetText(hInput);
                           InputAnswer("3")(hInput);
                         }));
  EXPECT_EQ("データ数", strTitle);
  EXPECT_EQ((std::vector<std::string>{"1 A", "2 B", "3 C", kEndLine}), PaletteLines());
  EXPECT_EQ(0, g_WorldMapEditState.m_nSelIndex) << "the current line fell off: line 0";

  SelectAll();
  Press(m_hPalette, IDC_WEVPAL_DELETE);
  EXPECT_EQ((std::vector<std::string>{"1 C", kEndLine}), PaletteLines()) << "one event stays";
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 0);
  Press(m_hPalette, IDC_WEVPAL_DELETE);
  EXPECT_EQ(1, g_WorldMap.m_EventPalette.Size());

  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_COUNT); }, InputAnswer("99")));
  ASSERT_EQ(99, g_WorldMap.m_EventPalette.Size());
  EXPECT_EQ("01 C", PaletteLines()[0]);
  EXPECT_EQ("99 ", PaletteLines()[98]) << "new events at the end";
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 5);
  EXPECT_FALSE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_INSERT); }, [](HWND) {}));
  EXPECT_EQ(99, g_WorldMap.m_EventPalette.Size()) << "no 100th event";
}

// 挿入 opens the event dialog on a default event: Cancel takes it out again, OK
// keeps it with an undo point of the map.
TEST_F(WorldEventTest, InsertKeepsTheNewEventOnlyAfterOk) {
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 1);
  int nUndo = g_WorldMapEditState.m_Undo.Size();
  std::string strTitle;
  std::vector<std::string> pages;
  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_INSERT); },
                         [&](HWND hDlg) {
                           strTitle = guikit::GetText(hDlg);
                           pages = ListLines(hDlg, IDC_WEVSET_PAGES);
                           guikit::Click(hDlg, IDC_WEVSET_CANCEL);
                         }));
  EXPECT_EQ("イベント", strTitle);
  EXPECT_EQ((std::vector<std::string>{"1 ステージ番号 0", kEndLine}), pages);
  EXPECT_EQ((std::vector<std::string>{"1 A", "2 B", "3 C", "4 D", "5 E", kEndLine}), PaletteLines());
  EXPECT_EQ(nUndo, g_WorldMapEditState.m_Undo.Size());

  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_INSERT); },
                         [&](HWND hDlg) {
                           Type(hDlg, IDC_WEVSET_NAME, "新");
                           guikit::Click(hDlg, IDC_WEVSET_OK);
                         }));
  EXPECT_EQ((std::vector<std::string>{"1 A", "2 新", "3 B", "4 C", "5 D", "6 E", kEndLine}), PaletteLines());
  const cWorldEventPage& p = g_WorldMap.m_EventPalette[1].m_Pages[0];
  EXPECT_EQ(1, g_WorldMap.m_EventPalette[1].m_Pages.Size());
  EXPECT_EQ(WEVENT_STAGE, p.m_nKind);
  EXPECT_EQ(1, p.m_nSetGVal) << "variation variable 1";
  EXPECT_EQ(nUndo + 1, g_WorldMapEditState.m_Undo.Size()) << "OK stores an undo point of the map";
  EXPECT_EQ("新", g_WorldMapEditState.m_PlaceEvent.m_strName);
}

// The kind switches the stage fields; numbers are held in their ranges; pages stay
// between 1 and 99.
TEST_F(WorldEventTest, EventDialogPagesKindsAndRanges) {
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 0);
  g_WorldMap.m_EventPalette[0].m_Pages.Resize(98);
  // A pixel where the numbered and the unnumbered marker of graphic 0 differ.
  DIB_CLASS& sheet = g_EditorImages[IMG_WORLDEVENT];
  POINT ptMark = {-1, -1};
  for (int y = 0; y < 32 && ptMark.x < 0; ++y)
    for (int x = 0; x < 32 && ptMark.x < 0; ++x)
      if (GetPixel(sheet.m_hDC, x, y) != GetPixel(sheet.m_hDC, 32 + x, y)) ptMark = POINT{x, y};
  ASSERT_GE(ptMark.x, 0);
  struct Seen {
    std::string strNumber, strLine;
    BOOL bNumber, bStageName, bBrowse, bCondValue;
    COLORREF crPreview;
  } road = {}, stage = {};
  int nPagesAfterInsert = 0, nPagesAfterDelete = 0;
  auto seen = [&](HWND hDlg) {
    PumpManaged(50);
    RECT rc;
    GetWindowRect(GetDlgItem(hDlg, IDC_WEVSET_PREVIEW), &rc);
    HDC hdc = GetDC(nullptr);
    COLORREF crPreview = GetPixel(hdc, rc.left + ptMark.x, rc.top + ptMark.y);
    ReleaseDC(nullptr, hdc);
    return Seen{guikit::GetItemText(hDlg, IDC_WEVSET_STAGENO), ListLines(hDlg, IDC_WEVSET_PAGES)[0],
                IsWindowEnabled(GetDlgItem(hDlg, IDC_WEVSET_STAGENO)),
                IsWindowEnabled(GetDlgItem(hDlg, IDC_WEVSET_STAGENAME)),
                IsWindowEnabled(GetDlgItem(hDlg, IDC_WEVSET_BROWSE)),
                IsWindowEnabled(GetDlgItem(hDlg, IDC_WEVSET_CONDVALUE)), crPreview};
  };
  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_EDIT); },
                         [&](HWND hDlg) {
                           stage = seen(hDlg);
                           Choose(hDlg, IDC_WEVSET_KIND, 1);
                           road = seen(hDlg);
                           Choose(hDlg, IDC_WEVSET_KIND, 0);
                           Type(hDlg, IDC_WEVSET_STAGENO, "1000");
                           Choose(hDlg, IDC_WEVSET_CONDVAR, 3);
                           Type(hDlg, IDC_WEVSET_CONDVALUE, "-1000000");
                           SelectLine(hDlg, IDC_WEVSET_PAGES, 97);
                           Press(hDlg, IDC_WEVSET_PAGE_INSERT);
                           Press(hDlg, IDC_WEVSET_PAGE_INSERT);
                           nPagesAfterInsert = (int)ListLines(hDlg, IDC_WEVSET_PAGES).size() - 1;
                           guikit::Click(hDlg, IDC_WEVSET_OK);
                         }));
  EXPECT_EQ("12", stage.strNumber);
  EXPECT_EQ("01 ステージ番号 12", stage.strLine);
  EXPECT_TRUE(stage.bNumber && stage.bStageName);
  EXPECT_FALSE(stage.bCondValue) << "no variable, no value";
  EXPECT_EQ("0", road.strNumber);
  EXPECT_EQ("01 ステージ番号 0", road.strLine);
  EXPECT_FALSE(road.bNumber || road.bStageName);
  EXPECT_TRUE(road.bBrowse);
  EXPECT_EQ(GetPixel(sheet.m_hDC, ptMark.x, ptMark.y), stage.crPreview) << "numbered marker";
  EXPECT_EQ(GetPixel(sheet.m_hDC, 32 + ptMark.x, ptMark.y), road.crPreview) << "no number: the other column";
  EXPECT_EQ(99, nPagesAfterInsert) << "no 100th page";
  const cWorldEvent& e = g_WorldMap.m_EventPalette[0];
  ASSERT_EQ(99, e.m_Pages.Size());
  EXPECT_EQ(999, e.m_Pages[0].m_nStageNo);
  EXPECT_EQ(3, e.m_Pages[0].m_nCondGVal);
  EXPECT_EQ(-999999, e.m_Pages[0].m_nCondValue);

  g_WorldMap.m_EventPalette[0].m_Pages.Resize(1);
  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_EDIT); },
                         [&](HWND hDlg) {
                           Choose(hDlg, IDC_WEVSET_KIND, 2);
                           SelectLine(hDlg, IDC_WEVSET_PAGES, 0);
                           Press(hDlg, IDC_WEVSET_PAGE_DELETE);
                           nPagesAfterDelete = (int)ListLines(hDlg, IDC_WEVSET_PAGES).size() - 1;
                           guikit::Click(hDlg, IDC_WEVSET_CANCEL);
                         }));
  EXPECT_EQ(1, nPagesAfterDelete) << "the only page stays";
  EXPECT_EQ(WEVENT_STAGE, g_WorldMap.m_EventPalette[0].m_Pages[0].m_nKind) << "Cancel stores nothing";
}

// Names at their limit, counted in characters, go through OK whole, and through
// OK again without being touched.
TEST_F(WorldEventTest, NamesAtTheirLimitSurviveOkTwice) {
  auto repeat = [](const char* lpChar, int n) {
    std::string str;
    for (int i = 0; i < n; ++i) str += lpChar;
    return str;
  };
  const struct {
    int nId;
    std::string strText;
  } kCases[] = {
      {IDC_WEVSET_NAME, repeat("名", 20)},
      {IDC_WEVSET_NAME, "a" + repeat("表", 19)},
      {IDC_WEVSET_STAGENAME, repeat("面", 30)},
      {IDC_WEVSET_STAGENAME, repeat("ab", 2) + repeat("漢", 26)},
  };
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 0);
  for (const auto& c : kCases) {
    auto field = [&]() -> std::string& {
      cWorldEvent& e = g_WorldMap.m_EventPalette[0];
      return c.nId == IDC_WEVSET_NAME ? e.m_strName : e.m_Pages[0].m_strStageName;
    };
    ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_EDIT); },
                           [&](HWND hDlg) {
                             Type(hDlg, c.nId, c.strText);
                             guikit::Click(hDlg, IDC_WEVSET_OK);
                           }));
    EXPECT_EQ(c.strText, field()) << "typed, then OK";
    std::string strShown;
    ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_EDIT); },
                           [&](HWND hDlg) {
                             strShown = guikit::GetItemText(hDlg, c.nId);
                             guikit::Click(hDlg, IDC_WEVSET_OK);
                           }));
    EXPECT_EQ(c.strText, strShown);
    EXPECT_EQ(c.strText, field()) << "opened and OK again";
  }
}

// "ワールドマップの設定" opens at the size of its template.
TEST_F(WorldEventTest, SettingsDialogOpensAtItsTemplateSize) {
  RECT rcClient = {}, rcTemplate = {0, 0, 250, 180};
  ASSERT_TRUE(WithDialog([&] { SendMessageA(g_pDlgWorldMap->m_hWnd, WM_COMMAND, IDM_WORLD_SETTINGS, 0); },
                         [&](HWND hDlg) {
                           GetClientRect(hDlg, &rcClient);
                           MapDialogRect(hDlg, &rcTemplate);
                           guikit::Click(hDlg, IDC_WORLDSET_CANCEL);
                         }));
  EXPECT_EQ(rcTemplate.right, rcClient.right);
  EXPECT_EQ(rcTemplate.bottom, rcClient.bottom);
}

// "_" renames the variable and writes data\GValInfo.dat at once, kept after
// Cancel; without a variable nothing opens; a failed write is reported.
TEST_F(WorldEventTest, RenamedVariableIsSavedAtOnce) {
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 0);
  bool bOpenedWithout = true;
  std::string strItem;
  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_EDIT); },
                         [&](HWND hDlg) {
                           bOpenedWithout = WithDialog([&] { Press(hDlg, IDC_WEVSET_CONDVAR_RENAME); }, [](HWND) {});
                           Choose(hDlg, IDC_WEVSET_CONDVAR, 5);
                           WithDialog([&] { Press(hDlg, IDC_WEVSET_CONDVAR_RENAME); }, InputAnswer("ルート"));
                           strItem = guikit::GetItemText(hDlg, IDC_WEVSET_CONDVAR);
                           guikit::Click(hDlg, IDC_WEVSET_CANCEL);
                         }));
  EXPECT_FALSE(bOpenedWithout) << "コモン変数条件なし: nothing to rename";
  EXPECT_EQ("005 ルート", strItem);
  VECTOR_CLASS<cGValInfo> saved;
  ASSERT_EQ(1, LoadVectorFile(&saved, "data\\GValInfo.dat"));
  EXPECT_EQ("ルート", saved[5].m_strName);

  ASSERT_TRUE(DeleteFileA("data\\GValInfo.dat"));
  ASSERT_TRUE(CreateDirectoryA("data\\GValInfo.dat", nullptr));
  guikit::MessageBoxRecorder boxes;
  ASSERT_TRUE(WithDialog([&] { Press(m_hPalette, IDC_WEVPAL_EDIT); },
                         [&](HWND hDlg) {
                           guikit::Click(hDlg, IDC_WEVSET_VARIATION);
                           Choose(hDlg, IDC_WEVSET_VARVAR, 6);
                           WithDialog([&] { Press(hDlg, IDC_WEVSET_VARVAR_RENAME); }, InputAnswer("分岐"));
                           guikit::Click(hDlg, IDC_WEVSET_CANCEL);
                         }));
  RemoveDirectoryA("data\\GValInfo.dat");
  EXPECT_EQ("分岐", g_GValList[7].m_strName);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("「data\\GValInfo.dat」の保存に失敗しました。\n「data\\GValInfo.dat」にフォルダがあるため、保存できませんでした（そのまま残してあります）。",
            boxes.Boxes()[0].strText);
}

// Copy on the map and paste in the palette, and the other way round; 新規作成 and
// 編集 of the popup menu.
TEST_F(WorldEventTest, PopupCommandsShareTheClipboardWithThePalette) {
  g_EditConfig.m_bWorldAutoStageNo = 1;
  g_WorldMap.RemoveEventsAt(1, 1);
  g_WorldMap.RemoveEventsAt(2, 1);
  cWorldEvent placed = NamedEvent("置", 7);
  g_WorldMap.PutEventAt(placed, 1, 1);
  MapCommand(IDM_EVENT_COPY, 1, 1);
  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 5);
  SetFocus(GetDlgItem(m_hPalette, IDC_WEVPAL_LIST));
  SendMessageA(m_hPalette, WM_COMMAND, IDM_LIST_PASTE, 0);
  ASSERT_EQ(6, g_WorldMap.m_EventPalette.Size());
  EXPECT_TRUE(g_WorldMap.m_EventPalette[5].IsEqual(g_WorldMap.FindEventAt(1, 1)));

  SelectLine(m_hPalette, IDC_WEVPAL_LIST, 1);
  SetFocus(GetDlgItem(m_hPalette, IDC_WEVPAL_LIST));
  SendMessageA(m_hPalette, WM_COMMAND, IDM_LIST_COPY, 0);
  MapCommand(IDM_EVENT_PASTE, 2, 1);
  ASSERT_NE(nullptr, g_WorldMap.FindEventAt(2, 1));
  EXPECT_EQ("B", g_WorldMap.FindEventAt(2, 1)->m_strName);

  int nFree = g_WorldMap.FindFreeStageId(nullptr);
  g_WorldMap.RemoveEventsAt(3, 1);
  std::string strLine;
  ASSERT_TRUE(WithDialog([&] { MapCommand(IDM_EVENT_NEW, 3, 1); },
                         [&](HWND hDlg) {
                           strLine = ListLines(hDlg, IDC_WEVSET_PAGES)[0];
                           Type(hDlg, IDC_WEVSET_NAME, "新");
                           guikit::Click(hDlg, IDC_WEVSET_OK);
                         }));
  EXPECT_EQ("1 ステージ番号 " + std::to_string(nFree), strLine) << "a free number";
  ASSERT_NE(nullptr, g_WorldMap.FindEventAt(3, 1));
  EXPECT_EQ("新", g_WorldMap.FindEventAt(3, 1)->m_strName);

  int nUndo = g_WorldMapEditState.m_Undo.Size();
  ASSERT_TRUE(WithDialog([&] { MapCommand(IDM_EVENT_EDIT, 1, 1); },
                         [&](HWND hDlg) {
                           strLine = guikit::GetItemText(hDlg, IDC_WEVSET_NAME);
                           Type(hDlg, IDC_WEVSET_NAME, "改");
                           guikit::Click(hDlg, IDC_WEVSET_CANCEL);
                         }));
  EXPECT_EQ("置", strLine);
  EXPECT_EQ("置", g_WorldMap.FindEventAt(1, 1)->m_strName) << "Cancel leaves the event";
  EXPECT_EQ(nUndo, g_WorldMapEditState.m_Undo.Size());
}

}  // namespace
