// The action parameter dialogs driven through the event editor of a stage event:
// a fixture that runs the event editor, the chooser and one parameter dialog, and
// helpers for the dialog's controls.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/event/eventact.h"
#include "editor/event/eventset.h"
#include "resources/editor/event_rc.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/guikit.h"

namespace eactdrive {

using guikit::Click;

inline void Press(HWND hDlg, int nId) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, nId));
}

// Selects the item and tells the dialog, as a choice in the list would.
inline void Choose(HWND hDlg, int nId, int nIndex) {
  SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, nIndex, 0);
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)GetDlgItem(hDlg, nId));
}

inline std::string ComboText(HWND hDlg, int nId) {
  HWND hCombo = GetDlgItem(hDlg, nId);
  int n = (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
  if (n < 0) return "";
  char sz[512] = "";
  SendMessageA(hCombo, CB_GETLBTEXT, n, (LPARAM)sz);
  return sz;
}

inline int ComboIndex(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0); }
inline bool Enabled(HWND hDlg, int nId) { return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE; }
inline bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

// Puts the text into the edit as a user's change that its control checks.
inline void Type(HWND hDlg, int nId, const std::string& str) {
  SetDlgItemTextA(hDlg, nId, str.c_str());
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, EN_UPDATE), (LPARAM)GetDlgItem(hDlg, nId));
}

inline std::string EditText(HWND hDlg, int nId) { return guikit::GetItemText(hDlg, nId); }

inline std::vector<int> Params(const cEventAct& a) {
  std::vector<int> v;
  for (int i = 0; i < a.m_Params.Size(); ++i) v.push_back(a.m_Params.At(i));
  return v;
}

// Marks only the line and tells the dialog, as a click would.
inline void SelectLine(HWND hDlg, int nId, int nLine) {
  HWND hList = GetDlgItem(hDlg, nId);
  SendMessageA(hList, LB_SETSEL, FALSE, -1);
  SendMessageA(hList, LB_SETSEL, TRUE, nLine);
  SendMessageA(hList, LB_SETCARETINDEX, nLine, 0);
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, LBN_SELCHANGE), (LPARAM)hList);
}

inline std::vector<std::string> ListLines(HWND hDlg, int nId) {
  HWND hList = GetDlgItem(hDlg, nId);
  std::vector<std::string> lines;
  int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char sz[512] = "";
    SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
    lines.push_back(sz);
  }
  return lines;
}

}  // namespace eactdrive

// The stage editor on Stage02 with a one-page stage event in the event editor.
class ActionDialogTest : public StageWindowTest {
 protected:
  cEvent m_Event;

  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor("data\\stg\\Stage02.stg2");
    m_Event.m_Pages.Resize(1);
    g_StageEditState.g_pEditEvent = &m_Event;
  }
  void TearDown() override {
    g_StageEditState.g_pEditEvent = nullptr;
    StageWindowTest::TearDown();
  }

  cEventAct& Act(int i = 0) { return m_Event.m_Pages.At(0).m_Acts.At(i); }
  // The live parameter dialog (while a driver runs).
  template <class D>
  D* LiveDialog() {
    return g_pDlgEventAct ? dynamic_cast<D*>(g_pDlgEventAct->m_lpParamDlg) : nullptr;
  }

  // Inserts an action of the kind before the first line through the chooser and
  // runs the driver on its dialog; the event editor ends with OK. The first line's
  // text afterwards.
  std::string NewAction(int nKind, const std::function<void(HWND)>& lpfnDriver) {
    return RunEventEditor(IDC_EVSET_ACT_INSERT, [&](HWND hChooser) {
      guikit::RunModal(
          [&] {
            eactdrive::Press(hChooser, IDC_EVACT_FIRST + nKind - 1);
            return (INT_PTR)0;
          },
          lpfnDriver);
    });
  }

  // Puts the action first on the page and edits it: the driver gets its dialog.
  std::string EditAction(const cEventAct& act, const std::function<void(HWND)>& lpfnDriver) {
    m_Event.m_Pages.At(0).m_Acts.Clear();
    m_Event.m_Pages.At(0).m_Acts.PushBack(act);
    return RunEventEditor(IDC_EVSET_ACT_EDIT, lpfnDriver);
  }

 private:
  std::string RunEventEditor(int nButton, const std::function<void(HWND)>& lpfnDriver) {
    std::string strLine;
    guikit::RunModal([&] { return (INT_PTR)RunEventSetDialog(m_lpDlg); },
                     [&](HWND hDlg) {
                       eactdrive::SelectLine(hDlg, IDC_EVSET_ACTS, 0);
                       guikit::RunModal(
                           [&] {
                             eactdrive::Press(hDlg, nButton);
                             return (INT_PTR)0;
                           },
                           lpfnDriver);
                       strLine = eactdrive::ListLines(hDlg, IDC_EVSET_ACTS).at(0);
                       eactdrive::Press(hDlg, IDC_EVSET_OK);
                     });
    return strLine;
  }
};
