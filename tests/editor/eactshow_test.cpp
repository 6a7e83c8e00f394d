// The message, picture, wait, sound-effect and BGM action dialogs, driven through
// the chooser of a stage event's editor.
#include "editor/event/eactshow.h"

#include <algorithm>

#include "editor/picturecell.h"
#include "editor/project.h"
#include "model/globals.h"
#include "resources/editor/eactshow_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/guikit/ctrldrive.h"

namespace {

using namespace ctrldrive;
using namespace eactdrive;

// Pixel of a 32-bit bottom-up image.
COLORREF BackPixel(const DIB_CLASS& dib, int x, int y) {
  const BYTE* p = dib.m_lpBits + (size_t)dib.Stride() * (dib.m_nHeight - 1 - y) + x * 4;
  return RGB(p[2], p[1], p[0]);
}

// Pixel of a 24-bit top-down image.
COLORREF SheetPixel(const DIB_CLASS& dib, int x, int y) {
  const BYTE* p = dib.m_lpBits + (size_t)dib.Stride() * y + x * 3;
  return RGB(p[2], p[1], p[0]);
}

using ActionDialogShowTest = ActionDialogTest;

const int kMessagePictureIds[] = {IDC_EAMSG_PICNO, IDC_EAMSG_PICPOS, IDC_EAMSG_PICX,
                                  IDC_EAMSG_PICY,  IDC_EAMSG_SCALE,  IDC_EAMSG_ALPHA,
                                  IDC_EAMSG_FLIPH, IDC_EAMSG_FLIPV,  IDC_EAMSG_PICINSIDE};

TEST_F(ActionDialogShowTest, NewMessageOpensWithItsDefaultsAndStoresThem) {
  Outcome out = NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    EXPECT_EQ("メッセージの表示", guikit::GetText(hDlg));
    EXPECT_EQ("下", Shown(hDlg, IDC_EAMSG_POS));
    EXPECT_EQ("進行キーが押されるまで表示", Shown(hDlg, IDC_EAMSG_TIMEMODE));
    EXPECT_EQ("30", GetItemText(hDlg, IDC_EAMSG_TIME));
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMSG_TIME));
    EXPECT_TRUE(Checked(hDlg, IDC_EAMSG_WINDOW));
    EXPECT_TRUE(Checked(hDlg, IDC_EAMSG_AUTO));
    EXPECT_EQ(0, Selected(hDlg, IDC_EAMSG_PICNO)) << "picture 1";
    EXPECT_EQ("100", GetItemText(hDlg, IDC_EAMSG_SCALE));
    EXPECT_EQ("255", GetItemText(hDlg, IDC_EAMSG_ALPHA));
    for (int nId : kMessagePictureIds) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMSG_X));
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMSG_ID));
    Type(hDlg, IDC_EAMSG_TEXT, "こんにちは");
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("メッセージ : こんにちは", out.strLine);
  ASSERT_EQ(EACT_MESSAGE, out.act.m_nKind);
  EXPECT_EQ((std::vector<int>{3, 0, 0, 0, 0, 1, 1, 0, 30, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 255, 1, 100}),
            Params(out.act));
  EXPECT_EQ("こんにちは", out.act.m_Texts.At(0));
}

