// Number edits with an up-down show the widest value of their range whole beside
// the up-down, in the edit's own font, as the dialogs' classes set them up.
#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>

#include "editor/dlggrouppos.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/stage_rc.h"
#include "tests/editor/eactdrive.h"

namespace {

// The range each up-down of this thread was last given (UDM_SETRANGE32).
std::map<HWND, std::pair<int, int>> g_Ranges;

LRESULT CALLBACK RecordRange(int nCode, WPARAM wParam, LPARAM lParam) {
  const CWPRETSTRUCT* lpMsg = (const CWPRETSTRUCT*)lParam;
  if (nCode == HC_ACTION && lpMsg->message == UDM_SETRANGE32)
    g_Ranges[lpMsg->hwnd] = {(int)lpMsg->wParam, (int)lpMsg->lParam};
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

int TextWidth(HWND hEdit, const std::string& strText) {
  HDC hdc = GetDC(hEdit);
  HGDIOBJ hOld = SelectObject(hdc, (HFONT)SendMessageA(hEdit, WM_GETFONT, 0, 0));
  SIZE size = {};
  GetTextExtentPoint32A(hdc, strText.c_str(), (int)strText.size(), &size);
  SelectObject(hdc, hOld);
  ReleaseDC(hEdit, hdc);
  return size.cx;
}

// The editor's dialogs opened through their windows while a hook records the ranges;
// Check() measures every shown up-down's buddy edit against its range.
class NumberEditFitTest : public ActionDialogTest {
 protected:
  HHOOK m_hHook = SetWindowsHookExA(WH_CALLWNDPROCRET, RecordRange, nullptr, GetCurrentThreadId());
  std::map<std::string, std::string> m_Seen;  // dialog and edit id -> problem ("" when whole)

  ~NumberEditFitTest() override {
    UnhookWindowsHookEx(m_hHook);
    g_Ranges.clear();
  }

  void Check() {
    for (auto it = g_Ranges.begin(); it != g_Ranges.end();) {
      if (!IsWindow(it->first)) {
        it = g_Ranges.erase(it);
        continue;
      }
      HWND hSpin = it->first;
      HWND hEdit = (HWND)SendMessageA(hSpin, UDM_GETBUDDY, 0, 0);
      ++it;
      if (!hEdit || !IsWindowVisible(hSpin) || !IsWindowVisible(hEdit)) continue;
      char szCaption[256] = "";
      GetWindowTextA(GetParent(hEdit), szCaption, sizeof szCaption);
      std::string strKey = std::string(szCaption) + " edit " + std::to_string(GetDlgCtrlID(hEdit));
      std::string strWidest;
      int nNeed = 0;
      for (int nValue : {g_Ranges[hSpin].first, g_Ranges[hSpin].second}) {
        std::string strValue = std::to_string(nValue);
        int nWidth = TextWidth(hEdit, strValue);
        if (nWidth > nNeed) nNeed = nWidth, strWidest = strValue;
      }
      RECT rcText = {}, rcSpin = {};
      SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&rcText);
      MapWindowPoints(hEdit, nullptr, (POINT*)&rcText, 2);
      GetWindowRect(hSpin, &rcSpin);
      LONG nRight = rcText.right;
      if (rcSpin.left < nRight && rcSpin.right > rcText.left && rcSpin.top < rcText.bottom &&
          rcSpin.bottom > rcText.top)
        nRight = rcSpin.left > rcText.left ? rcSpin.left : rcText.left;
      int nShown = (int)(nRight - rcText.left);
      m_Seen[strKey] = nShown >= nNeed ? ""
                                       : strKey + ": " + std::to_string(nShown) + " px shown, \"" + strWidest +
                                             "\" needs " + std::to_string(nNeed);
    }
  }

  std::string Problems() const {
    std::string strAll;
    for (const auto& seen : m_Seen)
      if (!seen.second.empty()) strAll += seen.second + "\n";
    return strAll;
  }
};

// The stage window, the event editor, every action kind's dialog and the group editor.
TEST_F(NumberEditFitTest, EveryNumberEditShowsItsWidestValue) {
  ASSERT_NE(nullptr, m_hHook);
  Check();
  for (int nKind = EACT_MESSAGE; nKind <= IDC_EVACT_LAST - IDC_EVACT_FIRST + 1; ++nKind) {
    SCOPED_TRACE(nKind);
    NewAction(nKind, [&](HWND hDlg) {
      Check();
      ctrldrive::Press(hDlg, IDC_EACT_CANCEL);
    });
  }
  guikit::RunModal([&] { return (INT_PTR)(RunGroupPosDialog(m_lpDlg), 0); },
                   [&](HWND hList) {
                     ctrldrive::SelectLine(hList, IDC_GROUPPOS_LIST, 0);
                     ctrldrive::PressInto(hList, IDC_GROUPPOS_EDIT, [&](HWND hSet) {
                       Check();
                       ctrldrive::Press(hSet, IDC_GROUPPOSSET_CANCEL);
                     });
                     ctrldrive::Press(hList, IDC_GROUPPOS_CANCEL);
                   });
  EXPECT_LE(30u, m_Seen.size());
  EXPECT_EQ("", Problems()) << m_Seen.size() << " number edits measured";
}

}  // namespace
