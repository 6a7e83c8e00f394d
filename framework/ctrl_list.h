// List control: a list box of a dialog bound to a VECTOR_CLASS<T> of records.
//
// Line L shows element D + L (D = m_nDataOffset; elements before D are never
// shown), optionally numbered from 1; an optional append line of hyphens follows
// the last element and stands for the place after it. The control keeps its own
// current line and, in multi-selection lists, one mark per line, so that the
// selection survives every refill (Rebuild) and is re-applied by Redraw. Whenever
// the current line moves, the element under it is copied into the owner's current
// item (one direction only).
//
// Editing commands (cut, copy, paste, add, insert, clear, delete) arrive as
// WM_COMMAND ids looked up in two tables of seven slots, one for keys and one for
// the context menu; each list has a clipboard of its own. A refused command beeps
// and changes nothing; no command shows a message.
#pragma once
#include <windows.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/util.h"
#include "framework/ctrl.h"
#include "framework/window.h"

enum {
  LIST_CMD_CUT = 0,
  LIST_CMD_COPY,
  LIST_CMD_PASTE,
  LIST_CMD_ADD,
  LIST_CMD_INSERT,
  LIST_CMD_CLEAR,
  LIST_CMD_DELETE,
  LIST_CMD_COUNT
};

// Number of nonzero entries of a mark vector.
unsigned CountSelected(const VECTOR_CLASS<int>& marks);

// The keys of the command slots and whether they need Ctrl.
extern const WPARAM g_ListCmdKeys[LIST_CMD_COUNT];
extern const int g_ListCmdNeedsCtrl[LIST_CMD_COUNT];
extern const WORD g_ListDefaultKeyCmds[LIST_CMD_COUNT];
extern const WORD g_ListDefaultMenuCmds[LIST_CMD_COUNT];

// A command set of the database pages: key ids, menu ids, and the resources of the
// list's context menu and accelerator table (0: none).
struct LIST_COMMAND_SET {
  WORD m_KeyCmd[LIST_CMD_COUNT];
  WORD m_MenuCmd[LIST_CMD_COUNT];
  WORD m_nMenuId;
  WORD m_nAccelId;
};
extern const LIST_COMMAND_SET g_ListCmdSetA;  // table lists: cut, copy, paste, add, clear
extern const LIST_COMMAND_SET g_ListCmdSetB;  // inner lists: cut, copy, paste, insert, delete
extern const LIST_COMMAND_SET g_ListCmdSetC;
extern const LIST_COMMAND_SET g_ListCmdSetD;
extern const LIST_COMMAND_SET g_ListCmdSetE;
extern const LIST_COMMAND_SET g_ListCmdSetF;  // the control's defaults, no menu
extern const LIST_COMMAND_SET g_ListCmdSetG;  // a third inner list: cut, copy, paste, insert, delete
extern const LIST_COMMAND_SET g_ListCmdSetH;  // palettes: cut, copy, paste, delete (menu and keys B)

// Resets an element as the clear command leaves it: a record that says what a
// cleared one is (Empty) gets that, a record with defaults (InitDefault) its
// defaults, anything else becomes T().
template <class T, class = void>
struct HasEmpty : std::false_type {};
template <class T>
struct HasEmpty<T, std::void_t<decltype(std::declval<T&>().Empty())>> : std::true_type {};
template <class T, class = void>
struct HasInitDefault : std::false_type {};
template <class T>
struct HasInitDefault<T, std::void_t<decltype(std::declval<T&>().InitDefault())>> : std::true_type {};

template <class T>
void ResetElement(T* lpElement) {
  if constexpr (HasEmpty<T>::value)
    lpElement->Empty();
  else if constexpr (HasInitDefault<T>::value)
    lpElement->InitDefault();
  else
    *lpElement = T();
}

template <class T>
struct CTRL_LIST_INIT {
  int m_nId;
  int m_nSourceMode;  // 1: a VECTOR_CLASS; 0 (a std::list) is refused
  int m_bMultiSel;
  VECTOR_CLASS<T>* m_lpSrcData;  // record field for DataToCtrl / CtrlToData, or null
  VECTOR_CLASS<T>* m_lpData;     // working vector; required
  T* m_lpCurItem;                // or null
  int m_bLineNumbers;
  int m_nMinCount;
  int m_nMaxCount;
  int m_nDataOffset;
  int m_bAppendLine;
  int m_bNoSelection;
  void (*m_pfnItemText)(std::string& text, int nIndex, const T& element);
};

