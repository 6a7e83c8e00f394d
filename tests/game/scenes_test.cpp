// The title, option, world-map and preparation scenes driven frame by frame with
// scripted keys, in a started drawing library.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/engine/font.h"
#include "game/engine/helpers.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/eventrun.h"
#include "game/scenes/menu.h"
#include "game/scenes/optionscene.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/savefile.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/shop.h"
#include "game/scenes/title.h"
#include "game/scenes/worldmapscene.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/globals_scope.h"

namespace {

std::set<int> s_Keys;

SHORT WINAPI ScriptKeyState(int nVirtKey) { return s_Keys.count(nVirtKey) ? (SHORT)0x8000 : 0; }
MMRESULT WINAPI NoJoystick(UINT, JOYINFOEX*) { return JOYERR_UNPLUGGED; }

class SceneTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    ddtest::FontDrawTest::SetUp();
    SetInputSource(ScriptKeyState, NoJoystick);
    DefaultKeyConfig(&g_KeyConfig);
    g_KeyConfig.m_bUseTable = 0;
    g_InputStates.Resize(1);
    g_InputStates[0].Reset();
    s_Keys.clear();
    // Blank pictures in place of the project's files.
    for (int nSlot : {2, 3, 8, 9, 11, 44, 45, 46, 47, 65}) {
      strcpy(g_SurfaceSpecs[nSlot].szFileName, "E");
      g_SurfaceSpecs[nSlot].nWidth = 640;
      g_SurfaceSpecs[nSlot].nHeight = 480;
    }
    m_SavedParty = g_Party;
    m_SavedMembers = g_Members;
    g_Database.m_PartyVals.Clear();
    g_SkillLists.Clear();
    g_EnemyList.Clear();
    g_FriendList.Clear();
    g_Party.InitDefault();
    ClearMembers();
    g_SaveSlotInfo.Clear();
    g_SaveSlotInfo.Resize(SAVE_SLOT_COUNT);
    g_SceneManager.m_nTitleChoice = 0;
    g_SceneManager.m_nNext = -1;
  }
  void TearDown() override {
    SetInputSource(nullptr, nullptr);
    g_Party = m_SavedParty;
    g_Members = m_SavedMembers;
    ddtest::FontDrawTest::TearDown();
  }
  // One game frame with these keys held.
  static void Frame(cScene* lpScene, std::set<int> keys = {}) {
    s_Keys = keys;
    g_InputStates[0].Poll(0, 3, 60);
    lpScene->Frame();
  }
  // Frames until the fade-in is over (state 1).
  static void FadeIn(cScene* lpScene) {
    for (int i = 0; i < 20 && lpScene->m_nState != 1; ++i) Frame(lpScene);
    ASSERT_EQ(1, lpScene->m_nState);
  }
  // A key pressed for one frame, then released for one.
  static void Press(cScene* lpScene, int nKey) {
    Frame(lpScene, {nKey});
    Frame(lpScene);
  }

  kit::GlobalTablesScope m_Tables;
  cParty m_SavedParty;
  VECTOR_CLASS<cFriend> m_SavedMembers;
};

TEST_F(SceneTest, TitleNewGameLeavesForThePreparation) {
  cTitleScene title;
  FadeIn(&title);
  EXPECT_EQ(1, (int)g_Cursor.m_vRecords.Size());
  g_Party.m_nWorldX = 5;
  g_WorldMap.Resize(20, 20);
  g_WorldMap.m_nStartX = 3;
  g_WorldMap.m_nStartY = 4;
  Frame(&title, {'Z'});
  EXPECT_EQ(3, title.m_nState);
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nNext);
  EXPECT_EQ(3, g_Party.m_nWorldX) << "the new game starts at the world map's start";
  EXPECT_EQ(4, g_Party.m_nWorldY);
  EXPECT_EQ(0, g_Members[0].m_nClass);
}

// On a black title picture only the menu shows: its surface at (192, 320), 32 x 5
// + 34 wide for "ゲーム終了" and 32 x 4 + 2 high.
TEST_F(SceneTest, TitleDrawsTheTextMenuAtItsPoint) {
  g_System.m_bShowTitleImage = 0;
  cTitleScene title;
  FadeIn(&title);
  title.Draw();
  RECT rc;
  ASSERT_TRUE(ddtest::ReadPixels(&g_BackBufferSD).Bounds(0, &rc));
  EXPECT_EQ(192, rc.left);
  EXPECT_EQ(320, rc.top);
  EXPECT_EQ(192 + 194, rc.right);
  EXPECT_EQ(320 + 130, rc.bottom);
}

// The picture menu's work surface is cleared to the project's transparent colour,
// whatever it is: beside the strips (a 128-pixel picture: the menu at x 224, its
// strips from x 256) only the title picture shows.
TEST_F(SceneTest, TitlePictureMenuShowsNothingOfItsFill) {
  g_SurfaceSpecs[9].nWidth = 128;
  g_SurfaceSpecs[9].nHeight = 128;
  const RGBTRIPLE kKeys[] = {{0, 0, 0}, {255, 0, 255}};
  for (const RGBTRIPLE& key : kKeys) {
    DDSetTransmit(key.rgbtRed, key.rgbtGreen, key.rgbtBlue);
    g_System.m_bShowTitleImage = 1;
    cTitleScene title;
    FadeIn(&title);
    ddtest::Paint(&g_Surfaces[8], [](int, int) { return 0xFF404040; });
    title.Draw();
    ddtest::PIXELS px = ddtest::ReadPixels(&g_BackBufferSD);
    for (int y = 320; y < 320 + 32 * 4; ++y)
      for (int x = 256; x < 384; ++x) px.v[(size_t)y * 640 + x] = 0xFF404040;  // the strips
    RECT rc;
    EXPECT_FALSE(px.Bounds(0x404040, &rc)) << "key " << (int)key.rgbtRed << ": something at " << rc.left << ", "
                                           << rc.top << " colour " << std::hex << px.Rgb(rc.left, rc.top);
  }
  DDSetTransmit(0, 0, 0);
  g_SurfaceSpecs[9].nWidth = 640;
  g_SurfaceSpecs[9].nHeight = 480;
}

TEST_F(SceneTest, TitleHiddenCommandsKeepTheirMeaning) {
  g_System.m_vTitleMenu[0].m_bShown = 0;
  g_System.m_vTitleMenu[2].m_bShown = 0;
  cTitleScene title;
  FadeIn(&title);
  Frame(&title, {'Z'});
  EXPECT_EQ(2, title.m_nState) << "row 0 is now the continue command";
  Frame(&title);
  Frame(&title, {'X'});
  EXPECT_EQ(1, title.m_nState) << "cancel returns to the menu";
  EXPECT_EQ(1, g_SceneManager.m_nTitleChoice);
}

// Saves slot k with its time moved to the given year.
void SaveWithYear(int nSlot, WORD wYear) {
  ASSERT_TRUE(SaveGame(nSlot));
  std::string strPath;
  MakeSaveFilePath(&strPath, nSlot);
  std::string bytes = guikit::ReadFileBytes(strPath);
  std::string strTime((const char*)&g_Party.m_SaveTime, sizeof(SYSTEMTIME));
  size_t nAt = bytes.find(strTime);
  ASSERT_NE(std::string::npos, nAt);
  bytes[nAt] = (char)(wYear & 0xFF);
  bytes[nAt + 1] = (char)(wYear >> 8);
  kit::WriteFixture(strPath, bytes);
}

// The text in a rectangle of a picture: 1 for each pixel bright in every channel,
// row by row.
std::vector<int> TextMask(const ddtest::PIXELS& px, const RECT& rc) {
  std::vector<int> v;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      DWORD c = px.Rgb(x, y);
      v.push_back((c >> 16 & 0xFF) >= 160 && (c >> 8 & 0xFF) >= 160 && (c & 0xFF) >= 160);
    }
  return v;
}
int Count(const std::vector<int>& v) { return (int)std::count(v.begin(), v.end(), 1); }

// The summary of row r of the title's load list and of the save menu's list, above
// the row's line.
RECT SlotSummary(int r) { return {72, 48 + 16 * r, 600, 63 + 16 * r}; }

TEST_F(SceneTest, TitleLoadListOpensOnTheLatestSave) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_title_load"));
  SaveWithYear(3, 2020);
  SaveWithYear(36, 2030);
  SaveWithYear(40, 2025);
  cTitleScene title;
  FadeIn(&title);
  Frame(&title, {VK_DOWN});
  Frame(&title);
  Frame(&title, {'Z'});
  ASSERT_EQ(2, title.m_nState);
  Frame(&title);
  EXPECT_EQ(36, g_Cursor.m_lpTop->m_nRow) << "the slot numbered 37";
  EXPECT_EQ(25, title.m_nSlotScroll) << "the list starts at the slot numbered 26";
  EXPECT_EQ(20, title.m_nSlotRows);

  VECTOR_CLASS<cSaveFileInfo> infos;
  infos.Resize(SAVE_SLOT_COUNT);
  ProbeSaveSlots(&infos);
  infos[40].m_SaveTime = infos[36].m_SaveTime;
  EXPECT_EQ(36, FindLatestSlot(infos)) << "among equal times the lower slot wins";
  infos[36].m_bUsed = infos[40].m_bUsed = 0;
  EXPECT_EQ(3, FindLatestSlot(infos));
  infos[3].m_SaveTime = {};
  EXPECT_EQ(0, FindLatestSlot(infos)) << "a time that cannot be converted is passed over";
}

TEST_F(SceneTest, TitleLoadOfAVanishedSlotStaysInTheList) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_title_vanished"));
  ASSERT_TRUE(SaveGame(0));
  cTitleScene title;
  FadeIn(&title);
  Frame(&title, {VK_DOWN});
  Frame(&title);
  Frame(&title, {'Z'});
  Frame(&title);
  ASSERT_EQ(2, title.m_nState);
  std::string strPath;
  MakeSaveFilePath(&strPath, 0);
  kit::WriteFixture(strPath, kit::Le32(291));
  g_Party.m_nWorldX = 7;
  Frame(&title, {'Z'});
  EXPECT_EQ(2, title.m_nState) << "a failed load keeps the load list";
  EXPECT_EQ(7, g_Party.m_nWorldX);
  EXPECT_EQ(0, g_SaveSlotInfo[0].m_bUsed);
  EXPECT_EQ(1, g_SaveSlotInfo[0].m_bUnreadable) << "the file there now cannot be read";
  EXPECT_EQ(2, title.m_nSubState) << "and the player is told";
  DeleteFileA(strPath.c_str());
  Frame(&title);
  Frame(&title, {'Z'});
  Frame(&title);
  ASSERT_EQ(1, title.m_nSubState);
  Frame(&title, {'Z'});
  EXPECT_EQ(0, g_SaveSlotInfo[0].m_bUnreadable) << "a file that went away: an empty slot";
  EXPECT_EQ(1, title.m_nSubState);
}