TEST_F(ActionDialogShowTest, MessageEnableRulesFollowTheLiveControls) {
  Outcome out = NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    Click(hDlg, IDC_EAMSG_HASID);
    Click(hDlg, IDC_EAMSG_PIC);
    for (int nId : kMessagePictureIds)
      EXPECT_EQ(nId != IDC_EAMSG_PICX && nId != IDC_EAMSG_PICY, Enabled(hDlg, nId)) << nId;
    Choose(hDlg, IDC_EAMSG_PICPOS, 8);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMSG_PICX));
    struct {
      int nMode;
      bool bTime, bFollow;
    } const kTimes[] = {{0, false, false}, {1, false, true}, {2, true, false}};
    for (const auto& c : kTimes) {
      Choose(hDlg, IDC_EAMSG_TIMEMODE, c.nMode);
      EXPECT_EQ(c.bTime, Enabled(hDlg, IDC_EAMSG_TIME)) << c.nMode;
      EXPECT_EQ(c.bFollow, Enabled(hDlg, IDC_EAMSG_FOLLOW)) << c.nMode;
      EXPECT_EQ(c.bFollow, Enabled(hDlg, IDC_EAMSG_AKEY)) << c.nMode;
    }
    for (int nPos = 0; nPos <= 10; ++nPos) {
      Choose(hDlg, IDC_EAMSG_POS, nPos);
      EXPECT_EQ(nPos >= 9, Enabled(hDlg, IDC_EAMSG_X)) << nPos;
      EXPECT_EQ(nPos >= 9, Enabled(hDlg, IDC_EAMSG_Y)) << nPos;
    }
    Click(hDlg, IDC_EAMSG_WINDOW);
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMSG_WIDTH));
    Click(hDlg, IDC_EAMSG_ERASE);
    HWND hChild = nullptr;
    while ((hChild = FindWindowExA(hDlg, hChild, nullptr, nullptr))) {
      int nId = GetDlgCtrlID(hChild);
      char szClass[32] = "";
      GetClassNameA(hChild, szClass, sizeof szClass);
      if (!lstrcmpiA(szClass, "Static") || nId == IDC_EACT_OK || nId == IDC_EACT_CANCEL) continue;
      bool bKept = nId == IDC_EAMSG_HASID || nId == IDC_EAMSG_ID || nId == IDC_EAMSG_ID_SPIN ||
                   nId == IDC_EAMSG_ERASE || nId == IDC_EAMSG_SYMBOL || nId == IDC_EAMSG_GVAL ||
                   nId == IDC_EAMSG_RENAME || nId == 0xFFFF;
      EXPECT_EQ(bKept, IsWindowEnabled(hChild) != FALSE) << nId;
    }
    Click(hDlg, IDC_EAMSG_ERASE);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMSG_TEXT));
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMSG_PICX));
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMSG_WIDTH));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ(1, out.act.m_Params.At(13));
  EXPECT_EQ(0, out.act.m_Params.At(10));
  EXPECT_EQ(8, out.act.m_Params.At(18));
}

TEST_F(ActionDialogShowTest, MessageTextBreaksLongLinesAndRefusesAThirtiethLine) {
  std::string strLines;
  for (int i = 0; i < 29; ++i) strLines += (i ? "\r\n" : "") + std::string(1, 'b');
  std::string strBroken, strSymbols, strRefused;
  Outcome out = NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    HWND hEdit = GetDlgItem(hDlg, IDC_EAMSG_TEXT);
    guikit::TypeChars(hEdit, std::string(30, 'a') + "c");
    strBroken = GetItemText(hDlg, IDC_EAMSG_TEXT);
    SetDlgItemTextA(hDlg, IDC_EAMSG_TEXT, "");
    guikit::TypeChars(hEdit, "#P12." + std::string(29, 'd'));
    strSymbols = GetItemText(hDlg, IDC_EAMSG_TEXT);
    SetDlgItemTextA(hDlg, IDC_EAMSG_TEXT, "");
    std::string strTyped = strLines;
    strTyped.erase(std::remove(strTyped.begin(), strTyped.end(), '\n'), strTyped.end());
    guikit::TypeChars(hEdit, strTyped + "\rz");
    strRefused = GetItemText(hDlg, IDC_EAMSG_TEXT);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ(std::string(30, 'a') + "\r\nc", strBroken) << "a line of 31 characters breaks after the 30th";
  EXPECT_EQ("#P12." + std::string(29, 'd'), strSymbols) << "a symbol code counts one";
  EXPECT_EQ(strLines + "z", strRefused) << "the line break that makes a 30th line is undone";
  EXPECT_EQ(strLines + "z", out.act.m_Texts.At(0));
}

