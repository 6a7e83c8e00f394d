// The preparation menus of the real game program on a copy of the sample project,
// played with keys from a save written here: the shop, the stock, the status
// menu's selling, hiring, reviving and releasing, the training settings up to the
// refused start, the window colour and the save menu; then the title's
// "続きから" loads what was saved. What the game did is read back from the save
// files it wrote.
#include <cstdlib>

#include "game/map/charalogic.h"
#include "game/scenes/party.h"
#include "game/scenes/savefile.h"
#include "game/scenes/title.h"
#include "model/globals.h"
#include "tests/game/gamedrive.h"
#include "tests/game/sampletables.h"
#include "tests/guikit/launch.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

using gamedrive::WaitSettled;

// A corner where the preparation's background scrolls under every menu used here.
const RECT kScrolling = {576, 420, 636, 476};

void Key(HWND hWnd, WORD nVirtKey) { gamedrive::FrameKey(hWnd, nVirtKey, kScrolling); }
void Keys(HWND hWnd, WORD nVirtKey, int nTimes) {
  for (int i = 0; i < nTimes; ++i) Key(hWnd, nVirtKey);
}

// The sample's allies, skill lists and skills used here.
enum { ALLY_HERO = 1, ALLY_KNIGHT = 3, ALLY_ARCHER = 4, ALLY_MAGE = 5 };
enum { LIST_SKILLS = 0, LIST_ITEMS = 1, SKILL_SLASH = 1, SKILL_THRUST = 2, ITEM_HERB = 1 };
// Commands of the preparation's main menu, of the training menu and of a skill list.
enum { CMD_STATUS, CMD_STOCK, CMD_SHOP, CMD_LEADER, CMD_SCOUT, CMD_REVIVE, CMD_RELEASE, CMD_SAVE, CMD_MOVE,
       CMD_TRAINING, CMD_CONFIG, CMD_HELP, CMD_END_GAME };
enum { TRAIN_START, TRAIN_ENTRY1, TRAIN_ENTRY2, TRAIN_LAND, TRAIN_WINS };
enum { SKILL_CMD_SELL = 4 };
const int kGold = 1000;

// The row of command n in a menu; the command must be shown.
int Row(int n, const VECTOR_CLASS<cCmd>& menu) {
  EXPECT_TRUE(n < menu.Size() && menu[n].m_bShown) << "command " << n << " is hidden";
  return cCmd::GetCursorPos(n, menu);
}

// Slot 0: a new game's party with 1000 gold, the hero as leader, a hired mage who
// may be released, the knight fallen and waiting to be revived; one of each of the
// first two skills in the stock, two of the first in the shop; the hero holds an
// herb with one use of three left.
void SavePreparationParty() {
  NewGame();
  ASSERT_GE(g_Party.m_HireList.Size(), 1);
  g_Party.SetMoney(kGold);
  ASSERT_EQ(kGold, g_Party.GetMoney());
  g_Members[0] = g_FriendList[ALLY_HERO];
  g_Members[1] = g_FriendList[ALLY_MAGE];
  g_Party.SetLeader(0);
  ASSERT_EQ(1, g_Members[0].SetLearnedSkill(LIST_ITEMS, 0, ITEM_HERB, 0));
  g_Members[0].m_Slots[LIST_ITEMS][0].m_nUses = 1;
  cFriend fallen = g_FriendList[ALLY_KNIGHT];
  fallen.m_nMapState[MAP_STATE_DEFEATED] = 1;
  g_Party.m_ReviveList.PushBack(fallen);
  g_Party.AddStock(LIST_SKILLS, SKILL_SLASH, 1);
  g_Party.AddStock(LIST_SKILLS, SKILL_THRUST, 1);
  cHasSkill goods;
  goods.m_nList = LIST_SKILLS;
  goods.m_nSkill = SKILL_SLASH;
  goods.m_nCount = 2;
  g_Party.m_ShopGoods[LIST_SKILLS].PushBack(goods);
  g_Party.m_nWorldX = 11;
  g_Party.m_nWorldY = 12;
  ASSERT_TRUE(SaveGame(0));
}