// Slots whose files cannot be read whole (cut in the members, of a later version,
// empty) show a line of their own in the load list, neither a save's summary nor
// nothing; choosing one says that it cannot be read and keeps the party; a whole
// save in another slot loads as before.
TEST_F(SceneTest, TitleTellsThatAnUnreadableSlotCannotBeLoaded) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_title_unreadable"));
  g_Party.m_nWorldX = 4;
  ASSERT_TRUE(SaveGame(0));
  const std::string strGood = guikit::ReadFileBytes("user_data\\SaveData01.dat");
  kit::WriteFixture("user_data\\SaveData02.dat", strGood.substr(0, strGood.size() - 100));
  kit::WriteFixture("user_data\\SaveData03.dat", kit::Le32(291) + strGood.substr(4));
  kit::WriteFixture("user_data\\SaveData04.dat", "");
  cTitleScene title;
  FadeIn(&title);
  Frame(&title, {VK_DOWN});
  Frame(&title);
  Frame(&title, {'Z'});
  Frame(&title);
  ASSERT_EQ(2, title.m_nState);
  ASSERT_EQ(0, g_Cursor.m_lpTop->m_nRow) << "the list opens on the save";
  const ddtest::PIXELS list = ddtest::ReadPixels(&g_BackBufferSD);
  const std::vector<int> unreadable = TextMask(list, SlotSummary(1));
  EXPECT_GT(Count(unreadable), 60) << "a line of text";
  for (int r : {2, 3}) EXPECT_EQ(unreadable, TextMask(list, SlotSummary(r))) << "the same line on row " << r;
  EXPECT_NE(unreadable, TextMask(list, SlotSummary(0))) << "not a save's summary";
  EXPECT_GT(Count(TextMask(list, SlotSummary(0))), 60);
  EXPECT_EQ(0, Count(TextMask(list, SlotSummary(4)))) << "an empty slot shows no line";
  const RECT kMessage = {184, 240, 456, 248};  // a line of 17 characters, centred: below the list's line
  EXPECT_EQ(0, Count(TextMask(list, kMessage)));

  g_Party.m_nWorldX = 7;
  Frame(&title, {VK_DOWN});
  Frame(&title);
  Frame(&title, {'Z'});
  EXPECT_EQ(2, title.m_nState);
  EXPECT_EQ(2, title.m_nSubState) << "the message that the slot cannot be read";
  EXPECT_EQ(7, g_Party.m_nWorldX);
  Frame(&title);
  const ddtest::PIXELS message = ddtest::ReadPixels(&g_BackBufferSD);
  EXPECT_GT(Count(TextMask(message, kMessage)), 60);
  EXPECT_EQ(TextMask(list, SlotSummary(1)), TextMask(message, SlotSummary(1))) << "over the list";
  Frame(&title, {'Z'});
  EXPECT_EQ(1, title.m_nSubState) << "a key closes the message";
  Frame(&title);
  EXPECT_EQ(0, Count(TextMask(ddtest::ReadPixels(&g_BackBufferSD), kMessage)));
  EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow);
  Frame(&title, {VK_UP});
  Frame(&title);
  Frame(&title, {'Z'});
  EXPECT_EQ(3, title.m_nState) << "the whole save loads";
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nNext);
  EXPECT_EQ(4, g_Party.m_nWorldX);
  EXPECT_EQ(0, g_Party.m_nLastSlot);
}

TEST_F(SceneTest, OptionsWriteTheFileAndUndoACancelledChange) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_option"));
  CreateDirectoryA("user_data", nullptr);
  cOption saved = g_Option;
  g_Option = cOption();
  g_SceneManager.m_nCurrent = SCENE_OPTION;
  cOptionScene option;
  FadeIn(&option);
  Frame(&option, {VK_DOWN});
  Frame(&option);
  Frame(&option, {'Z'});
  ASSERT_EQ(2, option.m_nSubState);
  for (int i = 0; i < 6; ++i) Press(&option, VK_UP);
  EXPECT_EQ(10, g_Option.m_nSeVolume) << "held at 10";
  Frame(&option, {'X'});
  EXPECT_EQ(7, g_Option.m_nSeVolume) << "a cancelled change is undone";
  Frame(&option);
  Frame(&option, {'X'});
  EXPECT_EQ(2, option.m_nState);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNext);
  for (int i = 0; i < 20 && g_SceneManager.m_nCurrent != SCENE_TITLE; ++i) Frame(&option);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nCurrent);
  EXPECT_EQ(kit::Ints({290, 1, 7}), guikit::ReadFileBytes("user_data\\Option.dat"));
  g_Option = saved;
}

TEST_F(SceneTest, OptionValuesFromAFileAreHeldInRange) {
  cOption o;
  o.m_bMusic = 5;
  o.m_nSeVolume = -3;
  o.Limit();
  EXPECT_EQ(1, o.m_bMusic);
  EXPECT_EQ(0, o.m_nSeVolume);
  o.m_nSeVolume = 99;
  o.Limit();
  EXPECT_EQ(10, o.m_nSeVolume);
}

// A 10 x 10 world map: the marker at (5, 5); a wall page at (4, 5), an impassable
// chip at (6, 5), a stage at (5, 4) that blocks the way.
class WorldMapTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_WorldMap.Resize(10, 10);
    g_WorldMap.m_WorldChips.Resize(2);
    g_WorldMap.m_WorldChips[1].m_bBlocked = 1;
    g_WorldMap.m_Chips[g_WorldMap.CellIndex(6, 5)] = 1;
    g_WorldMap.m_Events.Clear();
    AddEvent(4, 5, WEVENT_WALL, 0, "", "");
    AddEvent(5, 4, WEVENT_STAGE, 1, "はじまりの草原", "data\\stage\\none.stg2");
    g_Party.m_nWorldX = 5;
    g_Party.m_nWorldY = 5;
  }
  static void AddEvent(int x, int y, int nKind, int nStage, const char* lpName, const char* lpPath) {
    cWorldEvent e;
    e.m_nX = x;
    e.m_nY = y;
    e.m_Pages.Clear();
    cWorldEventPage page;
    page.m_nKind = nKind;
    page.m_nStageNo = nStage;
    page.m_strStageName = lpName;
    page.m_strStagePath = lpPath;
    e.m_Pages.PushBack(page);
    g_WorldMap.m_Events.PushBack(e);
  }
  static int Col() { return g_Cursor.m_lpTop->m_nCol; }
  static int Row() { return g_Cursor.m_lpTop->m_nRow; }
};

// The world map's pictures go with its scene: the stage after it never draws them.
TEST_F(WorldMapTest, ItsPicturesGoWithTheScene) {
  // The world map of the test has no background picture of its own.
  const int kSlots[] = {SLOT_WORLDCHIP, SLOT_WORLDEVENT, SLOT_WORLD_PICTURE};
  {
    cWorldMapScene scene;
    FadeIn(&scene);
    for (int nSlot : kSlots) EXPECT_TRUE(DDHasPicture(&g_Surfaces[nSlot])) << nSlot;
  }
  for (int nSlot : {SLOT_WORLDBACK, SLOT_WORLDCHIP, SLOT_WORLDEVENT, SLOT_WORLD_PICTURE, SLOT_BACK_WORLDMAP})
    EXPECT_FALSE(DDHasPicture(&g_Surfaces[nSlot])) << nSlot;
}

TEST_F(WorldMapTest, WallsAndImpassableChipsBlockTheMarker) {
  cWorldMapScene scene;
  FadeIn(&scene);
  Press(&scene, VK_LEFT);
  EXPECT_EQ(5, Col()) << "a wall page";
  Press(&scene, VK_RIGHT);
  EXPECT_EQ(5, Col()) << "an impassable chip without a page";
  Press(&scene, VK_DOWN);
  EXPECT_EQ(6, Row());
  Frame(&scene, {VK_LEFT, VK_UP});
  EXPECT_EQ(4, Col()) << "left and up together move left";
  EXPECT_EQ(6, Row());
}

TEST_F(WorldMapTest, StageAsksAtOnceAndNeedsALeader) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_world_stage"));
  guikit::MessageBoxRecorder boxes;
  cWorldMapScene scene;
  FadeIn(&scene);
  Frame(&scene, {VK_UP});
  ASSERT_EQ(2, scene.m_nState) << "the stage blocks the way: the question comes at once";
  Frame(&scene);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("ステージファイル data\\stage\\none.stg2 が読み込めません！", boxes.Boxes()[0].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
  EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow) << "the question opens on the second row";
  Frame(&scene, {VK_UP});
  Frame(&scene, {'Z'});
  EXPECT_EQ(1, scene.m_nState) << "a stage that failed to load returns to walking";
}

TEST_F(WorldMapTest, ChoosingTheStageWithALeaderGoesToTheMap) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_world_enter"));
  g_Stage.InitDefault();
  ASSERT_TRUE(g_Stage.SaveToFile("ok.stg2"));
  g_WorldMap.m_Events[1].m_Pages[0].m_strStagePath = "ok.stg2";
  cWorldMapScene scene;
  FadeIn(&scene);
  Frame(&scene, {VK_UP});
  Frame(&scene);
  Frame(&scene, {VK_UP});
  Frame(&scene, {'Z'});
  EXPECT_EQ(2, scene.m_nState);
  EXPECT_EQ(2, scene.m_nSubState) << "no leader: \"リーダーがいません！\"";
  Frame(&scene);
  Frame(&scene, {'Z'});
  EXPECT_EQ(1, scene.m_nState) << "back to walking";
  EXPECT_EQ(5, Row()) << "off the stage that blocks the way: the cell the marker came from";

  g_Members[0].m_nClass = 1;
  g_Party.SetLeader(0);
  Frame(&scene, {VK_UP});
  ASSERT_EQ(2, scene.m_nState) << "back on the stage that blocks the way";
  Frame(&scene);
  Frame(&scene, {VK_UP});
  Frame(&scene, {'Z'});
  EXPECT_EQ(3, scene.m_nState);
  EXPECT_EQ(SCENE_MAP, g_SceneManager.m_nNext);
  EXPECT_EQ(1, g_Party.m_nStageNo);
  EXPECT_EQ(&g_WorldMap.m_Events[1].m_Pages[0], g_Party.m_pStagePage);
  EXPECT_EQ(5, g_Party.m_nWorldX);
  EXPECT_EQ(4, g_Party.m_nWorldY);
}

