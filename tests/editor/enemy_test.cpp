// The stage editor's enemy palette, placed-enemy and move-AI dialogs, move-AI
// templates, position groups and stage settings, in the test process.
#include "audio/bgm.h"
#include "editor/dlgenemy.h"
#include "editor/dlgenemyset.h"
#include "editor/dlggrouppos.h"
#include "editor/dlgmoveai.h"
#include "editor/dlgstage.h"
#include "editor/project.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/input_rc.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/stage_rc.h"
#include "tests/editor/stagedrive.h"
#include "tests/editor/stagewindow.h"
#include "tests/guikit/ctrldrive.h"
#include "tests/kit/globals_scope.h"

namespace {

using wndtest::PumpManaged;

cPutEnemy PutEnemy(int nEnemy, int x, int y, int bGroup, int nGroup) {
  cPutEnemy e;
  e.m_nEnemy = nEnemy;
  e.m_nX = x;
  e.m_nY = y;
  e.m_bGroup = bGroup;
  e.m_nGroup = nGroup;
  return e;
}

cMoveAI MoveAI(int nRange, int nTarget, int nAction) {
  cMoveAI a;
  a.m_nArea = nRange;
  a.m_nTarget = nTarget;
  a.m_nAction = nAction;
  return a;
}

TEST(EnemyLines, PlacedEnemyLineText) {
  kit::GlobalTablesScope tables;
  g_EnemyList.Resize(13);
  g_EnemyList[5].m_strName = "竜騎兵長";  // four double-byte characters
  g_EnemyList[5].m_nLevel = 10;
  g_EnemyList[6].m_strName = "兵";
  g_EnemyList[6].m_nLevel = 3;
  g_EnemyList[12].m_strName = "とても長い名前の敵";
  g_EnemyList[12].m_nLevel = 99;
  const struct {
    cPutEnemy e;
    const char* lpText;
  } kCases[] = {
      {PutEnemy(0, 3, 4, 0, 0), "(3,4) 未設定"},
      {PutEnemy(0, -1, -1, 0, 0), "(--,--) 未設定"},
      {PutEnemy(5, 3, 4, 0, 0), "グ- (3,4) 5-竜騎兵長 LV10 "},
      {PutEnemy(6, 3, 4, 0, 0), "グ- (3,4) 6-兵       LV3 "},
      {PutEnemy(5, 3, 4, 1, 12), "グ12 (3,4) 5-竜騎兵長 LV10 "},
      {PutEnemy(5, -1, 4, 0, 0), "グ- (--,--) 5-竜騎兵長 LV10 "},
      {PutEnemy(12, 0, 0, 0, 0), "グ- (0,0) 12-とても長い名前の敵 LV99 "},
  };
  for (const auto& c : kCases) {
    std::string text;
    MakePutEnemyString(text, 0, c.e);
    EXPECT_EQ(c.lpText, text);
  }
}

TEST(EnemyLines, MoveAILineText) {
  kit::GlobalTablesScope tables;
  g_SkillLists.Resize(2);
  g_SkillLists[1].m_Skills.Resize(4);
  g_SkillLists[1].m_Skills[3].m_strName = "ヒール";
  cMoveAI heal = MoveAI(0, 9, 2);
  heal.m_nSkillType = 1;
  heal.m_nSkill = 3;
  cMoveAI cond = MoveAI(2, 0, 0);
  cond.m_bActed = 1;  // the master switch stays off
  const struct {
    cMoveAI a;
    const char* lpText;
  } kCases[] = {
      {MoveAI(1, 7, 1), "行動範囲内 で 最も近い敵 に 戦闘"},
      {heal, "マップ全範囲内 で 自分自身 に 回復(ヒール)"},
      {cond, "自分＋隣4マス内 で 最も近い味方 に 待機   ※条件あり"},
      {MoveAI(3, 7, 1), " で 最も近い敵 に 戦闘"},
      {MoveAI(1, 11, 0), "行動範囲内 で  に 待機"},
      {MoveAI(-1, -5, 1), " で  に 戦闘"},
      {MoveAI(0, 0, 3), ""},
  };
  for (const auto& c : kCases) {
    std::string text;
    MakeMoveAIString(text, 0, c.a);
    EXPECT_EQ(c.lpText, text);
  }
}

class EnemyEditTest : public StageWindowTest {
 protected:
  kit::GlobalTablesScope m_Tables;
  DLG_ENEMY* m_lpPalette = nullptr;
  HWND m_hList = nullptr;