template <class T>
class CTRL_LIST_CLASS : public CTRL_CLASS {
 public:
  typedef CTRL_LIST_INIT<T> INIT;
  typedef void (*ITEM_TEXT_FUNC)(std::string& text, int nIndex, const T& element);

  int m_nCurLine = -1;
  int m_nAnchorLine = -1;
  VECTOR_CLASS<int> m_SelMarks;       // multi-selection: 1 per selected line
  int m_nShownCurLine = -1;
  VECTOR_CLASS<int> m_ShownSelMarks;  // the marks as Redraw last showed them
  int m_nTopLine = 0;
  int m_nSourceMode = 0;
  int m_bMultiSel = 0;
  VECTOR_CLASS<T>* m_lpSrcData = nullptr;
  VECTOR_CLASS<T>* m_lpData = nullptr;
  T* m_lpCurItem = nullptr;
  VECTOR_CLASS<T> m_Clip;
  T m_Blank{};
  int m_bLineNumbers = 0;
  int m_nMinCount = 0;
  int m_nMaxCount = 0;
  int m_bNoSelection = 0;
  int m_nDataOffset = 0;
  int m_bAppendLine = 0;
  WORD m_KeyCmd[LIST_CMD_COUNT];
  WORD m_MenuCmd[LIST_CMD_COUNT];
  ITEM_TEXT_FUNC m_pfnItemText = nullptr;
  std::string m_strAppendLine = std::string(64, '-');
  std::vector<std::string> m_ShownLines;  // the list box's lines as Rebuild put them
  int m_bDrawingOff = 0;                  // a command switched the drawing off

  CTRL_LIST_CLASS() : CTRL_CLASS(CTRL_TYPE_LIST) {
    SetKeyCommands(g_ListDefaultKeyCmds);
    SetMenuCommands(g_ListDefaultMenuCmds);
  }
  CTRL_LIST_CLASS(const CTRL_LIST_CLASS&) = default;
  CTRL_LIST_CLASS& operator=(const CTRL_LIST_CLASS&) = default;