// Declining a stage that blocks the way ("やっぱりやめる" or cancel) puts the marker
// back on the cell it came from, walking; stepping on again asks again. A stage
// that can be passed keeps the marker on it.
TEST_F(WorldMapTest, DecliningAStageThatBlocksTheWayStepsBack) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("scene_world_decline"));
  g_Stage.InitDefault();
  ASSERT_TRUE(g_Stage.SaveToFile("ok.stg2"));
  g_WorldMap.m_Events[1].m_Pages[0].m_strStagePath = "ok.stg2";
  cWorldMapScene scene;
  FadeIn(&scene);
  for (int nDecline : {'Z', 'X'}) {
    Frame(&scene, {VK_UP});
    ASSERT_EQ(2, scene.m_nState) << "the question at once";
    Frame(&scene);
    EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow) << "on \"やっぱりやめる\"";
    Frame(&scene, {nDecline});
    EXPECT_EQ(1, scene.m_nState) << nDecline;
    EXPECT_EQ(5, Col()) << nDecline;
    EXPECT_EQ(5, Row()) << nDecline;
    for (int i = 0; i < 3; ++i) Frame(&scene);
    EXPECT_EQ(1, scene.m_nState) << "no question while off the stage";
    EXPECT_EQ(5, Row());
  }
  g_WorldMap.m_Events[1].m_Pages[0].m_bPassable = 1;
  Frame(&scene, {VK_UP});
  EXPECT_EQ(1, scene.m_nState) << "a passable stage asks on decide only";
  Frame(&scene, {'Z'});
  ASSERT_EQ(2, scene.m_nState);
  Frame(&scene);
  Frame(&scene, {'X'});
  EXPECT_EQ(1, scene.m_nState);
  EXPECT_EQ(4, Row()) << "a passable stage keeps the marker";
}

TEST_F(WorldMapTest, CancelReturnsToThePreparation) {
  cWorldMapScene scene;
  FadeIn(&scene);
  Frame(&scene, {'X'});
  EXPECT_EQ(3, scene.m_nState);
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nNext);
}

TEST(WorldMapRules, MaxLineCharsAndActivePages) {
  EXPECT_EQ(8, GetMaxLineChars("はじまりの草原\n ステージに挑む\n やっぱりやめる"));
  EXPECT_EQ(0, GetMaxLineChars(""));
  kit::GlobalTablesScope tables;
  cParty saved = g_Party;
  g_Party.InitDefault();
  cWorldEvent e;
  e.m_Pages.Clear();
  cWorldEventPage first, second;
  first.m_nCondStage = 3;
  second.m_nCondGVal = 2;
  second.m_nCondValue = 7;
  second.m_nCondOp = 0;
  e.m_Pages.PushBack(first);
  e.m_Pages.PushBack(second);
  EXPECT_EQ(nullptr, GetActivePage(&e));
  g_Party.m_GVal[2] = 7;
  EXPECT_EQ(&e.m_Pages[1], GetActivePage(&e));
  g_Party.m_StageCleared[3] = 1;
  EXPECT_EQ(&e.m_Pages[0], GetActivePage(&e));
  cWorldEventPage zero;
  zero.m_nStageNo = 0;
  EXPECT_TRUE(IsStageCleared(&zero)) << "stage 0 always counts as cleared";
  g_Party = saved;
}

TEST_F(SceneTest, PreparationMenuRulesAndQuitQuestion) {
  cReadyScene ready;
  FadeIn(&ready);
  // "スカウト" (row 4) with nobody for hire is refused.
  for (int i = 0; i < 4; ++i) Press(&ready, VK_DOWN);
  Frame(&ready, {'Z'});
  EXPECT_EQ(1, ready.m_nState);
  Frame(&ready);
  // A hidden command leaves later states in place: with "ステータス" hidden, row 6
  // is "セーブ" (state 9).
  ready.m_MainCmds[0].m_bShown = 0;
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 6; ++i) Press(&ready, VK_DOWN);
  Frame(&ready, {'Z'});
  EXPECT_EQ(9, ready.m_nState);
  Frame(&ready);
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nState) << "the menu returns to the main menu";
  // "ゲーム終了" opens on "やっぱりやめる".
  ready.m_nState = 14;
  ready.m_nSubState = 0;
  g_Cursor.Push(0);
  Frame(&ready);
  EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow);
  Frame(&ready, {VK_UP});
  Frame(&ready, {'Z'});
  EXPECT_EQ(15, ready.m_nState);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNext);
}

// Member slot n stands at grid cell (n mod 8, n div 8): its class picture, grey
// in the deployment mode once it is deployed.
TEST_F(SceneTest, FormationGridDrawsTheMembers) {
  auto sheet = [](DWORD dwBlue) {
    return [dwBlue](int x, int y) { return 0xFF000000 | (DWORD)(x / 32 * 20 + y / 32 + 1) << 8 | dwBlue; };
  };
  ddtest::MakeSurface(&g_Surfaces[48], 128, 640, 0, sheet(0x40));
  ddtest::MakeSurface(&g_Surfaces[49], 128, 640, 0, sheet(0x20));
  g_ClassList.Resize(2);
  g_ClassList[1].m_nGraphic = 3;
  g_Members[9].m_nClass = 1;
  for (int bDeployed : {0, 1})
    for (int nMode : {0, 1}) {
      g_Members[9].m_nMapState[0] = bDeployed;
      DDClear(&g_BackBufferSD, 0xFF000000);
      DrawFormationGrid(&g_BackBufferSD, 208, 192, nMode);
      ddtest::PIXELS px = ddtest::ReadPixels(&g_BackBufferSD);
      DWORD dwBlue = bDeployed && nMode ? 0x20 : 0x40;
      EXPECT_EQ((DWORD)4 << 8 | dwBlue, px.Rgb(208 + 32 + 8, 192 + 32 + 24)) << bDeployed << nMode;
      EXPECT_NE(0x40u, px.Rgb(208 + 8, 192 + 32 + 24) & 0xFF) << "slot 8 is empty";
    }
  DDReleaseSurface(&g_Surfaces[48]);
  DDReleaseSurface(&g_Surfaces[49]);
}

// The preparation clears the members' map flags; its leader choice shows the status
// window of the member under the grid cursor at (16, 16), none on a free slot.
TEST_F(SceneTest, LeaderChoiceShowsTheStatusOfTheMemberUnderTheCursor) {
  g_ClassList.Resize(2);
  g_Members[3].m_nClass = 1;
  g_Members[3].m_strName = "Ann";
  for (int w : {MAPSTATE_ON_MAP, MAPSTATE_FIXED, MAPSTATE_ACTED}) g_Members[3].m_nMapState[w] = 1;
  cReadyScene ready;
  FadeIn(&ready);
  for (int w : {MAPSTATE_ON_MAP, MAPSTATE_FIXED, MAPSTATE_ACTED}) EXPECT_EQ(0, g_Members[3].m_nMapState[w]) << w;
  for (int i = 0; i < 3; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(5, ready.m_nState);
  Frame(&ready);
  ddtest::PIXELS empty = ddtest::ReadPixels(&g_BackBufferSD);
  for (int i = 0; i < 3; ++i) Press(&ready, VK_RIGHT);
  Frame(&ready);
  ASSERT_EQ(3, g_Cursor.m_lpTop->m_nCol);
  ddtest::PIXELS shown = ddtest::ReadPixels(&g_BackBufferSD);
  int nChanged = 0;
  for (int y = 16; y < 16 + 160; y += 2)
    for (int x = 16; x < 16 + 160; x += 2) nChanged += empty.Rgb(x, y) != shown.Rgb(x, y);
  EXPECT_GT(nChanged, 2000) << "the status window";
  EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, shown.Rgb(600, 20)) << "its window skin, 608 wide";
  Press(&ready, 'Z');
  EXPECT_EQ(1, ready.m_nState);
  EXPECT_EQ(3, FindLeaderMember());
}

unsigned __stdcall EndAtOnce(void*) { return 0; }

// While the event thread runs, a shop sound is a code-1 request on its list for
// the game thread; otherwise it plays at once and nothing is queued.
TEST_F(SceneTest, ShopSoundsGoThroughTheEventThreadWhileItRuns) {
  g_EventThread.m_MsgList.Clear();
  cShop::PlaySe(8);
  EXPECT_EQ(0, g_EventThread.m_MsgList.Size());
  ASSERT_EQ(1, g_EventThread.Start(EndAtOnce, nullptr));
  EXPECT_TRUE(IsEventThreadRunning());
  cShop::PlaySe(8);
  std::vector<int> queued;
  for (const THREAD_MSG& m : g_EventThread.m_MsgList) queued.insert(queued.end(), {m.m_nCode, m.m_nValue});
  g_EventThread.Stop();
  EXPECT_FALSE(IsEventThreadRunning());
  EXPECT_EQ((std::vector<int>{EVENT_REQ_SE, 8}), queued);
}

TEST_F(SceneTest, PreparationMoveGoesToTheWorldMap) {
  cReadyScene ready;
  FadeIn(&ready);
  Frame(&ready, {'X'});
  Frame(&ready);
  EXPECT_EQ(15, ready.m_nState);
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nNext);
}

TEST_F(SceneTest, PartyValueLineShowsMarkedValues) {
  cPtVal v;
  v.m_strName = "お金";
  v.m_strUnit = "G";
  v.m_nCommonVar = 1;
  v.m_nMax = 999;
  v.m_bShowStatus = 1;
  g_Database.m_PartyVals.PushBack(v);
  v.m_strName = "力";
  v.m_strUnit = "";
  v.m_nCommonVar = 2;
  g_Database.m_PartyVals.PushBack(v);
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  g_Party.m_GVal[1] = 50;
  EXPECT_EQ("お金 50G  力 0", PartyValuesText());
  g_Database.m_PartyVals[0].m_bShowStatus = g_Database.m_PartyVals[1].m_bShowStatus = 0;
  EXPECT_EQ("", PartyValuesText());
}

// The shop on scripted keys: buying changes stock and currency at once, the goods
// only when the shop closes; the last unit of a row removes it, of the only row
// leaves an empty row; a 9999 supply never decreases; selling pays the sell price.
class ShopSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    cPtVal money;
    money.m_strName = "お金";
    money.m_nCommonVar = 1;
    money.m_nMax = 99999;
    g_Database.m_PartyVals.PushBack(money);
    BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
    g_Party.m_GVal[1] = 100;
    cSkillList list;
    list.m_strName = "剣";
    list.m_nTradeVar = 0;
    list.m_Skills.Resize(3);
    list.m_Skills[1].m_nPrice = 10;
    list.m_Skills[1].m_nStockMax = 5;
    list.m_Skills[2].m_nPrice = 4;
    list.m_Skills[2].m_nStockMax = 9;
    g_SkillLists.PushBack(list);
    NumberSkillLists(&g_SkillLists);
    g_System.m_nSkillSellPercent = 50;
    g_Party.m_Stock.Resize(1);
    g_Party.m_Stock[0].Resize(3);
    g_Party.m_ShopGoods.Resize(1);
    m_nSavedScene = g_SceneManager.m_nCurrent;
    g_SceneManager.m_nCurrent = SCENE_READY;  // the cancel key closes the shop only there
  }
  void TearDown() override {
    g_SceneManager.m_nCurrent = m_nSavedScene;
    SceneTest::TearDown();
  }
  int m_nSavedScene = 0;
  static void SetGoods(std::vector<std::pair<int, int>> goods) {
    g_Party.m_ShopGoods[0].Clear();
    for (auto& g : goods) {
      cHasSkill e;
      e.m_nSkill = g.first;
      e.m_nCount = g.second;
      g_Party.m_ShopGoods[0].PushBack(e);
    }
  }
  // From the main menu into the shop's top menu.
  void OpenShop(cReadyScene* lpReady) {
    *g_Cursor.m_lpTop = {};
    Press(lpReady, VK_DOWN);
    Press(lpReady, VK_DOWN);
    Press(lpReady, 'Z');
    ASSERT_EQ(4, lpReady->m_nState);
    ASSERT_EQ(cShop::STATE_MENU, lpReady->m_Shop.m_nShopState);
  }
};