  void OpenEnemyMode() {
    OpenEditor("data\\stg\\Stage02.stg2");
    g_EnemyList.Resize(6);
    g_EnemyList[5].m_strName = "竜騎兵長";
    g_EnemyList[5].m_nLevel = 10;
    g_Stage.m_PutEnemies.Clear();
    g_Stage.m_PutEnemies.PushBack(PutEnemy(5, 3, 4, 0, 0));
    g_Stage.m_PutEnemies.PushBack(PutEnemy(0, -1, -1, 0, 0));
    SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_ENEMIES, 0);
    PumpManaged(30);
    m_lpPalette = m_lpDlg->m_lpEnemyPalette;
    ASSERT_NE(nullptr, m_lpPalette);
    m_hList = GetDlgItem(m_lpPalette->m_hWnd, IDC_ENEMY_LIST);
    m_lpPalette->m_List.SelectOnly(0, TRUE);  // the palette reopens on the line it had
  }
  // Runs a palette command that opens "敵", with the driver on that dialog.
  void WithEnemySet(WORD nCommand, const std::function<void(HWND)>& lpfnDriver) {
    ctrldrive::CommandDialog(m_lpPalette->m_hWnd, nCommand, lpfnDriver);
  }
};

TEST_F(EnemyEditTest, PaletteListsThePlacedEnemiesAndFeedsTheBrush) {
  OpenEnemyMode();
  ASSERT_EQ(3, (int)ctrldrive::ListLines(m_hList).size());
  EXPECT_EQ("1 グ- (3,4) 5-竜騎兵長 LV10 ", ctrldrive::ListLines(m_hList).at(0));
  EXPECT_EQ("2 (--,--) 未設定", ctrldrive::ListLines(m_hList).at(1));
  EXPECT_EQ(0, g_StageEditState.m_nSelIndex);
  EXPECT_EQ(0, g_StageEditState.EnemyBrush(0, 0));

  m_lpPalette->m_List.SelectOnly(2, TRUE);
  SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_LIST, LBN_SELCHANGE), (LPARAM)m_hList);
  EXPECT_EQ(-1, g_StageEditState.m_nSelIndex) << "the append line moves no enemy";
  EXPECT_EQ(0, g_StageEditState.m_nBrushW);
}

TEST_F(EnemyEditTest, AMovedPaletteReopensWhereItWas) {
  OpenEnemyMode();
  SetWindowPos(m_lpPalette->m_hWnd, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_CHIPS, 0);
  EXPECT_EQ(nullptr, m_lpDlg->m_lpEnemyPalette);
  SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_MODE_ENEMIES, 0);
  ASSERT_NE(nullptr, m_lpDlg->m_lpEnemyPalette);
  RECT rc = {};
  GetWindowRect(m_lpDlg->m_lpEnemyPalette->m_hWnd, &rc);
  EXPECT_EQ(123, rc.left);
  EXPECT_EQ(77, rc.top);
}

TEST_F(EnemyEditTest, InsertThenCancelLeavesListAndModifiedFlag) {
  OpenEnemyMode();
  g_StageEditState.m_bStageModified = 0;
  int nUndo = g_StageEditState.m_Undo.Size();
  std::string strTitle;
  WithEnemySet(IDC_ENEMY_INSERT, [&](HWND hDlg) {
    strTitle = guikit::GetText(hDlg);
    guikit::Click(hDlg, IDC_ENEMYSET_CANCEL);
  });
  EXPECT_EQ("敵", strTitle);
  EXPECT_EQ(2, g_Stage.m_PutEnemies.Size());
  EXPECT_EQ(3, (int)ctrldrive::ListLines(m_hList).size());
  EXPECT_EQ(0, g_StageEditState.m_bStageModified);
  EXPECT_EQ(nUndo, g_StageEditState.m_Undo.Size());
}

TEST_F(EnemyEditTest, PasteInsertsUnplacedCopies) {
  OpenEnemyMode();
  m_lpPalette->m_List.SelectOnly(0, TRUE);
  SetFocus(m_hList);
  SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, IDM_LIST_COPY, 0);
  m_lpPalette->m_List.SelectOnly(2, TRUE);
  SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, IDM_LIST_PASTE, 0);
  ASSERT_EQ(3, g_Stage.m_PutEnemies.Size());
  EXPECT_EQ(3, g_Stage.m_PutEnemies[0].m_nX) << "the copied enemy stays on the map";
  EXPECT_EQ(-1, g_Stage.m_PutEnemies[2].m_nX);
  EXPECT_EQ(-1, g_Stage.m_PutEnemies[2].m_nY);
  EXPECT_EQ(5, g_Stage.m_PutEnemies[2].m_nEnemy);
  EXPECT_EQ("3 グ- (--,--) 5-竜騎兵長 LV10 ", ctrldrive::ListLines(m_hList).at(2));
  EXPECT_EQ(1, g_StageEditState.m_bStageModified);
}

