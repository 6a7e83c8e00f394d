// The database sheet of a running editor, driven from a test: opening it on a
// project, its tabs and buttons, input dialogs answered and table files read back.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "resources/editor/dbrules_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/dbsystem_rc.h"
#include "resources/editor/input_rc.h"
#include "resources/editor/main_rc.h"
#include "tests/editor/launch.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/procdrive.h"
#include "tests/kit/bytes.h"

namespace dbsheet {

const int kApplyButton = 0x3021;

// The dialog template of each tab, in tab order.
inline const int kTabTemplates[] = {
    IDD_DBCLASS,     IDD_DBFRIEND,   IDD_DBENEMY,    IDD_DBSKILLLIST, IDD_DBSKILLTYPE, IDD_DBLAND,      IDD_DB_PTVAL,
    IDD_DB_CHARAANIM, IDD_DB_EFFECTANIM, IDD_DB_PICTURE, IDD_DB_BACK, IDD_DB_SOUND,    IDD_DB_BGM,      IDD_DB_HELP,
    IDD_DBWORLDCHIP, IDD_DBSYSTEM,   IDD_DBSYSTEM_2, IDD_DBSYSTEM_3,  IDD_DBSYSTEM_4,  IDD_DBSYSTEM_5,  IDD_DBSYSTEM_6,
    IDD_DBSYSTEM_7,  IDD_DBSYSTEM_8, IDD_DBSYSTEM_9, IDD_DBSYSTEM_10};

inline std::string Path(const std::string& dir, int nFile) { return dir + "\\" + g_ProjectPaths[nFile]; }

// The sixteen files that Apply writes.
const int kTableFiles[] = {PP_CLASS,  PP_FRIEND, PP_ENEMY,  PP_SKILL,  PP_COMPATITYPE, PP_LAND,
                           PP_PARTYVAL, PP_PICTURE, PP_BACK, PP_SOUND, PP_BGM,        PP_CHARAANIM,
                           PP_EFFECTANIM, PP_HELP, PP_SYSTEM, PP_WORLDMAP};

// The bytes of all sixteen files.
inline std::vector<std::string> TableBytes(const std::string& dir) {
  std::vector<std::string> v;
  for (int n : kTableFiles) v.push_back(guikit::ReadFileBytes(Path(dir, n)));
  return v;
}

// The files of the sixteen whose bytes are no longer those given.
inline std::vector<std::string> ChangedTables(const std::string& dir, const std::vector<std::string>& before) {
  std::vector<std::string> names;
  std::vector<std::string> now = TableBytes(dir);
  for (size_t i = 0; i < now.size(); ++i)
    if (i >= before.size() || now[i] != before[i]) names.push_back(g_ProjectPaths[kTableFiles[i]]);
  return names;
}

// Four bytes after the records of each table in the project's data folder (or
// its default folder, which a first run copies), which the loaders leave unread:
// every table then differs from what the editor writes.
inline void MarkOldTables(const std::string& dir, const char* lpData = "data") {
  for (int nFile : kTableFiles) {
    std::string strPath = dir + "\\" + lpData + std::string(g_ProjectPaths[nFile]).substr(4);
    kit::WriteFixture(strPath, guikit::ReadFileBytes(strPath) + std::string(4, '\0'));
  }
}

// A copy of the sample whose tables all differ from what the editor writes.
inline std::string StageOldTables(const char* lpName) {
  std::string dir = stagedrive::StageProject(lpName);
  MarkOldTables(dir);
  return dir;
}

inline bool Exists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The note of a replace of the tables while it is under way.
inline std::string NotePath(const std::string& dir) { return dir + "\\data\\database\\" + kReplaceNote; }

// The temporaries and backups (files, not folders) that a save left in the
// project's database folder.
inline std::vector<std::string> SaveLeftovers(const std::string& dir) {
  std::vector<std::string> names;
  for (const char* lpPattern : {"\\data\\database\\*.tmp", "\\data\\database\\*.bak"}) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + lpPattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) continue;
    do
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  return names;
}

