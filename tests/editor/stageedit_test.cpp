// The stage editor's parts in the test process: menu states, the close question,
// the undo history and edit modes, the chip palette, picture cells, skill and
// symbol item lists and the graphic picker.
#include "editor/app.h"
#include "editor/database/slotdlg.h"
#include "editor/dlgchip.h"
#include "editor/dlgmain.h"
#include "editor/editstate.h"
#include "editor/event/eventpalette.h"
#include "editor/itemlists.h"
#include "editor/picturecell.h"
#include "editor/project.h"
#include "editor/selectgraphic.h"
#include "framework/ctrl_field.h"
#include "framework/cursor.h"
#include "model/globals.h"
#include "resources/editor/chip_rc.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbskill_rc.h"
#include "resources/editor/event_rc.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/testplay_rc.h"
#include "tests/editor/stagedrive.h"
#include "tests/editor/stagewindow.h"
#include "tests/framework/wndtest.h"
#include "tests/guikit/ctrldrive.h"

extern CURSOR_CLASS g_EditorCursor;

namespace {

using wndtest::PumpManaged;

TEST_F(StageWindowTest, MenuStatesFollowTheStageAndTheHistories) {
  const UINT kAlways[] = {IDM_NEW,      IDM_OPEN,        IDM_DEFAULT_STAGE, IDM_DATABASE,         IDM_START_EVENT,
                          IDM_WORLDMAP, IDM_TESTPLAY,    IDM_SAVE_PALETTE,  IDM_TESTPLAY_SETTINGS};
  const UINT kStage[] = {IDM_CLOSE,       IDM_SAVE_AS,       IDM_SAVE,         IDM_MODE_CHIPS,   IDM_MODE_ENEMIES,
                         IDM_MODE_EVENTS, IDM_CLEAR_CHIPS,   IDM_CLEAR_ENEMIES, IDM_CLEAR_EVENTS, IDM_STAGE_SETTINGS,
                         IDM_GROUPPOS};
  for (const char* lpStage : {(const char*)nullptr, "data\\stg\\Stage02.stg2"}) {
    SCOPED_TRACE(lpStage ? lpStage : "no stage");
    OpenEditor(lpStage);
    for (UINT n : kAlways) EXPECT_TRUE(MenuEnabled(n)) << n;
    for (UINT n : kStage) EXPECT_EQ(lpStage != nullptr, MenuEnabled(n)) << n;
    EXPECT_FALSE(MenuEnabled(IDM_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_REDO));
    EXPECT_TRUE(GetMenuState(GetMenu(m_lpDlg->m_hWnd), IDM_MODE_CHIPS, MF_BYCOMMAND) & MF_CHECKED);
    CloseEditor();
  }
  OpenEditor("data\\stg\\Stage02.stg2");
  m_lpDlg->SaveUndoPoint();
  EXPECT_TRUE(MenuEnabled(IDM_UNDO));
  SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_UNDO, 0);
  EXPECT_FALSE(MenuEnabled(IDM_UNDO));
  EXPECT_TRUE(MenuEnabled(IDM_REDO));
  EXPECT_EQ(1, g_StageEditState.m_bStageModified);
  SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_EVENTS, 0);
  EXPECT_TRUE(GetMenuState(GetMenu(m_lpDlg->m_hWnd), IDM_MODE_EVENTS, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(GetMenu(m_lpDlg->m_hWnd), IDM_MODE_CHIPS, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(nullptr, m_lpDlg->m_lpChipPalette);
}

// 切り取り and コピー of the map's popup menu fill the event palette's list
// clipboard too: 貼り付け in the palette appends the event.
TEST_F(StageWindowTest, MapCutAndCopyFillThePalettesClipboard) {
  OpenEditor("data\\stg\\Stage02.stg2");
  SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_EVENTS, 0);
  PumpManaged(30);
  ASSERT_NE(nullptr, m_lpDlg->m_lpEventPalette);
  HWND hPalette = m_lpDlg->m_lpEventPalette->m_hWnd;
  for (WORD nCommand : {IDM_EVENT_COPY, IDM_EVENT_CUT}) {
    SCOPED_TRACE(nCommand);
    ASSERT_NE(nullptr, g_Stage.FindEventAt(6, 4));
    cEvent placed(*g_Stage.FindEventAt(6, 4));
    int nTemplates = g_EventPalette.Size();
    g_EditorCursor.Push(1);
    g_EditorCursor.m_lpTop->m_nCol = 6;
    g_EditorCursor.m_lpTop->m_nRow = 4;
    g_StageEditState.g_pEditEvent = g_Stage.FindEventAt(6, 4);
    SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, nCommand, 0);
    ctrldrive::SelectLine(hPalette, IDC_EVPAL_LIST, nTemplates);
    SetFocus(GetDlgItem(hPalette, IDC_EVPAL_LIST));
    SendMessageA(hPalette, WM_COMMAND, IDM_LIST_PASTE, 0);
    ASSERT_EQ(nTemplates + 1, g_EventPalette.Size());
    EXPECT_TRUE(g_EventPalette[nTemplates].IsEqual(&placed));
    if (nCommand == IDM_EVENT_CUT) { EXPECT_EQ(nullptr, g_Stage.FindEventAt(6, 4)); }
    if (nCommand == IDM_EVENT_COPY) { EXPECT_NE(nullptr, g_Stage.FindEventAt(6, 4)); }
  }
  g_StageEditState.m_bPaletteModified = 0;
}

