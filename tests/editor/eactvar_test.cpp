// The event-variable, common-variable, status and money action dialogs, driven
// through the event editor and the chooser.
#include "editor/app.h"
#include "resources/editor/eactvar_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/guikit/ctrldrive.h"

namespace {

using namespace ctrldrive;
using namespace eactdrive;

const char kStatusRefusal[] = "初期イベントではキャラのステータスは利用できません！";
const char kEventVarRefusal[] = "初期イベントではイベント変数は利用できません！";

// Choices of a status action: left side, left variable kind, right side kind,
// right variable kind (-1: left as it opened).
struct StatusChoice {
  int nLeft, nLeftVar, nRight, nRightVar;
  const char* lpRefusal;  // in the start event; null: accepted
};

void ChooseStatus(HWND hDlg, const StatusChoice& c) {
  if (c.nLeft >= 0) Choose(hDlg, IDC_EASTATUS_LEFT, c.nLeft);
  if (c.nLeftVar >= 0) Choose(hDlg, IDC_EASTATUS_LEFT_VARKIND, c.nLeftVar);
  if (c.nRight >= 0) Choose(hDlg, IDC_EASTATUS_RIGHT, c.nRight);
  if (c.nRightVar >= 0) Choose(hDlg, IDC_EASTATUS_RIGHT_VARKIND, c.nRightVar);
}

const StatusChoice kStatusChoices[] = {
    {-1, -1, -1, -1, kStatusRefusal},  // ステータス on the left
    {1, 1, -1, -1, kEventVarRefusal},  // イベント変数 on the left
    {1, 0, 2, -1, kStatusRefusal},     // ステータス on the right
    {1, 0, 3, 1, kEventVarRefusal},    // イベント変数 on the right
    {1, 1, 2, -1, kStatusRefusal},     // both: the status is named first
    {1, 0, 3, 0, nullptr},             // common variables only
};

class EactVarTest : public ActionDialogTest {};

TEST_F(EactVarTest, StartEventRefusesCharacterStatusThenEventVariable) {
  for (const StatusChoice& c : kStatusChoices) {
    SCOPED_TRACE(c.lpRefusal ? c.lpRefusal : "accepted");
    guikit::MessageBoxRecorder boxes;
    bool bOpenAfterOk = false, bNoteShown = false;
    Outcome out = NewAction(
        EACT_STATUS,
        [&](HWND hDlg) {
          bNoteShown = IsWindowVisible(GetDlgItem(hDlg, IDC_EASTATUS_STARTNOTE)) != FALSE;
          ChooseStatus(hDlg, c);
          Press(hDlg, IDC_EACT_OK);
          bOpenAfterOk = IsWindow(hDlg) && IsWindowVisible(hDlg);
          if (bOpenAfterOk) Press(hDlg, IDC_EACT_CANCEL);
        },
        true);
    EXPECT_TRUE(bNoteShown);
    if (c.lpRefusal) {
      ASSERT_EQ(1u, boxes.Boxes().size());
      EXPECT_EQ(c.lpRefusal, boxes.Boxes()[0].strText);
      EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
      EXPECT_TRUE(bOpenAfterOk);
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_FALSE(bOpenAfterOk);
      EXPECT_EQ(EACT_STATUS, out.act.m_nKind);
    }
  }
}

TEST_F(EactVarTest, OutsideTheStartEventEveryChoiceIsTaken) {
  for (const StatusChoice& c : kStatusChoices) {
    guikit::MessageBoxRecorder boxes;
    bool bNoteShown = true;
    Outcome out = NewAction(EACT_STATUS, [&](HWND hDlg) {
      bNoteShown = IsWindowVisible(GetDlgItem(hDlg, IDC_EASTATUS_STARTNOTE)) != FALSE;
      ChooseStatus(hDlg, c);
      Press(hDlg, IDC_EACT_OK);
    });
    EXPECT_FALSE(bNoteShown);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(1, out.nActs);
    EXPECT_EQ(c.nLeft < 0 ? 0 : c.nLeft, out.act.m_Params.At(0));
    EXPECT_EQ(c.nRight < 0 ? 0 : c.nRight, out.act.m_Params.At(6));
  }
}

// Controls of the right side and of both variables, each enabled or not.
const int kSideCtrls[] = {IDC_EASTATUS_CONST,        IDC_EASTATUS_RANDOM1,      IDC_EASTATUS_RANDOM2,
                          IDC_EASTATUS_RIGHT_TARGET, IDC_EASTATUS_RIGHT_ITEM,   IDC_EASTATUS_RIGHT_VARKIND,
                          IDC_EASTATUS_RIGHT_GVAL,   IDC_EASTATUS_RIGHT_RENAME, IDC_EASTATUS_LEFT_VARKIND,
                          IDC_EASTATUS_LEFT_GVAL,    IDC_EASTATUS_LEFT_RENAME,  IDC_EASTATUS_LEFT_TARGET,
                          IDC_EASTATUS_LEFT_ITEM};

std::vector<int> EnabledOf(HWND hDlg) {
  std::vector<int> v;
  for (int nId : kSideCtrls)
    if (Enabled(hDlg, nId)) v.push_back(nId);
  return v;
}

TEST_F(EactVarTest, NewStatusActionOpensOnCharacterHpAndEnablesByRightSideKind) {
  std::vector<std::string> shown;
  std::vector<std::vector<int>> enabled;
  bool bPercent = true;
  std::string strConst;
  Outcome out = NewAction(EACT_STATUS, [&](HWND hDlg) {
    for (int nId : {IDC_EASTATUS_LEFT, IDC_EASTATUS_LEFT_TARGET, IDC_EASTATUS_LEFT_ITEM, IDC_EASTATUS_OPERATOR,
                    IDC_EASTATUS_RIGHT})
      shown.push_back(Shown(hDlg, nId));
    strConst = guikit::GetItemText(hDlg, IDC_EASTATUS_CONST);
    bPercent = Checked(hDlg, IDC_EASTATUS_PERCENT);
    enabled.push_back(EnabledOf(hDlg));
    for (int k : {1, 2, 3}) {
      Choose(hDlg, IDC_EASTATUS_RIGHT, k);
      enabled.push_back(EnabledOf(hDlg));
    }
    Choose(hDlg, IDC_EASTATUS_RIGHT, 0);
    enabled.push_back(EnabledOf(hDlg));
    Choose(hDlg, IDC_EASTATUS_OPERATOR, 1);
    Type(hDlg, IDC_EASTATUS_CONST, "10");
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ((std::vector<std::string>{"ステータス", "キャラ", "HP", "＝", "定数"}), shown);
  EXPECT_EQ("0", strConst);
  EXPECT_FALSE(bPercent);
  const std::vector<int> kLeft = {IDC_EASTATUS_LEFT_TARGET, IDC_EASTATUS_LEFT_ITEM};
  auto With = [&](std::vector<int> v) {
    v.insert(v.end(), kLeft.begin(), kLeft.end());
    return v;
  };
  ASSERT_EQ(5u, enabled.size());
  EXPECT_EQ(With({IDC_EASTATUS_CONST}), enabled[0]);
  EXPECT_EQ(With({IDC_EASTATUS_RANDOM1, IDC_EASTATUS_RANDOM2}), enabled[1]);
  EXPECT_EQ(With({IDC_EASTATUS_RIGHT_TARGET, IDC_EASTATUS_RIGHT_ITEM}), enabled[2]);
  EXPECT_EQ(With({IDC_EASTATUS_RIGHT_VARKIND, IDC_EASTATUS_RIGHT_GVAL, IDC_EASTATUS_RIGHT_RENAME}), enabled[3]);
  EXPECT_EQ(enabled[0], enabled[4]);
  EXPECT_EQ("ステータスの操作： キャラ の HP を ＋ 10", out.strLine);
  EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 0, 1, 0, 10, 0, 0, 0, 1, 0, 0, 0, 0}), Params(out.act));
}

