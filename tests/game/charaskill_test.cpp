// The game's skill operations on characters and the skill-list rules: active
// skill, placing, swapping, reserve, forgetting into the stock, equipping from the
// stock, full uses, remembered menu positions, list stepping and entry counts.
#include "game/map/charalogic.h"
#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "tests/guikit/guikit.h"
#include "tests/model/chara_world.h"

namespace {

class CharaSkillTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    // Sword skills 1 and 2 can be active; skill 1 is the class's normal attack.
    for (int k = 1; k <= 2; ++k) g_SkillLists[0].m_Skills[k].m_bBattleSkill = 1;
    g_ClassList[1].m_nAttackType = 0;
    g_ClassList[1].m_nAttackSkill = 1;
    m_Party.InitDefault();
    m_Party.m_Stock.Resize(2);
    m_Party.m_Stock[0].Resize(3);
    m_Party.m_Stock[1].Resize(3);
    m_Ally.m_nClass = 1;
    m_Ally.ApplyClass(false);
    m_Ally.RebuildSkillSlots(true);
  }
  cSkill& Sword(int k) { return g_SkillLists[0].m_Skills[k]; }
  std::vector<int> Held(int nList) {
    std::vector<int> v;
    for (const cAcqSkill& e : m_Ally.m_Slots[nList]) v.push_back(e.m_nSkill);
    return v;
  }
  charaworld::TablesScope m_Scope;
  cParty m_Party;
  cFriend m_Ally;
};

TEST_F(CharaSkillTest, ActiveSkillMarksOneEntryInAutoMode) {
  g_System.m_nBattleCommandMode = 1;
  m_Ally.m_Slots[0][0].m_nSkill = 1;
  m_Ally.m_Slots[0][1].m_nSkill = 2;
  EXPECT_EQ(1, m_Ally.SetActiveSkill(0, 1));
  int l = 9, k = 9;
  m_Ally.GetActiveSkillPos(&l, &k);
  EXPECT_EQ(0, l);
  EXPECT_EQ(1, k);
  EXPECT_EQ(&m_Ally.m_Slots[0][1], m_Ally.GetActiveSkillEntry());

  Sword(2).m_nKind = 8;  // armour can never be active: refused, the mark stays
  EXPECT_EQ(0, m_Ally.SetActiveSkill(0, 1));
  EXPECT_EQ(0, m_Ally.SetActiveSkill(5, 0));
  EXPECT_EQ(1, m_Ally.GetActiveSkillSlot());

  EXPECT_EQ(1, m_Ally.SetDefaultActiveSkill());  // the normal attack in slot 0
  EXPECT_EQ(0, m_Ally.GetActiveSkillSlot());
  m_Ally.m_Slots[0][0].m_nSkill = 0;  // not learned: the slot search clears every mark
  m_Ally.SetDefaultActiveSkill();
  EXPECT_EQ(-1, m_Ally.GetActiveSkillList());
  EXPECT_EQ(nullptr, m_Ally.GetActiveSkillEntry());
  g_ClassList[1].m_bNoAttack = 1;  // a class without a default skill: nothing done
  m_Ally.m_Slots[0][1].m_bEquipped = 1;
  EXPECT_EQ(0, m_Ally.SetDefaultActiveSkill());
  EXPECT_EQ(1, m_Ally.GetActiveSkillSlot());

  g_System.m_nBattleCommandMode = 0;  // manual mode: always (0, 0)
  m_Ally.GetActiveSkillPos(&l, &k);
  EXPECT_EQ(0, l);
  EXPECT_EQ(0, k);
}

TEST_F(CharaSkillTest, AnActiveSkillWithoutSpGivesWayToTheNormalAttack) {
  g_System.m_nBattleCommandMode = 1;
  m_Ally.m_Slots[0][0].m_nSkill = 1;
  m_Ally.m_Slots[0][1].m_nSkill = 2;
  Sword(2).m_nSpCost = 5;
  m_Ally.SetActiveSkill(0, 1);
  m_Ally.m_Param[1].m_nValue = 5;
  m_Ally.CheckActiveSkill();
  EXPECT_EQ(1, m_Ally.GetActiveSkillSlot());
  m_Ally.m_Param[1].m_nValue = 4;
  m_Ally.ResetForStage();
  EXPECT_EQ(0, m_Ally.GetActiveSkillSlot());
}

