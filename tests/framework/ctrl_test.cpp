// Controls bound to record fields, driven in a dialog from its real template:
// numeric edits of several types, spins, check box, combo boxes and a slider.
#include "framework/ctrl_field.h"
#include "framework/ctrl_num.h"
#include "framework/ctrl_slider.h"
#include "framework/namelist.h"
#include "tests/framework/ctrltest_rc.h"
#include "tests/framework/wndtest.h"
#include "tests/guikit/ctrldrive.h"

namespace {

// The record the dialog edits.
struct FIELDS {
  int nInt = 0;
  unsigned char nByte = 0;
  double dValue = 0;
  int bCheck = 0;
  int nCombo = 0;
  int nComboValue = 0;
  int nSlider = 0;
};

const char* const kLabels[] = {"なし", "あり", ""};

class DLG_CTRLTEST : public wndtest::CLOSING_DLG {
 public:
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditInt;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<unsigned char>> m_EditByte;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<double>> m_EditDouble;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_SLIDER_CLASS<int>> m_Slider;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  CTRL_VECTOR<CTRL_PICTURE_CLASS> m_Picture;
  VECTOR_CLASS<std::string> m_vItems;
  VECTOR_CLASS<int> m_vValues;
  std::vector<WORD> m_vCommands;

  DLG_CTRLTEST(FIELDS* lpData, double dStep, int nComboOffset)
      : CLOSING_DLG(IDD_CTRLTEST_FIELDS, nullptr, 1, &g_WndManager) {
    SetClassProc<DLG_CTRLTEST>();
    m_EditInt.Resize(1);
    m_EditInt[0].m_Init = {IDC_CTRLTEST_INT, &lpData->nInt, 0, 100, IDC_CTRLTEST_INT_SPIN, 1};
    m_EditByte.Resize(1);
    m_EditByte[0].m_Init = {IDC_CTRLTEST_UCHAR, &lpData->nByte, 0, 255, IDC_CTRLTEST_UCHAR_SPIN, 5};
    m_EditDouble.Resize(1);
    m_EditDouble[0].m_Init = {IDC_CTRLTEST_DOUBLE, &lpData->dValue, 0, 100, IDC_CTRLTEST_DOUBLE_SPIN, dStep};
    m_Check.Resize(1);
    m_Check[0].m_Init = {IDC_CTRLTEST_CHECK, &lpData->bCheck};
    m_vItems.PushBack("A");
    m_vItems.PushBack("B");
    m_vItems.PushBack("C");
    for (int v : {10, 20, 30}) m_vValues.PushBack(v);
    m_Combo.Resize(2);
    m_Combo[0].m_Init = {IDC_CTRLTEST_COMBO, &lpData->nCombo, kLabels, nullptr, nComboOffset, nullptr};
    m_Combo[1].m_Init = {IDC_CTRLTEST_COMBO_VALUES, &lpData->nComboValue, nullptr, &m_vItems, 0, &m_vValues};
    m_Slider.Resize(1);
    m_Slider[0].m_Init = {IDC_CTRLTEST_SLIDER, &lpData->nSlider, 0, 50, 10, 1, IDC_CTRLTEST_SLIDER_EDIT};
    m_Button.Resize(2);
    m_Button[0].m_Init = {IDC_CTRLTEST_OK};
    m_Button[1].m_Init = {IDC_CTRLTEST_CANCEL};
    m_Picture.Resize(1);
    m_Picture[0].m_Init = {IDC_CTRLTEST_PICTURE, 0, 0, -1, -1};
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    RegisterCtrls(&m_EditInt);
    RegisterCtrls(&m_EditByte);
    RegisterCtrls(&m_EditDouble);
    RegisterCtrls(&m_Check);
    RegisterCtrls(&m_Combo);
    RegisterCtrls(&m_Slider);
    RegisterCtrls(&m_Button);
    RegisterCtrls(&m_Picture);
    DataToCtrlAll();
    m_bInit = 1;
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnCommand(wParam, lParam);
    WORD nId = FindCommandCtrl(wParam);
    if (nId) m_vCommands.push_back(nId);
    switch (LOWORD(wParam)) {
      case IDC_CTRLTEST_OK:
        CtrlToDataAll();
        End(1);
        break;
      case IDC_CTRLTEST_CANCEL:
        End(0);
        break;
    }
  }
};

// Opens the dialog modally over *lpData and runs the driver in it.
INT_PTR RunFields(FIELDS* lpData, const std::function<void(HWND, DLG_CTRLTEST*)>& lpfnDriver, double dStep = 0.1,
                  int nComboOffset = 1, const std::function<void(DLG_CTRLTEST*)>& lpfnSetup = nullptr) {
  DLG_CTRLTEST dlg(lpData, dStep, nComboOffset);
  if (lpfnSetup) lpfnSetup(&dlg);
  return guikit::RunModal([&] { return dlg.DoModal(0); }, [&](HWND hDlg) { lpfnDriver(hDlg, &dlg); });
}

// What the user does when leaving an edit: the focus goes to the OK button.
void LeaveEdit(HWND hDlg) {
  SetFocus(GetDlgItem(hDlg, IDC_CTRLTEST_OK));
  guikit::Pump();
}

class CtrlTest : public wndtest::MainWindowTest {};

TEST_F(CtrlTest, IntegerEditsFilterAndClampWhileTyping) {
  struct Case {
    int nId;
    const char* lpTyped;
    const char* lpShown;      // while the edit has the focus
    const char* lpAfterLeave;  // after the focus left it
  } cases[] = {
      {IDC_CTRLTEST_INT, "12a3", "100", "100"},  // 0..100: 123 shows 100
      {IDC_CTRLTEST_INT, "250", "100", "100"},
      {IDC_CTRLTEST_INT, "42", "42", "42"},
      {IDC_CTRLTEST_INT, "-", "-", "0"},      // a lone minus stays until the edit is left
      {IDC_CTRLTEST_INT, "-5", "0", "0"},
      {IDC_CTRLTEST_INT, "", "", "0"},
      {IDC_CTRLTEST_UCHAR, "12a3", "123", "123"},
      {IDC_CTRLTEST_UCHAR, "300", "255", "255"},
      {IDC_CTRLTEST_UCHAR, "99999999999", "255", "255"},
  };
  for (const Case& c : cases) {
    FIELDS data;
    std::string strShown, strLeft;
    RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST*) {
      SetFocus(GetDlgItem(hDlg, c.nId));
      guikit::SetText(hDlg, c.nId, c.lpTyped);
      strShown = guikit::GetItemText(hDlg, c.nId);
      LeaveEdit(hDlg);
      strLeft = guikit::GetItemText(hDlg, c.nId);
      guikit::Click(hDlg, IDC_CTRLTEST_OK);
    });
    EXPECT_EQ(c.lpShown, strShown) << c.lpTyped;
    EXPECT_EQ(c.lpAfterLeave, strLeft) << c.lpTyped;
    int nStored = c.nId == IDC_CTRLTEST_INT ? data.nInt : data.nByte;
    EXPECT_EQ(atoi(c.lpAfterLeave), nStored) << c.lpTyped;
  }
}