// The stage question, then the event palette's; Cancel or a failed save keeps the
// editor and the modified flag.
TEST_F(StageWindowTest, CloseQuestionAsksAboutTheStageThenThePalette) {
  const char kStage[] = "ステージが変更された可能性があります。\n保存しますか？";
  const char kPalette[] = "イベントパレットが変更された可能性があります。\n保存しますか？";
  struct Case {
    std::vector<int> vAnswers;
    bool bPaletteFolder;  // a folder in the palette file's place: its save fails
    int nResult;
    std::vector<const char*> vTexts;
    int bStageModified, bPaletteModified;
  } cases[] = {
      {{IDCANCEL}, false, 0, {kStage}, 1, 1},
      {{IDNO, IDCANCEL}, false, 0, {kStage, kPalette}, 1, 1},
      {{IDNO, IDNO}, false, 1, {kStage, kPalette}, 1, 1},
      {{IDYES, IDYES}, false, 1, {kStage, kPalette}, 0, 0},
      {{IDNO, IDYES}, true, 0, {kStage, kPalette,
        "「data\\EventPlt.dat」の保存に失敗しました。\n「data\\EventPlt.dat」にフォルダがあるため、保存できませんでした（そのまま残してあります）。"},
       1, 1},
  };
  OpenEditor("data\\stg\\Stage02.stg2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vTexts.size());
    if (c.bPaletteFolder) {
      ASSERT_TRUE(DeleteFileA("data\\EventPlt.dat"));
      ASSERT_TRUE(CreateDirectoryA("data\\EventPlt.dat", nullptr));
    }
    g_StageEditState.m_bStageModified = g_StageEditState.m_bPaletteModified = 1;
    guikit::MessageBoxRecorder rec;
    for (int n : c.vAnswers) rec.Answer(n);
    EXPECT_EQ(c.nResult, m_lpDlg->ConfirmStageClose());
    ASSERT_EQ(c.vTexts.size(), rec.Boxes().size());
    for (size_t i = 0; i < c.vTexts.size(); ++i) {
      EXPECT_EQ(c.vTexts[i], rec.Boxes()[i].strText) << i;
      EXPECT_EQ(i < 2 ? "保存確認" : "エラー", rec.Boxes()[i].strCaption) << i;
    }
    EXPECT_EQ(c.bStageModified, g_StageEditState.m_bStageModified);
    EXPECT_EQ(c.bPaletteModified, g_StageEditState.m_bPaletteModified);
  }
}