TEST_F(CharaSkillTest, PlacingAndSwappingFollowTheSlots) {
  // Slot 0 takes category 0 only, slot 1 every category; skill 2 is category 1.
  EXPECT_EQ(0, m_Ally.SetLearnedSkill(0, 0, 2, 1));
  EXPECT_EQ(0, m_Ally.SetLearnedSkill(0, 0, 0, 1));
  EXPECT_EQ(0, m_Ally.SetLearnedSkill(0, 7, 1, 1));
  Sword(1).m_nResourceType = 1;
  Sword(1).m_nUseLimit = 3;
  EXPECT_EQ(1, m_Ally.SetLearnedSkill(0, 0, 1, 1));
  EXPECT_EQ(3, m_Ally.m_Slots[0][0].m_nUses);
  EXPECT_EQ(1, m_Ally.SetLearnedSkill(0, 1, 2, 1));
  EXPECT_EQ(0, m_Ally.SwapLearnedSkills(0, 0, 1));  // skill 2 does not fit slot 0
  EXPECT_EQ(std::vector<int>({1, 2}), Held(0));
  m_Ally.m_Slots[0][1].m_nSkill = 0;
  EXPECT_EQ(1, m_Ally.SwapLearnedSkills(0, 0, 1));  // with an empty slot
  EXPECT_EQ(std::vector<int>({0, 1}), Held(0));
  EXPECT_EQ(3, m_Ally.m_Slots[0][1].m_nUses);
  EXPECT_EQ(0, m_Ally.m_Slots[0][1].m_Slot.m_AcqConds.Size()) << "slot definitions stay";
}

TEST_F(CharaSkillTest, ReserveTakesTheSkillOfAnAllyOnly) {
  m_Ally.m_Slots[0][1].m_nSkill = 2;
  EXPECT_EQ(0, m_Ally.MoveToReserve(0, 0)) << "empty slot";
  EXPECT_EQ(0, m_Ally.MoveToReserve(1, 0)) << "a list without reserve";
  EXPECT_EQ(1, m_Ally.MoveToReserve(0, 1));
  EXPECT_EQ(2, m_Ally.m_Reserve[0][0].m_nSkill);
  EXPECT_EQ(0, m_Ally.m_Slots[0][1].m_nSkill);
  m_Ally.m_Reserve[0][1].m_nSkill = 1;
  m_Ally.m_Slots[0][1].m_nSkill = 2;
  EXPECT_EQ(0, m_Ally.MoveToReserve(0, 1)) << "full reserve";
  cEnemy foe;
  foe.m_nKind = 1;
  foe.m_nClass = 1;
  foe.RebuildSkillSlots(true);
  foe.m_Slots[0][1].m_nSkill = 2;
  EXPECT_EQ(0, foe.MoveToReserve(0, 1));
}