// "敵" with a move-AI entry made in "移動AI": the line text, one undo point on
// OK, and the list in the saved stage.
TEST_F(EnemyEditTest, MoveAIEntryReachesThePlacedEnemyWithOneUndoPoint) {
  OpenEnemyMode();
  int nUndo = g_StageEditState.m_Undo.Size();
  std::string strLine, strAITitle;
  BOOL bDestWith10 = FALSE, bDestWith7 = TRUE, bSkillsOff = FALSE;
  WithEnemySet(IDC_ENEMY_EDIT, [&](HWND hDlg) {
    ctrldrive::CommandDialog(hDlg, IDC_ENEMYSET_INSERT, [&](HWND hAI) {
      strAITitle = guikit::GetText(hAI);
      SendDlgItemMessageA(hAI, IDC_MOVEAI_TARGET, CB_SETCURSEL, 10, 0);
      SendMessageA(hAI, WM_COMMAND, MAKEWPARAM(IDC_MOVEAI_TARGET, CBN_SELCHANGE), 0);
      bDestWith10 = IsWindowEnabled(GetDlgItem(hAI, IDC_MOVEAI_DEST));
      bSkillsOff = !IsWindowEnabled(GetDlgItem(hAI, IDC_MOVEAI_SKILL));
      SendDlgItemMessageA(hAI, IDC_MOVEAI_RANGE, CB_SETCURSEL, 1, 0);
      SendDlgItemMessageA(hAI, IDC_MOVEAI_TARGET, CB_SETCURSEL, 7, 0);
      SendMessageA(hAI, WM_COMMAND, MAKEWPARAM(IDC_MOVEAI_TARGET, CBN_SELCHANGE), 0);
      bDestWith7 = IsWindowEnabled(GetDlgItem(hAI, IDC_MOVEAI_DEST));
      SendDlgItemMessageA(hAI, IDC_MOVEAI_ACTION, CB_SETCURSEL, 1, 0);
      guikit::Click(hAI, IDC_MOVEAI_OK);
    });
    strLine = ctrldrive::ListLines(GetDlgItem(hDlg, IDC_ENEMYSET_MOVEAI)).at(0);
    guikit::Click(hDlg, IDC_ENEMYSET_OK);
  });
  EXPECT_EQ("移動AI", strAITitle);
  EXPECT_TRUE(bDestWith10) << "最も近い目的地 enables the destination";
  EXPECT_FALSE(bDestWith7);
  EXPECT_TRUE(bSkillsOff) << "the skill lists wait for 回復";
  EXPECT_EQ("行動範囲内 で 最も近い敵 に 戦闘", strLine);
  ASSERT_EQ(1, g_Stage.m_PutEnemies[0].m_MoveAI.Size());
  EXPECT_EQ(7, g_Stage.m_PutEnemies[0].m_MoveAI[0].m_nTarget);
  EXPECT_EQ(nUndo + 1, g_StageEditState.m_Undo.Size());

  ASSERT_EQ(1, g_Stage.SaveToFile("data\\stg\\Stage02.stg2"));
  cStage reread;
  ASSERT_EQ(1, reread.LoadFromFile("data\\stg\\Stage02.stg2"));
  ASSERT_EQ(1, reread.m_PutEnemies[0].m_MoveAI.Size());
  EXPECT_EQ(1, reread.m_PutEnemies[0].m_MoveAI[0].m_nAction);
}