// The game on the preparation screen, its main-menu cursor on nRow.
struct Preparation {
  HWND hWnd;
  int nRow = 0;

  // Moves to the command and opens it.
  void Open(int nCmd) {
    int n = Row(nCmd, g_System.m_vReadyMenu);
    Keys(hWnd, n > nRow ? VK_DOWN : VK_UP, abs(n - nRow));
    nRow = n;
    Key(hWnd, 'Z');
  }
  // The first candidate of the hire or revive list taken; its submenu opens on
  // "戻る", one line below the command.
  void TakeFirstCandidate(int nCmd) {
    Open(nCmd);
    Key(hWnd, 'Z');
    Key(hWnd, VK_UP);
    Key(hWnd, 'Z');
    Key(hWnd, 'X');
  }
  // From the save menu's slot list (opened on slot nFrom) into slot nTo. The
  // question opens on "やっぱりやめる", which writes nothing.
  void SaveInto(int nFrom, int nTo) {
    Open(CMD_SAVE);
    Keys(hWnd, VK_DOWN, nTo - nFrom);
    Key(hWnd, 'Z');
    Key(hWnd, 'Z');
    std::string strPath;
    MakeSaveFilePath(&strPath, nTo);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPath.c_str())) << "nothing saved yet";
    Key(hWnd, 'Z');
    Key(hWnd, VK_UP);
    Key(hWnd, 'Z');
    Key(hWnd, 'X');
  }
};

// The party and members of the test process, put back at the end.
struct PartyScope {
  cParty party = g_Party;
  VECTOR_CLASS<cFriend> members = g_Members;
  ~PartyScope() {
    g_Party = party;
    g_Members = members;
  }
};

// The title's "続きから" (one line down on the first visit; the title remembers
// its command) with the list on the latest save, then the preparation.
void ContinueFromTitle(HWND hWnd, int bFirstVisit) {
  WaitSettled(hWnd);
  if (bFirstVisit) {
    ASSERT_TRUE(gamedrive::KeyUntilChange(hWnd, VK_DOWN));
  }
  ASSERT_TRUE(gamedrive::KeyUntilChange(hWnd, 'Z'));
  ASSERT_TRUE(gamedrive::KeyUntilChange(hWnd, 'Z'));
  gamedrive::WaitNextScene(hWnd);
}

// Reads save slot n into the party and the members.
void LoadSlot(int n) { ASSERT_TRUE(LoadGame(n)) << "slot " << n; }

