// The menu bars and dialogs of the editor's windows driven with real keys:
// Alt+letter opens the menu of that mnemonic and runs none of its commands, also
// right after the database sheet closed; Enter presses the focused button.
#include <map>

#include "model/eventvocab.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/stagedrive.h"

namespace {

using namespace stagedrive;

// Every file under the folder (its subfolders too) with its bytes.
void ReadTree(const std::string& strDir, std::map<std::string, std::string>* lpOut) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strDir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string strName = fd.cFileName;
    if (strName == "." || strName == "..") continue;
    std::string strPath = strDir + "\\" + strName;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ReadTree(strPath, lpOut);
    else
      (*lpOut)[strPath] = guikit::ReadFileBytes(strPath);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

std::map<std::string, std::string> DataFiles(const std::string& strProject) {
  std::map<std::string, std::string> files;
  ReadTree(strProject + "\\data", &files);
  return files;
}

// The visible popup menu of the process, or null.
HWND OpenPopup(DWORD dwProcessId) {
  for (HWND h = FindWindowExA(nullptr, nullptr, "#32768", nullptr); h; h = FindWindowExA(nullptr, h, "#32768", nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == dwProcessId && IsWindowVisible(h)) return h;
  }
  return nullptr;
}

// The thread of the window runs a menu.
bool InMenu(HWND hWnd) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info) && (info.flags & GUI_INMENUMODE);
}

template <class F>
bool WaitFor(F lpfnDone, int nTimeoutMs = 10000) {
  for (int i = 0; i < nTimeoutMs / 25 && !lpfnDone(); ++i) Sleep(25);
  return lpfnDone();
}

// The left edge of the popup menu that the window shows, once it shows; -1 when
// none shows, or when the window's thread left the menu again.
int ShownPopupLeft(HWND hWnd, DWORD dwProcessId) {
  if (!WaitFor([&] { return OpenPopup(dwProcessId) != nullptr; })) return -1;
  Settle(300);
  HWND hPopup = OpenPopup(dwProcessId);
  RECT rc = {};
  if (!hPopup || !InMenu(hWnd) || !GetWindowRect(hPopup, &rc)) return -1;
  return rc.left;
}

// Escape closes the popup, a second one leaves the menu bar; a key only while the
// menu takes it (outside it Escape would reach the window).
void LeaveMenu(HWND hWnd, DWORD dwProcessId) {
  if (OpenPopup(dwProcessId)) {
    TapKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !OpenPopup(dwProcessId); })) << "the popup stays open";
  }
  if (InMenu(hWnd)) {
    TapKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !InMenu(hWnd); })) << "the menu bar stays in use";
  }
}

// Alt+letter for every menu of the bar, in the bar's order (the mnemonics of its
// menus): each opens a popup of its own, further right than the one before, so
// each letter opened its own menu; no command runs (the change stays undoable,
// nothing to redo). The popups' left edges in order.
std::vector<int> OpenEachMenu(HWND hWnd, DWORD dwProcessId, const char* lpLetters) {
  std::vector<int> lefts;
  for (const char* p = lpLetters; *p; ++p) {
    Activate(hWnd);
    Chord(VK_MENU, (WORD)*p);
    int nLeft = ShownPopupLeft(hWnd, dwProcessId);
    EXPECT_NE(-1, nLeft) << "Alt+" << *p << " shows no menu";
    if (!lefts.empty()) { EXPECT_GT(nLeft, lefts.back()) << "Alt+" << *p << " opened the menu before it"; }
    lefts.push_back(nLeft);
    LeaveMenu(hWnd, dwProcessId);
    EXPECT_TRUE(ButtonIs(hWnd, IDM_UNDO, TBSTATE_ENABLED)) << "Alt+" << *p;
    EXPECT_TRUE(ButtonIs(hWnd, IDM_REDO, 0)) << "Alt+" << *p << " undid the change";
    EXPECT_TRUE(IsWindowVisible(hWnd)) << "Alt+" << *p;
  }
  return lefts;
}

