// The stage editor's enemy palette, placed-enemy and move-AI dialogs, move-AI
// templates, position groups and stage settings, in the test process.
#include "editor/dlgenemy.h"
#include "editor/dlgenemyset.h"
#include "editor/dlggrouppos.h"
#include "editor/dlgmoveai.h"
#include "editor/dlgstage.h"
#include "resources/editor/enemy_rc.h"
#include "resources/editor/listcmd_rc.h"
#include "resources/editor/main_rc.h"
#include "resources/editor/stage_rc.h"
#include "tests/editor/stagedrive.h"
#include "tests/editor/stagewindow.h"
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

std::string ListLine(HWND hList, int nLine) {
  char sz[512] = {};
  SendMessageA(hList, LB_GETTEXT, nLine, (LPARAM)sz);
  return sz;
}

int ListCount(HWND hList) { return (int)SendMessageA(hList, LB_GETCOUNT, 0, 0); }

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
    guikit::RunModal(
        [&] {
          SendMessageA(m_lpPalette->m_hWnd, WM_COMMAND, nCommand, 0);
          return (INT_PTR)0;
        },
        lpfnDriver);
  }
};

TEST_F(EnemyEditTest, PaletteListsThePlacedEnemiesAndFeedsTheBrush) {
  OpenEnemyMode();
  ASSERT_EQ(3, ListCount(m_hList));
  EXPECT_EQ("1 グ- (3,4) 5-竜騎兵長 LV10 ", ListLine(m_hList, 0));
  EXPECT_EQ("2 (--,--) 未設定", ListLine(m_hList, 1));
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
  EXPECT_EQ(3, ListCount(m_hList));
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
  EXPECT_EQ("3 グ- (--,--) 5-竜騎兵長 LV10 ", ListLine(m_hList, 2));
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
    guikit::RunModal(
        [&] {
          SendMessageA(hDlg, WM_COMMAND, IDC_ENEMYSET_INSERT, 0);
          return (INT_PTR)0;
        },
        [&](HWND hAI) {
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
    strLine = ListLine(GetDlgItem(hDlg, IDC_ENEMYSET_MOVEAI), 0);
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
    strLine = ListLine(GetDlgItem(hDlg, IDC_ENEMYSET_MOVEAI), 0);
    guikit::RunModal(
        [&] {
          SendMessageA(hDlg, WM_COMMAND, IDC_ENEMYSET_SAVENEW, 0);
          return (INT_PTR)0;
        },
        [&](HWND hTpl) {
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
    guikit::RunModal(
        [&] {
          SendMessageA(hDlg, WM_COMMAND, IDC_ENEMYSET_ARRANGE, 0);
          return (INT_PTR)0;
        },
        [&](HWND hTpl) {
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

TEST_F(StageWindowTest, PositionGroupsStartWithTwoAndToggleCells) {
  OpenEditor("data\\stg\\Stage02.stg2");
  g_Stage.m_GroupPos.Clear();
  std::string strLine0, strLine1;
  int nLines = 0;
  guikit::RunModal(
      [&] {
        SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_GROUPPOS, 0);
        return (INT_PTR)0;
      },
      [&](HWND hDlg) {
        HWND hList = GetDlgItem(hDlg, IDC_GROUPPOS_LIST);
        nLines = ListCount(hList);
        guikit::RunModal(
            [&] {
              SendMessageA(hDlg, WM_COMMAND, IDC_GROUPPOS_EDIT, 0);
              return (INT_PTR)0;
            },
            [&](HWND hSet) {
              guikit::SetText(hSet, IDC_GROUPPOSSET_NAME, "拠点");
              RECT rc;
              GetWindowRect(GetDlgItem(hSet, IDC_GROUPPOSSET_PICTURE), &rc);
              for (POINT pt : {POINT{rc.left + 32 + 5, rc.top + 64 + 5}, POINT{rc.left + 5, rc.top + 5},
                               POINT{rc.left + 32 + 5, rc.top + 64 + 5}}) {
                SetCursorPos(pt.x, pt.y);
                SendMessageA(hSet, WM_MOUSEMOVE, 0, 0);
                SendMessageA(hSet, WM_LBUTTONDOWN, MK_LBUTTON, 0);
                SendMessageA(hSet, WM_LBUTTONUP, 0, 0);
              }
              guikit::Click(hSet, IDC_GROUPPOSSET_OK);
            });
        strLine0 = ListLine(hList, 0);
        strLine1 = ListLine(hList, 1);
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

TEST_F(StageWindowTest, StageSettingsResizeOnOkAndCancelKeepsTheConditionLines) {
  OpenEditor("data\\stg\\Stage02.stg2");
  g_Stage.m_WinConds.Clear();
  m_lpDlg->SaveUndoPoint();
  auto Run = [&](const std::function<void(HWND)>& lpfnDriver) {
    guikit::RunModal(
        [&] {
          SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, IDM_STAGE_SETTINGS, 0);
          return (INT_PTR)0;
        },
        lpfnDriver);
  };
  auto AddLine = [&](HWND hDlg, const char* lpText, int nTarget) {
    guikit::RunModal(
        [&] {
          SendMessageA(hDlg, WM_COMMAND, IDC_STAGE_WININSERT, 0);
          return (INT_PTR)0;
        },
        [&](HWND hCond) {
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