TEST_F(EnemyEditTest, TemplatesAskBeforeLoadingAndSaveAsNewWritesTheFile) {
  OpenEnemyMode();
  guikit::MessageBoxRecorder boxes;
  g_MoveAITemplateList.Clear();
  cMoveAITemplate t;
  t.m_strName = "突撃";
  t.m_Rules.PushBack(MoveAI(1, 7, 1));
  g_MoveAITemplateList.PushBack(t);
  g_Stage.m_PutEnemies[0].m_MoveAI.PushBack(MoveAI(0, 9, 0));
  std::string strTemplateTitle, strLine;
  WithEnemySet(IDC_ENEMY_EDIT, [&](HWND hDlg) {
    boxes.Answer(IDYES);
    guikit::Click(hDlg, IDC_ENEMYSET_LOAD);
    strLine = ctrldrive::ListLines(GetDlgItem(hDlg, IDC_ENEMYSET_MOVEAI)).at(0);
    ctrldrive::CommandDialog(hDlg, IDC_ENEMYSET_SAVENEW, [&](HWND hTpl) {
      strTemplateTitle = guikit::GetText(hTpl);
      guikit::SetText(hTpl, IDC_MOVEAITPL_NAME, "新規");
      guikit::Click(hTpl, IDC_MOVEAITPL_OK);
    });
    guikit::Click(hDlg, IDC_ENEMYSET_CANCEL);
  });
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("現在の設定は破棄されます。\nよろしいですか？\n", boxes.Boxes()[0].strText);
  EXPECT_EQ("行動範囲内 で 最も近い敵 に 戦闘", strLine);
  EXPECT_EQ("移動AIテンプレート", strTemplateTitle);
  ASSERT_EQ(2, g_MoveAITemplateList.Size());
  EXPECT_EQ("新規", g_MoveAITemplateList[1].m_strName);
  VECTOR_CLASS<cMoveAITemplate> reread;
  ASSERT_EQ(1, LoadVectorFile(&reread, "data\\MoveAITemplate.dat"));
  ASSERT_EQ(2, reread.Size());
  EXPECT_TRUE(reread[1].IsEqual(&g_MoveAITemplateList[1]));
  EXPECT_EQ(0, g_Stage.m_PutEnemies[0].m_MoveAI[0].m_nArea) << "Cancel keeps the placed enemy's list";

  const std::string strBefore = guikit::ReadFileBytes("data\\MoveAITemplate.dat");
  WithEnemySet(IDC_ENEMY_EDIT, [&](HWND hDlg) {
    ctrldrive::CommandDialog(hDlg, IDC_ENEMYSET_ARRANGE, [&](HWND hTpl) {
      guikit::SetText(hTpl, IDC_MOVEAITPL_NAME, "改名");
      guikit::Click(hTpl, IDC_MOVEAITPL_CANCEL);
    });
    guikit::Click(hDlg, IDC_ENEMYSET_CANCEL);
  });
  EXPECT_EQ(strBefore, guikit::ReadFileBytes("data\\MoveAITemplate.dat")) << "Cancel leaves the file";
  EXPECT_EQ("突撃", g_MoveAITemplateList[0].m_strName);
}

TEST_F(EnemyEditTest, AFailedTemplateWriteIsReportedAndKeptInMemory) {
  OpenEnemyMode();
  guikit::MessageBoxRecorder boxes;
  g_MoveAITemplateList.Clear();
  cMoveAITemplate t;
  t.m_strName = "突撃";
  g_MoveAITemplateList.PushBack(t);
  g_Stage.m_PutEnemies[0].m_MoveAI.PushBack(MoveAI(1, 7, 1));
  DeleteFileA("data\\MoveAITemplate.dat");
  ASSERT_TRUE(CreateDirectoryA("data\\MoveAITemplate.dat", nullptr));
  WithEnemySet(IDC_ENEMY_EDIT, [&](HWND hDlg) {
    boxes.Answer(IDYES);
    guikit::Click(hDlg, IDC_ENEMYSET_OVERWRITE);
    guikit::Click(hDlg, IDC_ENEMYSET_CANCEL);
  });
  RemoveDirectoryA("data\\MoveAITemplate.dat");
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("「突撃」を上書きします。\nよろしいですか？\n", boxes.Boxes()[0].strText);
  EXPECT_NE(std::string::npos, boxes.Boxes()[1].strText.find("data\\MoveAITemplate.dat"));
  ASSERT_EQ(1, g_MoveAITemplateList[0].m_Rules.Size());
  EXPECT_EQ(7, g_MoveAITemplateList[0].m_Rules[0].m_nTarget);
}

// Each palette edit stores one undo point and marks the stage: "ﾃﾞｰﾀ数" appends
// unplaced empty entries, cut and delete take the selected entry out.
TEST_F(EnemyEditTest, DataCountCutAndDeleteEachStoreOneUndoPoint) {
  OpenEnemyMode();
  struct Step {
    const char* lpWhat;
    std::function<void()> lpfnRun;
    int nEntries;
    const char* lpFirstLine;
  };
  auto select0 = [&] {
    m_lpPalette->m_List.SelectOnly(0, TRUE);
    SetFocus(m_hList);
  };
  const Step kSteps[] = {
      {"ﾃﾞｰﾀ数 4",
       [&] {
         ctrldrive::CommandDialog(m_lpPalette->m_hWnd, IDC_ENEMY_COUNT, [](HWND hInput) {
           SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "4");
           guikit::Click(hInput, IDC_OK);
         });
       },
       4, "1 グ- (3,4) 5-竜騎兵長 LV10 "},
      {"cut",
       [&] {
         select0();
         SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, IDM_LIST_CUT, 0);
       },
       3, "1 (--,--) 未設定"},
      {"delete",
       [&] {
         select0();
         SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, IDC_ENEMY_DELETE, 0);
       },
       2, "1 (--,--) 未設定"},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.lpWhat);
    g_StageEditState.m_bStageModified = 0;
    int nUndo = g_StageEditState.m_Undo.Size();
    step.lpfnRun();
    EXPECT_EQ(step.nEntries, g_Stage.m_PutEnemies.Size());
    EXPECT_EQ(step.nEntries + 1, (int)ctrldrive::ListLines(m_hList).size());
    EXPECT_EQ(step.lpFirstLine, ctrldrive::ListLines(m_hList).at(0));
    EXPECT_EQ(nUndo + 1, g_StageEditState.m_Undo.Size());
    EXPECT_EQ(1, g_StageEditState.m_bStageModified);
  }
  SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_UNDO, 0);
  EXPECT_EQ(3, g_Stage.m_PutEnemies.Size()) << "undo brings the deleted entry back";
}