// Keys typed into the message text go through the keyboard hook and the dialog
// manager as in the dialog's own loop: Enter makes a new line and leaves the
// dialog open. The two lines are stored, written and shown again.
TEST_F(ActionDialogShowTest, EnterInTheMessageTextMakesANewLine) {
  std::string strTyped;
  Outcome out = NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    HWND hEdit = GetDlgItem(hDlg, IDC_EAMSG_TEXT);
    SetForegroundWindow(hDlg);
    SetFocus(hEdit);
    for (WORD nVk : {(WORD)'A', (WORD)VK_RETURN, (WORD)'B'}) {
      guikit::SendKey(nVk, true);
      guikit::SendKey(nVk, false);
    }
    for (int i = 0; i < 200 && IsWindowVisible(hDlg) && GetItemText(hDlg, IDC_EAMSG_TEXT) != "a\r\nb"; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(hDlg, &msg)) {
          TranslateMessage(&msg);
          DispatchMessageA(&msg);
        }
      Sleep(10);
    }
    strTyped = GetItemText(hDlg, IDC_EAMSG_TEXT);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("a\r\nb", strTyped);
  ASSERT_EQ(EACT_MESSAGE, out.act.m_nKind);
  EXPECT_EQ("a\r\nb", out.act.m_Texts.At(0));

  m_Event.m_Pages.At(0).m_Acts.Clear();
  m_Event.m_Pages.At(0).m_Acts.PushBack(out.act);
  ASSERT_EQ(1, m_Event.SaveToFile("two_lines.dat"));
  cEvent loaded;
  ASSERT_EQ(1, loaded.LoadFromFile("two_lines.dat"));
  std::string strShown;
  EditAction(loaded.m_Pages.At(0).m_Acts.At(0), [&](HWND hDlg) {
    strShown = GetItemText(hDlg, IDC_EAMSG_TEXT);
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_EQ("a\r\nb", strShown);
}

TEST_F(ActionDialogShowTest, SymbolPreviewShowsTheCellDoubled) {
  const DIB_CLASS& sheet = g_EditorImages[IMG_SYMBOL];
  ASSERT_EQ(512, sheet.m_nWidth);
  int nCompared = 0, nDiffer = 0, nBlack = 0;
  NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    Choose(hDlg, IDC_EAMSG_SYMBOL, 33);
    DLG_EACT_MESSAGE* lpDlg = LiveDialog<DLG_EACT_MESSAGE>();
    ASSERT_NE(nullptr, lpDlg);
    const DIB_CLASS& back = lpDlg->m_Preview[0].m_Ctrl.m_BackDib;
    GdiFlush();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        COLORREF c = SheetPixel(sheet, 16 + x, 16 + y);
        bool bClear = GetRValue(c) == g_TransparentColor.rgbRed && GetGValue(c) == g_TransparentColor.rgbGreen &&
                      GetBValue(c) == g_TransparentColor.rgbBlue;
        COLORREF shown = BackPixel(back, 2 * x + 1, 2 * y + 1);
        if (bClear) {
          nBlack += shown == RGB(0, 0, 0);
          continue;
        }
        ++nCompared;
        nDiffer += shown != c;
      }
    guikit::SaveWindowPng(GetDlgItem(hDlg, IDC_EAMSG_SYMBOL_VIEW), guikit::OutputDir() + "\\message_symbol33.png");
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_GT(nCompared, 0);
  EXPECT_EQ(0, nDiffer);
}

