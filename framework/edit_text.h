// Text edit bound to a std::string, with a total length, a line width and a
// number of lines.
//
// While the user types, a line that grows wider than the line width is broken and
// its overflow carried to the front of the next line; a change that would make too
// many lines is undone; Backspace does not join two lines when the upper one is
// already full. Widths count bytes, or in character-count mode the characters a
// message shows (a double-byte character counts one). Lines end with "\r\n".
#pragma once
#include <windows.h>

#include <string>

#include "framework/ctrl.h"

struct CTRL_EDITSTR_INIT {
  WORD m_nId;
  std::string* m_pData;
  int m_nMaxChars;    // 0: 4096
  int m_nMaxLineLen;  // 0: 1024
  int m_nMaxLines;    // 0: 32
  int m_bWide;        // character-count mode
  void (DLG_CLASS::*m_lpfnOwner)();  // kept for the owner's use
};

class CTRL_EDITSTR_CLASS : public CTRL_EDIT_CLASS {
 public:
  typedef CTRL_EDITSTR_INIT INIT;
  std::string* m_pData = nullptr;
  int m_nMaxChars = 4096;
  int m_bWide = 0;
  int m_nMaxLineLen = 1024;
  int m_nMaxLines = 32;
  int m_bSetting = 0;  // the program, not the user, changed the text
  std::string m_strLast;  // the text as last accepted
  int m_nSelStart = 0, m_nSelEnd = 0;
  void (DLG_CLASS::*m_lpfnOwner)() = nullptr;

  CTRL_EDITSTR_CLASS() : CTRL_EDIT_CLASS(CTRL_TYPE_EDITSTR) {}
  CTRL_EDITSTR_CLASS(const CTRL_EDITSTR_CLASS&) = default;
  CTRL_EDITSTR_CLASS& operator=(const CTRL_EDITSTR_CLASS&) = default;

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit);
  // Puts a text in and checks it as the program's change: too many lines are cut.
  void SetText(const std::string* lpText);
  void DataToCtrl() override;
  void CtrlToData() override;
  void OnChange() override;

  static int CountLines(const std::string& str);
  static int RFindFrom(const std::string& str, const char* lpPattern, int nPos);

 private:
  int ReadLimit() const;
  int ByteLimit() const;  // bytes of text the field keeps
  int Width(const std::string& str) const;
};
