// The learn-skill, stock, shop-item, random-skill and ally-shop action dialogs,
// driven through the event editor and the chooser; stored actions of every kind
// of the variable and skill dialogs.
#include "resources/editor/eactskill_rc.h"
#include "tests/editor/eactdrive.h"
#include "tests/guikit/ctrldrive.h"

namespace {

using namespace ctrldrive;
using namespace eactdrive;

// Skill types with 5, 2, 1 (entry 0 only), 0 (not even entry 0) and 4 entries.
void MakeSkillTypes() {
  const int kEntries[] = {5, 2, 1, 0, 4};
  g_SkillLists.Clear();
  for (int t = 0; t < 5; ++t) {
    cSkillList type;
    type.m_strName = "型" + std::to_string(t);
    type.m_Skills.Resize(kEntries[t]);
    for (int k = 0; k < kEntries[t]; ++k) type.m_Skills.At(k).m_strName = "技" + std::to_string(t) + std::to_string(k);
    g_SkillLists.PushBack(type);
  }
}

class EactSkillTest : public ActionDialogTest {
 protected:
  void SetUp() override {
    ActionDialogTest::SetUp();
    MakeSkillTypes();
  }
};

// Skill index chosen in type 0, type then chosen, skill line shown after it.
struct TypeSwitchCase {
  int nSkill, nType;
  int nSelected;  // combo line; -1 none
  int nLines;
};

TEST_F(EactSkillTest, ChangingTheTypeKeepsTheSkillIndexWhenItExists) {
  const TypeSwitchCase kCases[] = {
      {4, 1, 0, 1},   // type 1 has skill 1 only
      {3, 4, 2, 3},   // type 4 has skill 3 too
      {2, 2, -1, 0},  // entry 0 only: no lines
      {2, 3, -1, 0},  // not even entry 0
  };
  for (int nKind : {EACT_ACQUIRESKILL, EACT_CREASESTOCK, EACT_ADDSHOPSKILL}) {
    for (const TypeSwitchCase& c : kCases) {
      SCOPED_TRACE(testing::Message() << nKind << " type " << c.nType);
      int nSelected = -2, nLines = -1;
      std::string strTypeLine, strSkillLine;
      Outcome out = NewAction(nKind, [&](HWND hDlg) {
        strTypeLine = Shown(hDlg, IDC_EASKILL_TYPE);
        strSkillLine = Shown(hDlg, IDC_EASKILL_SKILL);
        Choose(hDlg, IDC_EASKILL_SKILL, c.nSkill - 1);
        Choose(hDlg, IDC_EASKILL_TYPE, c.nType);
        nSelected = Selected(hDlg, IDC_EASKILL_SKILL);
        nLines = ItemCount(hDlg, IDC_EASKILL_SKILL);
        Press(hDlg, IDC_EACT_OK);
      });
      EXPECT_EQ("01 型0", strTypeLine);
      EXPECT_EQ("001 -技01", strSkillLine);
      EXPECT_EQ(c.nSelected, nSelected);
      EXPECT_EQ(c.nLines, nLines);
      EXPECT_EQ(c.nType, out.act.m_Params.At(0));
      EXPECT_EQ(c.nSelected + 1, out.act.m_Params.At(1));
      EXPECT_TRUE(EditorAlive());
    }
  }
}

// A stored skill type past the table (types removed since) opens without a
// selection and with no skill lines; so do types without skills.
TEST_F(EactSkillTest, StoredTypesWithoutSkillsOpenEmpty) {
  struct StoredCase {
    int nKind, nType;
  };
  const StoredCase kCases[] = {
      {EACT_ACQUIRESKILL, 9}, {EACT_CREASESTOCK, 5},    {EACT_ADDSHOPSKILL, -1},
      {EACT_ADDSHOPSKILL, 3}, {EACT_GETRANDOMSKILL, 7}, {EACT_CREASESTOCK, 2},
  };
  for (const StoredCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nKind << " type " << c.nType);
    cEventAct stored;
    stored.m_nKind = c.nKind;
    stored.m_Params.Resize(g_ActionKindTable[c.nKind].m_nParams);
    stored.m_Params.At(0) = c.nType;
    stored.m_Params.At(1) = 1;
    bool bTypeInTable = c.nType >= 0 && c.nType < g_SkillLists.Size();
    int nTypeSel = -2, nSkillLines = -1;
    Outcome out = EditAction(stored, [&](HWND hDlg) {
      nTypeSel = Selected(hDlg, IDC_EASKILL_TYPE);
      nSkillLines = c.nKind == EACT_GETRANDOMSKILL ? 0 : ItemCount(hDlg, IDC_EASKILL_SKILL);
      Press(hDlg, IDC_EACT_OK);
    });
    EXPECT_TRUE(EditorAlive());
    EXPECT_EQ(bTypeInTable ? c.nType : -1, nTypeSel);
    EXPECT_EQ(0, nSkillLines);
    EXPECT_EQ(1, out.nActs);
    EXPECT_FALSE(out.strLine.empty());
  }
}