// The stage editor: ファイル, 編集, ステージ, プロジェクト, テストプレイ.
TEST(MenuBar, AltLetterOpensEachMenuOfTheStageEditor) {
  std::string dir = StageProject("menubar_stage");
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  HWND hStage = session.hStage;
  DWORD pid = session.e.pi.dwProcessId;
  PickChip(session.hPalette, 10);
  Click(CellPoint(hStage, 0, 3));
  ASSERT_TRUE(ButtonIs(hStage, IDM_UNDO, TBSTATE_ENABLED));
  std::map<std::string, std::string> before = DataFiles(dir);

  OpenEachMenu(hStage, pid, "FESPT");
  EXPECT_TRUE(before == DataFiles(dir)) << "a file was written";

  PostMessageA(hStage, WM_CLOSE, 0, 0);
  EXPECT_EQ(kStageChanged, AnswerBox(pid, "保存確認", IDNO)) << "the change is still there";
  EXPECT_EQ(0u, session.e.WaitExit());
  EXPECT_TRUE(before == DataFiles(dir)) << "a file was written";
}

// The world-map editor: ファイル, 編集, ワールドマップ; Alt, let go, then the letter
// opens the same menu as Alt+letter; Alt+F then E is 保存せずに終了, which asks
// and writes nothing on No.
TEST(MenuBar, AltLetterOpensEachMenuOfTheWorldMapEditor) {
  std::string dir = StageProject("menubar_world");
  WorldSession w(dir);
  ASSERT_TRUE(w.Ready());
  PickChip(w.hChips, 6);
  Click(CellPoint(w.hWorld, 1, 1));
  ASSERT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, TBSTATE_ENABLED));
  std::map<std::string, std::string> before = DataFiles(dir);

  std::vector<int> lefts = OpenEachMenu(w.hWorld, w.Pid(), "FEW");
  ASSERT_EQ(3u, lefts.size());

  Activate(w.hWorld);
  TapKey(VK_MENU);
  EXPECT_TRUE(WaitFor([&] { return InMenu(w.hWorld); })) << "Alt alone selects the menu bar";
  TapKey('W');
  EXPECT_EQ(lefts[2], ShownPopupLeft(w.hWorld, w.Pid())) << "Alt, then W";
  LeaveMenu(w.hWorld, w.Pid());
  EXPECT_TRUE(ButtonIs(w.hWorld, IDM_UNDO, TBSTATE_ENABLED));

  Activate(w.hWorld);
  Chord(VK_MENU, 'F');
  EXPECT_EQ(lefts[0], ShownPopupLeft(w.hWorld, w.Pid()));
  TapKey('E');
  EXPECT_EQ(kWorldChanged, AnswerBox(w.Pid(), "保存確認", IDNO));
  EXPECT_TRUE(WaitGone(w.hWorld));
  EXPECT_TRUE(before == DataFiles(dir)) << "a file was written";
  EXPECT_TRUE(Becomes(TRUE, [&] { return IsWindowVisible(w.stage.hStage); }, "stage editor shown"));
  w.stage.e.Quit();
}

// The active window and the window with the keyboard focus in the thread of the window.
HWND ActiveOf(HWND hWnd) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info) ? info.hwndActive : nullptr;
}

HWND FocusOf(HWND hWnd) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info) ? info.hwndFocus : nullptr;
}

// The bound of the wait for the activation and the focus once the sheet is gone:
// the stage window takes them as the sheet is deleted, a few messages later.
const int kFocusBackBoundMs = 10000;