TEST(StageUndo, DepthFromTheSettingsAtLeastOne) {
  struct Case {
    int nDepth, nKept;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-2, 1}, {10, 5}};
  cEditConfig saved;
  saved.Copy(&g_EditConfig);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nDepth);
    g_EditConfig.m_nUndoDepth = c.nDepth;
    ClearStageUndo();
    VECTOR_CLASS<int> chips;
    VECTOR_CLASS<cPutEnemy> enemies;
    VECTOR_CLASS<cEvent> events;
    for (int i = 0; i < 5; ++i) {
      chips.Resize(1, i);
      chips[0] = i;
      EXPECT_EQ(1, PushUndo(&g_StageEditState.m_Undo, chips, enemies, events));
    }
    ASSERT_EQ(c.nKept, g_StageEditState.m_Undo.Size());
    chips[0] = 5;
    for (int i = 0; i < c.nKept; ++i) {
      EXPECT_EQ(1, UndoStep(&chips, &enemies, &events));
      EXPECT_EQ(4 - i, chips[0]) << "the newest snapshot comes back first";
    }
    EXPECT_EQ(0, UndoStep(&chips, &enemies, &events)) << "nothing left";
    EXPECT_EQ(1, RedoStep(&chips, &enemies, &events));
    EXPECT_EQ(6 - c.nKept, chips[0]) << "one step forward again";
  }
  ClearStageUndo();
  g_EditConfig.Copy(&saved);
}

// Each mode keeps its own tool and brush; enemy mode starts with the pen.
TEST(StageEditMode, SwitchingModesKeepsEachModesToolAndBrush) {
  cStageEditState& s = g_StageEditState;
  s.Reset();
  s.m_bStageLoaded = 1;
  s.SetPenTool(PEN_FILL);
  s.m_nBrushW = 2;
  s.m_nBrushH = 1;
  SwitchEditMode(EDIT_MODE_ENEMIES);
  EXPECT_EQ(PEN_NORMAL, s.m_nTool);
  EXPECT_EQ(0, s.m_nBrushW);
  EXPECT_EQ(-1, s.m_nSelIndex);
  s.NextEditMode();
  EXPECT_EQ(EDIT_MODE_EVENTS, s.m_nEditMode);
  s.NextEditMode();
  EXPECT_EQ(EDIT_MODE_CHIPS, s.m_nEditMode);
  EXPECT_EQ(PEN_FILL, s.m_nTool);
  EXPECT_EQ(PEN_FILL, s.m_nCursorKind);
  EXPECT_EQ(2, s.m_nBrushW);
  EXPECT_EQ(1, s.m_nBrushH);
  SwitchEditMode(7);
  EXPECT_EQ(EDIT_MODE_CHIPS, s.m_nEditMode) << "other values do nothing";
  s.Reset();
}

std::string StatusText(HWND hWnd) {
  char sz[256] = {};
  SendMessageA(FindWindowExA(hWnd, nullptr, STATUSCLASSNAMEA, nullptr), SB_GETTEXTA, 0, (LPARAM)sz);
  return sz;
}

