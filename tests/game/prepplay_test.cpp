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
  gamedrive::SCRIPT& play;
  int nRow = 0;

  // Moves to the command and opens it.
  void Open(int nCmd, const std::string& strStep) {
    int n = Row(nCmd, g_System.m_vReadyMenu);
    play.Keys(n > nRow ? VK_DOWN : VK_UP, abs(n - nRow), strStep + ": to its command");
    nRow = n;
    play.Key('Z', strStep + ": open");
  }
  // The first candidate of the hire or revive list taken; its submenu opens on
  // "戻る", one line below the command.
  void TakeFirstCandidate(int nCmd, const std::string& strStep) {
    Open(nCmd, strStep);
    play.Key('Z', strStep + ": the first candidate");
    play.Key(VK_UP, strStep + ": its command");
    play.Key('Z', strStep + ": taken");
    play.Key('X', strStep + ": back");
  }
  // From the save menu's slot list (opened on slot nFrom) into slot nTo. The
  // question opens on "やっぱりやめる", which writes nothing.
  void SaveInto(int nFrom, int nTo) {
    const std::string strStep = "save into slot " + std::to_string(nTo);
    Open(CMD_SAVE, strStep);
    play.Keys(VK_DOWN, nTo - nFrom, strStep + ": to the slot");
    play.Key('Z', strStep + ": the slot");
    play.Key('Z', strStep + ": やっぱりやめる");
    std::string strPath;
    MakeSaveFilePath(&strPath, nTo);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPath.c_str())) << "nothing saved yet";
    play.Key('Z', strStep + ": the slot again");
    play.Key(VK_UP, strStep + ": to the yes");
    play.Key('Z', strStep + ": yes");
    play.Check(gamedrive::WaitFile(strPath, strStep + ": the file written"));
    play.Key('X', strStep + ": back");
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
  ASSERT_TRUE(gamedrive::ContinueFromTitle(hWnd, true));
  gamedrive::SCRIPT play{hWnd};
  Preparation prep{play};

  // Shop: one of the two swords for its price.
  prep.Open(CMD_SHOP, "shop");
  play.Key('Z', "shop: 買う");
  play.Key('Z', "shop: the sword, one");
  play.Key('Z', "shop: bought");
  play.Key('X', "shop: back");
  play.Key('X', "shop: closed");

  // Stock: the first two entries change places.
  prep.Open(CMD_STOCK, "stock");
  play.Key('Z', "stock: the first entry");
  play.Key(VK_DOWN, "stock: to the second");
  play.Key('Z', "stock: swapped");
  play.Key('X', "stock: closed");

  // Status: the hero's herb with one use left is sold.
  prep.Open(CMD_STATUS, "status");
  play.Key('Z', "status: the hero, on the item list");  // the only list where he holds a skill
  play.Key('Z', "status: the herb");
  play.Keys(VK_DOWN, Row(SKILL_CMD_SELL, g_SkillLists[LIST_ITEMS].m_MenuCmds), "status: to selling");
  play.Key('Z', "status: sell");
  play.Key(VK_UP, "status: to the yes");  // the question opens on its second line
  play.Key('Z', "status: sold");
  play.Keys('X', 2, "status: closed");

  // Hiring the first candidate and reviving the knight.
  prep.TakeFirstCandidate(CMD_SCOUT, "hire");
  prep.TakeFirstCandidate(CMD_REVIVE, "revive");
  // Releasing the mage (slot 1) is paid; the hero (slot 0) may not be released.
  prep.Open(CMD_RELEASE, "release");
  play.Key(VK_RIGHT, "release: to the mage");
  play.Key('Z', "release: the mage");
  play.Key(VK_UP, "release: to the yes");
  play.Key('Z', "release: the mage released");
  play.Key(VK_LEFT, "release: to the hero");
  play.Key('Z', "release: the hero");
  play.Key(VK_UP, "release: to the yes for the hero");
  play.Key('Z', "release: the hero refused");  // the submenu stays
  play.Keys('X', 2, "release: closed");
  ASSERT_FALSE(play.bFailed);

  // Training: three wins needed, the first training terrain, the hero in both
  // entries; the start is refused and no battle begins.
  const VECTOR_CLASS<cCmd>& trainingMenu = g_System.m_vTrainingMenu;
  prep.Open(CMD_TRAINING, "training");
  play.Keys(VK_DOWN, Row(TRAIN_WINS, trainingMenu), "training: to the wins");
  play.Key('Z', "training: the wins");
  play.Keys(VK_UP, 3, "training: three more wins");
  play.Key('Z', "training: the wins set");
  play.Keys(VK_UP, Row(TRAIN_WINS, trainingMenu) - Row(TRAIN_LAND, trainingMenu), "training: to the terrain");
  play.Key('Z', "training: the terrain");
  play.Key(VK_UP, "training: to the first terrain");
  play.Key('Z', "training: the terrain set");
  play.Keys(VK_UP, Row(TRAIN_LAND, trainingMenu) - Row(TRAIN_ENTRY2, trainingMenu), "training: to entry 2");
  play.Key('Z', "training: エントリー２");
  play.Key('Z', "training: 味方");  // the grid opens on the hero
  play.Key('Z', "training: the hero");
  play.Key('Z', "training: エントリー");
  play.Keys(VK_UP, Row(TRAIN_ENTRY2, trainingMenu) - Row(TRAIN_START, trainingMenu), "training: to the start");
  play.Key('Z', "training: the start refused");  // "同キャラ対戦はできません！"
  play.Key('Z', "training: the message closed");
  play.Key('X', "training: closed");

  // The window colour: a change cancelled comes back, one decided is kept.
  prep.Open(CMD_CONFIG, "window colour");
  play.Key(VK_DOWN, "window colour: to the colour");
  play.Key('Z', "window colour: the colour");
  play.Keys(VK_RIGHT, 12, "window colour: changed");
  play.Key('X', "window colour: cancelled");
  play.Key('Z', "window colour: the colour again");
  play.Keys(VK_RIGHT, 2, "window colour: changed again");
  play.Key('Z', "window colour: decided");
  play.Key('X', "window colour: closed");

  // Saving into the second slot; the list opens on the first, the one used last.
  prep.SaveInto(0, 1);
  ASSERT_FALSE(play.bFailed);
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
  prep.Open(CMD_END_GAME, "end the game");
  play.Key(VK_UP, "end the game: to the yes");
  ASSERT_FALSE(play.bFailed);
  ASSERT_TRUE(gamedrive::SceneKey(hWnd, 'Z', "end the game: yes, the title"));
  ASSERT_TRUE(gamedrive::ContinueFromTitle(hWnd, false));
  Preparation again{play};
  again.SaveInto(1, 2);
  ASSERT_FALSE(play.bFailed);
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
