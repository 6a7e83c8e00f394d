#include "framework/edit_text.h"

#include <algorithm>
#include <climits>

#include "base/util.h"
#include "framework/dlgutil.h"
#include "framework/window.h"

namespace {

// Start of the character that ends at or contains byte nPos - 1: the largest
// character boundary not above nPos.
size_t CharBoundary(const std::string& str, size_t nPos) {
  size_t i = 0;
  while (i < nPos) {
    size_t n = IsDbcsPair(str.c_str() + i) ? 2 : 1;
    if (i + n > nPos) break;
    i += n;
  }
  return i;
}

// Edit positions are bytes in an ANSI edit on Windows but characters under Wine,
// which keeps every edit's text in UTF-16. The check works in bytes; these convert.
// 1 characters, 0 bytes, -1 not known while the text holds no double-byte character.
int PositionsInChars(HWND hEdit) {
  int nBytes = GetWindowTextLengthA(hEdit), nChars = GetWindowTextLengthW(hEdit);
  if (nBytes == nChars) return -1;
  DWORD dwStart = 0, dwEnd = 0, dwAll = 0;
  SendMessageA(hEdit, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
  SendMessageA(hEdit, EM_SETSEL, 0, -1);
  SendMessageA(hEdit, EM_GETSEL, 0, (LPARAM)&dwAll);
  SendMessageA(hEdit, EM_SETSEL, dwStart, dwEnd);
  return (int)dwAll == nChars ? 1 : 0;
}

size_t CharsToBytes(const std::string& str, size_t nChars) {
  size_t i = 0;
  for (size_t n = 0; n < nChars && i < str.size(); ++n) i += IsDbcsPair(str.c_str() + i) ? 2 : 1;
  return i;
}

size_t BytesToChars(const std::string& str, size_t nBytes) {
  size_t n = 0;
  for (size_t i = 0; i < nBytes && i < str.size(); ++n) i += IsDbcsPair(str.c_str() + i) ? 2 : 1;
  return n;
}

}  // namespace

int CTRL_EDITSTR_CLASS::Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
  m_nEditKind = 2;
  Attach(lpOwner, lpInit->m_nId);
  m_pData = lpInit->m_pData;
  m_nMaxChars = lpInit->m_nMaxChars ? lpInit->m_nMaxChars : 4096;
  m_nMaxLineLen = lpInit->m_nMaxLineLen ? lpInit->m_nMaxLineLen : 1024;
  m_nMaxLines = lpInit->m_nMaxLines ? lpInit->m_nMaxLines : 32;
  m_bWide = lpInit->m_bWide;
  m_lpfnOwner = lpInit->m_lpfnOwner;
  // A one-line box itself stops at the bytes the field keeps (a multi-line box
  // could take half of a line break); OnChange holds the exact limit.
  if (m_hWnd && !(GetWindowLongA(m_hWnd, GWL_STYLE) & ES_MULTILINE))
    SendMessageA(m_hWnd, EM_LIMITTEXT, (WPARAM)ByteLimit(), 0);
  std::string empty;
  SetText(m_pData ? m_pData : &empty);
  return 1;
}

// A text shown already is left with its caret (it passed the check when it came).
void CTRL_EDITSTR_CLASS::SetText(const std::string* lpText) {
  m_strLast = *lpText;
  if (!m_hWnd || !SetChangedText(m_hWnd, lpText->c_str())) return;
  m_bSetting = 1;
  OnChange();
  m_bSetting = 0;
}

// The field's text is checked as the program's change: a multi-line edit reports
// no EN_UPDATE for it, and a check as the user's change would bring back the text
// shown before (another record's).
void CTRL_EDITSTR_CLASS::DataToCtrl() {
  if (m_pData) SetText(m_pData);
}

void CTRL_EDITSTR_CLASS::CtrlToData() {
  if (ReadBackBlocked() || !m_pData) return;
  GetDlgItemString(m_hOwnerWnd, m_nId, m_pData, ReadLimit());
}

int CTRL_EDITSTR_CLASS::ReadLimit() const { return m_bWide ? 2 * m_nMaxChars - 1 : m_nMaxChars; }

int CTRL_EDITSTR_CLASS::ByteLimit() const { return ReadLimit() - 1; }

int CTRL_EDITSTR_CLASS::Width(const std::string& str) const {
  return m_bWide ? CountTextChars(str.c_str()) : (int)str.size();
}

int CTRL_EDITSTR_CLASS::CountLines(const std::string& str) {
  const char* p = str.c_str();
  if (!*p) return 0;
  int n = 1;
  for (; *p; ++p)
    if (*p == '\n') ++n;
  return n;
}

int CTRL_EDITSTR_CLASS::RFindFrom(const std::string& str, const char* lpPattern, int nPos) {
  if (nPos < 0 || nPos > (int)str.size()) return -1;
  size_t n = str.rfind(lpPattern, (size_t)nPos);
  return n == std::string::npos ? -1 : (int)n;
}