TEST_F(ShopSceneTest, BuyingSellingAndClosing) {
  SetGoods({{1, 2}, {2, GOODS_UNLIMITED}});
  cReadyScene ready;
  FadeIn(&ready);
  OpenShop(&ready);
  cShop& shop = ready.m_Shop;
  Press(&ready, 'Z');  // "買う"
  ASSERT_EQ(cShop::STATE_BUY_LIST, shop.m_nShopState);
  Press(&ready, 'Z');  // skill 1, two left
  ASSERT_EQ(cShop::STATE_BUY_AMOUNT, shop.m_nShopState);
  Press(&ready, VK_UP);
  Press(&ready, VK_UP);  // at most the two the shop has
  EXPECT_EQ(2, shop.m_nAmount);
  Press(&ready, 'Z');
  EXPECT_EQ(2, g_Party.GetStockCount(0, 1));
  EXPECT_EQ(80, g_Party.GetListCurrency(0));
  ASSERT_EQ(1, shop.m_Goods[0].Size()) << "the sold-out row is gone";
  EXPECT_EQ(2, shop.m_Goods[0][0].m_nSkill);
  EXPECT_EQ(2, g_Party.m_ShopGoods[0].Size()) << "the party's goods change when the shop closes";

  Press(&ready, 'Z');        // skill 2, unlimited
  Press(&ready, VK_RIGHT);   // +10, held to the nine the stock may hold
  EXPECT_EQ(9, shop.m_nAmount);
  Press(&ready, 'Z');
  EXPECT_EQ(9, g_Party.GetStockCount(0, 2));
  EXPECT_EQ(44, g_Party.GetListCurrency(0));
  EXPECT_EQ(GOODS_UNLIMITED, shop.m_Goods[0][0].m_nCount);
  Press(&ready, 'X');
  ASSERT_EQ(cShop::STATE_MENU, shop.m_nShopState);

  Press(&ready, VK_DOWN);  // "売る": skill 1 for half its price
  Press(&ready, 'Z');
  ASSERT_EQ(cShop::STATE_SELL_LIST, shop.m_nShopState);
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  EXPECT_EQ(1, g_Party.GetStockCount(0, 1));
  EXPECT_EQ(49, g_Party.GetListCurrency(0));
  Press(&ready, 'X');
  Press(&ready, 'X');  // closes like "出る"
  EXPECT_EQ(1, ready.m_nState);
  ASSERT_EQ(1, g_Party.m_ShopGoods[0].Size());
  EXPECT_EQ(2, g_Party.m_ShopGoods[0][0].m_nSkill);

  kit::CurrentFolderScope folder(guikit::MakeTempDir("shop_save"));  // stock and goods are saved
  ASSERT_TRUE(SaveGame(0));
  g_Party.InitDefault();
  ASSERT_TRUE(LoadGame(0));
  EXPECT_EQ(1, g_Party.GetStockCount(0, 1));
  EXPECT_EQ(9, g_Party.GetStockCount(0, 2));
  ASSERT_EQ(1, g_Party.m_ShopGoods[0].Size());
  EXPECT_EQ(2, g_Party.m_ShopGoods[0][0].m_nSkill);
  EXPECT_EQ(GOODS_UNLIMITED, g_Party.m_ShopGoods[0][0].m_nCount);
}

TEST_F(ShopSceneTest, TheOnlyRowEmptiesAndAShopWithoutListsRefusesToSell) {
  SetGoods({{1, 1}});
  cReadyScene ready;
  FadeIn(&ready);
  OpenShop(&ready);
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  ASSERT_EQ(1, ready.m_Shop.m_Goods[0].Size());
  EXPECT_EQ(0, ready.m_Shop.m_Goods[0][0].m_nSkill);
  EXPECT_EQ(GOODS_UNLIMITED, ready.m_Shop.m_Goods[0][0].m_nCount);
  Press(&ready, 'Z');  // the empty row is refused
  EXPECT_EQ(cShop::STATE_BUY_LIST, ready.m_Shop.m_nShopState);
  Press(&ready, 'X');
  Press(&ready, 'X');
  ASSERT_EQ(1, ready.m_nState);

  g_SkillLists[0].m_SceneFlags[SKILL_SCENE_SHOP] = 0;
  OpenShop(&ready);
  Press(&ready, 'Z');
  EXPECT_EQ(cShop::STATE_MENU, ready.m_Shop.m_nShopState) << "no list is sold in the shop";
}

TEST_F(ShopSceneTest, AHiddenCommandKeepsItsRow) {
  g_System.m_vShopMenu[0].m_bShown = 0;
  SetGoods({{1, 1}});
  cReadyScene ready;
  FadeIn(&ready);
  OpenShop(&ready);
  Press(&ready, 'Z');
  EXPECT_EQ(cShop::STATE_BUY_LIST, ready.m_Shop.m_nShopState) << "row 0 is still \"買う\"";
}

// The stock view swaps two entries in place.
TEST_F(ShopSceneTest, StockViewSwapsEntries) {
  g_Party.AddStock(0, 1, 3);
  g_Party.AddStock(0, 2, 4);
  cReadyScene ready;
  FadeIn(&ready);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(3, ready.m_nState);
  Press(&ready, 'Z');
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  EXPECT_EQ(2, g_Party.m_Stock[0][0].m_nSkill);
  EXPECT_EQ(4, g_Party.m_Stock[0][0].m_nCount);
  EXPECT_EQ(1, g_Party.m_Stock[0][1].m_nSkill);
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nState);
}

// The status menu on scripted keys (Z decide, X cancel, F swap).
class StatusSceneTest : public ShopSceneTest {
 protected:
  void SetUp() override {
    ShopSceneTest::SetUp();
    cSkillList& list = g_SkillLists[0];
    list.m_bForgetToStock = 1;
    list.m_Skills.Resize(4);
    list.m_Skills[1].m_bNoForget = 1;
    cSkill& limited = list.m_Skills[2];
    limited.m_nResourceType = 1;
    limited.m_nUseLimit = 4;
    limited.m_nPrice = 40;
    list.m_Skills[3].m_nPrice = 0;
    for (cSkill& skill : list.m_Skills) skill.m_nReqSense = 0;  // no sense needed
    NumberSkillLists(&g_SkillLists);
    g_ClassList.Clear();
    g_ClassList.Resize(2);
    g_Members[0].m_nClass = 1;
    g_Members[0].RebuildSkillSlots(true);
    g_Members[1].m_nClass = 1;
    VECTOR_CLASS<cAcqSkill>& slots = g_Members[0].m_Slots[0];
    for (int k = 1; k <= 3; ++k) slots[k - 1].m_nSkill = k;
    slots[1].m_nUses = 2;
  }
  cAcqSkill& Slot(int n) { return g_Members[0].m_Slots[0][n]; }
  // From the main menu to the command menu of learned slot nSlot of member 0.
  void OpenCommands(cReadyScene* lpReady, int nSlot) {
    *g_Cursor.m_lpTop = {};
    Press(lpReady, 'Z');
    ASSERT_EQ(2, lpReady->m_nState);
    Press(lpReady, 'Z');
    ASSERT_EQ(3, lpReady->m_nSubState);
    for (int i = 0; i < nSlot; ++i) Press(lpReady, VK_DOWN);
    Press(lpReady, 'Z');
    ASSERT_EQ(7, lpReady->m_nSubState);
  }
  // Command n of the menu (all shown), then the first row of its confirmation.
  static void Command(cReadyScene* lpReady, int n, bool bConfirm) {
    for (int i = 0; i < n; ++i) Press(lpReady, VK_DOWN);
    Press(lpReady, 'Z');
    if (!bConfirm) return;
    Press(lpReady, VK_UP);
    Press(lpReady, 'Z');
  }
  static void Leave(cReadyScene* lpReady) {
    for (int i = 0; i < 4 && lpReady->m_nState != 1; ++i) Press(lpReady, 'X');
    ASSERT_EQ(1, lpReady->m_nState);
  }
};

TEST_F(StatusSceneTest, RefusalMessages) {
  cReadyScene ready;
  FadeIn(&ready);
  OpenCommands(&ready, 0);
  Command(&ready, 5, true);  // "忘れる" on a skill that cannot be forgotten
  EXPECT_EQ(17, ready.m_nSubState);
  EXPECT_EQ("このスキルは忘れられません！", ready.m_strMessage);
  EXPECT_EQ(1, Slot(0).m_nSkill);
  Press(&ready, 'Z');
  EXPECT_EQ(16, ready.m_nSubState);
  Leave(&ready);

  OpenCommands(&ready, 1);
  Command(&ready, 0, false);  // "覚える" over a partly used limited skill
  EXPECT_EQ(17, ready.m_nSubState);
  EXPECT_EQ("完全に復元させないと忘れられません！", ready.m_strMessage);
  Press(&ready, 'Z');
  Leave(&ready);

  g_Party.m_Stock[0].Clear();  // no room to take a forgotten skill back
  OpenCommands(&ready, 2);
  Command(&ready, 5, true);
  EXPECT_EQ("ストックが一杯です！", ready.m_strMessage);
  EXPECT_EQ(3, Slot(2).m_nSkill);
  Press(&ready, 'Z');
  Leave(&ready);
}

