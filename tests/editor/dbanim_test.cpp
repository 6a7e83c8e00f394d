// The character- and effect-animation pages of the database sheet: frame rows,
// the frame editor, frame commands and the preview pictures.
#include <windows.h>

#include <algorithm>

#include "model/globals.h"
#include "resources/editor/database_rc.h"
#include "resources/editor/dbmedia_rc.h"
#include "tests/editor/dbsheet.h"
#include "tests/guikit/procdrive.h"

namespace {

using namespace dbsheet;
using namespace procdrive;

enum { TAB_CHARAANIM = 7, TAB_EFFECTANIM = 8 };

const std::vector<std::string> kStrikeRows = {
    "2-6 X+24", "3-8", "4-6 エフェクト開始", "4-14", "2-6 X-24", "0-1", std::string(64, '-')};

TEST(DatabaseCharaAnim, FrameRowsEditorAndFrameCommands) {
  std::string dir = stagedrive::StageProject("editor_db_charaanim");
  VECTOR_CLASS<cCharaAnimPat> before = LoadTable<cCharaAnimPat>(dir, PP_CHARAANIM);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_CHARAANIM);
  HWND hPage = s.Page();
  EXPECT_EQ("1 攻撃", ListLine(hPage, IDC_DBCHARAANIM_LIST, 0));
  EXPECT_EQ(kStrikeRows, Lines(hPage, IDC_DBANIM_FRAMES));
  EXPECT_EQ("攻撃", ItemText(hPage, IDC_DBANIM_NAME));
  RECT rc = {};
  GetClientRect(GetDlgItem(hPage, IDC_DBANIM_PREVIEW), &rc);
  EXPECT_EQ(48, rc.right);
  EXPECT_EQ(48, rc.bottom);

  // "挿入" then "ｷｬﾝｾﾙ" changes nothing; with OK the frame goes before the current row.
  SelectLine(hPage, IDC_DBANIM_FRAMES, 1);
  Command(hPage, IDC_DBANIM_INSERT, BN_CLICKED);
  HWND hFrame = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "アニメ");
  ASSERT_NE(nullptr, hFrame);
  EXPECT_EQ("0", ItemText(hFrame, IDC_ANIMFRAME_CELL));
  EXPECT_EQ("1", ItemText(hFrame, IDC_ANIMFRAME_TIME));
  launch::Answer(hFrame, IDC_DLG_CANCEL);
  guikit::Pump(200);
  EXPECT_EQ(kStrikeRows, Lines(hPage, IDC_DBANIM_FRAMES));
  Command(hPage, IDC_DBANIM_INSERT, BN_CLICKED);
  hFrame = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "アニメ");
  ASSERT_NE(nullptr, hFrame);
  SetDlgItemTextA(hFrame, IDC_ANIMFRAME_CELL, "5");
  SetDlgItemTextA(hFrame, IDC_ANIMFRAME_TIME, "7");
  SetDlgItemTextA(hFrame, IDC_ANIMFRAME_MOVEY, "-3");
  Click(hFrame, IDC_ANIMFRAME_EFFECTSTART);
  guikit::Pump(100);
  launch::Answer(hFrame, IDC_DLG_OK);
  guikit::Pump(200);
  std::vector<std::string> rows = kStrikeRows;
  rows.insert(rows.begin() + 1, "5-7 Y-3 エフェクト開始");
  EXPECT_EQ(rows, Lines(hPage, IDC_DBANIM_FRAMES));

  // A new animation has one frame, which cannot be deleted.
  Command(hPage, IDC_DB_ADD, BN_CLICKED);
  guikit::Pump(300);
  EXPECT_EQ(std::vector<std::string>({"0-1", std::string(64, '-')}), Lines(hPage, IDC_DBANIM_FRAMES));
  SelectLine(hPage, IDC_DBANIM_FRAMES, 0);
  Command(hPage, IDC_DBANIM_DELETE, BN_CLICKED);
  guikit::Pump(200);
  EXPECT_EQ(2, ListCount(hPage, IDC_DBANIM_FRAMES));

  // Frames copied from 攻撃 and pasted into the new animation keep every field.
  stagedrive::Activate(s.hSheet);
  ClickLine(hPage, IDC_DBCHARAANIM_LIST, 0);
  ClickLine(hPage, IDC_DBANIM_FRAMES, 0);
  stagedrive::CtrlKey('C');
  int nNew = ListCount(hPage, IDC_DBCHARAANIM_LIST) - 2;
  ClickLine(hPage, IDC_DBCHARAANIM_LIST, nNew);
  ClickLine(hPage, IDC_DBANIM_FRAMES, 0);
  stagedrive::CtrlKey('V');
  EXPECT_TRUE(stagedrive::Becomes(std::vector<std::string>({"2-6 X+24", "0-1", std::string(64, '-')}),
                                  [&] { return Lines(hPage, IDC_DBANIM_FRAMES); }, "frames"));

  s.Press(kApplyButton);
  VECTOR_CLASS<cCharaAnimPat> after = LoadTable<cCharaAnimPat>(dir, PP_CHARAANIM);
  ASSERT_EQ(before.Size() + 1, after.Size());
  const cCharaAnimPat& strike = after.At(1);
  ASSERT_EQ(before.At(1).m_Frames.Size() + 1, strike.m_Frames.Size());
  const cCharaAnim& added = strike.m_Frames.At(1);
  EXPECT_EQ(5, added.m_nCell);
  EXPECT_EQ(7, added.m_nTime);
  EXPECT_EQ(-3, added.m_nMoveY);
  EXPECT_EQ(1, added.m_bEffectStart);
  cCharaAnimPat& pasted = after.At(after.Size() - 1);
  ASSERT_EQ(2, pasted.m_Frames.Size());
  EXPECT_TRUE(pasted.m_Frames.At(0).IsEqual(&before.At(1).m_Frames.At(0)));
  for (int i = 2; i < before.Size(); ++i) EXPECT_TRUE(after.At(i).IsEqual(&before.At(i))) << i;
  s.CancelAndQuit();
}