// The database sheet opened from the stage editor and closed with Enter (its OK):
// the stage window is active again with the keyboard focus, so Alt+P opens its
// プロジェクト menu at once, with no click first; several times over, as the
// palettes shown again with the stage window could take the activation.
TEST(MenuBar, AltLetterWorksAtOnceAfterTheDatabaseSheetClosesWithEnter) {
  std::string dir = StageProject("menubar_sheet");
  StageSession session(dir, true);
  ASSERT_TRUE(session.Ready());
  HWND hStage = session.hStage;
  DWORD pid = session.e.pi.dwProcessId;
  Activate(hStage);
  Chord(VK_MENU, 'P');
  int nProjectLeft = ShownPopupLeft(hStage, pid);
  ASSERT_NE(-1, nProjectLeft);
  LeaveMenu(hStage, pid);
  for (int nTry = 0; nTry < 4; ++nTry) {
    SCOPED_TRACE("try " + std::to_string(nTry));
    Activate(hStage);
    PostMessageA(hStage, WM_COMMAND, IDM_DATABASE, 0);
    HWND hSheet = guikit::WaitProcessDialog(pid, "データベースの設定");
    ASSERT_NE(nullptr, hSheet);
    ASSERT_TRUE(Becomes(hSheet, [&] { return GetForegroundWindow(); }, "foreground window"));
    TapKey(VK_RETURN);
    ASSERT_TRUE(WaitGone(hSheet, 60000)) << "Enter closes the sheet";
    ASSERT_TRUE(Becomes(hStage, [&] { return ActiveOf(hStage); }, "the active window after the sheet",
                        kFocusBackBoundMs))
        << "stage window " << hStage << ", palette " << session.hPalette;
    ASSERT_TRUE(Becomes(true, [&] { return FocusOf(hStage) == hStage || IsChild(hStage, FocusOf(hStage)); },
                        "the focus in the stage window after the sheet", kFocusBackBoundMs));
    // Late focus events of the closed sheet can let go of Alt under the letter
    // (stagedrive::Chord): a chord whose menu did not come is sent once more, to
    // the window still active, with no click.
    int nLeft = -1;
    for (int nChord = 0; nChord < 2 && nLeft == -1 && ActiveOf(hStage) == hStage; ++nChord) {
      Chord(VK_MENU, 'P');
      nLeft = ShownPopupLeft(hStage, pid);
    }
    EXPECT_EQ(nProjectLeft, nLeft) << "Alt+P after the sheet";
    LeaveMenu(hStage, pid);
  }
  session.e.Quit();
}

// The action chooser of the start event opens with the focus on its first button
// that the start event allows (コモン変数の操作): Enter presses it, as Space does.
TEST(DialogKeys, EnterPressesTheFocusedButtonOfTheActionChooser) {
  std::string dir = StageProject("dialogkeys_chooser");
  StageSession session(dir, false);
  ASSERT_TRUE(session.Ready());
  DWORD pid = session.e.pi.dwProcessId;
  Activate(session.hStage);
  PostMessageA(session.hStage, WM_COMMAND, IDM_START_EVENT, 0);
  HWND hEvent = guikit::WaitProcessDialog(pid, "イベント");
  ASSERT_NE(nullptr, hEvent);
  for (WORD nKey : {(WORD)VK_RETURN, (WORD)VK_SPACE}) {
    SCOPED_TRACE(nKey == VK_RETURN ? "Enter" : "Space");
    guikit::PressButton(hEvent, IDC_EVSET_ACT_INSERT);
    HWND hChooser = guikit::WaitProcessDialog(pid, "イベントのアクション");
    ASSERT_NE(nullptr, hChooser);
    HWND hFirst = GetDlgItem(hChooser, IDC_EVACT_FIRST + EACT_CREASEGVAL - 1);
    Activate(hChooser);
    ASSERT_TRUE(Becomes(hFirst, [&] { return FocusOf(hChooser); }, "focus window"));
    TapKey(nKey);
    HWND hDlg = guikit::WaitProcessDialog(pid, "コモン変数の操作");
    ASSERT_NE(nullptr, hDlg) << "the key pressed the focused button";
    launch::Answer(hDlg, IDC_EACT_CANCEL);
    EXPECT_TRUE(WaitGone(hChooser, 30000)) << "a cancelled dialog ends the chooser";
  }
  launch::Answer(hEvent, IDC_EVSET_CANCEL);
  session.e.Quit();
}

}  // namespace