TEST_F(CtrlTest, CharactersOtherThanDigitsAreSwallowedWhenTyped) {
  FIELDS data;
  std::string strShown;
  RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST*) {
    HWND hEdit = GetDlgItem(hDlg, IDC_CTRLTEST_UCHAR);
    SetFocus(hEdit);
    SendMessageA(hEdit, EM_SETSEL, 0, -1);
    guikit::TypeChars(hEdit, "1x2+3");
    strShown = guikit::GetText(hEdit);
    guikit::Click(hDlg, IDC_CTRLTEST_OK);
  });
  EXPECT_EQ("123", strShown);
  EXPECT_EQ(123, data.nByte);
}

TEST_F(CtrlTest, FullWidthDigitsOfTheInputMethodMapToAscii) {
  struct Case {
    const char* lpResult;
    const char* lpMapped;
  } cases[] = {
      {"１２", "12"},
      {"－３．５", "-3.5"},
      {"１ａＢ２", "12"},  // full-width letters are dropped
      {"9あ0", ""},        // ASCII and kana are not the input method's digits
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.lpMapped, MapFullWidthNumber(c.lpResult, (int)strlen(c.lpResult))) << c.lpMapped;
}

TEST_F(CtrlTest, DoubleEditKeepsTheTypedTextAndRoundsOnLeaving) {
  struct Case {
    double dStep;
    double dField;
    const char* lpShownFirst;
    const char* lpTyped;
    const char* lpAfterLeave;
    double dStored;
  } cases[] = {
      {0.1, 2.0, "2.0", "1.26", "1.3", 1.3},
      {0.25, 1.5, "1.50", "1.5", "1.50", 1.5},
      {0.1, 0.0, "0.0", "250.55", "100.0", 100.0},
      {0.1, 0.0, "0.0", "", "0.0", 0.0},
  };
  for (const Case& c : cases) {
    FIELDS data;
    data.dValue = c.dField;
    std::string strFirst, strTyped, strLeft;
    RunFields(
        &data,
        [&](HWND hDlg, DLG_CTRLTEST*) {
          strFirst = guikit::GetItemText(hDlg, IDC_CTRLTEST_DOUBLE);
          SetFocus(GetDlgItem(hDlg, IDC_CTRLTEST_DOUBLE));
          guikit::SetText(hDlg, IDC_CTRLTEST_DOUBLE, c.lpTyped);
          strTyped = guikit::GetItemText(hDlg, IDC_CTRLTEST_DOUBLE);
          LeaveEdit(hDlg);
          strLeft = guikit::GetItemText(hDlg, IDC_CTRLTEST_DOUBLE);
          guikit::Click(hDlg, IDC_CTRLTEST_OK);
        },
        c.dStep);
    EXPECT_EQ(c.lpShownFirst, strFirst);
    if (strcmp(c.lpTyped, "250.55") == 0)
      EXPECT_EQ("100.0", strTyped) << "a value beyond the maximum is clamped at once";
    else
      EXPECT_EQ(c.lpTyped, strTyped) << "the typed text stays while typing";
    EXPECT_EQ(c.lpAfterLeave, strLeft) << c.lpTyped;
    EXPECT_DOUBLE_EQ(c.dStored, data.dValue) << c.lpTyped;
  }
}

