// The action dialogs driven through the real event editor of a stage event or
// the start event: the cases and outcomes of the tests, and a fixture that runs
// the event editor, the chooser and one parameter dialog.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/event/eventact.h"
#include "editor/event/eventset.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/input_rc.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/ctrldrive.h"
#include "tests/guikit/guikit.h"

namespace eactdrive {

inline std::vector<int> Params(const cEventAct& a) { return std::vector<int>(a.m_Params.begin(), a.m_Params.end()); }

// Presses the rename button and answers the common-variable name input with the text.
inline void RenameThrough(HWND hDlg, int nButtonId, const std::string& strName) {
  ctrldrive::PressInto(hDlg, nButtonId, [&](HWND hInput) {
    EXPECT_EQ("変数名の入力", guikit::GetText(hInput));
    SetDlgItemTextA(hInput, IDC_INPUT_EDIT, strName.c_str());
    ctrldrive::Press(hInput, IDC_OK);
  });
}

// A number typed into an edit of a new action, the parameter OK stores and,
// when given, the action line's text after the kind name.
struct ClampCase {
  int nKind, nEditId;
  const char* lpTyped;
  int nParam, nStored;
  const char* lpLine = nullptr;
};

// A new action set up by lpfnSet and the line OK gives it.
struct LineCase {
  int nKind;
  std::function<void(HWND)> lpfnSet;
  std::string strLine;
};

// What the event holds after the event editor ended with OK.
struct Outcome {
  int nActs = 0;             // actions of the page
  cEventAct act;             // the action at the first line
  std::string strLine;       // its line in the action list
  std::string strGValLine5;  // the condition combo's line of common variable 5
};

}  // namespace eactdrive

// The stage editor on Stage02; the event editor opens on m_Event, one page that
// holds only the action of the run, or with bStart on the start event.
class ActionDialogTest : public StageWindowTest {
 protected:
  cEvent m_Event;

  void SetUp() override {
    StageWindowTest::SetUp();
    OpenEditor("data\\stg\\Stage02.stg2");
    m_Event.m_Pages.Resize(1);
  }

  // A new action inserted at the first line: the chooser's button of the kind,
  // then the driver on its dialog.
  eactdrive::Outcome NewAction(int nKind, const std::function<void(HWND)>& lpfnDriver, bool bStart = false) {
    return Run(nullptr, nKind, lpfnDriver, bStart);
  }
  // The stored action alone on the page, opened for editing: the driver gets its
  // dialog (the chooser for a kind without one).
  eactdrive::Outcome EditAction(const cEventAct& act, const std::function<void(HWND)>& lpfnDriver) {
    return Run(&act, 0, lpfnDriver, false);
  }
  void ExpectClamped(const std::vector<eactdrive::ClampCase>& cases) {
    for (const eactdrive::ClampCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.nKind << " " << c.lpTyped);
      eactdrive::Outcome out = NewAction(c.nKind, [&](HWND hDlg) {
        ctrldrive::Type(hDlg, c.nEditId, c.lpTyped);
        ctrldrive::Press(hDlg, IDC_EACT_OK);
      });
      ASSERT_LT(c.nParam, out.act.m_Params.Size());
      EXPECT_EQ(c.nStored, out.act.m_Params.At(c.nParam));
      if (c.lpLine) {
        EXPECT_EQ(g_ActionKindTable[c.nKind].m_strName + c.lpLine, out.strLine);
      }
    }
  }
  void ExpectLines(const std::vector<eactdrive::LineCase>& cases) {
    for (const eactdrive::LineCase& c : cases) {
      eactdrive::Outcome out = NewAction(c.nKind, [&](HWND hDlg) {
        c.lpfnSet(hDlg);
        ctrldrive::Press(hDlg, IDC_EACT_OK);
      });
      EXPECT_EQ(c.strLine, out.strLine);
    }
  }
  // The live parameter dialog (while a driver runs).
  template <class D>
  D* LiveDialog() {
    return g_pDlgEventAct ? dynamic_cast<D*>(g_pDlgEventAct->m_lpParamDlg) : nullptr;
  }
  // The main windows survived (a bad table index or a missing control binding closes them).
  bool EditorAlive() {
    wndtest::PumpManaged(20);
    return IsWindow(m_hMain) && m_lpDlg && m_lpDlg->m_hWnd && IsWindow(m_lpDlg->m_hWnd);
  }

 private:
  eactdrive::Outcome Run(const cEventAct* lpStored, int nKind, const std::function<void(HWND)>& lpfnDriver,
                         bool bStart) {
    using namespace ctrldrive;
    m_Event.m_Pages.At(0).m_Acts.Clear();
    if (lpStored) m_Event.m_Pages.At(0).m_Acts.PushBack(*lpStored);
    m_lpDlg->m_bStartEvent = bStart ? 1 : 0;
    cEvent* lpEvent = bStart ? &g_StartEvent : &m_Event;
    g_StageEditState.g_pEditEvent = lpEvent;
    eactdrive::Outcome out;
    guikit::RunModal([&] { return (INT_PTR)RunEventSetDialog(m_lpDlg); },
                     [&](HWND hSet) {
                       SelectLine(hSet, IDC_EVSET_ACTS, 0);
                       if (lpStored)
                         PressInto(hSet, IDC_EVSET_ACT_EDIT, lpfnDriver);
                       else
                         PressInto(hSet, IDC_EVSET_ACT_INSERT, [&](HWND hChooser) {
                           PressInto(hChooser, IDC_EVACT_FIRST + nKind - 1, lpfnDriver);
                         });
                       out.strLine = ListLines(hSet, IDC_EVSET_ACTS).at(0);
                       out.strGValLine5 = ItemText(hSet, IDC_EVSET_GVAL, 5);
                       Press(hSet, IDC_EVSET_OK);
                     });
    const cEventPage& page = lpEvent->m_Pages.At(0);
    out.nActs = page.m_Acts.Size();
    if (out.nActs > 0) out.act = page.m_Acts.At(0);
    m_lpDlg->m_bStartEvent = 0;
    g_StageEditState.g_pEditEvent = nullptr;
    return out;
  }
};