TEST(SymbolCell, NarrowOrMissingSheetDrawsNothing) {
  DIB_CLASS& sheet = g_EditorImages[IMG_SYMBOL];
  DIB_CLASS dest;
  ASSERT_EQ(1, dest.Create(32, 32, 32, 0));
  for (int nWidth : {0, 8, 15}) {
    sheet.Destroy();
    if (nWidth) {
      ASSERT_EQ(1, sheet.Create(nWidth, 64, 24, 1));
    }
    dest.Clear(RGB(0, 0, 0));
    DrawSymbolCell(dest, 0, 0, 33, 32);
    GdiFlush();
    int nLit = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) nLit += BackPixel(dest, x, y) != RGB(0, 0, 0);
    EXPECT_EQ(0, nLit) << nWidth;
  }
  sheet.Destroy();
}

// Renames variable 4 through the input dialog, then leaves the action dialog as given.
void RenameVariableFour(HWND hDlg, const char* lpName) {
  Choose(hDlg, IDC_EAMSG_GVAL, 3);
  RenameThrough(hDlg, IDC_EAMSG_RENAME, lpName);
  EXPECT_EQ(std::string("004 ") + lpName, Shown(hDlg, IDC_EAMSG_GVAL));
}

TEST_F(ActionDialogShowTest, RenameWritesTheVariableFileAtOnceEvenWhenCancelled) {
  Outcome out = NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    RenameVariableFour(hDlg, "宝箱");
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_EQ("宝箱", g_GValList.At(4).m_strName);
  VECTOR_CLASS<cGValInfo> loaded;
  ASSERT_EQ(1, LoadVectorFile(&loaded, "data\\GValInfo.dat"));
  ASSERT_GT(loaded.Size(), 4);
  EXPECT_EQ("宝箱", loaded.At(4).m_strName);
  EXPECT_EQ(0, out.nActs) << "the cancelled action is not added";
}

TEST_F(ActionDialogShowTest, FailedVariableFileWriteIsReportedByName) {
  ASSERT_TRUE(DeleteFileA("data\\GValInfo.dat"));
  ASSERT_TRUE(CreateDirectoryA("data\\GValInfo.dat", nullptr));
  guikit::MessageBoxRecorder boxes;
  NewAction(EACT_MESSAGE, [&](HWND hDlg) {
    RenameVariableFour(hDlg, "扉");
    Press(hDlg, IDC_EACT_CANCEL);
  });
  RemoveDirectoryA("data\\GValInfo.dat");
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("「data\\GValInfo.dat」の保存に失敗しました。\n「data\\GValInfo.dat」にフォルダがあるため、保存できませんでした（そのまま残してあります）。",
            boxes.Boxes()[0].strText);
  EXPECT_EQ("扉", g_GValList.At(4).m_strName);
}

TEST_F(ActionDialogShowTest, NewPictureOpensWithItsDefaultsAndErasureDisablesTheRest) {
  Outcome out = NewAction(EACT_PICTURE, [&](HWND hDlg) {
    EXPECT_EQ("ピクチャーの表示", guikit::GetText(hDlg));
    EXPECT_EQ(0, Selected(hDlg, IDC_EAPIC_PICNO));
    EXPECT_EQ("中心", Shown(hDlg, IDC_EAPIC_POS));
    EXPECT_EQ("255", GetItemText(hDlg, IDC_EAPIC_ALPHA));
    EXPECT_EQ("100", GetItemText(hDlg, IDC_EAPIC_SCALE));
    EXPECT_TRUE(Checked(hDlg, IDC_EAPIC_INSIDE));
    EXPECT_TRUE(Checked(hDlg, IDC_EAPIC_FOLLOW));
    EXPECT_EQ("30", GetItemText(hDlg, IDC_EAPIC_TIME));
    for (int nId : {IDC_EAPIC_X, IDC_EAPIC_Y, IDC_EAPIC_TIME, IDC_EAPIC_FOLLOW, IDC_EAPIC_AKEY, IDC_EAPIC_ID})
      EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
    Choose(hDlg, IDC_EAPIC_TIMEMODE, 1);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAPIC_FOLLOW));
    EXPECT_FALSE(Enabled(hDlg, IDC_EAPIC_TIME));
    Click(hDlg, IDC_EAPIC_ERASE);
    for (int nId : {IDC_EAPIC_PICNO, IDC_EAPIC_POS, IDC_EAPIC_TIMEMODE, IDC_EAPIC_SHIFTX, IDC_EAPIC_SCALE,
                    IDC_EAPIC_ALPHA, IDC_EAPIC_FLIPH, IDC_EAPIC_INSIDE, IDC_EAPIC_FOLLOW})
      EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
    EXPECT_TRUE(Enabled(hDlg, IDC_EAPIC_HASID));
    Click(hDlg, IDC_EAPIC_HASID);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAPIC_ID));
    Type(hDlg, IDC_EAPIC_ID, "7");
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("ピクチャー : ピクチャーの消去", out.strLine);
  EXPECT_EQ((std::vector<int>{1, 1, 7, 1, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 1, 30, 0}), Params(out.act));
}