TEST_F(StatusSceneTest, RestoringSellingAndPriceZero) {
  g_Party.m_GVal[1] = 15;  // 10 a use: pays for one of the two missing uses
  cReadyScene ready;
  FadeIn(&ready);
  OpenCommands(&ready, 1);
  Command(&ready, 3, false);  // "復元"
  ASSERT_EQ(11, ready.m_nSubState);
  EXPECT_EQ(1, ready.m_nRestoreCount);
  Press(&ready, 'Z');
  EXPECT_EQ(3, Slot(1).m_nUses);
  EXPECT_EQ(5, g_Party.GetListCurrency(0));
  EXPECT_EQ(3, ready.m_nSubState);

  Press(&ready, 'Z');
  Command(&ready, 4, true);  // "売る": 40 x 50% / 4 uses x 3 uses left
  EXPECT_EQ(0, Slot(1).m_nSkill);
  EXPECT_EQ(5 + 15, g_Party.GetListCurrency(0));

  Press(&ready, VK_DOWN);  // skill 3, price 0
  Press(&ready, 'Z');
  ASSERT_EQ(7, ready.m_nSubState);
  Command(&ready, 4, false);
  EXPECT_EQ(7, ready.m_nSubState) << "not sold";
  Press(&ready, VK_UP);  // "復元"
  Press(&ready, 'Z');
  EXPECT_EQ(7, ready.m_nSubState) << "not restored";
  EXPECT_EQ(3, Slot(2).m_nSkill);
  EXPECT_EQ(20, g_Party.GetListCurrency(0));
}

TEST_F(StatusSceneTest, LearningFromTheStockSendsTheOldSkillToTheReserve) {
  g_Party.AddStock(0, 2, 1);
  cReadyScene ready;
  FadeIn(&ready);
  OpenCommands(&ready, 2);
  Command(&ready, 0, false);  // "覚える"
  ASSERT_EQ(8, ready.m_nSubState);
  Press(&ready, 'Z');
  ASSERT_EQ(9, ready.m_nSubState) << "asks first";
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(3, ready.m_nSubState);
  EXPECT_EQ(2, Slot(2).m_nSkill);
  EXPECT_EQ(4, Slot(2).m_nUses) << "a limited skill comes with all its uses";
  EXPECT_EQ(3, g_Members[0].m_Reserve[0][0].m_nSkill);
  EXPECT_EQ(0, g_Party.GetStockCount(0, 2));
}

// The reserve (V): two entries swapped in place; a learned slot exchanged with a
// reserve entry through "控えと入替"; A and S step through the used members.
TEST_F(StatusSceneTest, ReserveSwapsAndMemberStepping) {
  g_SkillLists[0].m_bReserve = 1;
  VECTOR_CLASS<cAcqSkill>& reserve = g_Members[0].m_Reserve[0];
  ASSERT_GE(reserve.Size(), 2);
  reserve[0].m_nSkill = 2;
  reserve[0].m_nUses = 4;
  cReadyScene ready;
  FadeIn(&ready);
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, 'V');
  ASSERT_EQ(5, ready.m_nSubState);
  Press(&ready, 'Z');
  ASSERT_EQ(6, ready.m_nSubState);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  EXPECT_EQ(5, ready.m_nSubState);
  EXPECT_EQ(0, reserve[0].m_nSkill);
  EXPECT_EQ(2, reserve[1].m_nSkill);
  Press(&ready, 'V');
  ASSERT_EQ(3, ready.m_nSubState);

  Press(&ready, VK_DOWN);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');  // skill 3's commands
  ASSERT_EQ(7, ready.m_nSubState);
  Command(&ready, 1, false);
  ASSERT_EQ(10, ready.m_nSubState);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  EXPECT_EQ(3, ready.m_nSubState);
  EXPECT_EQ(2, Slot(2).m_nSkill);
  EXPECT_EQ(3, reserve[1].m_nSkill);

  Press(&ready, 'S');
  EXPECT_EQ(1, ready.m_nStatusSlot);
  EXPECT_EQ(&g_Members[1], ready.m_pChara);
  Press(&ready, 'S');  // wraps over the empty slots
  EXPECT_EQ(0, ready.m_nStatusSlot);
  Press(&ready, 'A');
  EXPECT_EQ(1, ready.m_nStatusSlot);
}

TEST_F(StatusSceneTest, SwappingWithItselfIsRefused) {
  cReadyScene ready;
  FadeIn(&ready);
  Press(&ready, 'Z');
  Press(&ready, 'F');  // a member with itself
  ASSERT_EQ(2, ready.m_nSubState);
  Press(&ready, 'F');
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(1, g_Members[0].m_nClass);
  Press(&ready, 'F');  // member 0 with member 1
  Press(&ready, VK_RIGHT);
  Press(&ready, 'F');
  EXPECT_EQ(3, g_Members[1].m_Slots[0][2].m_nSkill) << "the two members changed places";
  Press(&ready, 'Z');  // the cursor stays on the second cell
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, 'F');  // a slot with itself
  Press(&ready, 'F');
  EXPECT_EQ(3, ready.m_nSubState);
  EXPECT_EQ(1, g_Members[1].m_Slots[0][0].m_nSkill);
  Press(&ready, 'F');  // slot 0 with slot 2
  Press(&ready, VK_DOWN);
  Press(&ready, VK_DOWN);
  Press(&ready, 'F');
  EXPECT_EQ(3, g_Members[1].m_Slots[0][0].m_nSkill);
  EXPECT_EQ(1, g_Members[1].m_Slots[0][2].m_nSkill);
}

// While a command of a learned slot is worked on (its command menu, the stock,
// the reserve to swap with, restoring, the sale's question) the slot keeps the
// marker (the accessory sheet's cell at 80, 0); the sale's question marks the
// command too.
TEST_F(StatusSceneTest, TheSlotBeingWorkedOnIsMarked) {
  g_SkillLists[0].m_bReserve = 1;
  const DWORD kMarker = 0xFF20E040;
  struct CASE {
    const char* lpName;
    int nSlot, nCommand;  // nCommand -1: the command menu itself
    int nSubState;
    bool bCommandMarked;
  } kCases[] = {
      {"the command menu", 2, -1, 7, false}, {"覚える: the stock", 2, 0, 8, false},
      {"リザーブ: the reserve", 2, 1, 10, false}, {"復元", 1, 3, 11, false},
      {"売る: the question", 1, 4, 15, true},
  };
  cReadyScene ready;
  FadeIn(&ready);
  // The accessory sheet: the marker cell in its own colour, the rest transparent.
  ddtest::MakeSurface(&g_Surfaces[SLOT_ACCESSORY], 640, 480, 1,
                      [&](int x, int y) { return x >= 80 && x < 96 && y < 16 ? kMarker : 0xFF000000; });
  for (const CASE& c : kCases) {
    OpenCommands(&ready, c.nSlot);
    if (c.nCommand >= 0) Command(&ready, c.nCommand, false);
    ASSERT_EQ(c.nSubState, ready.m_nSubState) << c.lpName;
    Frame(&ready);
    ddtest::PIXELS px = ddtest::ReadPixels(&g_BackBufferSD);
    const CURSOR_RECORD& learned = g_Cursor.m_vRecords[2];
    EXPECT_EQ(16, learned.m_nX) << c.lpName;
    EXPECT_EQ(kMarker & 0xFFFFFF, px.Rgb(learned.m_nX + 8, learned.m_nY + 8)) << c.lpName << ": the learned slot";
    const CURSOR_RECORD& command = g_Cursor.m_vRecords[3];
    EXPECT_EQ(c.bCommandMarked, px.Rgb(command.m_nX + 8, command.m_nY + 8) == (kMarker & 0xFFFFFF))
        << c.lpName << ": the command";
    Leave(&ready);
  }
}

// The member under the grid cursor: its status window stands over the main menu
// and the grid, so its profile stands right of the grid, fitted to the text,
// where it fits; a profile too wide for that place is left out. Either way the
// profile changes nothing on the menu and the grid.
TEST_F(StatusSceneTest, TheProfileKeepsOffTheMenuAndTheGrid) {
  struct CASE {
    const char* lpText;
    bool bShown;
  } kCases[] = {
      {"王都を守る若き剣士。\n仲間思いのリーダー。", true},
      {"ひとこと", true},
      {"十一文字の長い紹介文です", false},
  };
  cReadyScene ready;
  FadeIn(&ready);
  Press(&ready, 'Z');  // "ステータス": the member grid, on member 0
  ASSERT_EQ(1, ready.m_nSubState);
  for (const CASE& c : kCases) {
    g_Members[0].m_strText.clear();
    Frame(&ready);
    ddtest::PIXELS bare = ddtest::ReadPixels(&g_BackBufferSD);
    g_Members[0].m_strText = c.lpText;
    Frame(&ready);
    ddtest::PIXELS shown = ddtest::ReadPixels(&g_BackBufferSD);
    RECT rc;
    bool bChanged = shown.DiffBounds(bare, &rc);
    ASSERT_EQ(c.bShown, bChanged) << c.lpText;
    if (!bChanged) continue;
    int w = 0, h = 0;
    g_MainFont.MeasureTextFixed(c.lpText, &w, &h);
    // Right of the grid (208 + 256, its frame) at the grid's top, within the screen.
    EXPECT_GE(rc.left, 208 + 256 + 2) << c.lpText;
    EXPECT_GE(rc.top, 192 - 2) << c.lpText;
    EXPECT_LE(rc.right, 640) << c.lpText;
    EXPECT_LE(rc.bottom, 192 + h + 2) << c.lpText;
    EXPECT_GT(rc.right - rc.left, w) << c.lpText << ": the whole text";
  }
}

// In the member's skills the skill description stands 24 pixels above the
// learned list; both stand lower for each line of the profile past the first, so
// that the description begins below the profile's window (16 pixels a line from
// y 184). Taking the description away changes nothing on the profile.
TEST_F(StatusSceneTest, TheSkillDescriptionStandsBelowTheProfile) {
  cSkill& skill = g_SkillLists[0].m_Skills[1];
  skill.m_strName = "斬り";
  skill.m_strHelp = "敵一体を斬りつける。";
  struct CASE {
    const char* lpText;
    int nLines;
    int nListY;
  } kCases[] = {
      {"", 0, 232},
      {"一行の紹介。", 1, 232},
      {"王都を守る若き剣士。\n仲間思いのリーダー。", 2, 248},
      {"一\n二\n三\n四", 4, 280},
  };
  for (const CASE& c : kCases) {
    g_Members[0].m_strText = c.lpText;
    cReadyScene ready;
    FadeIn(&ready);
    Press(&ready, 'Z');
    Press(&ready, 'Z');
    ASSERT_EQ(3, ready.m_nSubState);
    EXPECT_EQ(c.nListY + 16, g_Cursor.m_lpTop->m_nY) << c.lpText << ": the first row of the list";
    Frame(&ready);
    ddtest::PIXELS shown = ddtest::ReadPixels(&g_BackBufferSD);
    Slot(0).m_nSkill = 0;  // no description
    Frame(&ready);
    ddtest::PIXELS bare = ddtest::ReadPixels(&g_BackBufferSD);
    Slot(0).m_nSkill = 1;
    RECT rc;
    ASSERT_TRUE(shown.DiffBounds(bare, &rc)) << c.lpText;
    int nProfileBottom = c.nLines ? 184 + 16 * c.nLines + 1 : 176 + 1;  // the frame's last row
    EXPECT_GT(rc.top, nProfileBottom) << c.lpText;
    EXPECT_LE(rc.top, c.nListY - 24) << c.lpText << ": the description's window";
    Leave(&ready);
  }
}