// A full list takes no further line: 999 placed enemies, 10 move-AI entries, 4
// condition lines; no dialog opens.
TEST_F(EnemyEditTest, FullListsRefuseAnotherLine) {
  OpenEnemyMode();
  auto cancel = [](int nId) { return [nId](HWND hDlg) { guikit::Click(hDlg, nId); }; };
  // Selects the line of the list box and asks for an insert there.
  auto insertAt = [&](HWND hDlg, int nList, int nLine, int nInsert, int nCancel) {
    HWND hList = GetDlgItem(hDlg, nList);
    SendMessageA(hList, LB_SETSEL, TRUE, nLine);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nList, LBN_SELCHANGE), (LPARAM)hList);
    return ctrldrive::CommandDialog(hDlg, nInsert, cancel(nCancel));
  };
  g_Stage.m_PutEnemies.Resize(999);
  m_lpPalette->m_List.Rebuild();
  EXPECT_FALSE(insertAt(m_lpPalette->m_hWnd, IDC_ENEMY_LIST, 0, IDC_ENEMY_INSERT, IDC_ENEMYSET_CANCEL)) << "palette";
  EXPECT_EQ(999, g_Stage.m_PutEnemies.Size());

  g_Stage.m_PutEnemies.Resize(1);
  g_Stage.m_PutEnemies[0].m_MoveAI.Resize(10);
  m_lpPalette->m_List.Rebuild();
  m_lpPalette->m_List.SelectOnly(0, TRUE);
  WithEnemySet(IDC_ENEMY_EDIT, [&](HWND hDlg) {
    EXPECT_FALSE(insertAt(hDlg, IDC_ENEMYSET_MOVEAI, 3, IDC_ENEMYSET_INSERT, IDC_MOVEAI_CANCEL)) << "move-AI list";
    EXPECT_EQ(11, (int)ctrldrive::ListLines(GetDlgItem(hDlg, IDC_ENEMYSET_MOVEAI)).size());
    guikit::Click(hDlg, IDC_ENEMYSET_CANCEL);
  });

  g_Stage.m_WinConds.Resize(4);
  ctrldrive::CommandDialog(m_lpDlg->m_hWnd, IDM_STAGE_SETTINGS, [&](HWND hDlg) {
    EXPECT_FALSE(insertAt(hDlg, IDC_STAGE_WINLIST, 1, IDC_STAGE_WININSERT, IDC_ENDCOND_CANCEL)) << "condition lines";
    EXPECT_EQ(5, (int)ctrldrive::ListLines(GetDlgItem(hDlg, IDC_STAGE_WINLIST)).size());
    guikit::Click(hDlg, IDC_STAGE_CANCEL);
  });
}

