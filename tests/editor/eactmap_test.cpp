// The map-cursor, warp, enemy-group, copy-enemy, ally-placement, start-position,
// party, map-chip and event-graphic action dialogs, driven through the chooser of a
// stage event's editor.
#include "editor/event/eactmap.h"

#include "editor/picturecell.h"
#include "model/globals.h"
#include "resources/editor/eactmap_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/editor/stagedrive.h"
#include "tests/guikit/ctrldrive.h"

namespace {

using namespace ctrldrive;
using namespace eactdrive;

using ActionDialogMapTest = ActionDialogTest;

TEST_F(ActionDialogMapTest, MapCursorEnablesByTargetAndStoresHiddenCells) {
  ASSERT_GT(g_Stage.m_GroupPos.Size(), 1);
  Outcome out = NewAction(EACT_SETMAPCURSOR, [&](HWND hDlg) {
    EXPECT_EQ("マップカーソルの移動", guikit::GetText(hDlg));
    EXPECT_EQ("このイベント", Shown(hDlg, IDC_EAMAP_TARGET));
    EXPECT_EQ(0, Selected(hDlg, IDC_EAMAP_GROUP)) << "group 1";
    EXPECT_EQ("0", GetItemText(hDlg, IDC_EAMAP_X));
    struct {
      int nTarget;
      bool bGroup, bCell;
    } const kTargets[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, false, true}};
    for (const auto& c : kTargets) {
      Choose(hDlg, IDC_EAMAP_TARGET, c.nTarget);
      EXPECT_EQ(c.bGroup, Enabled(hDlg, IDC_EAMAP_GROUP)) << c.nTarget;
      EXPECT_EQ(c.bCell, Enabled(hDlg, IDC_EAMAP_X)) << c.nTarget;
      EXPECT_EQ(c.bCell, Enabled(hDlg, IDC_EAMAP_Y)) << c.nTarget;
    }
    Choose(hDlg, IDC_EAMAP_TARGET, 3);
    Type(hDlg, IDC_EAMAP_X, "5");
    Type(hDlg, IDC_EAMAP_Y, "7");
    Choose(hDlg, IDC_EAMAP_TARGET, 0);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("マップカーソルの移動 : このイベント", out.strLine);
  EXPECT_EQ((std::vector<int>{0, 1, 5, 7}), Params(out.act));
}

// Typed numbers are held within each edit's range.
const std::vector<ClampCase> kClampCases = {
    {EACT_SETMAPCURSOR, IDC_EAMAP_X, "100", 2, 64, nullptr},
    {EACT_SETMAPCURSOR, IDC_EAMAP_X, "-3", 2, 0, nullptr},
    {EACT_WARP, IDC_EAMAP_Y, "65", 2, 64, " : (0,64)"},
    {EACT_CREASEENEMYGROUP, IDC_EAGROUP_NUMBER, "0", 0, 1, " : グループ 1 を ON"},
    {EACT_CREASEENEMYGROUP, IDC_EAGROUP_NUMBER, "250", 0, 100, " : グループ 100 を ON"},
    {EACT_COPYENEMY, IDC_EACOPY_NUMBER, "250", 0, 100, " : グループ 100"},
    {EACT_PUTFRIEND, IDC_EAMAP_X, "80", 3, 64, nullptr},
    {EACT_CHANGEPARTY, IDC_EAPARTY_COUNT, "-150", 1, -99, nullptr},
    {EACT_CHANGEPARTY, IDC_EAPARTY_COUNT, "0", 1, 0, nullptr},
    {EACT_CHANGEEVENTPIC, IDC_EAEVPIC_NUMBER, "600", 0, 511, " : 511 番に変更"},
};

TEST_F(ActionDialogMapTest, TypedNumbersAreStoredWithinTheirRanges) { ExpectClamped(kClampCases); }

TEST_F(ActionDialogMapTest, PartyLineShowsTheAllyAndTheSignedCount) {
  ASSERT_GT(g_FriendList.Size(), 1);
  Outcome out = NewAction(EACT_CHANGEPARTY, [&](HWND hDlg) {
    EXPECT_EQ("パーティーの変更", guikit::GetText(hDlg));
    EXPECT_EQ(0, Selected(hDlg, IDC_EAPARTY_FRIEND));
    EXPECT_EQ("1", GetItemText(hDlg, IDC_EAPARTY_COUNT));
    Type(hDlg, IDC_EAPARTY_COUNT, "-150");
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("パーティーの変更 : " + g_FriendList.At(1).m_strName + " -99", out.strLine);
  EXPECT_EQ((std::vector<int>{1, -99}), Params(out.act));
}

TEST_F(ActionDialogMapTest, NewWarpAndEnemyDialogsOpenWithTheirDefaults) {
  Outcome out = NewAction(EACT_WARP, [&](HWND hDlg) {
    EXPECT_EQ("ワープ", guikit::GetText(hDlg));
    EXPECT_EQ("イベント発生条件の対象", Shown(hDlg, IDC_EAMAP_TARGET));
    EXPECT_EQ("0", GetItemText(hDlg, IDC_EAMAP_X));
    EXPECT_TRUE(Checked(hDlg, IDC_EAMAP_FAIL));
    Type(hDlg, IDC_EAMAP_X, "3");
    Type(hDlg, IDC_EAMAP_Y, "4");
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("ワープ : (3,4)", out.strLine);
  EXPECT_EQ((std::vector<int>{0, 3, 4, 1}), Params(out.act));
  out = NewAction(EACT_CREASEENEMYGROUP, [&](HWND hDlg) {
    EXPECT_EQ("敵グループの操作", guikit::GetText(hDlg));
    EXPECT_EQ("1", GetItemText(hDlg, IDC_EAGROUP_NUMBER));
    EXPECT_EQ("ON", Shown(hDlg, IDC_EAGROUP_SWITCH));
    EXPECT_FALSE(Checked(hDlg, IDC_EAMAP_FAIL));
    Choose(hDlg, IDC_EAGROUP_SWITCH, 0);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("敵グループの操作 : グループ 1 を OFF", out.strLine);
  EXPECT_EQ((std::vector<int>{1, 0, 0}), Params(out.act));
  out = NewAction(EACT_COPYENEMY, [&](HWND hDlg) {
    EXPECT_EQ("敵のコピー", guikit::GetText(hDlg));
    EXPECT_EQ("1", GetItemText(hDlg, IDC_EACOPY_NUMBER));
    EXPECT_TRUE(Checked(hDlg, IDC_EAMAP_FAIL));
    EXPECT_FALSE(Checked(hDlg, IDC_EACOPY_STATE));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("敵のコピー : グループ 1", out.strLine);
  EXPECT_EQ((std::vector<int>{1, 1, 0}), Params(out.act));
}

TEST_F(ActionDialogMapTest, AllyPlacementEnablesByItsBoxesAndStoresDisabledOnes) {
  ASSERT_GT(g_FriendList.Size(), 1);
  Outcome out = NewAction(EACT_PUTFRIEND, [&](HWND hDlg) {
    EXPECT_EQ("味方の配置", guikit::GetText(hDlg));
    EXPECT_EQ(0, Selected(hDlg, IDC_EAPUT_FRIEND)) << "ally 1";
    EXPECT_TRUE(Checked(hDlg, IDC_EAPUT_FROMPARTY));
    EXPECT_TRUE(Checked(hDlg, IDC_EAPUT_HERE));
    EXPECT_FALSE(Checked(hDlg, IDC_EAPUT_JOIN));
    for (int nId : {IDC_EAMAP_X, IDC_EAMAP_Y, IDC_EAPUT_JOIN}) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
    Click(hDlg, IDC_EAPUT_FROMPARTY);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAPUT_JOIN));
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMAP_X));
    Click(hDlg, IDC_EAPUT_JOIN);
    Click(hDlg, IDC_EAPUT_HERE);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMAP_X));
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMAP_Y));
    Type(hDlg, IDC_EAMAP_X, "5");
    Type(hDlg, IDC_EAMAP_Y, "6");
    Click(hDlg, IDC_EAPUT_FROMPARTY);
    EXPECT_FALSE(Enabled(hDlg, IDC_EAPUT_JOIN));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("味方の配置 : " + g_FriendList.At(1).m_strName + " (5,6)", out.strLine);
  EXPECT_EQ((std::vector<int>{1, 1, 0, 5, 6, 1}), Params(out.act));
}

TEST_F(ActionDialogMapTest, StartPositionOffersTheStagesGroupsFromOne) {
  ASSERT_GT(g_Stage.m_GroupPos.Size(), 1);
  std::string strItem;
  Outcome out = NewAction(EACT_CHANGESTARTPOS, [&](HWND hDlg) {
    EXPECT_EQ("初期位置の変更", guikit::GetText(hDlg));
    strItem = Shown(hDlg, IDC_EAMAP_GROUP);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("01 " + g_Stage.m_GroupPos.At(1).m_strName, strItem);
  EXPECT_EQ("初期位置の変更", out.strLine);
  EXPECT_EQ((std::vector<int>{1}), Params(out.act));
}

TEST_F(ActionDialogMapTest, MapChipNumbersFromOneAndStoresIndexesFromZero) {
  ASSERT_GT(g_LandList.Size(), 1);
  std::string strFrom, strTo;
  Outcome out = NewAction(EACT_CHANGEMAPCHIP, [&](HWND hDlg) {
    EXPECT_EQ("マップチップの変更", guikit::GetText(hDlg));
    EXPECT_EQ("マップ全範囲内", Shown(hDlg, IDC_EACHIP_AREA));
    EXPECT_EQ("全て", Shown(hDlg, IDC_EACHIP_WHICH));
    strFrom = Shown(hDlg, IDC_EACHIP_FROM);
    EXPECT_FALSE(Enabled(hDlg, IDC_EACHIP_FROM));
    EXPECT_EQ(0, Selected(hDlg, IDC_EAMAP_GROUP));
    EXPECT_FALSE(Enabled(hDlg, IDC_EAMAP_GROUP));
    Choose(hDlg, IDC_EACHIP_WHICH, 1);
    EXPECT_TRUE(Enabled(hDlg, IDC_EACHIP_FROM));
    Choose(hDlg, IDC_EACHIP_AREA, 6);
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMAP_GROUP));
    Choose(hDlg, IDC_EACHIP_AREA, 0);
    Choose(hDlg, IDC_EACHIP_WHICH, 0);
    Choose(hDlg, IDC_EACHIP_TO, 1);
    strTo = Shown(hDlg, IDC_EACHIP_TO);
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ("001 " + g_LandList.At(0).m_strName, strFrom);
  EXPECT_EQ("002 " + g_LandList.At(1).m_strName, strTo);
  EXPECT_EQ("マップチップの変更 : マップ全範囲内 の 全て を " + g_LandList.At(1).m_strName + " に変更", out.strLine);
  EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 1}), Params(out.act));
  out = NewAction(EACT_CHANGEMAPCHIP, [&](HWND hDlg) { Press(hDlg, IDC_EACT_OK); });
  EXPECT_EQ("マップチップの変更 : マップ全範囲内 の 全て を " + g_LandList.At(0).m_strName + " に変更", out.strLine);
}

// A chip past the terrain table shows no selection; OK keeps it instead of -1.
TEST_F(ActionDialogMapTest, ChipPastTheTerrainTableIsKeptOnOk) {
  cEventAct act;
  act.m_nKind = EACT_CHANGEMAPCHIP;
  for (int n : {1, 1, 900, 901, 1}) act.m_Params.PushBack(n);
  Outcome out = EditAction(act, [&](HWND hDlg) {
    EXPECT_EQ(-1, Selected(hDlg, IDC_EACHIP_FROM));
    EXPECT_EQ(-1, Selected(hDlg, IDC_EACHIP_TO));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ((std::vector<int>{1, 1, 900, 901, 1}), Params(out.act));
}

TEST_F(ActionDialogMapTest, EventGraphicPickerFillsTheEditAndThePreview) {
  cEventAct act;
  act.m_nKind = EACT_CHANGEEVENTPIC;
  act.m_Params.PushBack(0);
  int nLitBefore = -1, nDiffer = -1;
  std::string strPicked;
  Outcome out = EditAction(act, [&](HWND hDlg) {
    EXPECT_EQ("イベントのグラフィックを変更", guikit::GetText(hDlg));
    DLG_EACT_CHANGEEVENTPIC* lpDlg = LiveDialog<DLG_EACT_CHANGEEVENTPIC>();
    ASSERT_NE(nullptr, lpDlg);
    DIB_CLASS& back = lpDlg->m_Preview[0].m_Ctrl.m_BackDib;
    auto Lit = [&] {
      GdiFlush();
      int n = 0;
      for (int i = 0; i < 32 * 32; ++i) n += (*(const DWORD*)(back.m_lpBits + i * 4) & 0xFFFFFF) != 0;
      return n;
    };
    nLitBefore = Lit();
    PressInto(hDlg, IDC_EAEVPIC_LIST, [&](HWND hPicker) {
      POINT pt = {0 * 32 + 16, 3 * 32 + 16};
      ClientToScreen(hPicker, &pt);
      stagedrive::Click(pt);
    });
    strPicked = GetItemText(hDlg, IDC_EAEVPIC_NUMBER);
    InvalidateRect(hDlg, nullptr, TRUE);
    guikit::Pump(50);
    DIB_CLASS expected;
    ASSERT_EQ(1, expected.Create(32, 32, 32, 0));
    expected.Clear(RGB(0, 0, 0));
    DrawEventGraphic(expected, 0, 0, 3, FALSE);
    GdiFlush();
    nDiffer = memcmp(expected.m_lpBits, back.m_lpBits, 32 * 32 * 4) != 0;
    EXPECT_GT(Lit(), 0);
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_EQ(0, nLitBefore) << "graphic 0 shows black";
  EXPECT_EQ("3", strPicked);
  EXPECT_EQ(0, nDiffer);
  EXPECT_EQ((std::vector<int>{0}), Params(out.act)) << "Cancel keeps the action";
}

// A group the stage no longer has shows no selection, and OK stores 0 for it.
TEST_F(ActionDialogMapTest, GroupPastTheStagesGroupsIsStoredAsZero) {
  cEventAct act;
  act.m_nKind = EACT_SETMAPCURSOR;
  for (int n : {2, 50, 3, 4}) act.m_Params.PushBack(n);
  Outcome out = EditAction(act, [&](HWND hDlg) {
    EXPECT_EQ(-1, Selected(hDlg, IDC_EAMAP_GROUP));
    EXPECT_TRUE(Enabled(hDlg, IDC_EAMAP_GROUP));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ((std::vector<int>{2, 0, 3, 4}), Params(out.act));
}

}  // namespace