// "ｸﾘｱ" on three marked animations: Apply stores them with empty names, preview 0
// and one frame, although the number field shows its minimum 1; a name typed into
// one of them stores that 1 with it, the others keep 0.
TEST(DatabaseCharaAnim, ClearedAnimationsKeepPreviewZeroUntilTyped) {
  std::string dir = stagedrive::StageProject("editor_db_charaanim_clear");
  VECTOR_CLASS<cCharaAnimPat> before = LoadTable<cCharaAnimPat>(dir, PP_CHARAANIM);
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  s.SelectTab(TAB_CHARAANIM);
  HWND hPage = s.Page();
  if (ListCount(hPage, IDC_DBCHARAANIM_LIST) < 5) {
    Command(hPage, IDC_DB_COUNT, BN_CLICKED);
    ASSERT_TRUE(AnswerInput(s, "データ数", "4"));
  }
  ASSERT_GE(ListCount(hPage, IDC_DBCHARAANIM_LIST), 5);
  SelectLine(hPage, IDC_DBCHARAANIM_LIST, 1);
  for (int nLine : {2, 3}) SendDlgItemMessageA(hPage, IDC_DBCHARAANIM_LIST, LB_SETSEL, TRUE, nLine);
  Send(hPage, IDC_DBCHARAANIM_LIST, LBN_SELCHANGE);
  Send(hPage, IDC_DB_CLEAR, BN_CLICKED);
  guikit::Pump(200);
  EXPECT_EQ("", ItemText(hPage, IDC_DBANIM_NAME));
  EXPECT_EQ("1", ItemText(hPage, IDC_DBANIM_PREVIEWNO)) << "the field shows its minimum";
  s.Press(kApplyButton);
  VECTOR_CLASS<cCharaAnimPat> after = LoadTable<cCharaAnimPat>(dir, PP_CHARAANIM);
  ASSERT_GE(after.Size(), 5);
  for (int n : {2, 3, 4}) {
    EXPECT_EQ("", after.At(n).m_strName) << n;
    EXPECT_EQ(0, after.At(n).m_nPreviewGraphic) << n;
    EXPECT_EQ(1, after.At(n).m_Frames.Size()) << n;
  }
  EXPECT_TRUE(after.At(1).IsEqual(&before.At(1))) << "the animation before them stays";

  SelectLine(hPage, IDC_DBCHARAANIM_LIST, 1);
  EXPECT_EQ("1", ItemText(hPage, IDC_DBANIM_PREVIEWNO));
  TypeBytes(GetDlgItem(hPage, IDC_DBANIM_NAME), "a");
  s.Press(kApplyButton);
  after = LoadTable<cCharaAnimPat>(dir, PP_CHARAANIM);
  EXPECT_EQ("a", after.At(2).m_strName);
  EXPECT_EQ(1, after.At(2).m_nPreviewGraphic) << "the typed change stores what the fields show";
  for (int n : {3, 4}) EXPECT_EQ(0, after.At(n).m_nPreviewGraphic) << n;
  s.CancelAndQuit();
}

// The preview and the frame editor's picture show the cell at their size: 48 by
// 48 on the character page, 64 by 64 on the effect page.
TEST(DatabaseAnimPreview, PicturesShowTheCellAtTheirSize) {
  std::string dir = stagedrive::StageProject("editor_db_animpreview");
  Sheet s(dir);
  ASSERT_NE(nullptr, s.hSheet);
  struct Case {
    int nTab, nList, nSize;
  } cases[] = {{TAB_CHARAANIM, IDC_DBCHARAANIM_LIST, 48}, {TAB_EFFECTANIM, IDC_DBEFFECTANIM_LIST, 64}};
  for (const Case& c : cases) {
    s.SelectTab(c.nTab);
    HWND hPage = s.Page();
    SelectLine(hPage, c.nList, 0);
    guikit::Pump(300);
    std::vector<COLORREF> shot = Shot(GetDlgItem(hPage, IDC_DBANIM_PREVIEW));
    ASSERT_EQ((size_t)(c.nSize * c.nSize), shot.size()) << c.nTab;
    EXPECT_NE(shot.end(), std::find_if(shot.begin(), shot.end(), [](COLORREF x) { return x != 0; }))
        << "the cell is drawn on black";
    SelectLine(hPage, IDC_DBANIM_FRAMES, 0);
    Command(hPage, IDC_DBANIM_EDIT, BN_CLICKED);
    HWND hFrame = guikit::WaitProcessDialog(s.e.pi.dwProcessId, "アニメ");
    ASSERT_NE(nullptr, hFrame);
    guikit::Pump(200);
    shot = Shot(GetDlgItem(hFrame, IDC_ANIMFRAME_PICTURE));
    ASSERT_EQ((size_t)(c.nSize * c.nSize), shot.size()) << c.nTab;
    EXPECT_NE(shot.end(), std::find_if(shot.begin(), shot.end(), [](COLORREF x) { return x != 0; }));
    launch::Answer(hFrame, IDC_DLG_CANCEL);
  }
  s.CancelAndQuit();
}

}  // namespace