// The character shop: hiring and reviving for level x rate + base, refused for
// too little money or a full party; releasing pays, a member kept stays.
class CharaShopTest : public ShopSceneTest {
 protected:
  void SetUp() override {
    ShopSceneTest::SetUp();
    g_ClassList.Clear();
    g_ClassList.Resize(2);
    g_System.m_nHirePtVal = g_System.m_nRevivePtVal = g_System.m_nReleasePtVal = 0;
    g_System.m_nHireCost = 100;
    g_System.m_nHireCostPerLevel = 50;
    g_System.m_nReviveCost = 30;
    g_System.m_nReviveCostPerLevel = 5;
    g_System.m_nReleasePrice = 20;
    g_System.m_nReleasePricePerLevel = 10;
  }
  static cFriend Candidate(int nLevel) {
    cFriend f;
    f.m_nClass = 1;
    f.m_nLevel = nLevel;
    f.m_bHireAnyTimes = 0;
    return f;
  }
  // From the main menu to main row nRow, then its first frame.
  static void OpenRow(cReadyScene* lpReady, int nRow) {
    *g_Cursor.m_lpTop = {};
    for (int i = 0; i < nRow; ++i) Press(lpReady, VK_DOWN);
    Press(lpReady, 'Z');
  }
};

TEST_F(CharaShopTest, HireAndReviveChargeTheirPrice) {
  struct {
    VECTOR_CLASS<cFriend> cParty::*m_pList;
    int m_nState;
    int m_nPrice;  // level 2
  } cases[] = {{&cParty::m_HireList, 6, 200}, {&cParty::m_ReviveList, 7, 40}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.m_nState);
    ClearMembers();
    g_Members[0].m_nClass = 1;
    g_Party.m_GVal[1] = c.m_nPrice + 10;
    (g_Party.*c.m_pList).Clear();
    (g_Party.*c.m_pList).PushBack(Candidate(2));
    (g_Party.*c.m_pList).PushBack(Candidate(0));
    cReadyScene ready;
    FadeIn(&ready);
    OpenRow(&ready, c.m_nState - 2);
    ASSERT_EQ(c.m_nState, ready.m_nState);
    Press(&ready, 'Z');
    ASSERT_EQ(2, ready.m_nSubState);
    EXPECT_EQ(2, g_Cursor.m_lpTop->m_nRow) << "the submenu opens on \"戻る\"";
    Press(&ready, VK_UP);
    Press(&ready, 'Z');
    EXPECT_EQ(1, ready.m_nSubState);
    EXPECT_EQ(2, g_Members[1].m_nLevel) << "the candidate joined";
    EXPECT_EQ(10, g_Party.GetPtVal(0));
    ASSERT_EQ(1, (g_Party.*c.m_pList).Size());
    Press(&ready, 'Z');  // level 0 costs the base price: too much now
    Press(&ready, VK_UP);
    Press(&ready, 'Z');
    EXPECT_EQ(2, ready.m_nSubState) << "refused, the menu stays";
    EXPECT_EQ(0, g_Members[2].m_nClass);
    EXPECT_EQ(10, g_Party.GetPtVal(0));
    g_Party.m_GVal[1] = 1000;  // a full party is refused too
    for (cFriend& m : g_Members) m.m_nClass = 1;
    Press(&ready, 'Z');
    EXPECT_EQ(2, ready.m_nSubState);
    EXPECT_EQ(1, (g_Party.*c.m_pList).Size());
    EXPECT_EQ(1000, g_Party.GetPtVal(0));
    Press(&ready, 'X');
    Press(&ready, 'X');
    EXPECT_EQ(1, ready.m_nState);
  }
}

TEST_F(CharaShopTest, ReleasePaysAndEmptiesTheSlot) {
  g_Members[0] = Candidate(3);
  g_Members[1] = Candidate(3);
  g_Members[1].m_bNoDismiss = 1;
  g_Party.m_GVal[1] = 0;
  cReadyScene ready;
  FadeIn(&ready);
  OpenRow(&ready, 6);
  ASSERT_EQ(8, ready.m_nState);
  Press(&ready, 'Z');
  ASSERT_EQ(2, ready.m_nSubState);
  EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow) << "opens on \"戻る\"";
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(0, g_Members[0].m_nClass);
  EXPECT_EQ(50, g_Party.GetPtVal(0));
  Press(&ready, 'Z');  // the emptied slot is refused
  EXPECT_EQ(1, ready.m_nSubState);
  Press(&ready, VK_RIGHT);
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(2, ready.m_nSubState) << "refused, the menu stays";
  EXPECT_EQ(1, g_Members[1].m_nClass);
  EXPECT_EQ(50, g_Party.GetPtVal(0));
}

// Three candidates: two a page; moving down from the second scrolls the page to the
// third, which is the one hired.
TEST_F(CharaShopTest, ThreeCandidatesTurnThePage) {
  g_Members[0].m_nClass = 1;
  g_Party.m_GVal[1] = 1000;
  g_Party.m_HireList.Clear();
  for (int nLevel = 1; nLevel <= 3; ++nLevel) g_Party.m_HireList.PushBack(Candidate(nLevel));
  cReadyScene ready;
  FadeIn(&ready);
  OpenRow(&ready, 4);
  ASSERT_EQ(6, ready.m_nState);
  Press(&ready, VK_DOWN);
  EXPECT_EQ(0, ready.m_nScroll);
  Press(&ready, VK_DOWN);
  EXPECT_EQ(1, ready.m_nScroll) << "the second page";
  EXPECT_EQ(2, g_Cursor.m_lpTop->m_nRow);
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(3, g_Members[1].m_nLevel) << "the third candidate joined";
  EXPECT_EQ(1000 - (3 * 50 + 100), g_Party.GetPtVal(0));
  ASSERT_EQ(2, g_Party.m_HireList.Size());
  EXPECT_EQ(2, g_Party.m_HireList[1].m_nLevel);
}

// The price of a candidate or member stands in its status window, right of the
// portrait and above the name, where the window holds no text: with a profile
// whose two lines fill its window, every text pixel of the profile shows, on the
// hire list (both candidates), the hire menu, the skill view and the release menu.
// Prices of any width stay in that place.
TEST_F(CharaShopTest, ThePriceCoversNoTextOfTheProfile) {
  const std::string strLine = "王都を守る若き剣士。仲間思いのリーダー。王都を守る若き剣士。仲間思いのリーダ";
  std::string strBlankLine;
  for (int i = 0; i < 38; ++i) strBlankLine += "　";
  const std::string strFull = strLine + "\n" + strLine, strBlank = strBlankLine + "\n" + strBlankLine;
  int w = 0, h = 0;
  g_MainFont.MeasureTextFixed(strLine.c_str(), &w, &h);
  ASSERT_EQ(608, w) << "a line as wide as the profile's window";
  g_Members[0] = Candidate(1);
  g_Party.m_GVal[1] = 0;
  g_Party.m_HireList.Clear();
  for (int k = 0; k < 2; ++k) {
    cFriend candidate = Candidate(2 + k);
    candidate.RebuildSkillSlots(true);
    g_Party.m_HireList.PushBack(candidate);
  }
  // The profile text of the characters shown in the view.
  std::vector<cChara*> shown;
  auto SetProfiles = [&](const std::string& str) {
    for (cChara* c : shown) c->m_strText = str;
  };
  // Pixels that differ between two pictures, as indices.
  auto Differ = [](const ddtest::PIXELS& a, const ddtest::PIXELS& b) {
    std::vector<size_t> v;
    for (size_t i = 0; i < a.v.size(); ++i)
      if ((a.v[i] & 0xFFFFFF) != (b.v[i] & 0xFFFFFF)) v.push_back(i);
    return v;
  };
  struct VIEW {
    const char* lpName;
    int nMainRow;
    std::vector<int> keys;  // after the row opened
    bool bRelease;
    std::vector<POINT> status;  // where the status windows stand
  } kViews[] = {
      {"hire_list", 4, {}, false, {{24, 64}, {24, 264}}},
      {"hire_menu", 4, {'Z'}, false, {{16, 16}}},
      {"skill_view", 4, {'Z', VK_UP, VK_UP, 'Z'}, false, {{16, 16}}},
      {"release_menu", 6, {'Z'}, true, {{16, 16}}},
  };
  for (const VIEW& view : kViews) {
    SCOPED_TRACE(view.lpName);
    cReadyScene ready;
    FadeIn(&ready);
    OpenRow(&ready, view.nMainRow);
    for (int nKey : view.keys) Press(&ready, nKey);
    shown.clear();
    if (view.bRelease)
      shown.push_back(&g_Members[0]);
    else
      for (size_t k = 0; k < view.status.size(); ++k) shown.push_back(&g_Party.m_HireList[(int)k]);
    // The profiles' text as the view shows it: its pixels against blank lines.
    SetProfiles(strFull);
    Frame(&ready);
    ddtest::PIXELS full = ddtest::ReadPixels(&g_BackBufferSD);
    ddtest::WritePng(guikit::OutputDir() + "\\charashop_price_" + view.lpName + ".png", 640, 480,
                     [&](int x, int y) { return full.At(x, y) | 0xFF000000; });
    SetProfiles(strBlank);
    Frame(&ready);
    std::vector<size_t> visible = Differ(full, ddtest::ReadPixels(&g_BackBufferSD));
    // The same profiles drawn alone, in their place under each status window.
    auto DrawAlone = [&](const std::string& str) {
      DDFillRect(&g_BackBufferSD, 0, 0, 640, 480, 0xFF000000);
      for (size_t k = 0; k < shown.size(); ++k) {
        shown[k]->m_strText = str;
        shown[k]->DrawProfile(&g_BackBufferSD, view.status[k].x - 2, view.status[k].y + 168, 610);
      }
      return ddtest::ReadPixels(&g_BackBufferSD);
    };
    ddtest::PIXELS alone = DrawAlone(strFull);
    std::vector<size_t> text = Differ(alone, DrawAlone(strBlank));
    ASSERT_GT(text.size(), 1000u * shown.size());
    std::vector<size_t> hidden;
    std::set_difference(text.begin(), text.end(), visible.begin(), visible.end(), std::back_inserter(hidden));
    EXPECT_EQ(0u, hidden.size()) << "first hidden text pixel at (" << (hidden.empty() ? 0 : hidden[0] % 640) << ", "
                                 << (hidden.empty() ? 0 : hidden[0] / 640) << ")";
    // A short and a long price differ only right of the portrait, above the name
    // and left of the stats, in each status window.
    SetProfiles(strFull);
    g_System.m_nHireCost = g_System.m_nReleasePrice = 1;
    Frame(&ready);
    ddtest::PIXELS cheap = ddtest::ReadPixels(&g_BackBufferSD);
    g_System.m_nHireCost = g_System.m_nReleasePrice = 123456789;
    Frame(&ready);
    ddtest::PIXELS dear = ddtest::ReadPixels(&g_BackBufferSD);
    for (const POINT& at : view.status) {
      const RECT rcCard = {at.x - 2, at.y - 4, at.x + 610, at.y + 200};
      RECT rc;
      ASSERT_TRUE(dear.DiffBounds(cheap, &rc, &rcCard)) << at.y;
      EXPECT_GE(rc.left, at.x + 48) << at.y;
      EXPECT_GE(rc.top, at.y) << at.y;
      EXPECT_LE(rc.right, at.x + 224) << at.y;
      EXPECT_LE(rc.bottom, at.y + 48) << at.y;
    }
    g_System.m_nHireCost = 100;
    g_System.m_nReleasePrice = 20;
    SetProfiles("");
  }
}