TEST_F(CharaSkillTest, UnlearnSkillResults) {
  struct Case {
    const char* lpName;
    int nSkill, bNoForget, bToStock, nStockEntries, nResult, nHeldAfter, nStockAfter;
  } cases[] = {
      {"empty slot: nothing done", 0, 0, 1, 3, 0, 0, 0},
      {"cannot be forgotten", 1, 1, 1, 3, 1, 1, 0},
      {"the stock is full", 1, 0, 1, 0, 2, 1, 0},
      {"forgotten into the stock", 1, 0, 1, 3, 0, 0, 1},
      {"forgotten without the stock", 1, 0, 0, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    m_Party.m_Stock[0].Resize(c.nStockEntries);
    Sword(1).m_bNoForget = c.bNoForget;
    m_Ally.m_Slots[0][0].m_nSkill = c.nSkill;
    EXPECT_EQ(c.nResult, m_Ally.UnlearnSkill(0, 0, c.bToStock, &m_Party)) << c.lpName;
    EXPECT_EQ(c.nHeldAfter, m_Ally.m_Slots[0][0].m_nSkill) << c.lpName;
    EXPECT_EQ(c.nStockAfter, m_Party.GetStockCount(0, 1)) << c.lpName;
  }
}

TEST_F(CharaSkillTest, EquipFromStockResults) {
  g_SkillLists[0].m_bMultiSame = 0;
  struct Case {
    const char* lpName;
    int nSlot, nHeld, bReserve, bReserveFull, bNoForget, nStockEntries, nResult;
    std::vector<int> held;
    int nStock1, nStock2;
  } cases[] = {
      {"slot refuses", 0, 0, 1, 0, 0, 3, 4, {0, 0}, 0, 1},
      {"into an empty slot", 1, 0, 1, 0, 0, 3, 0, {0, 2}, 0, 0},
      {"the old skill to the reserve", 1, 1, 1, 0, 0, 3, 0, {0, 2}, 0, 0},
      {"the reserve is full", 1, 1, 1, 1, 0, 3, 1, {0, 1}, 0, 1},
      {"the old skill cannot be forgotten", 1, 1, 0, 0, 1, 3, 2, {0, 1}, 0, 1},
      {"the old skill back to the stock", 1, 1, 0, 0, 0, 3, 0, {0, 2}, 1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_SkillLists[0].m_bReserve = c.bReserve;
    g_SkillLists[0].m_bForgetToStock = 1;
    Sword(1).m_bNoForget = c.bNoForget;
    m_Party.m_Stock[0].Resize(c.nStockEntries);
    m_Party.AddStock(0, 2, 1);
    m_Ally.m_Slots[0][c.nSlot].m_nSkill = c.nHeld;
    if (c.bReserveFull)
      for (cAcqSkill& r : m_Ally.m_Reserve[0]) r.m_nSkill = 2;
    EXPECT_EQ(c.nResult, m_Ally.EquipSkillFromStock(0, c.nSlot, 2, &m_Party)) << c.lpName;
    EXPECT_EQ(c.held, Held(0)) << c.lpName;
    EXPECT_EQ(c.nStock1, m_Party.GetStockCount(0, 1)) << c.lpName;
    EXPECT_EQ(c.nStock2, m_Party.GetStockCount(0, 2)) << c.lpName;
  }
}

TEST_F(CharaSkillTest, FullUsesAndReturningOnRelease) {
  Sword(1).m_nResourceType = 1;
  Sword(1).m_nUseLimit = 3;
  m_Ally.m_Slots[0][0].m_nSkill = 1;
  m_Ally.m_Slots[0][0].m_nUses = 2;
  m_Ally.m_Slots[0][1].m_nSkill = 2;
  EXPECT_EQ(1, m_Ally.HasFullSkillUses(0, 0, 0));
  EXPECT_EQ(0, m_Ally.HasFullSkillUses(0, 0, 1));
  EXPECT_EQ(1, m_Ally.HasFullSkillUses(0, 1, 1)) << "an SP skill";
  m_Ally.m_Slots[0][0].m_nUses = 3;
  EXPECT_EQ(1, m_Ally.HasFullSkillUses(0, 0, 1));

  EXPECT_EQ(0, m_Ally.ReturnSkillsOnRelease(&m_Party));
  g_SkillLists[0].m_bForgetOnRelease = 1;
  EXPECT_EQ(1, m_Ally.ReturnSkillsOnRelease(&m_Party));
  EXPECT_EQ(std::vector<int>({0, 0}), Held(0));
  EXPECT_EQ(1, m_Party.GetStockCount(0, 1));
  EXPECT_EQ(1, m_Party.GetStockCount(0, 2));
  EXPECT_EQ(0, m_Ally.ReturnSkillsOnRelease(&m_Party)) << "nothing left to return";
}

TEST_F(CharaSkillTest, RememberedMapSkillMovesToTheFirstUsableList) {
  m_Ally.m_Slots[1][1].m_nSkill = 1;
  g_SkillLists[1].m_Skills[1].m_bMapSkill = 1;
  m_Ally.m_SlotRefs[0][0] = 1;
  m_Ally.m_SlotRefs[0][1] = 1;
  int l = -1, k = -1;
  EXPECT_EQ(1, m_Ally.GetLastMapSkill(&l, &k));
  EXPECT_EQ(1, l);
  EXPECT_EQ(1, k);
  g_SkillLists[1].m_Skills[1].m_bMapSkill = 0;  // no longer usable there: (first list, 0)
  EXPECT_EQ(1, m_Ally.GetLastMapSkill(&l, &k));
  EXPECT_EQ(0, l);
  EXPECT_EQ(0, k);
  for (cSkillList& list : g_SkillLists) list.m_SceneFlags[SKILL_SCENE_MAP_SKILL] = 0;
  EXPECT_EQ(0, m_Ally.GetLastMapSkill(&l, &k));
}

TEST_F(CharaSkillTest, ListStepping) {
  cSkillList third = g_SkillLists[1];
  g_SkillLists.PushBack(third);
  NumberSkillLists(&g_SkillLists);
  for (cSkillList& list : g_SkillLists) list.m_SceneFlags[SKILL_SCENE_SHOP] = 0;
  g_SkillLists[1].m_SceneFlags[SKILL_SCENE_SHOP] = 1;
  EXPECT_EQ(1, CountSkillListsWith(SKILL_SCENE_SHOP));
  int l = 1;
  EXPECT_FALSE(SkillListNextWrap(&l, SKILL_SCENE_SHOP)) << "one flagged list";
  EXPECT_EQ(1, l);
  l = 0;
  EXPECT_TRUE(SkillListNextWith(&l, SKILL_SCENE_SHOP));
  EXPECT_EQ(1, l);
  g_SkillLists[0].m_SceneFlags[SKILL_SCENE_SHOP] = 1;
  l = 1;
  int nScroll = 4, nRow = 2;
  EXPECT_TRUE(SkillListNextResetSel(&l, &nScroll, &nRow, SKILL_SCENE_SHOP));
  EXPECT_EQ(0, l) << "wraps past the last list";
  EXPECT_EQ(0, nScroll + nRow);
  l = -5;
  EXPECT_TRUE(SkillListNextWrap(&l, SKILL_SCENE_SHOP)) << "a start outside the table";
  EXPECT_EQ(0, l);
  for (cSkillList& list : g_SkillLists) list.m_SceneFlags[SKILL_SCENE_SHOP] = 0;
  l = 7;
  EXPECT_FALSE(SkillListNextWrap(&l, SKILL_SCENE_SHOP));

  // The first flagged list that holds a learned skill, else the next flagged one.
  for (cSkillList& list : g_SkillLists) list.m_SceneFlags[SKILL_SCENE_READY] = 1;
  m_Ally.RebuildSkillSlots(true);
  m_Ally.m_Slots[1][1].m_nSkill = 2;
  l = 0;
  EXPECT_TRUE(SelectSkillListForChara(&l, SKILL_SCENE_READY, &m_Ally));
  EXPECT_EQ(1, l);
  m_Party.m_Stock.Resize(3);
  m_Party.m_Stock[2].Resize(1);
  m_Party.AddStock(2, 1, 1);
  l = 0;
  EXPECT_TRUE(FindFirstStockedList(&l, SKILL_SCENE_READY, m_Party.m_Stock));
  EXPECT_EQ(2, l);
}

TEST_F(CharaSkillTest, EntryCountsAndPrices) {
  VECTOR_CLASS<cHasSkill> entries;
  entries.Resize(1);
  Sword(1).m_nStockMax = 9;
  Sword(2).m_nStockMax = 9;
  EXPECT_TRUE(ChangeSkillCount(&entries, 0, 1, 4));
  EXPECT_FALSE(ChangeSkillCount(&entries, 0, 2, 1)) << "a full entry list takes no new skill";
  EXPECT_EQ(1, entries.Size());
  EXPECT_EQ(1, entries[0].m_nSkill);
  EXPECT_EQ(4, GetSkillEntryCount(entries, 1));
  EXPECT_EQ(-1, FindSkillEntry(entries, 2));
  EXPECT_TRUE(ChangeSkillCount(&entries, 0, 1, -4));
  EXPECT_EQ(0, entries[0].m_nSkill) << "the last unit empties the entry in place";

  struct Price {
    int nPrice, nRate, nSell;
  } prices[] = {{101, 50, 51}, {99, 50, 50}, {-101, 50, -51}, {0, 50, 0}, {30, 0, 0}};
  for (const Price& p : prices) {
    Sword(1).m_nPrice = p.nPrice;
    g_System.m_nSkillSellPercent = p.nRate;
    EXPECT_EQ(p.nSell, Sword(1).GetSellPrice()) << p.nPrice << " " << p.nRate;
  }
  struct Dim {
    int nContext, bMapSkill, bDim;
  } dims[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {2, 1, 0}, {3, 0, 1}};
  for (const Dim& d : dims) {
    cSkill s;
    s.m_bMapSkill = d.bMapSkill;
    s.m_bMapStock = 0;
    EXPECT_EQ(d.bDim != 0, s.IsDimIn(d.nContext)) << d.nContext;
  }
}

TEST_F(CharaSkillTest, PayingAndAvailability) {
  Sword(1).m_nResourceType = 1;
  Sword(1).m_nUseLimit = 3;
  Sword(2).m_nSpCost = 4;
  EXPECT_FALSE(IsSkillAvailable(0, 1, 0, 99));
  EXPECT_TRUE(IsSkillAvailable(0, 1, 1, 0));
  EXPECT_FALSE(IsSkillAvailable(0, 2, 0, 3));
  EXPECT_TRUE(IsSkillAvailable(0, 2, 0, 4));
  EXPECT_FALSE(IsSkillAvailable(0, 0, 5, 99));
  int nUses = 1;
  PaySkillCost(0, 1, &nUses, &m_Ally);
  PaySkillCost(0, 1, &nUses, &m_Ally);
  EXPECT_EQ(0, nUses);
  m_Ally.m_Param[1].m_nValue = 6;
  PaySkillCost(0, 2, &nUses, &m_Ally);
  PaySkillCost(0, 2, &nUses, &m_Ally);
  EXPECT_EQ(0, m_Ally.m_Param[1].m_nValue);
}

TEST_F(CharaSkillTest, RevalidateMovesSkillsTheSlotsNoLongerTake) {
  struct Case {
    const char* lpName;
    int bReadingSave, bReserveFull, nStockEntries, nSlotAfter, nReserveAfter, nStockAfter;
  } cases[] = {
      {"into the reserve", 0, 0, 3, 0, 2, 0},
      {"back to the stock", 0, 1, 3, 0, 1, 1},
      {"a full stock: the skill stays", 0, 1, 0, 2, 1, 0},
      {"kept while a save file is read", 1, 0, 3, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_SkillLists[0].m_bForgetToStock = 1;
    m_Party.m_Stock[0].Resize(c.nStockEntries);
    m_Ally.m_Slots[0][0].m_nSkill = 2;  // category 1 in slot A, which takes category 0 only
    if (c.bReserveFull)
      for (cAcqSkill& r : m_Ally.m_Reserve[0]) r.m_nSkill = 1;
    g_bReadingSaveFile = c.bReadingSave;
    m_Ally.Revalidate(&m_Party);
    g_bReadingSaveFile = 0;
    EXPECT_EQ(c.nSlotAfter, m_Ally.m_Slots[0][0].m_nSkill) << c.lpName;
    EXPECT_EQ(c.nReserveAfter, m_Ally.m_Reserve[0][0].m_nSkill) << c.lpName;
    EXPECT_EQ(c.nStockAfter, m_Party.GetStockCount(0, 2)) << c.lpName;
  }
}

// An ally read from a file of version 120 by the game: the fields of later
// versions are set as those versions set them, its learned skills are revalidated
// (not while a save file is read), and with the rebuild option its stale growth is
// built again from its template at its stored level, fully recovered.
TEST_F(CharaSkillTest, AnAllyFromAnOldFileIsUpgradedRevalidatedAndRebuilt) {
  m_Ally.m_nNo = 1;
  m_Ally.m_bRandomGrowth = 0;
  m_Ally.BuildLevelTables(false, 0, false, true, m_Ally);
  g_FriendList.Clear();
  g_FriendList.Resize(2);
  g_FriendList[1] = m_Ally;
  m_Ally.SetLevel(4, 0, true, true);
  const int nGrownHp = m_Ally.m_Param[0].m_nBase;
  ASSERT_GT(nGrownHp, 20) << "max level " << m_Ally.m_nMaxLevel;
  for (VECTOR_CLASS<int>& table : m_Ally.m_GrowTable) table.SetAll(0);  // stale
  m_Ally.m_Param[0].m_nBase = 20;
  m_Ally.m_Param[0].m_nValue = 1;
  m_Ally.m_bRandomSkill = 1;
  m_Ally.m_bRandomSense = 0;
  m_Ally.m_bRegenerate = 0;
  m_Ally.m_nSenseVersion = 290;
  m_Ally.m_Slots[0][0].m_nSkill = 2;  // category 1 in slot A, which takes category 0 only
  std::string strPath = guikit::MakeTempDir("old_ally") + "\\Ally.dat";
  g_CurVersion = 120;
  bool bSaved = m_Ally.SaveToFile(strPath.c_str());
  g_CurVersion = 290;
  ASSERT_TRUE(bSaved);

  struct Case {
    const char* lpName;
    int bReadingSave, bRebuild, nSlotAfter, nReserveAfter, nHpBase, nHp;
  } cases[] = {
      {"revalidated: into the reserve", 0, 0, 0, 2, 20, 1},
      {"read from a save file: kept", 1, 0, 2, 0, 20, 1},
      {"rebuilt from the template", 0, 1, 0, 2, nGrownHp, nGrownHp},
  };
  int bSavedLoaded = g_bFriendListLoaded;
  for (const Case& c : cases) {
    cFriend loaded;
    g_bReadingSaveFile = c.bReadingSave;
    g_bRebuildMembers = c.bRebuild;
    g_bFriendListLoaded = 1;
    EXPECT_TRUE(loaded.LoadFromFile(strPath.c_str())) << c.lpName;
    g_bReadingSaveFile = g_bRebuildMembers = 0;
    g_bFriendListLoaded = bSavedLoaded;
    EXPECT_EQ(1, loaded.m_bRegenerate) << c.lpName;
    EXPECT_EQ(1, loaded.m_bRandomSense) << c.lpName;
    EXPECT_EQ(0, loaded.m_nSenseVersion) << c.lpName;
    EXPECT_EQ(c.nSlotAfter, loaded.m_Slots[0][0].m_nSkill) << c.lpName;
    EXPECT_EQ(c.nReserveAfter, loaded.m_Reserve[0][0].m_nSkill) << c.lpName;
    EXPECT_EQ(4, loaded.m_nLevel) << c.lpName;
    EXPECT_EQ(c.nHpBase, loaded.m_Param[0].m_nBase) << c.lpName;
    EXPECT_EQ(c.nHp, loaded.m_Param[0].m_nValue) << c.lpName;
  }
}

// The game's load of an ally is the base load normalised, then revalidated
// (normalised again), also for a file saved against larger tables (a class, skills
// and remembered positions the tables no longer have, a skill its slot no longer
// takes, and in auto battle mode equip marks on skills that can no longer be
// active, which every recomputation of the stats clears one at a time).
TEST_F(CharaSkillTest, TheGameLoadsAnAllyAsNormalisedAndRevalidated) {
  struct Case {
    const char* lpName;
    int nBattleMode, bReadingSave, nStockEntries;
  } cases[] = {
      {"manual battle", 0, 0, 3},
      {"auto battle", 1, 0, 3},
      {"auto battle, no stock", 1, 0, 0},
      {"auto battle, a save file", 1, 1, 3},
  };
  cParty savedParty = g_Party;
  for (const Case& c : cases) {
    SetUp();
    g_System.m_nBattleCommandMode = c.nBattleMode;
    g_SkillLists[0].m_bForgetToStock = 1;
    g_ClassList.PushBack(g_ClassList[1]);
    for (int k = 0; k < 3; ++k) g_SkillLists[0].m_Skills.PushBack(Sword(1));
    NumberSkillLists(&g_SkillLists);
    for (int k = 3; k < g_SkillLists[0].m_Skills.Size(); ++k) Sword(k).m_bBattleSkill = 1;
    m_Ally.m_nClass = 2;
    m_Ally.m_nLevel = 9;
    m_Ally.ApplyClass(false);
    m_Ally.RebuildSkillSlots(true);
    m_Ally.m_Slots[0][0].m_nSkill = 2;  // category 1 in slot A, which takes category 0 only
    m_Ally.m_Slots[0][1].m_nSkill = 5;  // beyond the smaller table
    m_Ally.m_Reserve[0][1].m_nSkill = 4;
    for (int k = 0; k < 2; ++k) m_Ally.m_Slots[1][k].m_nSkill = k + 1;
    for (int l = 0; l < 2; ++l)
      for (cAcqSkill& e : m_Ally.m_Slots[l]) e.m_bEquipped = 1;
    m_Ally.m_SlotRefs[0][0] = 1;
    m_Ally.m_SlotRefs[0][1] = 1;
    m_Ally.m_SlotRefs[1][1] = 7;
    cLearnSkill learn;
    learn.m_nSkill = 6;
    m_Ally.m_LearnSkills.PushBack(learn);
    std::string strPath = guikit::MakeTempDir("game_ally") + "\\Ally.dat";
    ASSERT_TRUE(m_Ally.SaveToFile(strPath.c_str())) << c.lpName;
    g_ClassList.Resize(2);
    g_SkillLists[0].m_Skills.Resize(4);
    for (int k = 1; k < 4; ++k) Sword(k).m_bBattleSkill = 0;
    g_SkillLists[1].m_Skills[1].m_bBattleSkill = 1;

    g_bReadingSaveFile = c.bReadingSave;
    g_Party = m_Party;
    g_Party.m_Stock[0].Resize(c.nStockEntries);
    cFriend byGame;
    EXPECT_TRUE(byGame.LoadFromFile(strPath.c_str())) << c.lpName;
    cParty partyByGame = g_Party;
    g_Party = m_Party;
    g_Party.m_Stock[0].Resize(c.nStockEntries);
    SetFriendLoadProc(nullptr);
    cFriend expected;
    EXPECT_TRUE(expected.LoadFromFile(strPath.c_str())) << c.lpName;
    SetFriendLoadProc(FinishFriendLoad);
    expected.Revalidate(&g_Party);
    g_bReadingSaveFile = 0;
    EXPECT_TRUE(byGame.IsEqual(&expected)) << c.lpName;
    EXPECT_TRUE(partyByGame.m_Stock.IsEqual(g_Party.m_Stock)) << c.lpName;
    EXPECT_EQ(1, byGame.m_nClass) << c.lpName;
    EXPECT_EQ(0, byGame.m_Slots[0][1].m_nSkill) << c.lpName;
    EXPECT_EQ(2, byGame.m_Reserve[0].Size()) << c.lpName << ": the reserve filled up again";
  }
  g_Party = savedParty;
}

TEST_F(CharaSkillTest, WornSkillsOfAKind) {
  struct Worn {
    int nKind, nHit, nCrit, nElement;
  } worn[] = {{8, 10, 3, 0}, {8, 25, 4, 2}, {7, 90, 9, 1}};
  g_SkillLists[1].m_Skills.Resize(4);
  for (int k = 0; k < 3; ++k) {
    cSkill& s = g_SkillLists[1].m_Skills[k + 1];
    s.m_nKind = worn[k].nKind;
    s.m_nHitRate = worn[k].nHit;
    s.m_nCritRate = worn[k].nCrit;
    s.m_nElement = worn[k].nElement;
  }
  NumberSkillLists(&g_SkillLists);
  EXPECT_EQ(0, m_Ally.AveragePassiveRate(1)) << "none learned";
  EXPECT_EQ(nullptr, m_Ally.PickPassiveEffect(1));
  m_Ally.m_Slots[1][0].m_nSkill = 1;
  m_Ally.m_Slots[1][1].m_nSkill = 2;
  EXPECT_EQ(17, m_Ally.AveragePassiveRate(1));
  EXPECT_EQ(7, m_Ally.SumPassiveBonus(1));
  EXPECT_EQ(2, m_Ally.CommonPassiveAttribute(1)) << "skills without an element do not count";
  EXPECT_EQ(0, m_Ally.CommonPassiveAttribute(0));
  EXPECT_EQ(0, m_Ally.AveragePassiveRate(0));
  g_SkillLists[1].m_Skills[1].m_nElement = 3;
  EXPECT_EQ(0, m_Ally.CommonPassiveAttribute(1)) << "two elements differ";
  const cSkill* lpPicked = m_Ally.PickPassiveEffect(1);
  EXPECT_TRUE(lpPicked == &g_SkillLists[1].m_Skills[1] || lpPicked == &g_SkillLists[1].m_Skills[2]);
}

}  // namespace