// The editor on a project with the database sheet open.
struct Sheet {
  launch::Editor e;
  HWND hStage = nullptr;
  HWND hSheet = nullptr;
  explicit Sheet(const std::string& dir) : e(dir) {
    if (!e.WaitFrame()) return;
    hStage = e.StageWindow();
    if (hStage) Open();
  }
  // Opens the sheet from the stage window (again, after it closed): it builds its
  // pages first, slow on a busy machine.
  bool Open() {
    if (!PostMessageA(hStage, WM_COMMAND, IDM_DATABASE, 0)) {
      ADD_FAILURE() << "the command to the stage window was not posted: error " << GetLastError();
      return false;
    }
    hSheet = guikit::WaitProcessDialog(e.pi.dwProcessId, "データベースの設定", launch::kBusyBoundMs);
    return hSheet != nullptr;
  }
  HWND Page() { return (HWND)SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0); }
  void SelectTab(int nTab) {
    SendMessageA(hSheet, PSM_SETCURSEL, nTab, 0);
    guikit::Pump(100);
  }
  // Presses a button of the sheet as a user can, once it is enabled (a page enables
  // 適用 when it changed), and waits until the editor handled it. A button that
  // stays disabled fails the test and is not pressed.
  void Press(int nId) {
    HWND hButton = GetDlgItem(hSheet, nId);
    EXPECT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hButton) != FALSE; },
                                    "enabled state of sheet button " + std::to_string(nId)));
    if (IsWindowEnabled(hButton)) procdrive::Send(hSheet, nId, BN_CLICKED);
  }
  // The sheet writes every table file as it closes: slow on a busy machine.
  bool WaitClosed() {
    DWORD dwStart = GetTickCount();
    while (IsWindow(hSheet) && GetTickCount() - dwStart < (DWORD)launch::kBusyBoundMs) guikit::Pump(25);
    return !IsWindow(hSheet);
  }
  // Cancels the sheet and closes the editor.
  void CancelAndQuit() {
    Press(IDCANCEL);
    ASSERT_TRUE(WaitClosed());
    e.Quit();
  }
};

template <class T>
VECTOR_CLASS<T> LoadTable(const std::string& dir, int nFile) {
  VECTOR_CLASS<T> v;
  LoadVectorFile(&v, Path(dir, nFile).c_str());
  return v;
}

// Clicks line n of a list box of another process.
inline void ClickLine(HWND hDlg, int nId, int nLine) {
  HWND hList = GetDlgItem(hDlg, nId);
  RECT rc = {};
  GetWindowRect(hList, &rc);
  int nItem = (int)SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
  stagedrive::Click(POINT{rc.left + 20, rc.top + 2 + nLine * nItem + nItem / 2});
  guikit::Pump(200);
}

// The set-up of a page test: a staged project and the editor with its database
// sheet open on one tab (s, and the tab's page hPage).
class SheetPageTest : public ::testing::Test {
 protected:
  // Stages the project lpName and opens the sheet on tab nTab; false when the
  // sheet did not open.
  bool Open(const char* lpName, int nTab) {
    dir = stagedrive::StageProject(lpName);
    return Reopen(nTab);
  }
  // A new editor on the same project (the previous one ends first).
  bool Reopen(int nTab) {
    s.reset();
    hPage = nullptr;
    s.reset(new Sheet(dir));
    if (!s->hSheet) return false;
    s->SelectTab(nTab);
    hPage = s->Page();
    return true;
  }

  std::string dir;
  std::unique_ptr<Sheet> s;
  HWND hPage = nullptr;
};

// Posts text as the input method hands it to an ANSI program: one WM_CHAR per byte,
// lead byte before trail byte; then waits until the edit's text stops changing.
inline void TypeBytes(HWND hEdit, const std::string& strText) {
  for (char ch : strText) PostMessageA(hEdit, WM_CHAR, (BYTE)ch, 1);
  guikit::Pump(300);
  std::string strLast = procdrive::ItemText(GetParent(hEdit), GetDlgCtrlID(hEdit));
  for (int i = 0; i < 40; ++i) {
    guikit::Pump(150);
    std::string strNow = procdrive::ItemText(GetParent(hEdit), GetDlgCtrlID(hEdit));
    if (strNow == strLast) break;
    strLast = strNow;
  }
}