TEST_F(CtrlTest, SpinStepsAreHeldWithinTheRange) {
  struct Case {
    int nEdit, nSpin;
    int nStart;
    int nDelta;
    int nClicks;
    const char* lpShown;
  } cases[] = {
      {IDC_CTRLTEST_UCHAR, IDC_CTRLTEST_UCHAR_SPIN, 250, 1, 1, "255"},  // no wrap to 0
      {IDC_CTRLTEST_UCHAR, IDC_CTRLTEST_UCHAR_SPIN, 3, -1, 1, "0"},
      {IDC_CTRLTEST_UCHAR, IDC_CTRLTEST_UCHAR_SPIN, 3, 1, 2, "13"},
      {IDC_CTRLTEST_INT, IDC_CTRLTEST_INT_SPIN, 99, 1, 3, "100"},
  };
  for (const Case& c : cases) {
    FIELDS data;
    data.nByte = (unsigned char)c.nStart;
    data.nInt = c.nStart;
    std::string strShown;
    RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST*) {
      NMUPDOWN nm = {};
      nm.hdr = {GetDlgItem(hDlg, c.nSpin), (UINT_PTR)c.nSpin, (UINT)UDN_DELTAPOS};
      nm.iDelta = c.nDelta;
      for (int i = 0; i < c.nClicks; ++i) SendMessageA(hDlg, WM_NOTIFY, c.nSpin, (LPARAM)&nm);
      strShown = guikit::GetItemText(hDlg, c.nEdit);
      guikit::Click(hDlg, IDC_CTRLTEST_OK);
    });
    EXPECT_EQ(c.lpShown, strShown) << c.nStart << " " << c.nDelta;
  }
}