// Every kind of these dialogs opens a stored action as it is, and OK without a
// change stores the same parameters.
TEST_F(EactSkillTest, StoredActionsComeBackUnchanged) {
  const std::vector<std::pair<int, std::vector<int>>> kStored = {
      {EACT_CREASEEVENTVAL, {5, -42}},
      {EACT_CREASEGVAL, {4, 6, 77}},
      {EACT_STATUS, {1, 0, 3, 0, 1, 2, 3, 5, 6, 7, 0, 4, 0, 1, 1, 0}},
      {EACT_CREASESALT, {-300}},
      {EACT_ACQUIRESKILL, {4, 3}},
      {EACT_CREASESTOCK, {1, 1, -7}},
      {EACT_ADDSHOPSKILL, {0, 4, 0, 12}},
      {EACT_GETRANDOMSKILL, {4, 2, 9, 1, 3}},
      {EACT_CHANGEFRIENDSHOP, {2, -4}},
  };
  for (const auto& stored : kStored) {
    SCOPED_TRACE(stored.first);
    cEventAct act;
    act.m_nKind = stored.first;
    for (int n : stored.second) act.m_Params.PushBack(n);
    Outcome out = EditAction(act, [](HWND hDlg) { Press(hDlg, IDC_EACT_OK); });
    EXPECT_EQ(1, out.nActs);
    EXPECT_EQ(stored.second, Params(out.act));
  }
}