// "移動AI": the skill list follows the skill type and keeps the chosen position
// where the new list has it; a type without healing skills stores skill 0; "_"
// renames the chosen common variable.
TEST_F(EnemyEditTest, MoveAIDialogSwitchesSkillTypesAndRenamesVariables) {
  OpenEnemyMode();
  const int kHealSkills[] = {5, 2, 4, 0};
  g_SkillLists.Resize(4);
  for (int t = 0; t < 4; ++t) {
    g_SkillLists[t].m_strName = "型" + std::to_string(t);
    g_SkillLists[t].m_Skills.Resize(1 + 2 * kHealSkills[t]);
    for (int i = 1; i < g_SkillLists[t].m_Skills.Size(); ++i) {
      g_SkillLists[t].m_Skills[i].m_nKind = i % 2 ? 2 : 0;  // every other skill heals
      g_SkillLists[t].m_Skills[i].m_strName = "技" + std::to_string(i);
    }
  }
  cMoveAI heal = MoveAI(0, 9, 2);
  heal.m_nSkillType = 0;
  heal.m_nSkill = 5;  // the third healing skill
  g_Stage.m_PutEnemies[0].m_MoveAI.PushBack(heal);
  struct Seen {
    std::string strSkill;
    int nItems;
  };
  std::vector<Seen> seen;
  std::string strVar;
  WithEnemySet(IDC_ENEMY_EDIT, [&](HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_ENEMYSET_MOVEAI);
    SendMessageA(hList, LB_SETSEL, TRUE, 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_ENEMYSET_MOVEAI, LBN_SELCHANGE), (LPARAM)hList);
    ctrldrive::CommandDialog(hDlg, IDC_ENEMYSET_EDIT, [&](HWND hAI) {
      auto look = [&] {
        HWND hSkill = GetDlgItem(hAI, IDC_MOVEAI_SKILL);
        seen.push_back({guikit::GetText(hSkill), (int)SendMessageA(hSkill, CB_GETCOUNT, 0, 0)});
      };
      look();
      for (int nType : {2, 1, 3}) {
        SendDlgItemMessageA(hAI, IDC_MOVEAI_SKILLTYPE, CB_SETCURSEL, nType, 0);
        SendMessageA(hAI, WM_COMMAND, MAKEWPARAM(IDC_MOVEAI_SKILLTYPE, CBN_SELCHANGE), 0);
        look();
      }
      guikit::Click(hAI, IDC_MOVEAI_USECOND);
      guikit::Click(hAI, IDC_MOVEAI_VARON);
      SendDlgItemMessageA(hAI, IDC_MOVEAI_VAR, CB_SETCURSEL, 4, 0);
      SendMessageA(hAI, WM_COMMAND, MAKEWPARAM(IDC_MOVEAI_VAR, CBN_SELCHANGE), 0);
      ctrldrive::CommandDialog(hAI, MAKEWPARAM(IDC_MOVEAI_RENAME, BN_CLICKED), [](HWND hInput) {
        SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "目標");
        guikit::Click(hInput, IDC_OK);
      });
      strVar = guikit::GetItemText(hAI, IDC_MOVEAI_VAR);
      guikit::Click(hAI, IDC_MOVEAI_OK);
    });
    guikit::Click(hDlg, IDC_ENEMYSET_OK);
  });
  ASSERT_EQ(4u, seen.size());
  EXPECT_EQ("5 技5", seen[0].strSkill);
  EXPECT_EQ(5, seen[0].nItems);
  EXPECT_EQ("5 技5", seen[1].strSkill) << "a type with 4: the third again";
  EXPECT_EQ("1 技1", seen[2].strSkill) << "a type with 2: the first";
  EXPECT_EQ(0, seen[3].nItems);
  const cMoveAI& a = g_Stage.m_PutEnemies[0].m_MoveAI[0];
  EXPECT_EQ(3, a.m_nSkillType);
  EXPECT_EQ(0, a.m_nSkill) << "an empty skill list stores 0";
  EXPECT_EQ("005 目標", strVar);
  EXPECT_EQ("目標", g_GValList[5].m_strName);
  EXPECT_EQ(5, a.m_nGVal);
}

// A right double click on the map in enemy mode edits the enemy of the brush.
TEST_F(EnemyEditTest, RightDoubleClickEditsTheBrushEnemy) {
  OpenEnemyMode();
  m_lpPalette->m_List.SelectOnly(0, TRUE);
  SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_LIST, LBN_SELCHANGE), (LPARAM)m_hList);
  ASSERT_EQ(0, g_StageEditState.EnemyBrush(0, 0));
  SetActiveWindow(m_lpDlg->m_hWnd);
  std::string strTitle, strEnemy;
  guikit::RunModal(
      [&] {
        SendMessageA(m_lpDlg->m_hWnd, WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(40, 40));
        return (INT_PTR)0;
      },
      [&](HWND hDlg) {
        strTitle = guikit::GetText(hDlg);
        strEnemy = guikit::GetItemText(hDlg, IDC_ENEMYSET_ENEMY);
        guikit::Click(hDlg, IDC_ENEMYSET_CANCEL);
      });
  EXPECT_EQ("敵", strTitle);
  EXPECT_NE(std::string::npos, strEnemy.find("竜騎兵長"));
}