TEST_F(CtrlTest, ComboWithOffsetStoresOffsetValuesAndOffsetMinusOneWithoutSelection) {
  struct Case {
    int nOffset;
    int nField;      // shown first
    int nSelect;     // index the user picks; -1 clears the selection
    int nShownIndex;
    int nStored;
  } cases[] = {
      {1, 1, 0, 0, 1},
      {1, 1, 1, 0, 2},
      {1, 2, -1, 1, 0},
      {1, 7, -2, -1, 0},  // -2: the user leaves it; a value out of range shows nothing
      {0, 0, 1, 0, 1},
      {3, 4, 0, 1, 3},
  };
  for (const Case& c : cases) {
    FIELDS data;
    data.nCombo = c.nField;
    int nShownIndex = -9;
    int nItems = 0;
    RunFields(
        &data,
        [&](HWND hDlg, DLG_CTRLTEST*) {
          nItems = (int)SendDlgItemMessageA(hDlg, IDC_CTRLTEST_COMBO, CB_GETCOUNT, 0, 0);
          nShownIndex = (int)SendDlgItemMessageA(hDlg, IDC_CTRLTEST_COMBO, CB_GETCURSEL, 0, 0);
          if (c.nSelect != -2) ctrldrive::Choose(hDlg, IDC_CTRLTEST_COMBO, c.nSelect);
          guikit::Click(hDlg, IDC_CTRLTEST_OK);
        },
        0.1, c.nOffset);
    EXPECT_EQ(2, nItems) << "the empty label ends the table";
    EXPECT_EQ(c.nShownIndex, nShownIndex) << c.nOffset << " " << c.nField;
    EXPECT_EQ(c.nStored, data.nCombo) << c.nOffset << " " << c.nSelect;
  }
}

TEST_F(CtrlTest, ComboWithValueTable) {
  struct Case {
    int nField;
    int nShownIndex;
    int nSelect;
    int nStored;
  } cases[] = {
      {20, 1, -2, 20},
      {10, 0, 1, 20},
      {25, -1, 2, 30},
      {25, -1, -2, -1},  // nothing selected with a table: offset 0 - 1
  };
  for (const Case& c : cases) {
    FIELDS data;
    data.nComboValue = c.nField;
    int nShownIndex = -9;
    RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST*) {
      nShownIndex = (int)SendDlgItemMessageA(hDlg, IDC_CTRLTEST_COMBO_VALUES, CB_GETCURSEL, 0, 0);
      if (c.nSelect != -2) ctrldrive::Choose(hDlg, IDC_CTRLTEST_COMBO_VALUES, c.nSelect);
      guikit::Click(hDlg, IDC_CTRLTEST_OK);
    });
    EXPECT_EQ(c.nShownIndex, nShownIndex) << c.nField;
    EXPECT_EQ(c.nStored, data.nComboValue) << c.nField;
  }
}

TEST_F(CtrlTest, ComboRefillKeepsTheValueOrTakesANewTable) {
  FIELDS data;
  data.nComboValue = 30;
  int nKept = -9, nNewTable = -9, nNewValue = -9, nRange = -9;
  RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST* lpDlg) {
    CTRL_COMBO_CLASS<int>* lpCombo = FindCtrl(&lpDlg->m_Combo, IDC_CTRLTEST_COMBO_VALUES);
    lpCombo->SetItems(&lpDlg->m_vItems, &lpDlg->m_vValues);  // the same table: the value stays
    nKept = lpCombo->GetCurSel();
    VECTOR_CLASS<int> vOther;
    for (int v : {7, 8, 9}) vOther.PushBack(v);
    lpCombo->SetItems(&lpDlg->m_vItems, &vOther);  // a new table selects its first item
    nNewTable = lpCombo->GetCurSel();
    nNewValue = lpCombo->GetValue();
    lpCombo->m_pValues = nullptr;
    CTRL_COMBO_CLASS<int>* lpLabels = FindCtrl(&lpDlg->m_Combo, IDC_CTRLTEST_COMBO);
    lpLabels->SetCurSel(-1);
    lpLabels->SetLabels(kLabels, nullptr);  // no selection is brought to the first item
    nRange = lpLabels->GetCurSel();
    guikit::Click(hDlg, IDC_CTRLTEST_CANCEL);
  });
  EXPECT_EQ(2, nKept);
  EXPECT_EQ(0, nNewTable);
  EXPECT_EQ(7, nNewValue);
  EXPECT_EQ(0, nRange);
}

