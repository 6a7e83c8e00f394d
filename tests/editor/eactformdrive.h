// One action of an event run through the real event editor: a new action through
// the chooser's kind button, or a stored action opened for editing, with a driver
// acting on the kind's parameter dialog.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/event/eventset.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/input_rc.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/guikit.h"

namespace eactform {

inline void Command(HWND hDlg, int nId, int nCode) {
  SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)GetDlgItem(hDlg, nId));
}

inline void Press(HWND hDlg, int nId) { Command(hDlg, nId, BN_CLICKED); }

// Picks a combo line as the user does (-1: none).
inline void Choose(HWND hDlg, int nId, int nIndex) {
  SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, (WPARAM)nIndex, 0);
  Command(hDlg, nId, CBN_SELCHANGE);
}

inline int Selected(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0); }
inline int ItemCount(HWND hDlg, int nId) { return (int)SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0); }

inline std::string ItemText(HWND hDlg, int nId, int nIndex) {
  char sz[512] = "";
  SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)sz);
  return sz;
}

// The text of the chosen line; "" when none.
inline std::string Shown(HWND hDlg, int nId) {
  int n = Selected(hDlg, nId);
  return n < 0 ? std::string() : ItemText(hDlg, nId, n);
}

// Types into a numeric edit and leaves it, as the user does.
inline void Type(HWND hDlg, int nId, const std::string& str) {
  SetDlgItemTextA(hDlg, nId, str.c_str());
  SendMessageA(GetDlgItem(hDlg, nId), WM_KILLFOCUS, 0, 0);
}

inline bool Enabled(HWND hDlg, int nId) { return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE; }
inline bool Ticked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

inline std::string ActLine(HWND hSet, int nLine) {
  char sz[512] = "";
  SendDlgItemMessageA(hSet, IDC_EVSET_ACTS, LB_GETTEXT, (WPARAM)nLine, (LPARAM)sz);
  return sz;
}

// Answers the common-variable name input with the text.
inline void RenameThrough(HWND hDlg, int nButtonId, const std::string& strName) {
  guikit::RunModal(
      [&] {
        Press(hDlg, nButtonId);
        return (INT_PTR)0;
      },
      [&](HWND hInput) {
        EXPECT_EQ("変数名の入力", guikit::GetText(hInput));
        SetDlgItemTextA(hInput, IDC_INPUT_EDIT, strName.c_str());
        Press(hInput, IDC_OK);
      });
}

// A number typed into an edit of a new action and the parameter OK stores.
struct ClampCase {
  int nButton, nEditId;
  const char* lpTyped;
  int nParam, nStored;
};

// A new action set up by lpfnSet and the line OK gives it.
struct LineCase {
  int nButton;
  std::function<void(HWND)> lpfnSet;
  std::string strLine;
};

// What the event editor holds after the chooser ended.
struct Outcome {
  int nActs = 0;          // actions of the page
  cEventAct act;          // the action at the first line
  std::string strLine;    // its line in the action list
  std::string strGValLine5;  // the condition combo's line of common variable 5
};

}  // namespace eactform

// The stage editor without a stage; the event editor opens on m_Event (one empty
// page) or, with bStart, on the start event.
class EactDialogTest : public StageWindowTest {
 protected:
  cEvent m_Event;

  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor(nullptr);
    m_Event.m_Pages.Resize(1);
  }

  // A new action: the chooser's button nButtonId, then the driver on its dialog.
  eactform::Outcome NewAction(int nButtonId, const std::function<void(HWND)>& lpfnDriver, bool bStart = false) {
    return Run(nullptr, nButtonId, lpfnDriver, bStart);
  }
  // The stored action opened for editing at the first line of the page.
  eactform::Outcome EditAction(const cEventAct& act, const std::function<void(HWND)>& lpfnDriver) {
    return Run(&act, 0, lpfnDriver, false);
  }
  void ExpectClamped(const std::vector<eactform::ClampCase>& cases) {
    for (const eactform::ClampCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.nButton << " " << c.lpTyped);
      eactform::Outcome out = NewAction(c.nButton, [&](HWND hDlg) {
        eactform::Type(hDlg, c.nEditId, c.lpTyped);
        eactform::Press(hDlg, IDC_EACT_OK);
      });
      ASSERT_LT(c.nParam, out.act.m_Params.Size());
      EXPECT_EQ(c.nStored, out.act.m_Params.At(c.nParam));
    }
  }
  void ExpectLines(const std::vector<eactform::LineCase>& cases) {
    for (const eactform::LineCase& c : cases) {
      eactform::Outcome out = NewAction(c.nButton, [&](HWND hDlg) {
        c.lpfnSet(hDlg);
        eactform::Press(hDlg, IDC_EACT_OK);
      });
      EXPECT_EQ(c.strLine, out.strLine);
    }
  }
  // The main windows survived (a bad table index or a missing control binding closes them).
  bool EditorAlive() {
    wndtest::PumpManaged(20);
    return IsWindow(m_hMain) && m_lpDlg && m_lpDlg->m_hWnd && IsWindow(m_lpDlg->m_hWnd);
  }

 private:
  eactform::Outcome Run(const cEventAct* lpStored, int nButtonId, const std::function<void(HWND)>& lpfnDriver,
                         bool bStart) {
    using namespace eactform;
    if (lpStored) m_Event.m_Pages.At(0).m_Acts.InsertAt(0, *lpStored);
    m_lpDlg->m_bStartEvent = bStart ? 1 : 0;
    g_StageEditState.g_pEditEvent = bStart ? &g_StartEvent : &m_Event;
    Outcome out;
    guikit::RunModal([&] { return (INT_PTR)RunEventSetDialog(m_lpDlg); },
                     [&](HWND hSet) {
                       SendDlgItemMessageA(hSet, IDC_EVSET_ACTS, LB_SETSEL, TRUE, 0);
                       Command(hSet, IDC_EVSET_ACTS, LBN_SELCHANGE);
                       guikit::RunModal(
                           [&] {
                             Press(hSet, lpStored ? IDC_EVSET_ACT_EDIT : IDC_EVSET_ACT_INSERT);
                             return (INT_PTR)0;
                           },
                           [&](HWND hDlg) {
                             if (lpStored) {
                               lpfnDriver(hDlg);
                               return;
                             }
                             guikit::RunModal(
                                 [&] {
                                   Press(hDlg, nButtonId);
                                   return (INT_PTR)0;
                                 },
                                 lpfnDriver);
                           });
                       const cEventPage& page = g_pDlgEventSet->m_PageBuf;
                       out.nActs = page.m_Acts.Size();
                       if (out.nActs > 0) out.act = page.m_Acts.At(0);
                       out.strLine = ActLine(hSet, 0);
                       out.strGValLine5 = ItemText(hSet, IDC_EVSET_GVAL, 5);
                       PostMessageA(hSet, WM_CLOSE, 0, 0);
                     });
    m_lpDlg->m_bStartEvent = 0;
    g_StageEditState.g_pEditEvent = nullptr;
    return out;
  }
};
