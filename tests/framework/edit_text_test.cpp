// Text edit with a line width and a number of lines: typing wraps, a line too
// many is refused, Backspace does not join onto a full line.
#include "framework/edit_text.h"
#include "tests/framework/wndtest.h"

namespace {

const WORD kMemoId = 2000;

// The number dialog with a multi-line edit added, bound to a string: 10 bytes a
// line (or 10 characters), 4 lines, and the field's total length.
template <int N>
class MEMO_DLG : public wndtest::TEST_DLG<N> {
 public:
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  MEMO_DLG(std::string* lpText, int bWide, int* lpField, int nMaxChars = 0) : wndtest::TEST_DLG<N>(lpField) {
    m_EditStr.Resize(1);
    m_EditStr[0].m_Init = {kMemoId, lpText, nMaxChars, 10, 4, bWide, nullptr};
    this->m_lpfnBeforeInit = [](wndtest::TEST_DLG<N>* d) {
      CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 5, 5, 200, 80,
                      d->m_hWnd, (HMENU)(INT_PTR)kMemoId, GetModuleHandleA(nullptr), nullptr);
    };
    this->m_lpfnAfterInit = [this](wndtest::TEST_DLG<N>*) {
      this->RegisterCtrls(&m_EditStr);
      this->DataToCtrlAll();
    };
  }
  CTRL_EDITSTR_CLASS* Ctrl() { return &m_EditStr[0].m_Ctrl; }
  HWND Edit() { return GetDlgItem(this->m_hWnd, kMemoId); }
  std::string Text() { return guikit::GetText(Edit()); }
  // Puts a text in as the program does and places the caret.
  void Start(const std::string& str, int nCaret) {
    Ctrl()->SetText(&str);
    SendMessageA(Edit(), EM_SETSEL, nCaret, nCaret);
  }
  void Type(const std::string& str) {
    SetFocus(Edit());
    for (size_t i = 0; i < str.size(); ++i) {
      // A double-byte character arrives as one character, as the input method gives it.
      int n = IsDbcsPair(str.c_str() + i) ? 2 : 1;
      wchar_t wc = 0;
      MultiByteToWideChar(CP_ACP, 0, str.c_str() + i, n, &wc, 1);
      SendMessageW(Edit(), WM_CHAR, wc, 1);
      i += n - 1;
    }
    guikit::Pump();
  }
  DWORD Caret() {
    DWORD dwStart = 0;
    SendMessageA(Edit(), EM_GETSEL, (WPARAM)&dwStart, 0);
    return dwStart;
  }
};

class EditTextTest : public wndtest::MainWindowTest {
 protected:
  void TearDown() override {
    MainWindowTest::TearDown();
    cHook::Unhook();
  }
};

TEST_F(EditTextTest, TypingWrapsIntoTheNextLineAndRefusesALineTooMany) {
  // The caret is given in characters, as the edit reports it under Wine.
  struct Case {
    const char* lpName;
    int bWide;
    std::string strStart;
    int nCaret;
    std::string strTyped;
    std::string strShown;
    int nCaretAfter;
  } cases[] = {
      {"eleventh character opens a new line", 0, "abcdefghij", 10, "k", "abcdefghij\r\nk", 13},
      {"and joins the front of an existing one", 0, "abcdefghij\r\nXY", 10, "k", "abcdefghij\r\nkXY", 13},
      {"typing inside a full line pushes its end on", 0, "abcdefghij\r\nXY", 2, "+", "ab+cdefghi\r\njXY", 3},
      {"Enter on the fourth line", 0, "1\r\n2\r\n3\r\n4", 10, "\r", "1\r\n2\r\n3\r\n4", 10},
      {"a wrap that would make a fifth line", 0, "1\r\n2\r\n3\r\n4567890123", 19, "x", "1\r\n2\r\n3\r\n4567890123",
       19},
      {"double-byte characters count one", 1, "あいうえおかきくけ", 9, "こ", "あいうえおかきくけこ", 10},
      {"the eleventh goes on", 1, "あいうえおかきくけこ", 10, "さ", "あいうえおかきくけこ\r\nさ", 13},
      {"a character is never split", 0, "aあいうえ", 5, "お", "aあいうえ\r\nお", 8},
      {"a character is never split, typing before it", 0, "aあいうえ", 1, "bc", "abcあいう\r\nえ", 3},
  };
  for (const Case& c : cases) {
    std::string strField = "";
    int nField = 0;
    MEMO_DLG<40> dlg(&strField, c.bWide, &nField);
    dlg.CreateModeless(0, FALSE);
    dlg.Start(c.strStart, c.nCaret);
    dlg.Type(c.strTyped);
    EXPECT_EQ(c.strShown, dlg.Text()) << c.lpName;
    EXPECT_EQ((DWORD)c.nCaretAfter, dlg.Caret()) << c.lpName;
    EXPECT_EQ(c.strShown, dlg.Ctrl()->m_strLast) << c.lpName;
    EXPECT_EQ("", strField) << "typing does not write the field";
    dlg.CtrlToDataAll();
    EXPECT_EQ(c.strShown, strField) << c.lpName;
    dlg.End(0);
  }
}