TEST_F(StageWindowTest, PositionGroupsStartWithTwoAndToggleCells) {
  OpenEditor("data\\stg\\Stage02.stg2");
  g_Stage.m_GroupPos.Clear();
  std::string strLine0, strLine1;
  int nLines = 0;
  ctrldrive::CommandDialog(m_lpDlg->m_hWnd, IDM_GROUPPOS, [&](HWND hDlg) {
    HWND hList = GetDlgItem(hDlg, IDC_GROUPPOS_LIST);
    nLines = (int)ctrldrive::ListLines(hList).size();
    ctrldrive::CommandDialog(hDlg, IDC_GROUPPOS_EDIT, [&](HWND hSet) {
      guikit::SetText(hSet, IDC_GROUPPOSSET_NAME, "拠点");
      RECT rc;
      GetWindowRect(GetDlgItem(hSet, IDC_GROUPPOSSET_PICTURE), &rc);
      // A pixel of the cell mark that differs from the map under it.
      POINT mark = {-1, -1};
      COLORREF crMap = 0, crMark = 0;
      DIB_CLASS& marks = g_EditorImages[IMG_ACCESSORY];
      for (int y = 4; y < 28 && mark.x < 0; ++y)
        for (int x = 4; x < 28 && mark.x < 0; ++x) {
          COLORREF cr = GetPixel(marks.m_hDC, 64 + x, 64 + y);
          COLORREF crUnder = stagedrive::ScreenPixel(POINT{rc.left + 32 + x, rc.top + 64 + y});
          COLORREF crClear = RGB(g_System.m_nTransR, g_System.m_nTransG, g_System.m_nTransB);
          if (cr != RGB(0, 0, 0) && cr != crClear && cr != crUnder) {
            mark = POINT{x, y};
            crMap = crUnder;
            crMark = cr;
          }
        }
      ASSERT_GE(mark.x, 0);
      POINT ptMark = {rc.left + 32 + mark.x, rc.top + 64 + mark.y};
      std::vector<COLORREF> shown;
      for (POINT pt : {POINT{rc.left + 32 + 5, rc.top + 64 + 5}, POINT{rc.left + 5, rc.top + 5},
                       POINT{rc.left + 32 + 5, rc.top + 64 + 5}}) {
        SetCursorPos(pt.x, pt.y);
        SendMessageA(hSet, WM_MOUSEMOVE, 0, 0);
        SendMessageA(hSet, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(hSet, WM_LBUTTONUP, 0, 0);
        shown.push_back(stagedrive::ScreenPixel(ptMark));
      }
      EXPECT_EQ((std::vector<COLORREF>{crMark, crMark, crMap}), shown) << "the mark comes and goes";
      EXPECT_EQ(RGB(255, 255, 255), stagedrive::ScreenPixel(POINT{rc.left + 32, rc.top + 64 + 10})) << "grid";
      guikit::Click(hSet, IDC_GROUPPOSSET_OK);
    });
    strLine0 = ctrldrive::ListLines(hList).at(0);
    strLine1 = ctrldrive::ListLines(hList).at(1);
    guikit::Click(hDlg, IDC_GROUPPOS_OK);
  });
  EXPECT_EQ(2, nLines) << "group 1 and the append line";
  EXPECT_EQ("1 拠点     中心座標(0,0)", strLine0);
  ASSERT_EQ(2, g_Stage.m_GroupPos.Size());
  ASSERT_EQ(1, g_Stage.m_GroupPos[1].m_Cells.Size()) << "the cell clicked twice is out again";
  EXPECT_EQ(0, g_Stage.m_GroupPos[1].m_Cells[0].x);
  EXPECT_EQ(0, g_Stage.m_GroupPos[1].m_Cells[0].y);
  ASSERT_EQ(1, g_Stage.SaveToFile("data\\stg\\Stage02.stg2"));
  cStage reread;
  ASSERT_EQ(1, reread.LoadFromFile("data\\stg\\Stage02.stg2"));
  ASSERT_EQ(2, reread.m_GroupPos.Size());
  EXPECT_EQ("拠点", reread.m_GroupPos[1].m_strName);
}

// "再生" hands the chosen music entry to the music manager: "なし" plays nothing,
// an entry that cannot be played is reported.
TEST_F(StageWindowTest, PlayButtonPreviewsTheChosenMusic) {
  OpenEditor("data\\stg\\Stage02.stg2");
  ASSERT_TRUE(g_BgmManager.Init(EDITOR_BGM_CHANNELS, g_EditorBgmOgg, g_EditorBgmMidi, EDITOR_BGM_SLOTS, 0))
      << "no music manager: Vox.dll is built beside the tests";
  g_Database.m_Bgms.Resize(3);
  g_Database.m_Bgms[1].m_strPath = "bgm\\missing.mid";
  g_Database.m_Bgms[2].m_strPath = "bgm\\notes.txt";
  std::vector<size_t> boxesAfter;
  guikit::MessageBoxRecorder boxes;
  ctrldrive::CommandDialog(m_lpDlg->m_hWnd, IDM_STAGE_SETTINGS, [&](HWND hDlg) {
    for (int nItem : {0, 1, 2}) {
      SendDlgItemMessageA(hDlg, IDC_STAGE_BGM, CB_SETCURSEL, nItem, 0);
      SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_STAGE_PLAY, BN_CLICKED), 0);
      boxesAfter.push_back(boxes.Boxes().size());
    }
    guikit::Click(hDlg, IDC_STAGE_CANCEL);
  });
  g_BgmManager.Stop();
  g_BgmManager.Release();
  EXPECT_EQ((std::vector<size_t>{0, 1, 2}), boxesAfter);
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ("読み込み失敗！", boxes.Boxes()[0].strText);
}

