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

// Width of the text in the edit's font.
LONG TextWidth(HWND hEdit, const std::string& strText) {
  HDC hdc = GetDC(hEdit);
  HGDIOBJ hOld = SelectObject(hdc, (HFONT)SendMessageA(hEdit, WM_GETFONT, 0, 0));
  SIZE size = {};
  GetTextExtentPoint32A(hdc, strText.c_str(), (int)strText.size(), &size);
  SelectObject(hdc, hOld);
  ReleaseDC(hEdit, hdc);
  return size.cx;
}

// Every shown up-down with its edit in a dialog, measured: the edit's text area
// beside the up-down against the widest value of the up-down's range.
class NumberEdits {
 public:
  void Check(HWND hRoot) {
    EnumChildWindows(hRoot, [](HWND hWnd, LPARAM lParam) {
      char szClass[64] = "";
      GetClassNameA(hWnd, szClass, sizeof szClass);
      if (!lstrcmpiA(szClass, UPDOWN_CLASSA) && IsWindowVisible(hWnd)) ((NumberEdits*)lParam)->Measure(hWnd);
      return TRUE;
    }, (LPARAM)this);
  }
  size_t Count() const { return m_Seen.size(); }
  std::string Problems() const {
    std::string strAll;
    for (const auto& seen : m_Seen)
      if (!seen.second.empty()) strAll += seen.first + ": " + seen.second + "\n";
    return strAll;
  }

 private:
  std::map<std::string, std::string> m_Seen;  // dialog and edit id -> problem ("" when whole)

  // The up-down's buddy; for one the dialog pairs by its own code, the edit its
  // left edge touches or covers on the same row.
  static HWND EditOf(HWND hSpin) {
    HWND hBuddy = (HWND)SendMessageA(hSpin, UDM_GETBUDDY, 0, 0);
    if (hBuddy) return hBuddy;
    RECT rcSpin = {};
    GetWindowRect(hSpin, &rcSpin);
    for (HWND hWnd = GetWindow(GetParent(hSpin), GW_CHILD); hWnd; hWnd = GetWindow(hWnd, GW_HWNDNEXT)) {
      char szClass[64] = "";
      GetClassNameA(hWnd, szClass, sizeof szClass);
      RECT rc = {};
      GetWindowRect(hWnd, &rc);
      if (!lstrcmpiA(szClass, "Edit") && rc.top < rcSpin.bottom && rc.bottom > rcSpin.top && rc.left < rcSpin.left &&
          rc.right >= rcSpin.left - 2 && rc.right <= rcSpin.right)
        return hWnd;
    }
    return nullptr;
  }

  void Measure(HWND hSpin) {
    HWND hEdit = EditOf(hSpin);
    if (!hEdit || !IsWindowVisible(hEdit)) return;
    char szCaption[256] = "";
    GetWindowTextA(GetParent(hEdit), szCaption, sizeof szCaption);
    std::string strKey = std::string(szCaption) + " edit " + std::to_string(GetDlgCtrlID(hEdit));
    int nMin = 0, nMax = 0;
    SendMessageA(hSpin, UDM_GETRANGE32, (WPARAM)&nMin, (LPARAM)&nMax);
    RECT rcText = {}, rcSpin = {};
    SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&rcText);
    MapWindowPoints(hEdit, nullptr, (POINT*)&rcText, 2);
    GetWindowRect(hSpin, &rcSpin);
    LONG nRight = rcText.right;
    if (rcSpin.left < nRight && rcSpin.right > rcText.left && rcSpin.top < rcText.bottom && rcSpin.bottom > rcText.top)
      nRight = rcSpin.left > rcText.left ? rcSpin.left : rcText.left;
    std::string strWidest;
    LONG nNeed = 0;
    for (int nValue : {nMin, nMax}) {
      std::string strValue = std::to_string(nValue);
      LONG nWidth = TextWidth(hEdit, strValue);
      if (nWidth > nNeed) nNeed = nWidth, strWidest = strValue;
    }
    LONG nShown = nRight - rcText.left;
    m_Seen[strKey] = nShown >= nNeed ? ""
                                     : std::to_string(nShown) + " px shown, \"" + strWidest + "\" needs " +
                                           std::to_string(nNeed);
  }
};

// The stage window, the event editor, every action kind's dialog and the group editor.
class NumberEditFitTest : public ActionDialogTest {};

TEST_F(NumberEditFitTest, EveryNumberEditShowsItsWidestValue) {
  NumberEdits edits;
  for (int nKind = EACT_MESSAGE; nKind <= IDC_EVACT_LAST - IDC_EVACT_FIRST + 1; ++nKind) {
    SCOPED_TRACE(nKind);
    NewAction(nKind, [&](HWND hDlg) {
      for (HWND hWnd = hDlg; hWnd; hWnd = GetWindow(hWnd, GW_OWNER)) edits.Check(hWnd);
      ctrldrive::Press(hDlg, IDC_EACT_CANCEL);
    });
  }
  guikit::RunModal([&] { return (INT_PTR)(RunGroupPosDialog(m_lpDlg), 0); },
                   [&](HWND hList) {
                     ctrldrive::SelectLine(hList, IDC_GROUPPOS_LIST, 0);
                     ctrldrive::PressInto(hList, IDC_GROUPPOS_EDIT, [&](HWND hSet) {
                       edits.Check(hSet);
                       ctrldrive::Press(hSet, IDC_GROUPPOSSET_CANCEL);
                     });
                     ctrldrive::Press(hList, IDC_GROUPPOS_CANCEL);
                   });
  EXPECT_LE(50u, edits.Count());
  EXPECT_EQ("", edits.Problems()) << edits.Count() << " number edits measured";
}

}  // namespace