// In a candidate's skill view the reserve button shows the reserve only when the
// skill list has one; otherwise it does nothing.
TEST_F(CharaShopTest, ReserveButtonNeedsAListWithAReserve) {
  cSkillList& list = g_SkillLists[0];
  list.m_bReserve = 1;
  list.m_nReserveCount = 2;
  cFriend candidate = Candidate(1);
  candidate.RebuildSkillSlots(true);
  ASSERT_GE(candidate.m_Slots[0].Size(), 3);
  ASSERT_EQ(2, candidate.m_Reserve[0].Size());
  g_Party.m_HireList.Clear();
  g_Party.m_HireList.PushBack(candidate);
  cReadyScene ready;
  FadeIn(&ready);
  OpenRow(&ready, 4);
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, VK_UP);
  Press(&ready, 'Z');  // "スキル"
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, VK_DOWN);
  list.m_bReserve = 0;
  Press(&ready, 'V');
  EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow) << "no reserve: nothing happens";
  EXPECT_EQ(std::min(candidate.m_Slots[0].Size(), 10), ready.m_nRows) << "the learned slots";
  list.m_bReserve = 1;
  Press(&ready, 'V');
  EXPECT_EQ(0, g_Cursor.m_lpTop->m_nRow);
  EXPECT_EQ(2, ready.m_nRows) << "the reserve";
  Press(&ready, 'X');
  EXPECT_EQ(2, ready.m_nSubState);
}

// The difficulty moves by 1 (up, down) and 10 (right, left) within its party
// value's bounds; cancel brings the old value back, decide keeps the new one.
TEST_F(SceneTest, ConfigDifficultyEditsWithinItsBounds) {
  cPtVal difficulty;
  difficulty.m_strName = "難易度";
  difficulty.m_nCommonVar = 2;
  difficulty.m_nMin = 1;
  difficulty.m_nMax = 12;
  g_Database.m_PartyVals.PushBack(difficulty);
  BindPtVals(&g_Database.m_PartyVals, &g_Party.m_GVal);
  g_System.m_nDifficultyPtVal = 0;
  g_Party.SetScalePtVal(3);
  cReadyScene ready;
  FadeIn(&ready);
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 10; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(12, ready.m_nState);
  Press(&ready, 'Z');  // "難易度"
  ASSERT_EQ(3, ready.m_nSubState);
  const struct {
    int nKey, nValue;
  } steps[] = {{VK_UP, 4}, {VK_RIGHT, 12}, {VK_UP, 12}, {VK_DOWN, 11}, {VK_LEFT, 1}, {VK_LEFT, 1}};
  for (auto& step : steps) {
    Press(&ready, step.nKey);
    EXPECT_EQ(step.nValue, g_Party.GetScalePtVal()) << step.nKey;
  }
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(3, g_Party.GetScalePtVal()) << "cancelled";
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(5, g_Party.GetScalePtVal()) << "kept";
}

// The save menu opens on the slot used last and asks with "やっぱりやめる" first;
// the file it writes is what the title's load list reads.
TEST_F(SceneTest, SaveWritesTheChosenSlot) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("ready_save"));
  g_Party.m_nLastSlot = 2;
  g_Members[0].m_nClass = 1;
  cReadyScene ready;
  FadeIn(&ready);
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 7; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(9, ready.m_nState);
  EXPECT_EQ(2, g_Cursor.m_lpTop->m_nRow);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(2, ready.m_nSubState);
  EXPECT_EQ(1, g_Cursor.m_lpTop->m_nRow);
  Press(&ready, 'Z');  // "やっぱりやめる"
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("user_data\\SaveData04.dat"));
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(3, g_Party.m_nLastSlot);
  EXPECT_TRUE(g_SaveSlotInfo[3].m_bUsed);
  g_Members[0].m_nClass = 0;
  ASSERT_TRUE(LoadGame(3));
  EXPECT_EQ(1, g_Members[0].m_nClass);
  EXPECT_EQ(3, g_Party.m_nLastSlot);
}

// Saving over a slot whose file cannot be read asks with a line that says so above
// the question's two rows, which keep their places; "やっぱりやめる" leaves the
// file, "セーブする" puts a whole save in its place.
TEST_F(SceneTest, SaveOverAnUnreadableSlotAsksFirst) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("ready_save_unreadable"));
  ASSERT_TRUE(SaveGame(1));
  const std::string strGood = guikit::ReadFileBytes("user_data\\SaveData02.dat");
  const std::string strCut = strGood.substr(0, strGood.size() - 100);
  kit::WriteFixture("user_data\\SaveData01.dat", strCut);
  g_Party.m_nLastSlot = 0;
  cReadyScene ready;
  FadeIn(&ready);
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 7; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(9, ready.m_nState);
  EXPECT_EQ(1, g_SaveSlotInfo[0].m_bUnreadable);
  EXPECT_EQ(0, g_SaveSlotInfo[0].m_bUsed);
  EXPECT_GT(Count(TextMask(ddtest::ReadPixels(&g_BackBufferSD), SlotSummary(0))), 60) << "its line in the list";
  const RECT kWarning = {288, 384, 560, 400}, kRows = {288, 400, 384, 432};  // the rows inside the narrower window
  Press(&ready, 'Z');
  ASSERT_EQ(2, ready.m_nSubState);
  const ddtest::PIXELS over = ddtest::ReadPixels(&g_BackBufferSD);
  Press(&ready, 'Z');  // "やっぱりやめる"
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(strCut, guikit::ReadFileBytes("user_data\\SaveData01.dat")) << "nothing written";
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(2, ready.m_nSubState);
  const ddtest::PIXELS overSave = ddtest::ReadPixels(&g_BackBufferSD);
  EXPECT_GT(Count(TextMask(over, kWarning)), 60) << "the line over the unreadable slot";
  EXPECT_NE(TextMask(over, kWarning), TextMask(overSave, kWarning)) << "no such line over a save";
  EXPECT_EQ(TextMask(over, kRows), TextMask(overSave, kRows)) << "the two rows in their places";
  EXPECT_GT(Count(TextMask(over, kRows)), 60);
  Press(&ready, 'X');
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, 'Z');  // "セーブする"
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(1, g_SaveSlotInfo[0].m_bUsed);
  EXPECT_EQ(0, g_SaveSlotInfo[0].m_bUnreadable);
  EXPECT_TRUE(LoadGame(0));
}

// A slot that cannot be written is told and keeps its summary.
TEST_F(SceneTest, SaveThatCannotBeWrittenIsTold) {
  std::string strDir = guikit::MakeTempDir("ready_save_fail");
  kit::CurrentFolderScope folder(strDir);
  CreateDirectoryA("user_data", nullptr);
  CreateDirectoryA("user_data\\SaveData01.dat", nullptr);  // a folder where the file goes
  cReadyScene ready;
  FadeIn(&ready);
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 7; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(3, ready.m_nSubState);
  EXPECT_EQ("セーブできませんでした。", ready.m_strMessage);
  EXPECT_FALSE(g_SaveSlotInfo[0].m_bUsed);
  Press(&ready, 'Z');
  EXPECT_EQ(1, ready.m_nSubState);
}

// The window colour recolours the skin at once; cancelling restores the colour
// and the skin.
TEST_F(SceneTest, ConfigColourShowsAtOnceAndCancelRestores) {
  auto red = [](int, int) { return (DWORD)0xFFFF0000; };
  ddtest::MakeSurface(&g_Surfaces[7], 64, 96, 0, red);
  ddtest::MakeSurface(&g_Surfaces[6], 64, 96, 0, red);
  cReadyScene ready;
  FadeIn(&ready);
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 10; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(12, ready.m_nState);
  Press(&ready, VK_DOWN);  // "ウィンドウの色"
  Press(&ready, 'Z');
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, VK_LEFT);  // held at 0
  EXPECT_EQ(0, g_Party.m_nWindowColor);
  Press(&ready, VK_RIGHT);
  Press(&ready, VK_RIGHT);
  Press(&ready, VK_RIGHT);
  Press(&ready, VK_RIGHT);
  Press(&ready, VK_UP);
  EXPECT_EQ(41, g_Party.m_nWindowColor);
  EXPECT_NE(0xFF0000u, ddtest::ReadPixels(&g_Surfaces[6]).Rgb(8, 8)) << "recoloured at once";
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(0, g_Party.m_nWindowColor);
  EXPECT_EQ(0xFF0000u, ddtest::ReadPixels(&g_Surfaces[6]).Rgb(8, 8));
  Press(&ready, 'Z');
  Press(&ready, VK_DOWN);  // down from 0 is held too
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(1, g_Party.m_nWindowColor);
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nState);
  DDReleaseSurface(&g_Surfaces[6]);
  DDReleaseSurface(&g_Surfaces[7]);
}

// Help topics grouped by category in table order; pages turn and stepping back
// before the first leaves the text; a topic without pages is refused.
TEST_F(SceneTest, HelpCategoriesTopicsAndPages) {
  auto topic = [](const char* lpCategory, const char* lpTitle, int nPages) {
    cEdHelp help;
    help.m_strParent = lpCategory;
    help.m_strHeading = lpTitle;
    help.m_Texts.Clear();
    help.m_Texts.Resize(nPages);
    for (int k = 0; k < nPages; ++k) help.m_Texts[k].m_strText = std::string(lpTitle) + std::to_string(k);
    return help;
  };
  g_Database.m_Helps.Clear();
  g_Database.m_Helps.PushBack(topic("操作", "移動", 2));
  g_Database.m_Helps.PushBack(topic("戦闘", "攻撃", 1));
  g_Database.m_Helps.PushBack(topic("操作", "空", 0));
  g_Database.m_Helps.PushBack(topic("操作 ", "別", 1));  // another category: bytes differ
  cReadyScene ready;
  FadeIn(&ready);
  *g_Cursor.m_lpTop = {};
  for (int i = 0; i < 11; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(13, ready.m_nState);
  Frame(&ready);
  EXPECT_EQ(3, ready.m_nRows) << "three categories";
  Press(&ready, 'Z');
  ASSERT_EQ(2, ready.m_nSubState);
  EXPECT_EQ(2, ready.m_nRows2) << "\"移動\" and \"空\"";
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  EXPECT_EQ(2, ready.m_nSubState) << "a topic without pages";
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, 'Z');
  EXPECT_EQ(3, ready.m_nSubState) << "page 2";
  Press(&ready, 'X');
  Press(&ready, 'X');
  EXPECT_EQ(2, ready.m_nSubState) << "before the first page";
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  Press(&ready, 'Z');
  EXPECT_EQ(2, ready.m_nSubState) << "past the last page";
  Press(&ready, 'X');
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nState);
}