TEST(GamePreparationPlay, MenusChangeWhatTheSaveHolds) {
  launch::CloseAll(kGameWindowClass);
  std::string dir = launch::SampleProject("game_prepplay");
  kit::GlobalTablesScope tables;
  PartyScope party;
  kit::CurrentFolderScope in(dir);
  LoadSampleTables();
  ASSERT_FALSE(HasFatalFailure());
  SavePreparationParty();
  ASSERT_FALSE(HasFatalFailure());
  const cFriend hired = g_Party.m_HireList[0];
  const int nHirePrice = g_Party.m_HireList[0].GetHirePrice();
  const int nRevivePrice = g_Party.m_ReviveList[0].GetHirePrice2();
  const int nReleaseValue = g_Members[1].GetReleaseValue();
  const cSkill& herb = g_SkillLists[LIST_ITEMS].m_Skills[ITEM_HERB];
  const int nSellValue = herb.GetSellPrice() / herb.m_nUseLimit;  // one use of the maximum left
  const int nSlashPrice = g_SkillLists[LIST_SKILLS].m_Skills[SKILL_SLASH].m_nPrice;
  const cTraining training = g_Party.m_Training;

  launch::Process game(launch::BinDir() + "Skarnholt2_Game.exe", dir, SW_SHOWNORMAL);
  HWND hWnd = gamedrive::WaitTitle(game);
  ASSERT_NE(nullptr, hWnd) << "the title";
  ContinueFromTitle(hWnd, 1);
  ASSERT_FALSE(HasFatalFailure());
  Preparation prep{hWnd};

  // Shop: one of the two swords for its price.
  prep.Open(CMD_SHOP);
  Key(hWnd, 'Z');  // "買う"
  Key(hWnd, 'Z');  // the sword, one
  Key(hWnd, 'Z');
  Key(hWnd, 'X');
  Key(hWnd, 'X');  // the shop closes

  // Stock: the first two entries change places.
  prep.Open(CMD_STOCK);
  Key(hWnd, 'Z');
  Key(hWnd, VK_DOWN);
  Key(hWnd, 'Z');
  Key(hWnd, 'X');

  // Status: the hero's herb with one use left is sold.
  prep.Open(CMD_STATUS);
  Key(hWnd, 'Z');  // the hero, on the item list: the only list where he holds a skill
  Key(hWnd, 'Z');
  Keys(hWnd, VK_DOWN, Row(SKILL_CMD_SELL, g_SkillLists[LIST_ITEMS].m_MenuCmds));
  Key(hWnd, 'Z');
  Key(hWnd, VK_UP);  // the question opens on its second line
  Key(hWnd, 'Z');
  Keys(hWnd, 'X', 2);

  // Hiring the first candidate and reviving the knight.
  prep.TakeFirstCandidate(CMD_SCOUT);
  prep.TakeFirstCandidate(CMD_REVIVE);
  // Releasing the mage (slot 1) is paid; the hero (slot 0) may not be released.
  prep.Open(CMD_RELEASE);
  Key(hWnd, VK_RIGHT);
  Key(hWnd, 'Z');
  Key(hWnd, VK_UP);
  Key(hWnd, 'Z');
  Key(hWnd, VK_LEFT);
  Key(hWnd, 'Z');
  Key(hWnd, VK_UP);
  Key(hWnd, 'Z');  // refused: the submenu stays
  Keys(hWnd, 'X', 2);

  // Training: three wins needed, the first training terrain, the hero in both
  // entries; the start is refused and no battle begins.
  const VECTOR_CLASS<cCmd>& trainingMenu = g_System.m_vTrainingMenu;
  prep.Open(CMD_TRAINING);
  Keys(hWnd, VK_DOWN, Row(TRAIN_WINS, trainingMenu));
  Key(hWnd, 'Z');
  Keys(hWnd, VK_UP, 3);
  Key(hWnd, 'Z');
  Keys(hWnd, VK_UP, Row(TRAIN_WINS, trainingMenu) - Row(TRAIN_LAND, trainingMenu));
  Key(hWnd, 'Z');
  Key(hWnd, VK_UP);
  Key(hWnd, 'Z');
  Keys(hWnd, VK_UP, Row(TRAIN_LAND, trainingMenu) - Row(TRAIN_ENTRY2, trainingMenu));
  Key(hWnd, 'Z');  // "エントリー２"
  Key(hWnd, 'Z');  // "味方": the grid opens on the hero
  Key(hWnd, 'Z');
  Key(hWnd, 'Z');  // "エントリー"
  Keys(hWnd, VK_UP, Row(TRAIN_ENTRY2, trainingMenu) - Row(TRAIN_START, trainingMenu));
  Key(hWnd, 'Z');  // "同キャラ対戦はできません！"
  Key(hWnd, 'Z');
  Key(hWnd, 'X');

  // The window colour: a change cancelled comes back, one decided is kept.
  prep.Open(CMD_CONFIG);
  Key(hWnd, VK_DOWN);
  Key(hWnd, 'Z');
  Keys(hWnd, VK_RIGHT, 12);
  Key(hWnd, 'X');
  Key(hWnd, 'Z');
  Keys(hWnd, VK_RIGHT, 2);
  Key(hWnd, 'Z');
  Key(hWnd, 'X');

  // Saving into the second slot; the list opens on the first, the one used last.
  prep.SaveInto(0, 1);
  EXPECT_EQ(259u, game.WaitExit(0)) << "still running, no battle began";

  LoadSlot(1);
  EXPECT_EQ(1, g_Party.m_nLastSlot);
  EXPECT_EQ(kGold - nSlashPrice + nSellValue - nHirePrice - nRevivePrice + nReleaseValue, g_Party.GetMoney());
  VECTOR_CLASS<cHasSkill>& stock = g_Party.m_Stock[LIST_SKILLS];
  EXPECT_EQ(SKILL_THRUST, stock[0].m_nSkill);
  EXPECT_EQ(SKILL_SLASH, stock[1].m_nSkill);
  EXPECT_EQ(2, stock[1].m_nCount) << "one bought";
  ASSERT_EQ(1, g_Party.m_ShopGoods[LIST_SKILLS].Size());
  EXPECT_EQ(1, g_Party.m_ShopGoods[LIST_SKILLS][0].m_nCount) << "the goods changed when the shop closed";
  EXPECT_EQ(0, g_Members[0].m_Slots[LIST_ITEMS][0].m_nSkill) << "the herb was sold";
  EXPECT_EQ(ALLY_HERO, g_Members[0].m_nNo);
  EXPECT_EQ(0, g_Members[1].m_nClass) << "the mage was released";
  EXPECT_EQ(hired.m_nNo, g_Members[2].m_nNo) << "hired";
  EXPECT_EQ(ALLY_KNIGHT, g_Members[3].m_nNo) << "revived";
  EXPECT_EQ(0, g_Members[3].m_nMapState[MAP_STATE_DEFEATED]);
  EXPECT_EQ(0, g_Party.m_ReviveList.Size());
  EXPECT_EQ(training.m_nWinsNeeded + 3, g_Party.m_Training.m_nWinsNeeded);
  EXPECT_EQ(1, g_Party.m_Training.m_nLand);
  EXPECT_EQ(0, g_Party.m_Training.m_nEntry2[0]);
  EXPECT_EQ(0, g_Party.m_Training.m_nEntry2[1]);
  EXPECT_EQ(20, g_Party.m_nWindowColor);

  // Back to the title: "続きから" lists the new save first and loads it, and the
  // next save holds the same party.
  prep.Open(CMD_END_GAME);
  Key(hWnd, VK_UP);
  Key(hWnd, 'Z');
  gamedrive::WaitNextScene(hWnd);  // the title
  ContinueFromTitle(hWnd, 0);
  ASSERT_FALSE(HasFatalFailure());
  Preparation again{hWnd};
  again.SaveInto(1, 2);
  int nMoney = g_Party.GetMoney();
  LoadSlot(2);
  EXPECT_EQ(2, g_Party.m_nLastSlot);
  EXPECT_EQ(nMoney, g_Party.GetMoney());
  EXPECT_EQ(SKILL_THRUST, g_Party.m_Stock[LIST_SKILLS][0].m_nSkill) << "the stock survived";
  ASSERT_EQ(1, g_Party.m_ShopGoods[LIST_SKILLS].Size());
  EXPECT_EQ(1, g_Party.m_ShopGoods[LIST_SKILLS][0].m_nCount) << "the goods survived";
  EXPECT_EQ(hired.m_nNo, g_Members[2].m_nNo);
  EXPECT_EQ(ALLY_KNIGHT, g_Members[3].m_nNo);
  EXPECT_EQ(20, g_Party.m_nWindowColor);

  game.Post(WM_KEYDOWN, VK_ESCAPE);
  if (HWND hBox = guikit::WaitProcessDialog(game.pi.dwProcessId, "終了確認", 20000)) launch::Answer(hBox, IDYES);
}

}  // namespace