TEST_F(ActionDialogShowTest, WaitStoresTheTypedTimeWithinItsRange) {
  struct {
    const char* lpTyped;
    int nStored;
  } const kCases[] = {{nullptr, 10}, {"0", 0}, {"25", 25}, {"1500", 999}};
  for (const auto& c : kCases) {
    Outcome out = NewAction(EACT_WAIT, [&](HWND hDlg) {
      EXPECT_EQ("ウエイト", guikit::GetText(hDlg));
      EXPECT_EQ("10", GetItemText(hDlg, IDC_EAWAIT_TIME));
      if (c.lpTyped) Type(hDlg, IDC_EAWAIT_TIME, c.lpTyped);
      Press(hDlg, IDC_EACT_OK);
    });
    EXPECT_EQ("ウエイト : " + std::to_string(c.nStored), out.strLine);
    EXPECT_EQ(c.nStored, out.act.m_Params.At(0));
  }
}

TEST_F(ActionDialogShowTest, NewBgmStoresTheLoopBoxAlsoWhileDisabled) {
  guikit::MessageBoxRecorder boxes;
  Outcome out = NewAction(EACT_CHANGEBGM, [&](HWND hDlg) {
    EXPECT_EQ("BGMの変更", guikit::GetText(hDlg));
    EXPECT_EQ("ステージ", Shown(hDlg, IDC_EABGM_SCENE));
    EXPECT_EQ("なし", Shown(hDlg, IDC_EABGM_BGM));
    EXPECT_TRUE(Checked(hDlg, IDC_EABGM_LOOP));
    EXPECT_TRUE(Enabled(hDlg, IDC_EABGM_LOOP));
    Press(hDlg, IDC_EABGM_PLAY);
    for (int nScene = 0; nScene < 5; ++nScene) {
      Choose(hDlg, IDC_EABGM_SCENE, nScene);
      EXPECT_EQ(nScene == 2, Enabled(hDlg, IDC_EABGM_LOOP)) << nScene;
    }
    Choose(hDlg, IDC_EABGM_SCENE, 3);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ("BGMの変更 : 戦闘 のBGMを " + g_Database.m_Bgms.At(0).m_strName + " に変更", out.strLine);
  EXPECT_EQ((std::vector<int>{3, 0, 1}), Params(out.act));
}

TEST_F(ActionDialogShowTest, ChoosingASoundPlaysItWithoutABox) {
  ASSERT_GT(g_Database.m_Sounds.Size(), 2);
  guikit::MessageBoxRecorder boxes;
  Outcome out = NewAction(EACT_PLAYSOUND, [&](HWND hDlg) {
    EXPECT_EQ("効果音の再生", guikit::GetText(hDlg));
    EXPECT_EQ(0, Selected(hDlg, IDC_EASOUND_SOUND));
    Choose(hDlg, IDC_EASOUND_SOUND, 1);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ("効果音の再生 : " + g_Database.m_Sounds.At(2).m_strName, out.strLine);
  EXPECT_EQ(2, out.act.m_Params.At(0));
}

}  // namespace