TEST_F(CtrlTest, CheckAndSliderShowTheirFieldsAndStoreOnOkOnly) {
  for (int nButton : {IDC_CTRLTEST_OK, IDC_CTRLTEST_CANCEL}) {
    FIELDS data;
    data.bCheck = 1;
    data.nSlider = 20;
    int nChecked = -1, nPos = -1;
    std::string strSliderEdit, strAfterScroll;
    int nSliderCommands = 0;
    RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST* lpDlg) {
      nChecked = (int)SendDlgItemMessageA(hDlg, IDC_CTRLTEST_CHECK, BM_GETCHECK, 0, 0);
      HWND hSlider = GetDlgItem(hDlg, IDC_CTRLTEST_SLIDER);
      nPos = (int)SendMessageA(hSlider, TBM_GETPOS, 0, 0);
      strSliderEdit = guikit::GetItemText(hDlg, IDC_CTRLTEST_SLIDER_EDIT);
      guikit::Click(hDlg, IDC_CTRLTEST_CHECK);
      lpDlg->m_vCommands.clear();
      SendMessageA(hSlider, TBM_SETPOS, TRUE, 35);
      SendMessageA(hDlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 35), (LPARAM)hSlider);
      strAfterScroll = guikit::GetItemText(hDlg, IDC_CTRLTEST_SLIDER_EDIT);
      for (WORD n : lpDlg->m_vCommands) nSliderCommands += n == IDC_CTRLTEST_SLIDER;
      guikit::Click(hDlg, nButton);
    });
    EXPECT_EQ(1, nChecked);
    EXPECT_EQ(20, nPos);
    EXPECT_EQ("20", strSliderEdit);
    EXPECT_EQ("35", strAfterScroll);
    EXPECT_EQ(1, nSliderCommands) << "a move tells the owner as a change";
    EXPECT_EQ(nButton == IDC_CTRLTEST_OK ? 0 : 1, data.bCheck);
    EXPECT_EQ(nButton == IDC_CTRLTEST_OK ? 35 : 20, data.nSlider);
  }
}

TEST_F(CtrlTest, NothingIsStoredWhileTheOwnerBlocksReadBack) {
  FIELDS data;
  data.nInt = 5;
  data.nCombo = 1;
  data.bCheck = 0;
  RunFields(&data, [&](HWND hDlg, DLG_CTRLTEST* lpDlg) {
    guikit::SetText(hDlg, IDC_CTRLTEST_INT, "77");
    ctrldrive::Choose(hDlg, IDC_CTRLTEST_COMBO, 1);
    guikit::Click(hDlg, IDC_CTRLTEST_CHECK);
    lpDlg->m_bNoReadBack = 1;
    lpDlg->CtrlToDataAll();
    lpDlg->m_bNoReadBack = 0;
    guikit::Click(hDlg, IDC_CTRLTEST_CANCEL);
  });
  EXPECT_EQ(5, data.nInt);
  EXPECT_EQ(1, data.nCombo);
  EXPECT_EQ(0, data.bCheck);
}