TEST_F(EactSkillTest, ShopItemStartsUnlimitedWithTheAddedStockDisabled) {
  bool bTicked = false;
  std::vector<bool> enabled;
  std::string strStock;
  Outcome out = NewAction(EACT_ADDSHOPSKILL, [&](HWND hDlg) {
    bTicked = Checked(hDlg, IDC_EASHOP_UNLIMITED);
    strStock = guikit::GetItemText(hDlg, IDC_EASHOP_STOCK);
    enabled.push_back(Enabled(hDlg, IDC_EASHOP_STOCK));
    guikit::Click(hDlg, IDC_EASHOP_UNLIMITED);
    enabled.push_back(Enabled(hDlg, IDC_EASHOP_STOCK));
    enabled.push_back(Enabled(hDlg, IDC_EASHOP_STOCK_SPIN));
    Type(hDlg, IDC_EASHOP_STOCK, "150");
    guikit::Click(hDlg, IDC_EASHOP_UNLIMITED);
    enabled.push_back(Enabled(hDlg, IDC_EASHOP_STOCK));
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_TRUE(bTicked);
  EXPECT_EQ("1", strStock);
  EXPECT_EQ((std::vector<bool>{false, true, true, false}), enabled);
  EXPECT_EQ((std::vector<int>{0, 1, 1, 99}), Params(out.act));
  EXPECT_EQ("商品の追加 : 技01", out.strLine);
}

TEST_F(EactSkillTest, RandomSkillStartsOnRankZeroStockOnce) {
  std::vector<std::string> shown;
  Outcome out = NewAction(EACT_GETRANDOMSKILL, [&](HWND hDlg) {
    shown = {Shown(hDlg, IDC_EASKILL_TYPE), guikit::GetItemText(hDlg, IDC_EARANDOM_RANK1),
             guikit::GetItemText(hDlg, IDC_EARANDOM_RANK2), Shown(hDlg, IDC_EARANDOM_MODE),
             guikit::GetItemText(hDlg, IDC_EARANDOM_TIMES)};
    Press(hDlg, IDC_EACT_OK);
  });
  EXPECT_EQ((std::vector<std::string>{"01 型0", "0", "0", "ストックを獲得", "1"}), shown);
  EXPECT_EQ("スキルをランダムに獲得 : 型0 ランク 0～0 の ストックを獲得 回数1", out.strLine);
}

TEST_F(EactSkillTest, AmountsAreClampedToTheirLimits) {
  ExpectClamped({
      {EACT_CREASESTOCK, IDC_EASKILL_AMOUNT, "100", 2, 99},
      {EACT_CREASESTOCK, IDC_EASKILL_AMOUNT, "-100", 2, -99},
      {EACT_CHANGEFRIENDSHOP, IDC_EASKILL_AMOUNT, "100", 1, 99},
      {EACT_GETRANDOMSKILL, IDC_EARANDOM_RANK1, "1000", 1, 999},
      {EACT_GETRANDOMSKILL, IDC_EARANDOM_RANK2, "1000", 2, 999},
      {EACT_GETRANDOMSKILL, IDC_EARANDOM_TIMES, "0", 4, 1},
      {EACT_ADDSHOPSKILL, IDC_EASHOP_STOCK, "0", 3, 1},
  });
}

TEST_F(EactSkillTest, OkGivesTheActionLine) {
  ExpectLines({
      {EACT_CREASESTOCK, [](HWND) {}, "ストックの操作 : 技01 +1"},
      {EACT_ACQUIRESKILL, [](HWND h) { Choose(h, IDC_EASKILL_SKILL, 2); }, "スキルの習得 : 技03"},
      {EACT_CHANGEFRIENDSHOP, [](HWND) {}, "仲間屋の変更 : " + g_FriendList.At(1).m_strName + " +0"},
      {EACT_GETRANDOMSKILL,
       [](HWND h) {
         Choose(h, IDC_EASKILL_TYPE, 4);
         Type(h, IDC_EARANDOM_RANK2, "3");
         Choose(h, IDC_EARANDOM_MODE, 1);
         Type(h, IDC_EARANDOM_TIMES, "2");
       },
       "スキルをランダムに獲得 : 型4 ランク 0～3 の 在庫を増加 回数2"},
  });
}

TEST_F(EactSkillTest, AllyShopStartsOnAllyOneAndNeedsEntryZero) {
  std::string strAlly;
  NewAction(EACT_CHANGEFRIENDSHOP, [&](HWND hDlg) {
    strAlly = Shown(hDlg, IDC_EAFRIEND_ALLY);
    Press(hDlg, IDC_EACT_CANCEL);
  });
  EXPECT_EQ("001 " + g_FriendList.At(1).m_strName, strAlly);
  for (int nAllies : {1, 0}) {
    g_FriendList.Resize(nAllies);
    int nLines = -1;
    Outcome out = NewAction(EACT_CHANGEFRIENDSHOP, [&](HWND hDlg) {
      nLines = ItemCount(hDlg, IDC_EAFRIEND_ALLY);
      Press(hDlg, IDC_EACT_OK);
    });
    EXPECT_EQ(0, nLines);
    EXPECT_TRUE(EditorAlive());
    EXPECT_EQ(1, out.nActs);
  }
}

}  // namespace
