#include "tests/guikit/layoutcheck.h"

#include <commctrl.h>

#include <cstring>

#include "tests/guikit/guikit.h"

namespace layoutcheck {

namespace {

enum Kind { KIND_OTHER, KIND_GROUP, KIND_TEXT, KIND_CHECK };

struct Control {
  HWND hWnd;
  int nId;
  Kind kind;
  std::string strText;
  RECT rc;         // window rectangle, screen pixels
  RECT rcContent;  // what it shows: its text (with the box of a check), or the whole control
};

Kind KindOf(HWND hWnd) {
  char szClass[32] = {};
  GetClassNameA(hWnd, szClass, sizeof(szClass));
  LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
  if (lstrcmpiA(szClass, "Button") == 0) {
    switch (lStyle & BS_TYPEMASK) {
      case BS_GROUPBOX:
        return KIND_GROUP;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        return KIND_CHECK;
    }
    return KIND_OTHER;
  }
  if (lstrcmpiA(szClass, "Static") == 0) {
    switch (lStyle & SS_TYPEMASK) {
      case SS_LEFT:
      case SS_CENTER:
      case SS_RIGHT:
      case SS_SIMPLE:
      case SS_LEFTNOWORDWRAP:
        return KIND_TEXT;
    }
  }
  return KIND_OTHER;
}

// Reads a name or ordinal field of a dialog template and moves past it.
const WORD* SkipSzOrOrd(const WORD* p) {
  if (*p == 0) return p + 1;
  if (*p == 0xFFFF) return p + 2;
  while (*p) ++p;
  return p + 1;
}

// The font the dialog manager makes for template nTemplateId of this program, at
// nPoints points when that is not 0.
HFONT TemplateFont(int nTemplateId, int nPoints) {
  HMODULE hModule = GetModuleHandleA(nullptr);
  HRSRC hRes = FindResourceA(hModule, MAKEINTRESOURCEA(nTemplateId), (LPCSTR)RT_DIALOG);
  HGLOBAL hData = hRes ? LoadResource(hModule, hRes) : nullptr;
  const WORD* p = hData ? static_cast<const WORD*>(LockResource(hData)) : nullptr;
  if (!p) return nullptr;
  bool bEx = p[0] == 1 && p[1] == 0xFFFF;
  DWORD dwStyle = 0;
  memcpy(&dwStyle, bEx ? p + 6 : p, sizeof(dwStyle));
  if (!(dwStyle & DS_SETFONT)) return nullptr;
  p += bEx ? 13 : 9;
  p = SkipSzOrOrd(SkipSzOrOrd(p));  // menu, class
  while (*p) ++p;                   // title
  ++p;
  if (!nPoints) nPoints = *p;
  ++p;
  int nWeight = FW_DONTCARE;
  BOOL bItalic = FALSE;
  if (bEx) {
    nWeight = *p++;
    bItalic = LOBYTE(*p) != 0;
    ++p;
  }
  HDC hScreen = GetDC(nullptr);
  int nPixels = MulDiv(nPoints, GetDeviceCaps(hScreen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, hScreen);
  return CreateFontW(-nPixels, 0, 0, 0, nWeight, bItalic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY,
                     FF_DONTCARE, reinterpret_cast<const wchar_t*>(p));
}

std::string Name(const Control& c) {
  std::string str = std::to_string(c.nId);
  if (!c.strText.empty()) str += " \"" + c.strText + "\"";
  return str;
}

// The text of a control as it draws it: the size of the wrapped text within
// nWidth when bWrap, else of the one line.
SIZE TextSize(HDC hDC, const std::string& strText, int nWidth, bool bWrap, bool bPrefix) {
  RECT rc = {0, 0, nWidth, 0};
  UINT uFormat = DT_CALCRECT | DT_EXPANDTABS | (bWrap ? DT_WORDBREAK : DT_SINGLELINE) | (bPrefix ? 0 : DT_NOPREFIX);
  DrawTextA(hDC, strText.c_str(), (int)strText.size(), &rc, uFormat);
  SIZE sz = {rc.right - rc.left, rc.bottom - rc.top};
  if (!bWrap) {
    SIZE szLine = {};
    GetTextExtentPoint32A(hDC, strText.c_str(), (int)strText.size(), &szLine);
    if (!bPrefix || strText.find('&') == std::string::npos) sz.cx = szLine.cx;
  }
  return sz;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT rc;
  return IntersectRect(&rc, &a, &b) != FALSE;
}

// An up-down control drawn over the edge of its own buddy, as the system attaches it.
bool SpinOnBuddy(const Control& a, const Control& b) {
  auto onBuddy = [](const Control& spin, const Control& buddy) {
    char szClass[32] = {};
    GetClassNameA(spin.hWnd, szClass, sizeof(szClass));
    return lstrcmpiA(szClass, UPDOWN_CLASSA) == 0 && (HWND)SendMessageA(spin.hWnd, UDM_GETBUDDY, 0, 0) == buddy.hWnd;
  };
  return onBuddy(a, b) || onBuddy(b, a);
}

bool Inside(const RECT& rcIn, const RECT& rcOut) {
  return rcIn.left >= rcOut.left && rcIn.top >= rcOut.top && rcIn.right <= rcOut.right && rcIn.bottom <= rcOut.bottom;
}

}  // namespace

std::vector<std::string> Problems(HWND hDlg, int nTemplateId, int nPoints) {
  std::vector<std::string> v;
  DWORD dwProcess = 0;
  GetWindowThreadProcessId(hDlg, &dwProcess);
  bool bOwn = dwProcess == GetCurrentProcessId();
  HFONT hMade = bOwn ? nullptr : TemplateFont(nTemplateId, nPoints);
  HFONT hFont = bOwn ? (HFONT)SendMessageA(hDlg, WM_GETFONT, 0, 0) : hMade;
  if (!bOwn && !hFont) v.push_back("no font to measure with: template " + std::to_string(nTemplateId));
  HDC hDC = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hDC, hFont ? (HGDIOBJ)hFont : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm = {};
  GetTextMetricsA(hDC, &tm);
  SIZE szZero = {};
  GetTextExtentPoint32A(hDC, "0", 1, &szZero);
  const int nBox = 13;                    // a check box's or radio button's box
  const int nBoxGap = szZero.cx / 2;      // between the box and the caption

  RECT rcClient = {};
  GetClientRect(hDlg, &rcClient);
  MapWindowPoints(hDlg, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);

  std::vector<Control> ctrls;
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    LONG lStyle = GetWindowLongA(h, GWL_STYLE);
    if (!(lStyle & WS_VISIBLE)) continue;
    Control c = {h, GetDlgCtrlID(h), KindOf(h), guikit::GetText(h), {}, {}};
    GetWindowRect(h, &c.rc);
    c.rcContent = c.rc;
    RECT rcIn = {};
    GetClientRect(h, &rcIn);
    if ((c.kind == KIND_TEXT || c.kind == KIND_CHECK) && !c.strText.empty()) {
      bool bCheck = c.kind == KIND_CHECK;
      bool bWrap = bCheck ? (lStyle & BS_MULTILINE) != 0
                          : (lStyle & SS_TYPEMASK) != SS_SIMPLE && (lStyle & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
      bool bPrefix = bCheck || !(lStyle & SS_NOPREFIX);
      int nWidth = rcIn.right - (bCheck ? nBox + nBoxGap : 0);
      SIZE sz = TextSize(hDC, c.strText, nWidth > 0 ? nWidth : 1, bWrap, bPrefix);
      if (sz.cx > nWidth)
        v.push_back(Name(c) + ": text " + std::to_string(sz.cx) + " px wide in " + std::to_string(nWidth) + " px");
      if (sz.cy > rcIn.bottom)
        v.push_back(Name(c) + ": text " + std::to_string(sz.cy) + " px high in " + std::to_string(rcIn.bottom) +
                    " px");
      // What shows: the text where the control draws it (and the box).
      int nLeft = c.rc.left;
      int nTextW = sz.cx + (bCheck ? nBox + nBoxGap : 0);
      if (!bCheck && (lStyle & SS_TYPEMASK) == SS_CENTER) nLeft += (rcIn.right - nTextW) / 2;
      if (!bCheck && (lStyle & SS_TYPEMASK) == SS_RIGHT) nLeft += rcIn.right - nTextW;
      int nTop = c.rc.top;
      if (bCheck) nTop += (rcIn.bottom - sz.cy) / 2;
      c.rcContent = {nLeft, nTop, nLeft + nTextW, nTop + sz.cy};
      IntersectRect(&c.rcContent, &c.rcContent, &c.rc);
    }
    ctrls.push_back(c);
  }

  for (size_t i = 0; i < ctrls.size(); ++i) {
    const Control& a = ctrls[i];
    if (!Inside(a.rc, rcClient)) v.push_back(Name(a) + ": outside the dialog");
    if (a.kind == KIND_GROUP) continue;
    for (size_t j = i + 1; j < ctrls.size(); ++j) {
      const Control& b = ctrls[j];
      if (b.kind != KIND_GROUP && Overlap(a.rc, b.rc) && !SpinOnBuddy(a, b)) v.push_back(Name(a) + " overlaps " + Name(b));
    }
  }

  // Group boxes: the caption sits 7 px in on the top edge, the frame line half a
  // text height down; the frame's edges are 2 px wide.
  for (const Control& g : ctrls) {
    if (g.kind != KIND_GROUP) continue;
    SIZE sz = TextSize(hDC, g.strText, 1, false, true);
    RECT rcCaption = {g.rc.left + 5, g.rc.top, g.rc.left + 9 + sz.cx, g.rc.top + tm.tmHeight};
    RECT rcInner = {g.rc.left + 2, g.rc.top + tm.tmHeight / 2 + 1, g.rc.right - 2, g.rc.bottom - 2};
    for (const Control& c : ctrls) {
      if (c.kind == KIND_GROUP || !Overlap(c.rcContent, g.rc)) continue;
      if (!g.strText.empty() && Overlap(c.rcContent, rcCaption))
        v.push_back("caption of group " + Name(g) + " covers " + Name(c));
      else if (!Inside(c.rcContent, rcInner))
        v.push_back("frame of group " + Name(g) + " crosses " + Name(c));
    }
  }

  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  if (hMade) DeleteObject(hMade);
  return v;
}

std::string Join(const std::vector<std::string>& vProblems) {
  std::string str;
  for (const std::string& s : vProblems) str += s + "\n";
  return str;
}

}  // namespace layoutcheck