TEST_F(StageWindowTest, StageSettingsResizeOnOkAndCancelKeepsTheConditionLines) {
  OpenEditor("data\\stg\\Stage02.stg2");
  g_Stage.m_WinConds.Clear();
  m_lpDlg->SaveUndoPoint();
  auto Run = [&](const std::function<void(HWND)>& lpfnDriver) {
    ctrldrive::CommandDialog(m_lpDlg->m_hWnd, IDM_STAGE_SETTINGS, lpfnDriver);
  };
  auto AddLine = [&](HWND hDlg, const char* lpText, int nTarget) {
    ctrldrive::CommandDialog(hDlg, IDC_STAGE_WININSERT, [&](HWND hCond) {
      guikit::SetText(hCond, IDC_ENDCOND_TEXT, lpText);
      guikit::SetText(hCond, IDC_ENDCOND_X, "7");
      SendDlgItemMessageA(hCond, IDC_ENDCOND_TARGET, CB_SETCURSEL, nTarget, 0);
      SendMessageA(hCond, WM_COMMAND, MAKEWPARAM(IDC_ENDCOND_TARGET, CBN_SELCHANGE), 0);
      guikit::Click(hCond, IDC_ENDCOND_OK);
    });
  };
  Run([&](HWND hDlg) {
    AddLine(hDlg, "全滅させろ", 1);
    guikit::Click(hDlg, IDC_STAGE_CANCEL);
  });
  EXPECT_EQ(0, g_Stage.m_WinConds.Size()) << "Cancel keeps the lines";
  Run([&](HWND hDlg) {
    AddLine(hDlg, "全滅させろ", 1);
    guikit::SetText(hDlg, IDC_STAGE_WIDTH, "30");
    guikit::SetText(hDlg, IDC_STAGE_HEIGHT, "20");
    guikit::Click(hDlg, IDC_STAGE_OK);
  });
  ASSERT_EQ(1, g_Stage.m_WinConds.Size());
  EXPECT_EQ("全滅させろ", g_Stage.m_WinConds[0].m_strText);
  EXPECT_EQ(1, g_Stage.m_WinConds[0].m_nTarget);
  EXPECT_EQ(7, g_Stage.m_WinConds[0].m_nX) << "the disabled X edit's value is stored too";
  EXPECT_EQ(30, g_Stage.m_nWidth);
  EXPECT_EQ(20, g_Stage.m_nHeight);
  EXPECT_EQ(0, stagedrive::ChipOf(g_Stage, 29, 19));
  EXPECT_EQ(0, g_StageEditState.m_Undo.Size());
  EXPECT_EQ(1, g_StageEditState.m_bStageModified);
}

}  // namespace

namespace {

// The editor program quits cleanly with the enemy palette open, and the palette
// comes back where it was moved to.
TEST(EnemyPaletteApp, AMovedPaletteSurvivesARestart) {
  std::string dir = stagedrive::StageProject("enemy_quit");
  RECT rcMoved = {};
  {
    stagedrive::StageSession session(dir, true);
    ASSERT_TRUE(session.Ready());
    stagedrive::Activate(session.hPalette);
    stagedrive::TapKey(VK_SPACE);
    HWND hPalette = guikit::WaitProcessDialog(session.e.pi.dwProcessId, "敵パレット");
    ASSERT_NE(nullptr, hPalette);
    SetWindowPos(hPalette, nullptr, 150, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    stagedrive::Settle(200);
    GetWindowRect(hPalette, &rcMoved);
    session.e.Quit();
  }
  stagedrive::StageSession session(dir, false);
  ASSERT_TRUE(session.hStage);
  HWND hPalette = guikit::WaitProcessDialog(session.e.pi.dwProcessId, "敵パレット");
  ASSERT_NE(nullptr, hPalette) << "the editor reopens in enemy mode";
  RECT rc = {};
  GetWindowRect(hPalette, &rc);
  EXPECT_EQ(rcMoved.left, rc.left);
  EXPECT_EQ(rcMoved.top, rc.top);
  session.e.Quit();
}

}  // namespace