// With 10 terrain entries: two rows, chip 9 named from 1, the tool bar sets the
// tool and the close box does nothing.
TEST_F(StageWindowTest, ChipPaletteShowsTheTerrainTable) {
  g_LandList.Resize(10);
  g_LandList[9].m_strName = "テスト地形";
  OpenEditor("data\\stg\\Stage02.stg2");
  DLG_CHIP* lpPalette = m_lpDlg->m_lpChipPalette;
  ASSERT_NE(nullptr, lpPalette);
  EXPECT_EQ(64, lpPalette->m_rcMax.bottom) << "at most two rows of chips";
  EXPECT_EQ(2, lpPalette->m_rcView.h / 32) << "two rows shown";
  int nMin = -1, nMax = -1;
  GetScrollRange(GetDlgItem(lpPalette->m_hWnd, IDC_DLG_VSCROLL), SB_CTL, &nMin, &nMax);
  EXPECT_EQ(1, nMax);
  EXPECT_EQ("1 : " + g_LandList[0].m_strName, StatusText(lpPalette->m_hWnd));

  RECT rc;
  GetWindowRect(GetDlgItem(lpPalette->m_hWnd, IDC_CHIP_PICTURE), &rc);
  SetCursorPos(rc.left + 32 + 16, rc.top + 32 + 16);
  SendMessageA(lpPalette->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(9, g_StageEditState.m_nSelIndex);
  EXPECT_EQ(9, g_StageEditState.ChipBrush(0, 0));
  EXPECT_EQ("10 : テスト地形", StatusText(lpPalette->m_hWnd));
  SetCursorPos(rc.left + 3 * 32 + 16, rc.top + 32 + 16);
  SendMessageA(lpPalette->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(11, g_StageEditState.m_nSelIndex) << "a cell past the chips selects no chip";
  EXPECT_EQ("", StatusText(lpPalette->m_hWnd));

  const WORD kTools[PEN_TOOL_COUNT] = {IDM_PEN_NORMAL, IDM_PEN_LINE, IDM_PEN_RECT, IDM_PEN_FILL};
  for (int i = PEN_TOOL_COUNT - 1; i >= 0; --i) {
    SendMessageA(lpPalette->m_hWnd, WM_COMMAND, kTools[i], 0);
    EXPECT_EQ(i, g_StageEditState.m_nTool);
  }
  SendMessageA(lpPalette->m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(lpPalette->m_hWnd));
}

// Picture cells on sheets made here: the cell colour names the sheet cell.
class PictureCellTest : public testing::Test {
 protected:
  const int kSlots[6] = {IMG_CHARACTER1 + 1, IMG_CHARA_COLOR1 + 1, IMG_EVENT, IMG_EFFECT1 + 1, IMG_CHARA_WORK,
                         IMG_EFFECT_WORK};
  void SetUp() override {
    SetTransparentColor(0, 0, 0);
    g_EditorImages[IMG_CHARA_WORK].Create(960, 48, 24, 1);
    g_EditorImages[IMG_EFFECT_WORK].Create(1024, 64, 24, 1);
  }
  void TearDown() override {
    for (int n : kSlots) g_EditorImages[n].Destroy();
  }
  static BYTE* Pixel(DIB_CLASS& d, int x, int y) {
    GdiFlush();
    return d.m_lpBits + (size_t)d.Stride() * y + x * 3;
  }
  static COLORREF Colour(DIB_CLASS& d, int x, int y) {
    const BYTE* p = Pixel(d, x, y);
    return RGB(p[2], p[1], p[0]);
  }
  static void Fill(DIB_CLASS& d, int x, int y, int w, int h, COLORREF c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        BYTE* p = Pixel(d, i, j);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
      }
  }
  // Sheet 2 of the characters: character 20's row holds a red body with a
  // transparent column at x 0 of every frame.
  DIB_CLASS& CharaSheet(int nWidth) {
    DIB_CLASS& sheet = g_EditorImages[IMG_CHARACTER1 + 1];
    sheet.Create(nWidth, 960, 24, 0);
    Fill(sheet, 0, 0, nWidth, 960, RGB(0, 0, 0));
    for (int f = 0; f * 48 < nWidth; ++f) Fill(sheet, f * 48 + 1, 0, 47 < nWidth - f * 48 - 1 ? 47 : nWidth - f * 48 - 1, 48, RGB(200, 40, 40));
    Fill(sheet, 0, 48, nWidth, 48, RGB(40, 40, 200));
    return sheet;
  }
};

TEST_F(PictureCellTest, CellsComeFromTheirSheetsRowsAndColumns) {
  DIB_CLASS& sheet = CharaSheet(960);
  DIB_CLASS dest;
  ASSERT_EQ(1, dest.Create(100, 100, 24, 0));
  DrawCharaCell(dest, 0, 0, 20, 0);
  EXPECT_EQ(RGB(200, 40, 40), Colour(dest, 10, 10)) << "character 20: sheet 2, row 0";
  DrawCharaCell(dest, 0, 0, 21, 1);
  EXPECT_EQ(RGB(40, 40, 200), Colour(dest, 10, 10)) << "character 21: row 1";
  Fill(dest, 0, 0, 100, 100, RGB(9, 9, 9));
  DrawCharaCell(dest, 0, 0, 0, 0);
  EXPECT_EQ(RGB(9, 9, 9), Colour(dest, 10, 10)) << "character 0 draws nothing";
  (void)sheet;

  DIB_CLASS& events = g_EditorImages[IMG_EVENT];
  ASSERT_EQ(1, events.Create(1024, 1024, 24, 1));
  Fill(events, 0, 0, 1024, 1024, RGB(1, 2, 3));
  Fill(events, 64, 32, 32, 32, RGB(250, 200, 0));
  events.BuildMask();
  DrawEventGraphic(dest, 0, 0, 33, FALSE);
  EXPECT_EQ(RGB(250, 200, 0), Colour(dest, 31, 31)) << "graphic 33 is the cell at (64, 32)";
  Fill(dest, 0, 0, 100, 100, RGB(9, 9, 9));
  DrawEventGraphic(dest, 0, 0, 33, TRUE);
  EXPECT_EQ(RGB(250, 200, 0), Colour(dest, 15, 15));
  EXPECT_EQ(RGB(9, 9, 9), Colour(dest, 16, 16)) << "small: 16 x 16";
}

// Recolouring: a zero shift keeps the colours, the colour sheet limits the
// change, shifts wrap around the hue circle, and a sheet wider than the work image
// is cut to it.
TEST_F(PictureCellTest, RecolouringShiftsTheMarkedPixels) {
  DIB_CLASS& work = g_EditorImages[IMG_CHARA_WORK];
  CharaSheet(960);
  DrawCharaCellHue(work, 20, 0, 0, 0);
  for (int x : {1, 30, 959}) {
    COLORREF c = Colour(work, x, 5);
    EXPECT_NEAR(200, GetRValue(c), 2) << x;
    EXPECT_NEAR(40, GetGValue(c), 2) << x;
    EXPECT_NEAR(40, GetBValue(c), 2) << x;
  }
  EXPECT_EQ(RGB(0, 0, 0), Colour(work, 48, 5)) << "transparent stays";
  EXPECT_EQ(255, work.m_lpMaskBits[48 * 3 + 5 * work.Stride()]) << "and is see-through";

  DrawCharaCellHue(work, 20, 120, 0, 0);
  COLORREF green = Colour(work, 30, 5);
  EXPECT_GT(GetGValue(green), GetRValue(green)) << "without a colour sheet every visible pixel turns";
  for (short nHue : {480, -240}) {
    DrawCharaCellHue(work, 20, nHue, 0, 0);
    EXPECT_EQ(green, Colour(work, 30, 5)) << nHue << " wraps into 0..359";
  }

  DIB_CLASS& colour = g_EditorImages[IMG_CHARA_COLOR1 + 1];
  ASSERT_EQ(1, colour.Create(960, 960, 24, 0));
  Fill(colour, 0, 0, 960, 960, RGB(0, 0, 0));
  Fill(colour, 20, 0, 10, 48, RGB(200, 40, 40));  // the marked pixels in their own colours
  DrawCharaCellHue(work, 20, 120, 0, 0);
  EXPECT_EQ(RGB(200, 40, 40), Colour(work, 10, 5)) << "unmarked";
  EXPECT_EQ(green, Colour(work, 25, 5)) << "marked";
  colour.Destroy();

  CharaSheet(1200);
  DrawCharaCellHue(work, 20, 120, 0, 0);
  EXPECT_EQ(960, work.m_nWidth);
  EXPECT_EQ(green, Colour(work, 959, 5)) << "cut to the work image";

  DIB_CLASS dest;
  ASSERT_EQ(1, dest.Create(200, 48, 24, 0));
  Fill(dest, 0, 0, 200, 48, RGB(9, 9, 9));
  DrawCharaStrip(dest, 0, 0, 1, 2);
  EXPECT_EQ(RGB(9, 9, 9), Colour(dest, 0, 5)) << "through the mask";
  EXPECT_EQ(green, Colour(dest, 1, 5));
  EXPECT_EQ(green, Colour(dest, 95, 5));
}

TEST_F(PictureCellTest, EffectsRecolourEveryVisiblePixelOfTheirBand) {
  DIB_CLASS& sheet = g_EditorImages[IMG_EFFECT1 + 1];
  ASSERT_EQ(1, sheet.Create(1024, 1024, 24, 0));
  Fill(sheet, 0, 0, 1024, 1024, RGB(0, 0, 0));
  Fill(sheet, 64, 64, 64, 64, RGB(40, 40, 200));  // effect 17, frame 1
  DIB_CLASS& work = g_EditorImages[IMG_EFFECT_WORK];
  DrawEffectCellHue(work, 17, 0, 0, 0);
  EXPECT_NEAR(200, GetBValue(Colour(work, 70, 5)), 2);
  EXPECT_EQ(RGB(0, 0, 0), Colour(work, 10, 5));
  DIB_CLASS dest;
  ASSERT_EQ(1, dest.Create(64, 64, 24, 0));
  DrawEffectStrip(dest, 0, 0, 1);
  EXPECT_NEAR(200, GetBValue(Colour(dest, 6, 5)), 2);
  DrawEffectCell(dest, 0, 0, 17, 1);
  EXPECT_EQ(RGB(40, 40, 200), Colour(dest, 6, 5));
}

// Test dialog on template 232: its combos 1659 and 1627 as skill-type and skill combos.
class SKILL_COMBO_DLG : public wndtest::CLOSING_DLG {
 public:
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  VECTOR_CLASS<std::string> m_vLists, m_vSkills;
  int m_nList = 0, m_nSkill = 1;

  SKILL_COMBO_DLG() : CLOSING_DLG(IDD_TESTPLAY, nullptr, 1, &g_WndManager) {
    SetClassProc<SKILL_COMBO_DLG>();
    m_Combo.Resize(2);
    m_Combo[0].m_Init = {IDC_TESTPLAY_SKILLLEARN, &m_nList, nullptr, &m_vLists, 0, nullptr};
    m_Combo[1].m_Init = {IDC_TESTPLAY_SKILLLEVEL, &m_nSkill, nullptr, &m_vSkills, 1, nullptr};
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    RegisterCtrls(&m_Combo);
    DataToCtrlAll();
    m_bInit = 1;
  }
};

TEST(ItemLists, SkillLinesAndTheSkillComboFallback) {
  VECTOR_CLASS<cSkillList> saved = g_SkillLists;
  g_SkillLists.Clear();
  g_SkillLists.Resize(3);
  g_SkillLists[0].m_strName = "剣";
  g_SkillLists[0].m_Categs.Resize(1);
  g_SkillLists[0].m_Categs[0].m_strName = "斬";
  g_SkillLists[0].m_Skills.Resize(6);
  for (int i = 1; i < 6; ++i) g_SkillLists[0].m_Skills[i].m_strName = "技" + std::to_string(i);
  g_SkillLists[1].m_strName = "無";
  g_SkillLists[1].m_Skills.Resize(1);
  g_SkillLists[2].m_strName = "魔法";
  g_SkillLists[2].m_Skills.Resize(3);

  SKILL_COMBO_DLG dlg;
  VECTOR_CLASS<std::string> out;
  BuildSkillItemList(&out, &dlg, IDC_TESTPLAY_SKILLLEARN, IDC_TESTPLAY_SKILLLEVEL);
  ASSERT_EQ(5, out.Size()) << "skill 0 is not offered";
  EXPECT_EQ("004 斬-技4", out[3]);

  BuildSkillItemListEx(&dlg.m_vLists, &dlg.m_vSkills, 0, &dlg, IDC_TESTPLAY_SKILLLEVEL);
  ASSERT_EQ(3, dlg.m_vLists.Size());
  EXPECT_EQ("01 剣", dlg.m_vLists[0]);
  EXPECT_EQ("03 魔法", dlg.m_vLists[2]);
  EXPECT_EQ(5, dlg.m_vSkills.Size());
  dlg.m_nSkill = 5;
  dlg.CreateModeless(0, TRUE);
  ASSERT_NE(nullptr, dlg.m_hWnd);
  CTRL_COMBO_CLASS<int>* lpSkills = FindCtrl(&dlg.m_Combo, IDC_TESTPLAY_SKILLLEVEL);
  EXPECT_EQ(5, lpSkills->GetValue());

  SendDlgItemMessageA(dlg.m_hWnd, IDC_TESTPLAY_SKILLLEARN, CB_SETCURSEL, 2, 0);
  BuildSkillItemList(&out, &dlg, IDC_TESTPLAY_SKILLLEARN, IDC_TESTPLAY_SKILLLEVEL);
  ASSERT_EQ(2, out.Size());
  EXPECT_EQ(2, SendDlgItemMessageA(dlg.m_hWnd, IDC_TESTPLAY_SKILLLEVEL, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(1, lpSkills->GetValue()) << "a value past the skills falls back to the first item";
  SendDlgItemMessageA(dlg.m_hWnd, IDC_TESTPLAY_SKILLLEARN, CB_SETCURSEL, 1, 0);
  BuildSkillItemList(&out, &dlg, IDC_TESTPLAY_SKILLLEARN, IDC_TESTPLAY_SKILLLEVEL);
  EXPECT_EQ(0, out.Size()) << "a type with only skill 0";
  dlg.End(0);
  g_SkillLists = saved;
}

TEST(ItemLists, SymbolNumbersCountTheSheetsIcons) {
  DIB_CLASS& sheet = g_EditorImages[IMG_SYMBOL];
  ASSERT_EQ(1, sheet.Create(256, 64, 24, 1));
  VECTOR_CLASS<std::string> out;
  BuildSymbolNumberList(&out);
  ASSERT_EQ(64, out.Size());
  EXPECT_EQ("0", out[0]);
  EXPECT_EQ("63", out[63]);
  sheet.Destroy();
  BuildSymbolNumberList(&out);
  EXPECT_EQ(0, out.Size()) << "no sheet, no numbers";
}

// The symbol preview: the cell stretched over the picture on black; only black
// when the sheet has no such cell, also for a sheet narrower than one cell.
TEST(ItemLists, SymbolPreviewDrawsOnlyCellsTheSheetHas) {
  int nField = 0;
  wndtest::TEST_DLG<31> dlg(&nField);
  dlg.CreateModeless(0, TRUE);
  ASSERT_NE(nullptr, dlg.m_hWnd);
  CTRL_PICTURE_CLASS picture;  // drawn on the dialog's edit control
  picture.m_Init = {IDC_INPUT_EDIT, 16, 16, -1, -1};
  ASSERT_EQ(1, picture.Attach(&dlg, &picture.m_Init));
  DIB_CLASS& sheet = g_EditorImages[IMG_SYMBOL];
  auto centre = [&] {
    const BYTE* p = picture.m_BackDib.m_lpBits + (size_t)picture.m_BackDib.Stride() * 8 + 8 * 4;
    return RGB(p[2], p[1], p[0]);
  };
  struct Case {
    int nWidth, nHeight, nSymbol;
    COLORREF crCentre;
  } cases[] = {{32, 16, 1, RGB(10, 200, 30)}, {32, 16, 2, 0}, {8, 8, 0, 0}, {32, 16, -1, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(1, sheet.Create(c.nWidth, c.nHeight, 24, 0));
    sheet.Clear(RGB(10, 200, 30));
    DrawSymbolPreview(&picture, c.nSymbol);
    EXPECT_EQ(c.crCentre, centre()) << c.nWidth << " " << c.nSymbol;
  }
  sheet.Destroy();
  dlg.End(0);
}

// The category dialog keeps a symbol its list does not show (the sheet holds no
// such cell) and stores one chosen from the list.
TEST(ItemLists, CategoryDialogKeepsASymbolNotInTheList) {
  DIB_CLASS& sheet = g_EditorImages[IMG_SYMBOL];
  struct Case {
    int nWidth, nChoose, nStored;
  } cases[] = {{8, -1, 5}, {32, -1, 5}, {32, 1, 1}, {128, -1, 5}};
  for (const Case& c : cases) {
    ASSERT_EQ(1, sheet.Create(c.nWidth, 16, 24, 0));
    cCateg categ;
    categ.m_nSymbol = 5;
    int nItems = -1;
    guikit::RunModal([&] { return DLG_CATEG(nullptr, &g_WndManager, nullptr, &categ).DoModal(0); },
                     [&](HWND hDlg) {
                       nItems = (int)SendDlgItemMessageA(hDlg, IDC_CATEG_SYMBOL, CB_GETCOUNT, 0, 0);
                       if (c.nChoose >= 0) SendDlgItemMessageA(hDlg, IDC_CATEG_SYMBOL, CB_SETCURSEL, c.nChoose, 0);
                       guikit::PressButton(hDlg, IDC_DLG_OK);
                     });
    EXPECT_EQ(c.nWidth / 16, nItems);
    EXPECT_EQ(c.nStored, categ.m_nSymbol) << c.nWidth << " " << c.nChoose;
  }
  sheet.Destroy();
}

// The picker over the project's sheets: the cell under the pointer, by sheet.
TEST(SelectGraphic, AClickReturnsTheCellUnderThePointer) {
  launch::InProject p("stage_picker");
  ASSERT_EQ(1, LoadProject(0));
  typedef int (*OPENER)(int*, DLG_CLASS*, CTRL_CLASS*);
  struct Case {
    OPENER lpfnOpen;
    int nCellW, nCellH, nCol, nRow, nIndex;
  } cases[] = {
      {OpenSelectGraphicChip, 32, 32, 8, 0, 128},  {OpenSelectGraphicChip, 32, 32, 15, 15, 255},
      {OpenSelectGraphicChip, 32, 32, 3, 2, 19},   {OpenSelectGraphic, 48, 48, 1, 0, 10},
      {OpenSelectGraphicEffect, 64, 64, 1, 1, 9},  {OpenSelectGraphicEvent, 32, 32, 2, 3, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nIndex);
    int nValue = -7;
    INT_PTR r = guikit::RunModal([&] { return (INT_PTR)c.lpfnOpen(&nValue, nullptr, nullptr); },
                                 [&](HWND hDlg) {
                                   POINT pt = {c.nCol * c.nCellW + c.nCellW / 2, c.nRow * c.nCellH + c.nCellH / 2};
                                   ClientToScreen(hDlg, &pt);
                                   stagedrive::Click(pt);
                                 });
    EXPECT_EQ(1, r);
    EXPECT_EQ(c.nIndex, nValue);
  }
  int nValue = -7;
  INT_PTR r = guikit::RunModal([&] { return (INT_PTR)OpenSelectGraphicChip(&nValue, nullptr, nullptr); },
                               [](HWND hDlg) { PostMessageA(hDlg, WM_CLOSE, 0, 0); });
  EXPECT_EQ(0, r);
  EXPECT_EQ(-7, nValue) << "closing leaves the value";
  cHook::Unhook();
}

// On a 1024 x 768 work area, at the screen's origin or beside a task bar at the left
// and top, and on one lower than every picker, the picker of every sheet, opened
// from a button near the right edge or a corner, lies inside the work area once it
// has its size; a picker wider or taller than the work area keeps its left or top
// edge at the work area's.
TEST(SelectGraphic, OpensInsideA1024x768WorkAreaFromAButtonNearItsEdge) {
  launch::InProject p("stage_picker_place");
  ASSERT_EQ(1, LoadProject(0));
  RECT rcSaved = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcSaved, 0);
  int nField = 0;
  wndtest::TEST_DLG<18> owner(&nField);
  owner.CreateModeless(0, TRUE);
  CTRL_CLASS* lpButton = &owner.m_Probe[0].m_Ctrl;
  typedef int (*OPENER)(int*, DLG_CLASS*, CTRL_CLASS*);
  const OPENER kOpeners[] = {OpenSelectGraphic, OpenSelectGraphicEffect, OpenSelectGraphicChip,
                             OpenSelectGraphicEvent};
  const RECT kWorkAreas[] = {{0, 0, 1024, 768}, {100, 40, 1124, 808}, {100, 40, 1124, 520}};
  const POINT kButtonAt[] = {{1000, 300}, {1000, 745}, {5, 745}};  // from the work area's corner
  for (const RECT& kWork : kWorkAreas) {
    RECT rcSet = kWork;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcSet, 0));
    for (const POINT& at : kButtonAt) {
      RECT rcOwner = {}, rcButton = {};
      GetWindowRect(owner.m_hWnd, &rcOwner);
      GetWindowRect(lpButton->m_hWnd, &rcButton);
      SetWindowPos(owner.m_hWnd, nullptr, rcOwner.left + kWork.left + at.x - rcButton.left,
                   rcOwner.top + kWork.top + at.y - rcButton.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      for (int nMode = 0; nMode < 4; ++nMode) {
        SCOPED_TRACE(testing::Message() << "work area at " << kWork.left << "," << kWork.top << " mode " << nMode
                                        << " button at " << at.x << "," << at.y);
        int nValue = 0;
        RECT rc = {};
        guikit::RunModal([&] { return (INT_PTR)kOpeners[nMode](&nValue, &owner, lpButton); },
                         [&](HWND hDlg) {
                           GetWindowRect(hDlg, &rc);
                           PostMessageA(hDlg, WM_CLOSE, 0, 0);
                         });
        if (rc.bottom - rc.top <= kWork.bottom - kWork.top) {
          EXPECT_GE(rc.top, kWork.top);
          EXPECT_LE(rc.bottom, kWork.bottom);
        } else {
          EXPECT_EQ(kWork.top, rc.top);
        }
        if (rc.right - rc.left <= kWork.right - kWork.left) {
          EXPECT_GE(rc.left, kWork.left);
          EXPECT_LE(rc.right, kWork.right);
        } else {
          EXPECT_EQ(kWork.left, rc.left);
        }
        EXPECT_GT(rc.bottom - rc.top, 480) << "measured at its full size";
      }
    }
  }
  owner.End(0);
  SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcSaved, 0);
  cHook::Unhook();
}

}  // namespace