// Types into the number or text input dialog of the caption and presses OK;
// false when no such dialog came.
inline bool AnswerInput(const Sheet& s, const char* lpCaption, const char* lpText) {
  HWND hInput = guikit::WaitProcessDialog(s.e.pi.dwProcessId, lpCaption);
  if (!hInput) return false;
  SetDlgItemTextA(hInput, IDC_INPUT_EDIT, lpText);
  launch::Answer(hInput, IDC_OK);
  guikit::Pump(200);
  return true;
}

// The line for tab i when its label, without the blanks that pad it, and 2 pixels
// of the tab's frame on each side are wider in hDC than the tab; empty when it fits.
inline std::string CutTabLine(HDC hDC, int i, std::wstring strInk, const RECT& rc) {
  strInk.erase(0, strInk.find_first_not_of(L" \x3000"));
  strInk.erase(strInk.find_last_not_of(L" \x3000") + 1);
  SIZE sz = {};
  GetTextExtentPoint32W(hDC, strInk.c_str(), (int)strInk.size(), &sz);
  if (sz.cx + 4 <= rc.right - rc.left) return "";
  return "tab " + std::to_string(i + 1) + ": " + std::to_string(sz.cx) + " px in " + std::to_string(rc.right - rc.left) +
         " px\n";
}

}  // namespace dbsheet

namespace dbsheet {

// The window with the keyboard focus in the thread of the window, or null.
inline HWND FocusOf(HWND hWnd) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  DWORD dwThread = hWnd ? GetWindowThreadProcessId(hWnd, nullptr) : 0;
  return dwThread && GetGUIThreadInfo(dwThread, &info) ? info.hwndFocus : nullptr;
}

// Typing around 適用 of a sheet, with the keyboard as a user types: the edit, set to
// strStart, is clicked, End pressed and chBefore typed, 適用 pressed (Alt+A or a
// click), then chAfter typed: both reach the edit at its end.
inline void TypeAroundApply(HWND hSheet, HWND hEdit, bool bClickApply, const std::string& strStart, char chBefore,
                            char chAfter) {
  HWND hApply = GetDlgItem(hSheet, kApplyButton);
  auto text = [&] { return procdrive::ItemText(GetParent(hEdit), GetDlgCtrlID(hEdit)); };
  SetDlgItemTextA(GetParent(hEdit), GetDlgCtrlID(hEdit), strStart.c_str());
  RECT rc = {};
  GetWindowRect(hEdit, &rc);
  stagedrive::Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  ASSERT_TRUE(stagedrive::Becomes(hEdit, [&] { return FocusOf(hEdit); }, "the focus after a click on the edit"));
  stagedrive::TapKey(VK_END);
  stagedrive::TapKey(chBefore);
  ASSERT_TRUE(stagedrive::Becomes(strStart + chBefore, text, "the edit's text"));
  ASSERT_TRUE(stagedrive::Becomes(true, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 enabled"));
  if (bClickApply) {
    GetWindowRect(hApply, &rc);
    stagedrive::Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  } else {
    stagedrive::Key(VK_MENU, true);
    stagedrive::TapKey('A');
    stagedrive::Key(VK_MENU, false);
  }
  ASSERT_TRUE(stagedrive::Becomes(false, [&] { return IsWindowEnabled(hApply) != FALSE; }, "適用 enabled after Apply"));
  ASSERT_TRUE(stagedrive::Becomes(hEdit, [&] { return FocusOf(hEdit); }, "the focus after Apply"));
  stagedrive::TapKey(chAfter);
  ASSERT_TRUE(stagedrive::Becomes(strStart + chBefore + chAfter, text, "the text typed after Apply"));
}

}  // namespace dbsheet