void CTRL_EDITSTR_CLASS::OnChange() {
  if (m_bBusy) return;
  m_bBusy = 1;
  std::string text;
  GetDlgItemString(m_hOwnerWnd, m_nId, &text, INT_MAX);  // whole, so that too long shows
  DWORD dwStart = 0, dwEnd = 0;
  int nUnits = m_hWnd ? PositionsInChars(m_hWnd) : -1;
  if (m_hWnd) SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
  if (nUnits == 1) {
    dwStart = (DWORD)CharsToBytes(text, dwStart);
    dwEnd = (DWORD)CharsToBytes(text, dwEnd);
  }
  size_t nStart = dwStart, nEnd = dwEnd;
  int nSavedStart = (int)dwStart, nSavedEnd = (int)dwEnd;
  m_nSelStart = nSavedStart;
  m_nSelEnd = nSavedEnd;
  bool bWrite = false;

  // Backspace removed a line break: refuse the join when the upper line is full.
  if ((GetAsyncKeyState(VK_BACK) & 0x8000) && nStart == nEnd && text.size() + 2 == m_strLast.size() &&
      CountLines(text) < CountLines(m_strLast)) {
    std::string head = m_strLast.substr(0, nEnd < m_strLast.size() ? nEnd : m_strLast.size());
    size_t nLf = head.rfind('\n');
    std::string upper = nLf == std::string::npos ? head : head.substr(nLf + 1);
    if (Width(upper) >= m_nMaxLineLen) {
      text = m_strLast;
      bWrite = true;
    }
  }

  if (!bWrite && m_nMaxLines > 0) {
    size_t nPos = 0;
    for (int i = 0; i < m_nMaxLines && nPos <= text.size(); ++i) {
      size_t nLineEnd = text.find('\r', nPos);
      if (nLineEnd == std::string::npos) nLineEnd = text.size();
      std::string seg = text.substr(nPos, nLineEnd - nPos);
      if (Width(seg) > m_nMaxLineLen) {
        size_t nFit = seg.size();
        for (int k = 0; k < 999999 && nFit > 0 && Width(seg.substr(0, nFit)) > m_nMaxLineLen; ++k) --nFit;
        // Never between the two bytes of a character.
        nFit = CharBoundary(seg, nFit);
        size_t nBreak = nPos + nFit;
        text.insert(nBreak, "\r\n");
        if (nStart >= nBreak) nStart += 2;
        if (nEnd >= nBreak) nEnd += 2;
        // The break that ended this line goes, so the overflow joins the next line.
        size_t nOld = text.find('\r', nBreak + 2);
        if (nOld != std::string::npos && nOld + 1 < text.size() && text[nOld + 1] == '\n') {
          text.erase(nOld, 2);
          if (nStart > nOld) nStart = nStart >= nOld + 2 ? nStart - 2 : nOld;
          if (nEnd > nOld) nEnd = nEnd >= nOld + 2 ? nEnd - 2 : nOld;
        }
        nPos = nBreak + 2;
        continue;
      }
      if (nLineEnd >= text.size()) break;
      nPos = nLineEnd + 2;
    }
  }

  // Too many lines, or more bytes than the field keeps: a typed change is undone,
  // the program's text is cut, never between the two bytes of a character.
  size_t nLimit = (size_t)ByteLimit();
  if (!bWrite && (CountLines(text) > m_nMaxLines || text.size() > nLimit)) {
    if (!m_bSetting) {
      text = m_strLast;
      nStart = (size_t)nSavedStart;
      nEnd = (size_t)nSavedEnd;
    } else {
      if (CountLines(text) > m_nMaxLines) {
        text = m_strLast;
        while (!text.empty() && Width(text) > m_nMaxLineLen) text.resize(CharBoundary(text, text.size() - 1));
      }
      text.resize(CharBoundary(text, std::min(text.size(), nLimit)));
      bWrite = true;
    }
  }

  if (!bWrite) {
    if (nStart < text.size() && text[nStart] == '\n') ++nStart;
    if (nEnd < text.size() && text[nEnd] == '\n') ++nEnd;
    if (nStart > text.size()) nStart = text.size();
    if (nEnd > text.size()) nEnd = text.size();
  }

  SetDlgItemString(m_hOwnerWnd, m_nId, &text);
  if (nUnits == -1 && m_hWnd) nUnits = PositionsInChars(m_hWnd);
  if (nUnits == 1) {
    nStart = BytesToChars(text, nStart);
    nEnd = BytesToChars(text, nEnd);
  }
  if (!m_bSetting && m_hWnd) SendMessageA(m_hWnd, EM_SETSEL, (WPARAM)nStart, (LPARAM)nEnd);
  m_strLast = text;
  m_bBusy = 0;
}