  // For DLG_CLASS::RegisterCtrls.
  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    Attach(lpOwner, lpInit);
    return 1;
  }

  void Attach(DLG_CLASS* lpOwner, const INIT* lpInit) {
    CTRL_CLASS::Attach(lpOwner, (WORD)lpInit->m_nId);
    m_nSourceMode = lpInit->m_nSourceMode;
    m_lpSrcData = m_lpData = nullptr;
    m_SelMarks.Clear();
    m_ShownSelMarks.Clear();
    if (m_nSourceMode == 1) {
      m_lpSrcData = lpInit->m_lpSrcData;
      m_lpData = lpInit->m_lpData;
      if (m_lpSrcData && m_lpData) *m_lpData = *m_lpSrcData;
      if (m_lpData && lpInit->m_bMultiSel) {
        int n = m_lpData->Size() - lpInit->m_nDataOffset + lpInit->m_bAppendLine;
        if (n > 0) m_SelMarks.Resize(n, 0);
      }
    } else {
      ECMSP("%s", "Listには未対応！！");
    }
    m_lpCurItem = lpInit->m_lpCurItem;
    m_bMultiSel = lpInit->m_bMultiSel;
    RemoveStyle(LBS_SORT);
    if (m_hWnd && (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) != SubclassProc) {
      SetPropA(m_hWnd, kProp, this);
      m_lpfnOldProc = (WNDPROC)SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
    }
    m_pfnItemText = lpInit->m_pfnItemText;
    m_bLineNumbers = lpInit->m_bLineNumbers;
    m_nMinCount = lpInit->m_nMinCount;
    m_nMaxCount = lpInit->m_nMaxCount;
    m_nDataOffset = lpInit->m_nDataOffset;
    m_bAppendLine = lpInit->m_bAppendLine;
    m_bNoSelection = lpInit->m_bNoSelection;
    if (m_nMinCount <= 0 && !m_bAppendLine) m_bNoSelection = 1;
    m_nCurLine = m_nShownCurLine = m_nAnchorLine = -1;
    m_nTopLine = 0;
    m_ShownLines.clear();
    if (m_lpData && Count() > 0) SetCurSel(0, TRUE);
    Rebuild();
    Redraw();
  }

  void SetKeyCommands(const WORD* lpIds) {
    for (int i = 0; i < LIST_CMD_COUNT; ++i) m_KeyCmd[i] = lpIds[i];
  }
  void SetMenuCommands(const WORD* lpIds) {
    for (int i = 0; i < LIST_CMD_COUNT; ++i) m_MenuCmd[i] = lpIds[i];
  }
  void SetCommandSet(const LIST_COMMAND_SET* lpSet) {
    SetKeyCommands(lpSet->m_KeyCmd);
    SetMenuCommands(lpSet->m_MenuCmd);
  }

  // ---- model -------------------------------------------------------------

  int Count() const { return m_lpData ? m_lpData->Size() : 0; }
  // Lines of the list: the shown elements and the append line.
  int LineCount() const { return Count() - m_nDataOffset + m_bAppendLine; }

  BOOL IsAppendLine(int nLine) const {
    return m_bAppendLine && m_lpData && nLine == Count() - m_nDataOffset;
  }
  // An element is shown on the line.
  bool IsElementLine(int nLine) const {
    return nLine >= 0 && !IsAppendLine(nLine) && m_nDataOffset + nLine < Count();
  }

  int GetCount() { return (int)SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0); }
  int GetElementLineCount() { return GetCount() - m_bAppendLine; }

  int GetCurSel() {
    if (GetCount() < 1) return -1;
    if (!m_bMultiSel) return (int)SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
    int c = (int)SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0);
    if (c < 0 || c >= m_SelMarks.Size()) return -1;
    return m_SelMarks.At(c) ? c : -1;
  }

  int GetDataPos() {
    int nLine = GetCurSel();
    if (nLine == -1 || IsAppendLine(nLine)) return -1;
    return m_nDataOffset + nLine;
  }

  void LoadCurrentItem() {
    if (m_lpCurItem && m_nSourceMode == 1 && IsElementLine(m_nCurLine))
      *m_lpCurItem = m_lpData->At(m_nDataOffset + m_nCurLine);
  }

  // ---- drawing -------------------------------------------------------------

  // Refills the list box when its lines' texts changed, drawn once afterwards, and
  // shows the current line and the marks again.
  void Rebuild() {
    if (m_nSourceMode != 1 || !m_lpData) return;
    int D = m_nDataOffset, N = Count();
    int nWidth = m_bLineNumbers ? CountDigits(N - D) : 0;
    std::vector<std::string> lines;
    lines.reserve(N > D ? N - D + 1 : 1);
    for (int i = D; i < N; ++i) {
      std::string strText;
      if (m_pfnItemText) m_pfnItemText(strText, i, m_lpData->At(i));
      if (m_bLineNumbers) {
        std::string strNumber;
        FormatZeroPadded(&strNumber, i - D + 1, nWidth);
        strText = strNumber + " " + strText;
      }
      lines.push_back(std::move(strText));
    }
    if (m_bAppendLine) lines.push_back(m_strAppendLine);
    if (lines != m_ShownLines || GetCount() != (int)lines.size()) Refill(&lines);
    SendMessageA(m_hWnd, LB_SETTOPINDEX, m_nTopLine, 0);
    if (!m_bMultiSel) {
      SendMessageA(m_hWnd, LB_SETCURSEL, m_nCurLine, 0);
      return;
    }
    ApplyMarks();
    SendMessageA(m_hWnd, LB_SETCARETINDEX, m_nCurLine, 0);
    SendMessageA(m_hWnd, LB_SETANCHORINDEX, m_nAnchorLine, 0);
  }

  // Takes a copy of data as the list's elements (unless it is them) and shows them.
  void AssignData(const VECTOR_CLASS<T>& data) {
    if (!m_lpData) return;
    if (&data != m_lpData) *m_lpData = data;
    if (m_bMultiSel) {
      m_SelMarks.Resize(LineCount(), 0);
      m_ShownSelMarks.Resize(LineCount(), 0);
    }
    Rebuild();
    Redraw();
  }

  void Redraw() override {
    if (m_bMultiSel) {
      if (!m_bNoSelection) {
        int nLines = GetCount();
        if (m_SelMarks.Size() > nLines) {
          m_SelMarks.Resize(nLines);
          m_ShownSelMarks.Resize(nLines);
          if (!CountSelected(m_SelMarks) && nLines > 0) {
            m_SelMarks.At(0) = 1;
            m_nCurLine = 0;
          }
        }
        if (!CountSelected(m_SelMarks)) {
          if (m_ShownSelMarks.Size() == m_SelMarks.Size()) {
            m_SelMarks = m_ShownSelMarks;
            m_nCurLine = m_nShownCurLine;
            if (!CountSelected(m_SelMarks) && m_SelMarks.Size() > 0) m_SelMarks.At(0) = 1;
          } else {
            if (m_SelMarks.Size() == 0) m_SelMarks.Resize(1, 0);
            m_SelMarks.At(0) = 1;
            m_nCurLine = 0;
          }
          m_nAnchorLine = m_nCurLine;
        }
      }
      ApplyMarks();
      SendMessageA(m_hWnd, LB_SETANCHORINDEX, m_nAnchorLine, 0);
      SendMessageA(m_hWnd, LB_SETCARETINDEX, m_nCurLine, 0);
      SendMessageA(m_hWnd, LB_SETTOPINDEX, m_nTopLine, 0);
      m_ShownSelMarks = m_SelMarks;
    } else {
      if (!m_bNoSelection) {
        if (m_nCurLine == -1) m_nCurLine = m_nShownCurLine;
        if (m_nCurLine == -1) m_nCurLine = 0;
        if (m_nCurLine >= GetCount()) m_nCurLine = 0;
      }
      SendMessageA(m_hWnd, LB_SETCURSEL, m_nCurLine, 0);
      SendMessageA(m_hWnd, LB_SETTOPINDEX, m_nTopLine, 0);
    }
    m_nShownCurLine = m_nCurLine;
    m_bDrawingOff = 0;
    SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_hWnd, nullptr, TRUE);
  }

  // ---- selection ------------------------------------------------------------

  void SetCurSel(int nLine, BOOL bLoad) {
    m_nCurLine = nLine;
    if (nLine == -1 && !m_bNoSelection) m_nCurLine = 0;
    if ((unsigned)m_nCurLine >= (unsigned)LineCount()) m_nCurLine = -1;
    if (bLoad) LoadCurrentItem();
    if (!m_bMultiSel) {
      SendMessageA(m_hWnd, LB_SETCURSEL, m_nCurLine, 0);
      return;
    }
    if (m_nCurLine == -1) return;  // no line to mark (LB_SETSEL of -1 would mark every line)
    if ((unsigned)m_nCurLine >= (unsigned)m_SelMarks.Size())
      m_nCurLine = m_SelMarks.Size() - 1;
    else
      m_SelMarks.At(m_nCurLine) = 1;
    SendMessageA(m_hWnd, LB_SETSEL, TRUE, m_nCurLine);
    SendMessageA(m_hWnd, LB_SETCARETINDEX, m_nCurLine, 0);
    m_nAnchorLine = m_nCurLine;
    SendMessageA(m_hWnd, LB_SETANCHORINDEX, m_nAnchorLine, 0);
  }

  // No current line and no line selected.
  void ClearSelection() {
    m_nCurLine = -1;
    if (!m_bMultiSel) {
      SendMessageA(m_hWnd, LB_SETCURSEL, (WPARAM)-1, 0);
      return;
    }
    SendMessageA(m_hWnd, LB_SETCARETINDEX, (WPARAM)-1, 0);
    m_nAnchorLine = -1;
    SendMessageA(m_hWnd, LB_SETANCHORINDEX, (WPARAM)-1, 0);
    m_SelMarks.SetAll(0);
    SendMessageA(m_hWnd, LB_SETSEL, FALSE, -1);
  }

  void SelectOnly(int nLine, BOOL bLoad) {
    if (m_bMultiSel) ClearSelection();
    SetCurSel(nLine, bLoad);
  }

  // The line below the current one must exist (owners call it after an insert).
  void SelectNext(BOOL bLoad) {
    int nNext = m_nCurLine + 1;
    if (m_bMultiSel) {
      m_SelMarks.SetAll(0);
      if (nNext >= 0 && nNext < m_SelMarks.Size()) m_SelMarks.At(nNext) = 1;
    }
    SetCurSel(nNext, bLoad);
  }

  // The line above the current one must exist.
  void SelectPrev(BOOL bLoad) {
    int nPrev = m_nCurLine - 1;
    if (m_bMultiSel) {
      m_SelMarks.SetAll(0);
      if (nPrev >= 0 && nPrev < m_SelMarks.Size()) m_SelMarks.At(nPrev) = 1;
    }
    SetCurSel(nPrev, bLoad);
  }

  // The current item goes back into the element of the current line; 0 when no
  // element line is current.
  int StoreCurrentItem() {
    if (!m_lpCurItem || m_nSourceMode != 1 || !IsElementLine(m_nCurLine)) return 0;
    m_lpData->At(m_nDataOffset + m_nCurLine) = *m_lpCurItem;
    Rebuild();
    Redraw();
    return 1;
  }

  // Takes the list box's selection over after LBN_SELCHANGE; 1 when an element
  // line is current afterwards.
  int ReadSelection() {
    m_nTopLine = (int)SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0);
    if (!m_bMultiSel) {
      m_nCurLine = GetCurSel();
    } else {
      int n = GetCount();
      m_SelMarks.Resize(n, 0);
      m_ShownSelMarks.Resize(n, 0);
      for (int i = 0; i < n; ++i) m_SelMarks.At(i) = (int)SendMessageA(m_hWnd, LB_GETSEL, i, 0);
      m_nCurLine = (int)SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0);
      m_nAnchorLine = (int)SendMessageA(m_hWnd, LB_GETANCHORINDEX, 0, 0);
      if (m_lpCurItem && (m_nCurLine < 0 || m_nCurLine >= m_SelMarks.Size() || !m_SelMarks.At(m_nCurLine))) {
        for (int i = 0; i < n; ++i)
          if (m_SelMarks.At(i)) {
            m_nCurLine = i;
            break;
          }
        SendMessageA(m_hWnd, LB_SETCARETINDEX, m_nCurLine, 0);
        SendMessageA(m_hWnd, LB_SETANCHORINDEX, m_nCurLine, 0);
        m_nAnchorLine = m_nCurLine;
      }
    }
    if (!IsElementLine(m_nCurLine)) {
      if (!m_lpCurItem) return 0;
      *m_lpCurItem = m_Blank;
      Rebuild();
      return 0;
    }
    if (m_nSourceMode == 1 && m_lpCurItem) *m_lpCurItem = m_lpData->At(m_nDataOffset + m_nCurLine);
    Rebuild();
    return 1;
  }

  // Gives the list n element lines (the data-count command); 0 with a beep when n
  // lies outside the minimum and maximum.
  int SetCount(int n) {
    if (n < m_nMinCount || n > m_nMaxCount) {
      MessageBeep(0);
      return 0;
    }
    if (m_lpData) {
      int D = m_nDataOffset;
      int nShownLines = GetCount();
      m_lpData->Resize(D + n);
      // A list without a current line loads nothing from the hidden elements.
      if (m_nCurLine != -1 && (unsigned)(D + m_nCurLine) < (unsigned)Count()) {
        if (m_lpCurItem) *m_lpCurItem = m_lpData->At(D + m_nCurLine);
      } else {
        m_nCurLine = 0;
        SendMessageA(m_hWnd, LB_SETCURSEL, 0, 0);
        if (m_lpCurItem) {
          if (Count() > D) {
            *m_lpCurItem = m_lpData->At(D);
          } else {
            ResetElement(m_lpCurItem);
            m_nCurLine = -1;
          }
        }
        if (m_bMultiSel) {
          m_SelMarks.Resize(nShownLines, 0);
          m_ShownSelMarks.Resize(nShownLines, 0);
        }
        SelectOnly(m_nCurLine, FALSE);
      }
    }
    Rebuild();
    Redraw();
    return 1;
  }

  // Selects the line under a right click (screen point) before a context menu.
  BOOL SelectAtPoint(const POINT* lpScreen) {
    if (!m_lpOwner || !OwnerIsCurrent()) return FALSE;
    if (!HitTest(lpScreen)) return FALSE;
    POINT pt = *lpScreen;
    ScreenToClient(m_hWnd, &pt);
    int nItemHeight = (int)SendMessageA(m_hWnd, LB_GETITEMHEIGHT, 0, 0);
    if (nItemHeight < 1) nItemHeight = 1;
    int nTop = (int)SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0);
    int nLine = (pt.y < 0 ? 0 : pt.y / nItemHeight) + nTop;
    m_nTopLine = nTop;
    if (m_nSourceMode != 1 || nLine < 0 || nLine >= GetCount()) return FALSE;
    if (m_bMultiSel) {
      SendMessageA(m_hWnd, LB_SETANCHORINDEX, nLine, 0);
      SendMessageA(m_hWnd, LB_SETCARETINDEX, nLine, 0);
      int nLines = GetCount();
      m_SelMarks.Resize(nLines, 0);
      m_ShownSelMarks.Resize(nLines, 0);
      if (!m_SelMarks.At(nLine)) {
        m_SelMarks.SetAll(0);
        m_SelMarks.At(nLine) = 1;
        ApplyMarks();
      } else {
        SendMessageA(m_hWnd, LB_SETSEL, TRUE, nLine);
      }
    } else {
      SendMessageA(m_hWnd, LB_SETCURSEL, nLine, 0);
    }
    m_nCurLine = nLine;
    SetFocus(m_hWnd);
    LoadCurrentItem();
    SendMessageA(m_hOwnerWnd, WM_COMMAND, MAKEWPARAM(m_nId, LBN_SELCHANGE), (LPARAM)m_hWnd);
    return TRUE;
  }

  // ---- binding -------------------------------------------------------------

  void DataToCtrl() override {
    if (m_nSourceMode != 1 || !m_lpData) return;
    if (m_lpSrcData) {
      *m_lpData = *m_lpSrcData;
      if (m_lpCurItem && (unsigned)GetDataPos() >= (unsigned)Count()) {
        int nLast = Count() - m_nDataOffset - 1;  // the last element's line
        if (m_bMultiSel)
          SelectOnly(nLast, TRUE);
        else
          SetCurSel(nLast, TRUE);
      }
      LoadCurrentItem();
    }
    Rebuild();
  }

  void CtrlToData() override {
    if (ReadBackBlocked() || m_nSourceMode != 1 || !m_lpSrcData || !m_lpData) return;
    *m_lpSrcData = *m_lpData;
  }

  void OnBeginRedraw() override { m_bDrawingOff = 1; }
  void OnKillFocus() override { SendMessageA(m_hWnd, LB_SETCURSEL, m_nCurLine, 0); }

  // ---- commands -------------------------------------------------------------

  // Sends the command of every slot whose key this is. A key that has both the
  // clear and the delete slot sends only the delete, so that a refused delete
  // leaves the data as it was.
  void OnKey(WPARAM uKey, LPARAM lParam, int bCtrlDown) override {
    for (int i = 0; i < LIST_CMD_COUNT; ++i) {
      if (!m_KeyCmd[i] || (g_ListCmdNeedsCtrl[i] && !bCtrlDown) || uKey != g_ListCmdKeys[i]) continue;
      if (i == LIST_CMD_CLEAR && m_KeyCmd[LIST_CMD_DELETE] && g_ListCmdKeys[LIST_CMD_DELETE] == uKey) continue;
      SendMessageA(m_hOwnerWnd, WM_COMMAND, m_KeyCmd[i], 0);
    }
  }

  BOOL OnCommand(WPARAM wParam) { return RunCommand(wParam, m_KeyCmd); }
  BOOL OnEditMenuCommand(WPARAM wParam) { return RunCommand(wParam, m_MenuCmd); }

  // The clipboard becomes exactly one copy of the element (a list over a record
  // vector only).
  void SetClipboardItem(const T& item) {
    if (!m_lpData) return;
    m_Clip.Clear();
    m_Clip.PushBack(item);
  }

  // The elements of the selected lines in order, the append line left out; the
  // clipboard stays as it is. The number collected.
  int CopySelection(VECTOR_CLASS<T>* lpOut) {
    lpOut->Clear();
    if (!m_lpData) return 0;
    int D = m_nDataOffset;
    if (!m_bMultiSel) {
      m_nCurLine = GetCurSel();
      if (IsElementLine(m_nCurLine)) lpOut->PushBack(m_lpData->At(D + m_nCurLine));
      return lpOut->Size();
    }
    for (int i = 0; i < m_SelMarks.Size(); ++i)
      if (m_SelMarks.At(i) && IsElementLine(i)) lpOut->PushBack(m_lpData->At(D + i));
    return lpOut->Size();
  }

  // Nothing to copy (only the append line selected or marked) is refused, and the
  // clipboard stays.
  BOOL Copy() {
    if (!m_lpData) return Refuse();
    VECTOR_CLASS<T> clip;
    if (!CopySelection(&clip)) return Refuse();
    m_Clip = clip;
    return TRUE;
  }

  BOOL Cut() {
    if (!Copy()) return FALSE;
    return Delete(-1, FALSE);
  }

  // Inserts the source's elements from the current line on (after the last element
  // on the append line). Refused when the list would pass its maximum count.
  BOOL Paste(const VECTOR_CLASS<T>& src) {
    if (!m_lpData) return Refuse();
    m_nCurLine = GetCurSel();
    if (m_nCurLine == -1 || IsFull()) return Refuse();
    if ((long long)Count() - m_nDataOffset + src.Size() > (long long)m_nMaxCount) return Refuse();
    VECTOR_CLASS<T> items = src;
    int nAt = m_nDataOffset + m_nCurLine;
    for (int k = 0; k < items.Size(); ++k) m_lpData->InsertAt(nAt + k, items.At(k));
    if (items.Size() > 0) Load(nAt);
    return Finish();
  }

  BOOL Add() {
    if (!m_lpData || IsFull()) return Refuse();
    m_lpData->PushBack(T());
    m_nCurLine = GetCount() - m_bAppendLine;
    Load(Count() - 1);
    if (m_bMultiSel) {
      m_SelMarks.PushBack(0);
      m_ShownSelMarks.PushBack(0);
    }
    SelectOnly(m_nCurLine, FALSE);
    return Finish();
  }

  BOOL Insert() {
    if (!m_lpData) return Refuse();
    m_nCurLine = GetCurSel();
    if (m_nCurLine == -1) m_nCurLine = 0;
    if (IsFull()) return Refuse();
    int nAt = m_nDataOffset + m_nCurLine;
    m_lpData->InsertAt(nAt, T());
    Load(nAt < Count() ? nAt : Count() - 1);
    if (m_bMultiSel) {
      m_SelMarks.PushBack(0);
      m_ShownSelMarks.PushBack(0);
    }
    return Finish();
  }

  // Inserts a default element at the current line and keeps it only when
  // lpfnKeep (run on it, typically an editing dialog) says so. TRUE when kept.
  template <class F>
  BOOL InsertKeptIf(F lpfnKeep) {
    if (!Insert()) return FALSE;
    if (lpfnKeep()) return TRUE;
    if (IsElementLine(m_nCurLine)) m_lpData->EraseAt(m_nDataOffset + m_nCurLine);
    SelectOnly(m_nCurLine, FALSE);
    Finish();
    return FALSE;
  }

  BOOL Clear() {
    if (!m_lpData) return Finish();
    int D = m_nDataOffset;
    if (!m_bMultiSel) {
      m_nCurLine = GetCurSel();
      if (IsElementLine(m_nCurLine)) {
        ResetElement(&m_lpData->At(D + m_nCurLine));
        Load(D + m_nCurLine);
      }
      return Finish();
    }
    for (int i = 0; i < m_SelMarks.Size(); ++i)
      if (m_SelMarks.At(i) && IsElementLine(i)) ResetElement(&m_lpData->At(D + i));
    if (IsElementLine(m_nCurLine)) Load(D + m_nCurLine);
    return Finish();
  }

  // Single selection: erases the element of the line (-1: the current line).
  // Multi-selection: erases the marked elements, or only the current line's,
  // stopping at the minimum count.
  BOOL Delete(int nLine, BOOL bOnlyCurrent) {
    if (!m_lpData) return Refuse();
    int D = m_nDataOffset;
    if (!m_bMultiSel) {
      m_nCurLine = nLine == -1 ? GetCurSel() : nLine;
      if (IsElementLine(m_nCurLine)) {
        if (IsAtMinimum()) return Refuse();
        m_lpData->EraseAt(D + m_nCurLine);
        if (D + m_nCurLine >= Count()) {
          --m_nCurLine;
          SendMessageA(m_hWnd, LB_SETCURSEL, m_nCurLine, 0);
          if (m_lpCurItem) {
            if (Count() <= D) {
              ResetElement(m_lpCurItem);
              m_nCurLine = -1;
            } else {
              Load(D + m_nCurLine);
            }
          }
        } else {
          Load(D + m_nCurLine);
        }
      }
      return Finish();
    }
    if (IsAtMinimum() || !CountSelected(m_SelMarks)) return Refuse();
    int nErased = 0;
    for (int i = 0; i < m_SelMarks.Size();) {
      if (bOnlyCurrent && i != m_nCurLine) {
        ++i;
        continue;
      }
      if (IsAtMinimum()) break;
      if (m_SelMarks.At(i) && IsElementLine(i)) {
        if (i < m_nCurLine) --m_nCurLine;
        m_lpData->EraseAt(D + i);
        m_SelMarks.EraseAt(i);
        ++nErased;
        if (bOnlyCurrent) break;
        continue;
      }
      if (bOnlyCurrent) break;
      ++i;
    }
    if (!nErased) return Refuse();
    m_SelMarks.SetAll(0);
    if (m_nCurLine >= 0 && m_nCurLine < m_SelMarks.Size()) m_SelMarks.At(m_nCurLine) = 1;
    if (Count() <= D) {
      if (m_lpCurItem) {
        ResetElement(m_lpCurItem);
        m_nCurLine = -1;
      }
    } else if (IsAppendLine(m_nCurLine)) {
      if (m_lpCurItem) ResetElement(m_lpCurItem);
    } else if (m_nCurLine != -1) {
      if (D + m_nCurLine >= Count()) {
        m_nCurLine = Count() - D - 1;
        m_SelMarks.SetAll(0);
        if (m_nCurLine < m_SelMarks.Size()) m_SelMarks.At(m_nCurLine) = 1;
      }
      Load(D + m_nCurLine);
    }
    return Finish();
  }

  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CTRL_LIST_CLASS* lpCtrl = static_cast<CTRL_LIST_CLASS*>(GetPropA(hWnd, kProp));
    if (!lpCtrl) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    WNDPROC lpfnOld = lpCtrl->m_lpfnOldProc;
    if (uMsg == WM_DESTROY) {
      SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)lpfnOld);
      RemovePropA(hWnd, kProp);
    } else if (uMsg == WM_VSCROLL) {
      lpCtrl->m_nTopLine = (int)SendMessageA(hWnd, LB_GETTOPINDEX, 0, 0);
    }
    return CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
  }

 private:
  static constexpr const char* kProp = "CTRL_LIST_CLASS";

  bool IsFull() const { return (unsigned)Count() >= (unsigned)(m_nMaxCount + m_nDataOffset); }
  bool IsAtMinimum() const { return Count() <= m_nMinCount + m_nDataOffset; }
  BOOL Refuse() {
    MessageBeep(0);
    return FALSE;
  }
  BOOL Finish() {
    Rebuild();
    Redraw();
    return TRUE;
  }
  void Load(int nElement) {
    if (m_lpCurItem && nElement >= 0 && nElement < Count()) *m_lpCurItem = m_lpData->At(nElement);
  }
  // Puts the lines into the list box with its drawing off; a list that a command
  // switched off stays off until its Redraw.
  void Refill(std::vector<std::string>* lpLines) {
    bool bDrawn = !m_bDrawingOff;
    if (bDrawn) SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
    SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
    size_t nBytes = 0;
    for (const std::string& s : *lpLines) nBytes += s.size() + 1;
    SendMessageA(m_hWnd, LB_INITSTORAGE, lpLines->size(), nBytes);
    for (const std::string& s : *lpLines) SendMessageA(m_hWnd, LB_ADDSTRING, 0, (LPARAM)s.c_str());
    m_ShownLines.swap(*lpLines);
    if (!bDrawn) return;
    SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_hWnd, nullptr, TRUE);
  }
  // Every line unmarked at once, then the marked lines marked.
  void ApplyMarks() {
    SendMessageA(m_hWnd, LB_SETSEL, FALSE, -1);
    for (int i = 0; i < m_SelMarks.Size(); ++i)
      if (m_SelMarks.At(i)) SendMessageA(m_hWnd, LB_SETSEL, TRUE, i);
  }
  // A page must be the current page of the active sheet; a dialog the active window.
  bool OwnerIsCurrent() {
    HWND hActive = GetActiveWindow();
    if (m_lpOwner->m_nKind == 2)
      return hActive && hActive == m_lpOwner->m_hSheetWnd &&
             (HWND)SendMessageA(hActive, PSM_GETCURRENTPAGEHWND, 0, 0) == m_hOwnerWnd;
    return hActive == m_hOwnerWnd;
  }
  BOOL RunCommand(WPARAM wParam, const WORD* lpTable) {
    WORD nId = LOWORD(wParam);
    if (!nId || !m_hWnd || GetFocus() != m_hWnd) return FALSE;
    for (int i = 0; i < LIST_CMD_COUNT; ++i) {
      if (lpTable[i] != nId) continue;
      switch (i) {
        case LIST_CMD_CUT: return Cut();
        case LIST_CMD_COPY: return Copy();
        case LIST_CMD_PASTE: return Paste(m_Clip);
        case LIST_CMD_ADD: return Add();
        case LIST_CMD_INSERT: return Insert();
        case LIST_CMD_CLEAR: return Clear();
        default: return Delete(-1, FALSE);
      }
    }
    return FALSE;
  }
};

// After a right click: when the pointer is on one of the list's lines, that line
// is selected and the first sub-menu of hMenuBar opens there. TRUE when it opened.
template <class T>
BOOL TrackListMenuAt(WND_CLASS* lpWnd, CTRL_LIST_CLASS<T>* lpList, HMENU hMenuBar, POINT ptScreen) {
  if (!lpList->SelectAtPoint(&ptScreen)) return FALSE;
  if (hMenuBar) lpWnd->TrackPopup(GetSubMenu(hMenuBar, 0));
  return TRUE;
}

template <class T>
BOOL TrackListMenu(WND_CLASS* lpWnd, CTRL_LIST_CLASS<T>* lpList, HMENU hMenuBar) {
  return TrackListMenuAt(lpWnd, lpList, hMenuBar, POINT{lpWnd->m_nMouseScreenX, lpWnd->m_nMouseScreenY});
}

// The same after WM_CONTEXTMENU, whose lParam holds the screen point.
template <class T>
BOOL TrackListMenuAt(WND_CLASS* lpWnd, CTRL_LIST_CLASS<T>* lpList, HMENU hMenuBar, LPARAM lParam) {
  return TrackListMenuAt(lpWnd, lpList, hMenuBar, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
}