TEST_F(EditTextTest, ProgramTextWithTooManyLinesIsCutAndFieldIsShownOnOpen) {
  std::string strField = "1\r\n2\r\n3\r\n4\r\n5\r\n6";
  int nField = 0;
  MEMO_DLG<41> dlg(&strField, 0, &nField);
  dlg.CreateModeless(0, FALSE);
  EXPECT_EQ("1\r\n2\r\n3\r\n4", dlg.Text()) << "cut from its end to a width of 10";
  dlg.CtrlToDataAll();
  EXPECT_EQ("1\r\n2\r\n3\r\n4", strField);
  std::string strTwo = "ab\r\ncd";
  dlg.Ctrl()->SetText(&strTwo);
  EXPECT_EQ("ab\r\ncd", dlg.Text());
  std::string strLong = "abcdefghijklmnopqrstuvwxy";
  dlg.Ctrl()->SetText(&strLong);
  EXPECT_EQ("abcdefghij\r\nklmnopqrst\r\nuvwxy", dlg.Text()) << "a long text is wrapped";
  dlg.End(0);
}

// The field keeps 8 bytes (maximum 9 in byte mode, 5 in character-count mode,
// whose limit is twice the characters): typing past them does nothing, and a
// program's text is cut there, never inside a character.
TEST_F(EditTextTest, TextPastTheFieldsBytesIsRefusedOrCut) {
  struct Case {
    const char* lpName;
    int bWide;
    std::string strStart;
    std::string strTyped;
    std::string strShown;
    int nCaretAfter;
  } cases[] = {
      {"a ninth byte", 0, "abcdefgh", "i", "abcdefgh", 8},
      {"a double-byte character over the limit", 0, "abcdefg", "あ", "abcdefg", 7},
      {"characters up to the bytes", 1, "あいう", "えお", "あいうえ", 4},
      {"a line break counts its bytes", 0, "abcdefg", "\r", "abcdefg", 7},
  };
  for (const Case& c : cases) {
    std::string strField;
    int nField = 0;
    MEMO_DLG<43> dlg(&strField, c.bWide, &nField, c.bWide ? 5 : 9);
    dlg.CreateModeless(0, FALSE);
    dlg.Start(c.strStart, (int)c.strStart.size());
    SendMessageA(dlg.Edit(), EM_SETSEL, -1, -1);
    dlg.Type(c.strTyped);
    EXPECT_EQ(c.strShown, dlg.Text()) << c.lpName;
    EXPECT_EQ((DWORD)c.nCaretAfter, dlg.Caret()) << c.lpName;
    dlg.CtrlToDataAll();
    EXPECT_EQ(c.strShown, strField) << c.lpName;
    dlg.End(0);
  }
  std::string strField = "abcdefgあい";
  int nField = 0;
  MEMO_DLG<44> dlg(&strField, 0, &nField, 9);
  dlg.CreateModeless(0, FALSE);
  EXPECT_EQ("abcdefg", dlg.Text()) << "cut before the character that would be split";
  std::string strLong = "abcdefghijk";
  dlg.Ctrl()->SetText(&strLong);
  EXPECT_EQ("abcdefgh", dlg.Text());
  dlg.End(0);
}

TEST_F(EditTextTest, BackspaceDoesNotJoinOntoAFullLine) {
  struct Case {
    std::string strStart;
    int nCaret;
    std::string strShown;
  } cases[] = {
      {"abcdefghij\r\nXY", 12, "abcdefghij\r\nXY"},        // upper line full: refused
      {"ab\r\ncdefghijkl\r\nXY", 16, "ab\r\ncdefghijkl\r\nXY"},  // also below the first line
      {"abcdefghi\r\nXY", 11, "abcdefghiX\r\nY"},          // one place left: joined, then wrapped
      {"ab\r\ncdefghijk\r\nXY", 15, "ab\r\ncdefghijkX\r\nY"},
  };
  std::string strField;
  int nField = 0;
  MEMO_DLG<42> dlg(&strField, 0, &nField);
  dlg.CreateModeless(0, TRUE);
  wndtest::Activate(dlg.m_hWnd);
  for (const Case& c : cases) {
    dlg.Start(c.strStart, c.nCaret);
    SetFocus(dlg.Edit());
    SendMessageA(dlg.Edit(), EM_SETSEL, c.nCaret, c.nCaret);
    // Held down while the edit handles it, as the user's key is.
    wndtest::SendKey(VK_BACK, true);
    wndtest::PumpManaged(40);
    wndtest::SendKey(VK_BACK, false);
    wndtest::PumpManaged(20);
    EXPECT_EQ(c.strShown, dlg.Text()) << c.strStart;
  }
  dlg.End(0);
}

TEST(EditText, LineCountAndReverseFind) {
  EXPECT_EQ(0, CTRL_EDITSTR_CLASS::CountLines(""));
  EXPECT_EQ(1, CTRL_EDITSTR_CLASS::CountLines("abc"));
  EXPECT_EQ(3, CTRL_EDITSTR_CLASS::CountLines("a\r\nb\r\n"));
  EXPECT_EQ(1, CTRL_EDITSTR_CLASS::CountLines(std::string("a\0\nb", 4))) << "counted up to the first NUL";
  struct Case {
    const char* lpText;
    int nPos;
    int nFound;
  } cases[] = {
      {"a\nb\nc", 4, 3}, {"a\nb\nc", 3, 3}, {"a\nb\nc", 2, 1}, {"a\nb\nc", 0, -1}, {"a\nb\nc", 6, -1},
      {"a\nb\nc", -1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nFound, CTRL_EDITSTR_CLASS::RFindFrom(c.lpText, "\n", c.nPos)) << c.nPos;
}

}  // namespace