TEST_F(CtrlTest, PictureTakesItsSizeAndPlaceAndMakesItsBitmaps) {
  struct Case {
    CTRL_PICTURE_INIT init;
    bool bKeepSize, bKeepPos;
  } cases[] = {
      {{IDC_CTRLTEST_PICTURE, 0, 0, -1, -1}, true, true},
      {{IDC_CTRLTEST_PICTURE, 100, 30, -1, -1}, false, true},
      {{IDC_CTRLTEST_PICTURE, 100, 0, 20, -1}, true, true},  // both or nothing
      {{IDC_CTRLTEST_PICTURE, 0, 0, 20, 40}, true, false},
  };
  for (const Case& c : cases) {
    FIELDS data;
    RECT rcBefore = {}, rcAfter = {}, rcBase = {0, 0, 4, 8};
    int nBackW = 0, nBackH = 0, nBits = 0;
    HDC hFront = nullptr;
    RunFields(
        &data,
        [&](HWND hDlg, DLG_CTRLTEST* lpDlg) {
          CTRL_PICTURE_CLASS* lpPicture = FindCtrl(&lpDlg->m_Picture, IDC_CTRLTEST_PICTURE);
          HWND hPicture = lpPicture->m_hWnd;
          GetWindowRect(hPicture, &rcAfter);
          MapWindowPoints(nullptr, hDlg, (POINT*)&rcAfter, 2);
          MapDialogRect(hDlg, &rcBase);
          rcBefore = {10, 95, 50, 115};  // the template's place and size
          MapDialogRect(hDlg, &rcBefore);
          nBackW = lpPicture->m_BackDib.m_nWidth;
          nBackH = lpPicture->m_BackDib.m_nHeight;
          nBits = lpPicture->m_BackDib.m_nBits;
          hFront = lpPicture->m_FrontDib.m_hDC;
          guikit::Click(hDlg, IDC_CTRLTEST_CANCEL);
        },
        0.1, 1, [&](DLG_CTRLTEST* lpDlg) { lpDlg->m_Picture[0].m_Init = c.init; });
    int nW = rcAfter.right - rcAfter.left, nH = rcAfter.bottom - rcAfter.top;
    if (c.bKeepSize) {
      EXPECT_EQ(rcBefore.right - rcBefore.left, nW) << c.init.m_nWidth;
      EXPECT_EQ(rcBefore.bottom - rcBefore.top, nH) << c.init.m_nWidth;
    } else {
      EXPECT_EQ(c.init.m_nWidth, nW);
      EXPECT_EQ(c.init.m_nHeight, nH);
    }
    if (c.bKeepPos) {
      EXPECT_EQ(rcBefore.left, rcAfter.left) << "the place is kept in the dialog's client area";
      EXPECT_EQ(rcBefore.top, rcAfter.top);
    } else {
      EXPECT_EQ(c.init.m_nX * rcBase.right / 4, rcAfter.left);
      EXPECT_EQ(c.init.m_nY * rcBase.bottom / 8, rcAfter.top);
    }
    EXPECT_EQ(nW, nBackW) << "a frame without a border: client and window size agree";
    EXPECT_EQ(nH, nBackH);
    EXPECT_EQ(32, nBits);
    EXPECT_NE(nullptr, hFront);
  }
}

struct NAMED {
  std::string m_strName;
};

TEST(NameListTest, RowsAreNumberedAndNamed) {
  VECTOR_CLASS<NAMED> records;
  for (const char* p : {"A", "B", "C"}) records.PushBack(NAMED{p});
  struct Case {
    const char* lpFirst;
    int nFirst, bNumbers, nWidth, nBase;
    std::vector<std::string> rows;
  } cases[] = {
      {nullptr, 0, 1, 3, 0, {"000 A", "001 B", "002 C"}},
      {nullptr, 0, 1, 3, 1, {"001 A", "002 B", "003 C"}},
      {"未設定", 0, 1, 3, 0, {"未設定", "001 B", "002 C"}},
      {nullptr, 1, 1, 2, 0, {"01 B", "02 C"}},
      {nullptr, 0, 0, 3, 0, {"A", "B", "C"}},
      {"なし", 0, 1, 1, 1230, {"なし", "1231 B", "1232 C"}},  // numbers are never cut
      {nullptr, 4, 1, 3, 0, {}},
  };
  for (const Case& c : cases) {
    VECTOR_CLASS<std::string> out;
    out.PushBack("old");
    MakeNameList(&out, &records, c.lpFirst, c.nFirst, c.bNumbers, c.nWidth, c.nBase);
    EXPECT_EQ(c.rows, out.m_v) << c.nFirst << " " << c.nBase;
  }
  VECTOR_CLASS<std::string> shortForm;
  MakeNameList(&shortForm, &records);
  EXPECT_EQ((std::vector<std::string>{"001 B", "002 C"}), shortForm.m_v);
  VECTOR_CLASS<NAMED> one;
  one.PushBack(NAMED{"only"});
  MakeNameList(&shortForm, &one);
  EXPECT_EQ(0, shortForm.Size());
}

}  // namespace