TEST_F(EactVarTest, LeftVariableSwitchesItsControls) {
  std::vector<std::vector<int>> enabled;
  std::string strVar;
  NewAction(EACT_STATUS, [&](HWND hDlg) {
    Choose(hDlg, IDC_EASTATUS_LEFT, 1);
    enabled.push_back(EnabledOf(hDlg));
    strVar = Shown(hDlg, IDC_EASTATUS_LEFT_GVAL);
    Choose(hDlg, IDC_EASTATUS_LEFT_VARKIND, 1);
    enabled.push_back(EnabledOf(hDlg));
    Press(hDlg, IDC_EACT_CANCEL);
  });
  ASSERT_EQ(2u, enabled.size());
  EXPECT_EQ((std::vector<int>{IDC_EASTATUS_CONST, IDC_EASTATUS_LEFT_VARKIND, IDC_EASTATUS_LEFT_GVAL,
                              IDC_EASTATUS_LEFT_RENAME}),
            enabled[0]);
  EXPECT_EQ((std::vector<int>{IDC_EASTATUS_CONST, IDC_EASTATUS_LEFT_VARKIND}), enabled[1]);
  EXPECT_EQ("001 ゴールド", strVar);
}

// Values of the target and variable kinds that no table offers (data from
// elsewhere) leave their combos empty, and OK keeps them.
TEST_F(EactVarTest, StatusKindsOutsideTheirTablesOpenEmptyAndAreKept) {
  cEventAct stored;
  stored.m_nKind = EACT_STATUS;
  stored.m_Params.Resize(16);
  stored.m_Params.At(0) = 1;
  stored.m_Params.At(1) = 5;
  stored.m_Params.At(3) = 7;
  stored.m_Params.At(6) = 3;
  stored.m_Params.At(10) = 9;
  stored.m_Params.At(12) = -3;
  std::vector<int> selected;
  Outcome out = EditAction(stored, [&](HWND hDlg) {
    for (int nId :
         {IDC_EASTATUS_LEFT_VARKIND, IDC_EASTATUS_LEFT_TARGET, IDC_EASTATUS_RIGHT_VARKIND, IDC_EASTATUS_RIGHT_TARGET})
      selected.push_back(Selected(hDlg, nId));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_TRUE(EditorAlive());
  EXPECT_EQ((std::vector<int>{-1, -1, -1, -1}), selected);
  EXPECT_EQ(5, out.act.m_Params.At(1));
  EXPECT_EQ(7, out.act.m_Params.At(3));
  EXPECT_EQ(9, out.act.m_Params.At(10));
  EXPECT_EQ(-3, out.act.m_Params.At(12));
}

TEST_F(EactVarTest, OperandsAreClampedToTheirLimits) {
  ExpectClamped({
      {EACT_CREASEEVENTVAL, IDC_EAVAR_OPERAND, "1234567", 1, 999999},
      {EACT_CREASEEVENTVAL, IDC_EAVAR_OPERAND, "-1234567", 1, -999999},
      {EACT_CREASEGVAL, IDC_EAVAR_OPERAND, "1234567", 2, 999999},
      {EACT_STATUS, IDC_EASTATUS_CONST, "-1234567", 7, -999999},
      {EACT_CREASESALT, IDC_EASALT_AMOUNT, "1234567", 0, 999999},
      {EACT_CREASESALT, IDC_EASALT_AMOUNT, "-5", 0, -5},
  });
}

TEST_F(EactVarTest, NewVariableActionsOpenOnFirstVariableAndAssignment) {
  std::string strVar, strOp, strEventOp, strValue;
  NewAction(EACT_CREASEGVAL, [&](HWND hDlg) {
    strVar = Shown(hDlg, IDC_EAVAR_GVAL);
    strOp = Shown(hDlg, IDC_EAVAR_OPERATOR);
    strValue = guikit::GetItemText(hDlg, IDC_EAVAR_OPERAND);
    Press(hDlg, IDC_EACT_CANCEL);
  });
  NewAction(EACT_CREASEEVENTVAL, [&](HWND hDlg) {
    strEventOp = Shown(hDlg, IDC_EAVAR_OPERATOR);
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_EQ("001 ゴールド", strVar);
  EXPECT_EQ("＝", strOp);
  EXPECT_EQ("0", strValue);
  EXPECT_EQ("＝", strEventOp);
}

// A rename is written into the common variables at once: cancelling the action
// keeps it, the event editor shows it, and the shutdown saves it.
TEST_F(EactVarTest, RenamedCommonVariableOutlivesTheCancelledAction) {
  std::string strShown;
  Outcome out = NewAction(EACT_CREASEGVAL, [&](HWND hDlg) {
    Choose(hDlg, IDC_EAVAR_GVAL, 4);
    RenameThrough(hDlg, IDC_EAVAR_RENAME, "新しい名前");
    strShown = Shown(hDlg, IDC_EAVAR_GVAL);
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_EQ(0, out.nActs);
  EXPECT_EQ("005 新しい名前", strShown);
  EXPECT_EQ("005 新しい名前", out.strGValLine5);
  AppShutdown();
  VECTOR_CLASS<cGValInfo> saved;
  ASSERT_EQ(1, LoadVectorFile(&saved, "data\\GValInfo.dat"));
  ASSERT_LT(5, saved.Size());
  EXPECT_EQ("新しい名前", saved.At(5).m_strName);
}

// Without a chosen variable the rename buttons ask nothing.
TEST_F(EactVarTest, RenameWithoutAVariableAsksNothing) {
  struct RenameCase {
    int nKind, nComboId, nRenameId;
  };
  const RenameCase kCases[] = {
      {EACT_CREASEGVAL, IDC_EAVAR_GVAL, IDC_EAVAR_RENAME},
      {EACT_STATUS, IDC_EASTATUS_LEFT_GVAL, IDC_EASTATUS_LEFT_RENAME},
  };
  for (const RenameCase& c : kCases) {
    bool bAsked = false;
    NewAction(c.nKind, [&](HWND hDlg) {
      if (c.nKind == EACT_STATUS) Choose(hDlg, IDC_EASTATUS_LEFT, 1);
      SendDlgItemMessageA(hDlg, c.nComboId, CB_SETCURSEL, (WPARAM)-1, 0);
      PressInto(hDlg, c.nRenameId, [&](HWND hInput) {
        bAsked = true;
        Press(hInput, IDC_CANCEL);
      });
      Press(hDlg, IDC_EACT_CANCEL);
    });
    EXPECT_FALSE(bAsked) << c.nKind;
  }
}

TEST_F(EactVarTest, StatusRenameRefillsItsSide) {
  std::string strLeft, strRight;
  NewAction(EACT_STATUS, [&](HWND hDlg) {
    Choose(hDlg, IDC_EASTATUS_RIGHT, 3);
    Choose(hDlg, IDC_EASTATUS_RIGHT_GVAL, 1);
    RenameThrough(hDlg, IDC_EASTATUS_RIGHT_RENAME, "右の変数");
    strRight = Shown(hDlg, IDC_EASTATUS_RIGHT_GVAL);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("002 右の変数", strRight);
  EXPECT_EQ("右の変数", g_GValList.At(2).m_strName);
}

TEST_F(EactVarTest, OkGivesTheActionLine) {
  ExpectLines({
      {EACT_CREASESALT, [](HWND h) { Type(h, IDC_EASALT_AMOUNT, "-5"); }, "所持金の操作 : -5"},
      {EACT_CREASEEVENTVAL,
       [](HWND h) {
         Choose(h, IDC_EAVAR_OPERATOR, 2);
         Type(h, IDC_EAVAR_OPERAND, "3");
       },
       "イベント変数の操作 : イベント変数 － 3"},
      {EACT_CREASEGVAL,
       [](HWND h) {
         Choose(h, IDC_EAVAR_GVAL, 1);
         Choose(h, IDC_EAVAR_OPERATOR, 3);
         Type(h, IDC_EAVAR_OPERAND, "2");
       },
       "コモン変数の操作 : コモン変数「難易度」× 2"},
      {EACT_STATUS,
       [](HWND h) {
         Choose(h, IDC_EASTATUS_LEFT, 1);
         Choose(h, IDC_EASTATUS_RIGHT, 1);
         Type(h, IDC_EASTATUS_RANDOM1, "1");
         Type(h, IDC_EASTATUS_RANDOM2, "6");
         guikit::Click(h, IDC_EASTATUS_PERCENT);
       },
       "ステータスの操作： 「001 ゴールド」を ＝ 1～6％"},
  });
}

}  // namespace