// Training: the same member in both entries is refused with message 25; a start
// fills the battle request, leaves for the battle scene with this scene kept and
// comes back on the same rows.
class TrainingTest : public CharaShopTest {
 protected:
  void TearDown() override {
    g_SceneManager.m_bKeepOthers = 0;
    g_TestPlay = m_bSavedTestPlay;
    g_TestPlaySettings.m_nTraining = m_nSavedTraining;
    g_BattleRequest = cBattleRequest();
    CharaShopTest::TearDown();
  }
  // From the main menu into the training menu.
  void OpenTraining(cReadyScene* lpReady) {
    OpenRow(lpReady, 9);
    ASSERT_EQ(11, lpReady->m_nState);
    ASSERT_EQ(1, lpReady->m_nSubState);
  }
  static void AddEnemy(int nTraining) {
    cEnemy e;
    e.m_nNo = g_EnemyList.Size();
    e.m_nKind = 1;
    e.m_nClass = 1;
    e.m_nTraining = nTraining;
    e.m_strName = "敵" + std::to_string(e.m_nNo);
    g_EnemyList.PushBack(e);
  }
  int m_bSavedTestPlay = g_TestPlay;
  int m_nSavedTraining = g_TestPlaySettings.m_nTraining;
};

TEST_F(TrainingTest, SameMemberInBothEntriesIsRefused) {
  g_Members[0] = Candidate(1);
  g_Party.m_Training.m_nEntry2[1] = 0;
  cReadyScene ready;
  FadeIn(&ready);
  OpenTraining(&ready);
  Press(&ready, 'Z');
  EXPECT_EQ(11, ready.m_nSubState);
  EXPECT_EQ("同キャラ対戦はできません！", ready.m_strMessage);
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nCurrent);
  Press(&ready, 'Z');
  EXPECT_EQ(1, ready.m_nSubState);
}

TEST_F(TrainingTest, WinsNeededZeroShowsADash) {
  g_Party.m_Training.m_nWinsNeeded = 0;
  EXPECT_EQ(" -", TrainingWinsText());
  g_Party.m_Training.m_nWinsNeeded = 3;
  EXPECT_EQ(" 3", TrainingWinsText());
}

TEST_F(TrainingTest, StartKeepsThePreparationAndReturnsOnTheSameRows) {
  g_Members[0] = Candidate(1);
  g_Members[1] = Candidate(2);
  g_Party.m_Training.m_nEntry1[0] = g_Party.m_Training.m_nEntry1[1] = 0;
  g_Party.m_Training.m_nEntry2[0] = 0;
  g_Party.m_Training.m_nEntry2[1] = 0;  // moves on to member 1
  g_Party.m_Training.m_nLand = 5;       // no longer in the list: random
  g_Party.m_Training.m_nWinsNeeded = 2;
  cReadyScene ready;
  FadeIn(&ready);
  OpenTraining(&ready);
  EXPECT_EQ(1, g_Party.m_Training.m_nEntry2[1]);
  EXPECT_EQ(0, g_Party.m_Training.m_nLand);
  Press(&ready, 'Z');
  ASSERT_EQ(9, ready.m_nSubState);
  EXPECT_EQ(SCENE_BATTLE, g_SceneManager.m_nNext);
  const cBattleRequest& r = g_BattleRequest;
  EXPECT_EQ(BATTLE_KIND_TRAINING, r.m_nKind);
  EXPECT_EQ(&g_Members[0], r.m_pAllyChara);
  EXPECT_EQ(&g_Members[1], r.m_pEnemyChara);
  EXPECT_EQ(nullptr, r.m_pAllyEnemy);
  EXPECT_EQ(nullptr, r.m_pEnemy);
  EXPECT_EQ(0, r.m_nTerrain) << "no training terrain: terrain 0";
  EXPECT_EQ(2, r.m_nBoutsToWin);
  EXPECT_TRUE(r.m_bAllyAttacks == 0 || r.m_bAllyAttacks == 1);
  for (int i = 0; i < 60 && ready.m_nSubState == 9; ++i) Frame(&ready);
  ASSERT_EQ(10, ready.m_nSubState);
  EXPECT_EQ(11, ready.m_nState);
  EXPECT_EQ(1, g_SceneManager.m_bKeepOthers);
  EXPECT_EQ(SCENE_BATTLE, g_SceneManager.m_nCurrent);
  EXPECT_EQ(SCENE_READY, g_SceneManager.m_nPrevious);
  g_Cursor.Reset();  // the battle's own menus
  g_SceneManager.m_nCurrent = SCENE_READY;
  for (int i = 0; i < 60 && ready.m_nSubState == 10; ++i) Frame(&ready);
  EXPECT_EQ(1, ready.m_nSubState);
  ASSERT_EQ(2, g_Cursor.m_vRecords.Size());
  EXPECT_EQ(9, g_Cursor.m_vRecords[0].m_nRow) << "the main menu's row";
  EXPECT_EQ(0, g_Cursor.m_lpTop->m_nRow);
}

// The terrain is chosen among "ランダム" and the training terrains, held at both
// ends; cancel brings the old choice back, decide keeps the new one.
TEST_F(TrainingTest, TerrainValueEditsWithinTheTrainingTerrains) {
  g_Members[0] = Candidate(1);
  g_Members[1] = Candidate(1);
  g_LandList.Clear();
  g_LandList.Resize(4);
  for (int n = 0; n < 4; ++n) g_LandList[n].m_bTraining = n != 1;  // three training terrains
  g_Party.m_Training.m_nLand = 0;
  cReadyScene ready;
  FadeIn(&ready);
  OpenTraining(&ready);
  for (int i = 0; i < 3; ++i) Press(&ready, VK_DOWN);
  Press(&ready, 'Z');  // "地形"
  ASSERT_EQ(2, ready.m_nSubState);
  Press(&ready, VK_DOWN);
  EXPECT_EQ(0, g_Party.m_Training.m_nLand) << "held at \"ランダム\"";
  for (int i = 0; i < 5; ++i) Press(&ready, VK_UP);
  EXPECT_EQ(3, g_Party.m_Training.m_nLand) << "held at the last training terrain";
  Press(&ready, 'X');
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(0, g_Party.m_Training.m_nLand);
  Press(&ready, 'Z');
  Press(&ready, VK_UP);
  Press(&ready, VK_UP);
  Press(&ready, 'Z');
  EXPECT_EQ(2, g_Party.m_Training.m_nLand);
  *g_Cursor.m_lpTop = {};
  Press(&ready, 'Z');  // the start takes the terrain of that row
  ASSERT_EQ(9, ready.m_nSubState);
  EXPECT_EQ(2, g_BattleRequest.m_nTerrain);
}

// The skill view of an entry: in auto battle mode decide marks the active skill
// the entry fights with; cancel goes back to the entry menu.
TEST_F(TrainingTest, SkillViewOfAnEntryMarksTheActiveSkill) {
  g_System.m_nBattleCommandMode = 1;
  g_Members[0] = Candidate(1);
  g_Members[0].RebuildSkillSlots(true);
  g_Members[0].m_Slots[0][0].m_nSkill = 1;
  g_Members[0].m_Slots[0][1].m_nSkill = 2;
  g_Members[1] = Candidate(1);
  g_Party.m_Training.m_nEntry1[0] = g_Party.m_Training.m_nEntry1[1] = 0;
  cReadyScene ready;
  FadeIn(&ready);
  OpenTraining(&ready);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');  // "エントリー１"
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, VK_DOWN);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');  // "スキル"
  ASSERT_EQ(7, ready.m_nSubState);
  EXPECT_EQ(&g_Members[0], ready.m_pChara);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  EXPECT_EQ(1, g_Members[0].GetActiveSkillSlot());
  EXPECT_EQ(7, ready.m_nSubState);
  Press(&ready, 'X');
  EXPECT_EQ(3, ready.m_nSubState) << "back to the entry menu";
}

// The opponents: enemies met or offered from the start; in a test play with the
// training option 2 every enemy. An opponent taken into entry 2 is fought.
TEST_F(TrainingTest, OpponentsOfferedAndTakenIntoAnEntry) {
  g_Members[0] = Candidate(1);
  g_EnemyList.Clear();
  AddEnemy(1);  // record 0 is never offered
  AddEnemy(1);
  AddEnemy(0);  // met
  AddEnemy(0);
  AddEnemy(2);
  g_Party.m_EnemyMet.Clear();
  g_Party.m_EnemyMet.Resize(5, 0);
  g_Party.m_EnemyMet[2] = 1;
  g_TestPlay = 0;
  cReadyScene ready;
  FadeIn(&ready);
  OpenTraining(&ready);
  Press(&ready, VK_DOWN);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');  // "エントリー２"
  ASSERT_EQ(3, ready.m_nSubState);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');  // "敵"
  ASSERT_EQ(5, ready.m_nSubState);
  EXPECT_EQ(2, ready.m_nRows);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(6, ready.m_nSubState);
  Press(&ready, 'Z');  // "エントリー"
  EXPECT_EQ(1, ready.m_nSubState);
  EXPECT_EQ(2, g_Cursor.m_vRecords.Size());
  EXPECT_EQ(1, g_Party.m_Training.m_nEntry2[0]);
  EXPECT_EQ(1, g_Party.m_Training.m_nEntry2[1]);
  *g_Cursor.m_lpTop = {};
  Press(&ready, 'Z');
  ASSERT_EQ(9, ready.m_nSubState);
  EXPECT_EQ(&g_Members[0], g_BattleRequest.m_pAllyChara);
  ASSERT_NE(nullptr, g_BattleRequest.m_pEnemy);
  EXPECT_EQ("敵2", g_BattleRequest.m_pEnemy->m_strName);
  ready.m_nSubState = 1;

  g_TestPlay = 1;
  g_TestPlaySettings.m_nTraining = 2;
  Press(&ready, 'X');
  OpenTraining(&ready);
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  Press(&ready, VK_DOWN);
  Press(&ready, 'Z');
  ASSERT_EQ(5, ready.m_nSubState);
  EXPECT_EQ(4, ready.m_nRows) << "every enemy from record 1 on";
}

}  // namespace
