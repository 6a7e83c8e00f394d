// The end of the sample's first stage: its victory and defeat events, the stage
// clear with the reward and the shaking "CLEAR", the game over with "GAMEOVER".
#include <string>
#include <vector>

#include "game/engine/app.h"
#include "game/engine/framerate.h"
#include "game/map/battlechara.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/worldmapscene.h"
#include "model/event.h"
#include "model/eventvocab.h"
#include "tests/game/mapplay.h"

namespace {

using ddtest::PIXELS;
using ddtest::ReadPixels;

enum { SE_MESSAGE = 13, SE_STAGE_CLEAR = 17, SLOT_WORD = 63, STAGE_NO = 1 };

class StageEndTest : public MapPlayTest {
 protected:
  void SetUp() override {
    MapPlayTest::SetUp();
    m_bKeepEvents = 1;
    g_Party.m_nStageNo = STAGE_NO;
  }
  // The actions of the stage's event page run as the event thread runs them, the
  // decide key pressed on every message; the sounds of the page.
  std::vector<int> RunPage(const char* lpEvent) {
    cEvent* lpFound = nullptr;
    for (cEvent& e : g_Stage.m_Events)
      if (e.m_strName == lpEvent) lpFound = &e;
    EXPECT_TRUE(lpFound) << lpEvent;
    RecordedSounds().clear();
    if (!lpFound) return {};
    for (cEventAct& act : lpFound->m_Pages[0].m_Acts) {
      bool bDone = false;
      for (int i = 0; i < 4 && !bDone; ++i) {
        ScriptedKeys() = i == 2 ? std::set<int>{'Z'} : std::set<int>{};
        g_InputStates[0].Poll(0, 3, 60);
        bDone = m_pScene->RunAct(&act) != 0;
        if (act.m_nKind == EACT_MESSAGE && i == 0) m_strShown = m_pScene->m_Messages.At(0).m_strText;
      }
      m_pScene->m_nActStep = 0;
      EXPECT_TRUE(bDone) << act.m_nKind;
    }
    return RecordedSounds();
  }
  // The stage-end state entered as the event runner enters it.
  void EnterState(int nState) {
    m_pScene->m_nState = nState;
    m_pScene->m_nSubState = 0;
    RecordedSounds().clear();
  }
  // Frames until the fade-out has handed over to the next scene.
  void FadeOut() {
    for (int i = 0; i < 300 && m_pScene->m_nState == MAP_STATE_FADEOUT; ++i) Frame();
  }
  static int Gold() { return g_Party.GetMoney(); }
  // The word picture's pixel (x, y) of its source row is where (x + dx, y) is drawn.
  static void ExpectWordAt(int nSrcY, int dx, int y) {
    PIXELS word = ReadPixels(&g_Surfaces[SLOT_WORD]);
    PIXELS screen = ReadPixels(&g_BackBufferSD);
    int nSeen = 0;
    for (int x = 0; x < 320; x += 3) {
      DWORD c = word.At(x, nSrcY + y);
      if ((c >> 24) != 0xFF || x + dx < 0 || x + dx >= 320) continue;
      EXPECT_EQ(c & 0xFFFFFF, screen.Rgb(160 + x + dx, 176 + y)) << "x " << x << " y " << y << " moved " << dx;
      ++nSeen;
    }
    EXPECT_GT(nSeen, 3) << "the picture has opaque pixels on row " << y;
  }
  std::string m_strShown;
};

TEST_F(StageEndTest, TheLastEnemysDefeatClearsTheStageAndPaysTheReward) {
  cMapScene& scene = Enter();
  scene.m_nTurn = 3;
  EXPECT_EQ((std::vector<int>{SE_MESSAGE, SE_MESSAGE}), RunPage("勝利"));
  EXPECT_EQ("敵を全て倒した！", m_strShown);
  EXPECT_EQ(1, scene.m_nEventResult);
  int nGold = Gold();
  EnterState(MAP_STATE_STAGE_CLEAR);
  Frame();
  EXPECT_EQ((std::vector<int>{SE_STAGE_CLEAR}), RecordedSounds());
  EXPECT_EQ(270, scene.m_nReward) << "300 less 5 % per elapsed turn";
  EXPECT_EQ(nGold + 270, Gold());
  // The shake: even bands of eight rows to the right by the countdown.
  for (int i = 0; i < 10; ++i) Frame();
  int nShift = (int)scene.m_dEndCountdown;
  EXPECT_GT(nShift, 0);
  ExpectWordAt(0, nShift, 50);
  ExpectWordAt(0, -nShift, 42);
  for (int i = 0; i < 200 && scene.m_nSubState == 1; ++i) Frame();
  Frame();
  EXPECT_EQ(2, scene.m_nSubState);
  ExpectWordAt(0, 0, 50);
  EXPECT_EQ("ゴールド", g_Database.m_PartyVals[g_Stage.m_nRewardPtVal].m_strName);
  EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, ReadPixels(&g_BackBufferSD).Rgb(320, 322)) << "the reward line's window";
  EXPECT_EQ(0, g_Party.m_StageCleared[STAGE_NO]);
  g_Party.m_Texts[8] = "ゴブリン";
  g_Party.m_Texts[11] = "3";
  Press('Z');
  EXPECT_EQ("", g_Party.m_Texts[8]) << "the stage's texts are emptied";
  EXPECT_EQ("1", g_Party.m_Texts[11]);
  EXPECT_EQ(g_Members[kLeader].m_strName, g_Party.m_Texts[6]);
  EXPECT_EQ(SE_DECIDE, RecordedSounds().back());
  EXPECT_EQ(1, g_Party.m_StageCleared[STAGE_NO]);
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nNext);
  FadeOut();
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nCurrent);
}

TEST_F(StageEndTest, RewardByTurnPercentAndEarlierClears) {
  struct {
    int nBase, nStep, bPercent, nTurn, bClearedBefore, nReward;
  } kCases[] = {
      {300, 5, 1, 1, 0, 300},  {300, 5, 1, 3, 0, 270},    {1000, 15, 1, 3, 0, 700}, {1000, 15, 0, 3, 0, 970},
      {300, 5, 1, 30, 0, 0},   {300, 5, 1, 3, 1, 135},
  };
  for (const auto& c : kCases) {
    cMapScene& scene = Enter();
    g_Stage.m_nReward = c.nBase;
    g_Stage.m_nRewardTurnCut = c.nStep;
    g_Stage.m_bRewardTurnCutPercent = c.bPercent;
    g_Stage.m_nRewardRepeatRate = 50;
    scene.m_nTurn = c.nTurn;
    scene.m_bClearedBefore = c.bClearedBefore;
    int nGold = Gold();
    EnterState(MAP_STATE_STAGE_CLEAR);
    Frame();
    EXPECT_EQ(c.nReward, scene.m_nReward) << c.nBase << " " << c.nStep << " turn " << c.nTurn;
    EXPECT_EQ(nGold + c.nReward, Gold());
  }
}

TEST_F(StageEndTest, DecideSkipsTheShakeButNotTheStillPicture) {
  cMapScene& scene = Enter();
  EnterState(MAP_STATE_STAGE_CLEAR);
  Frame();
  Press('Z');
  EXPECT_EQ(MAP_STATE_STAGE_CLEAR, scene.m_nState);
  EXPECT_EQ(2, scene.m_nSubState);
  ExpectWordAt(0, 0, 50);
  Press('Z');
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
}

TEST_F(StageEndTest, TheShakeLastsTwoSecondsAtEveryFrameRate) {
  double dSaved = g_FrameSpeedFactor;
  for (int nRate : {60, 30, 20}) {
    g_FrameSpeedFactor = 60.0 / nRate;
    cMapScene& scene = Enter();
    EnterState(MAP_STATE_STAGE_CLEAR);
    int nFrames = 0;
    for (; nFrames < 500 && scene.m_nSubState != 2; ++nFrames) Frame();
    EXPECT_EQ(2 * nRate + 1, nFrames) << nRate << " frames a second: two seconds, then the still picture";
  }
  g_FrameSpeedFactor = dSaved;
}

TEST_F(StageEndTest, WithoutTheClearPictureTheStageEndsAtOnce) {
  cMapScene& scene = Enter();
  g_Stage.m_bShowClearImage = 0;
  int nGold = Gold();
  EnterState(MAP_STATE_STAGE_CLEAR);
  Frame();
  EXPECT_EQ((std::vector<int>{SE_DECIDE}), RecordedSounds()) << "no clear sound, the decide sound";
  EXPECT_EQ(nGold + 300, Gold());
  EXPECT_EQ(1, g_Party.m_StageCleared[STAGE_NO]);
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
}

// The second member falls in a battle and the leader is hurt; after the clear the
// world map finds both at full strength, the fallen one in the revive list with
// its skill lost on death back in the stock, or, with the revival after a clear,
// standing in its slot again.
TEST_F(StageEndTest, TheClearSortsTheFallenAndTheWorldMapHealsTheParty) {
  for (int bRevive : {0, 1}) {
    SCOPED_TRACE(bRevive);
    LoadSample();
    g_Party.m_nStageNo = STAGE_NO;
    g_System.m_bReviveAfterClear = bRevive;
    StartAllyPhase();
    g_Stage.m_bShowClearImage = 0;
    cFriend& fallen = g_Members[kSecond];
    cFriend& leader = g_Members[kLeader];
    fallen.ApplyClass(false);
    fallen.LearnSkillsUpToLevel(fallen.m_nLevel);
    int nList = 0, nSkill = 0;
    ASSERT_TRUE(MarkSkillLostOnDeath(&fallen, &nList, &nSkill));
    int nStock = g_Party.GetStockCount(nList, nSkill);
    cBattleChara unit;
    unit.SetFromChara(&fallen);
    unit.m_Param[0].m_nValue = 0;
    unit.m_nDefeated = BATTLE_DEFEAT_SHOWN;
    RenewMapChara(&unit);
    leader.m_Param[0].m_nValue = 1;
    leader.m_Param[1].m_nValue = 0;
    std::string strFallen = fallen.m_strName;
    EnterState(MAP_STATE_STAGE_CLEAR);
    Frame();
    FadeOut();
    ASSERT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nCurrent);
    m_pScene.reset();
    cWorldMapScene world;
    world.Frame();
    for (cFriend* m : {&leader, &fallen}) {
      if (!m->m_nClass) continue;
      EXPECT_EQ(m->m_Param[0].m_nBase, m->m_Param[0].m_nValue) << m->m_strName;
      EXPECT_EQ(m->m_Param[1].m_nBase, m->m_Param[1].m_nValue) << m->m_strName;
      for (int w : {MAPSTATE_ON_MAP, MAPSTATE_FIXED, MAPSTATE_ACTED, MAPSTATE_DEAD})
        EXPECT_EQ(0, m->m_nMapState[w]) << m->m_strName << " flag " << w;
    }
    if (bRevive) {
      EXPECT_EQ(strFallen, fallen.m_strName);
      EXPECT_NE(0, fallen.m_nClass) << "a member again";
      EXPECT_EQ(0, g_Party.m_ReviveList.Size());
      EXPECT_EQ(nStock, g_Party.GetStockCount(nList, nSkill));
      continue;
    }
    EXPECT_EQ(0, fallen.m_nClass) << "the slot is free";
    ASSERT_EQ(1, g_Party.m_ReviveList.Size());
    const cFriend& waiting = g_Party.m_ReviveList[0];
    EXPECT_EQ(strFallen, waiting.m_strName);
    EXPECT_EQ(waiting.m_Param[0].m_nBase, waiting.m_Param[0].m_nValue);
    EXPECT_EQ(waiting.m_Param[1].m_nBase, waiting.m_Param[1].m_nValue);
    EXPECT_FALSE(HoldsSkill(waiting, nList, nSkill));
    EXPECT_EQ(nStock + 1, g_Party.GetStockCount(nList, nSkill));
  }
}

TEST_F(StageEndTest, AnAfterClearGameEndClosesTheGameWithTheClearMarked) {
  cMapScene& scene = Enter();
  g_Stage.m_bShowClearImage = 0;
  cWorldEventPage page;
  page.m_nAfterClear = 2;
  g_Party.m_pStagePage = &page;
  EnterState(MAP_STATE_STAGE_CLEAR);
  Frame();
  g_Party.m_pStagePage = nullptr;
  EXPECT_EQ(1, g_Party.m_StageCleared[STAGE_NO]);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, m_hSounds, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
}

TEST_F(StageEndTest, TheLeadersDefeatEndsTheGameAtTheTitle) {
  cMapScene& scene = Enter();
  RunPage("敗北");
  EXPECT_EQ("リーダーが倒れてしまった…", m_strShown);
  EXPECT_EQ(2, scene.m_nEventResult);
  EnterState(MAP_STATE_GAME_OVER);
  for (int i = 0; i < 200 && scene.m_nSubState != 2; ++i) Frame();
  Frame();
  EXPECT_EQ(2, scene.m_nSubState);
  ExpectWordAt(128, 0, 60);
  EXPECT_EQ(MAP_STATE_GAME_OVER, scene.m_nState) << "the picture waits for the key";
  g_Party.m_Texts[0] = "5";
  Press('Z');
  EXPECT_EQ("", g_Party.m_Texts[0]);
  EXPECT_TRUE(RecordedSounds().empty()) << "no sound";
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNext);
  FadeOut();
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nCurrent);
}

TEST_F(StageEndTest, WithoutTheGameOverPictureTheTitleFollowsAtOnce) {
  cMapScene& scene = Enter();
  g_Stage.m_bShowGameOverImage = 0;
  EnterState(MAP_STATE_GAME_OVER);
  Frame();
  EXPECT_EQ(MAP_STATE_FADEOUT, scene.m_nState);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNext);
}

// The chest of the first stage opens for the ally that ends its action on its
// cell, pays its gold and is closed from then on.
TEST_F(StageEndTest, TheChestPaysTheAllyOnItsCellOnce) {
  cMapScene& scene = StartAllyPhase();
  cChara* lpLeader = &g_Members[kLeader];
  cEvent* lpChest = nullptr;
  for (cEvent& e : g_Stage.m_Events)
    if (e.m_strName == "宝箱") lpChest = &e;
  ASSERT_NE(nullptr, lpChest);
  ASSERT_EQ(1, lpChest->m_nX);
  ASSERT_EQ(12, lpChest->m_nY);
  const cEventPage& page = lpChest->m_Pages[0];
  EXPECT_FALSE(scene.CheckTriggerTarget(lpLeader, *lpChest, page, nullptr)) << "nobody on the chest";
  scene.MoveUnit(lpLeader, 1, 12, nullptr);
  EXPECT_TRUE(scene.CheckPageConditions(page, *lpChest));
  EXPECT_TRUE(scene.CheckTriggerTarget(lpLeader, *lpChest, page, nullptr));

  int nGold = Gold();
  scene.m_pEvent = lpChest;  // as the runner sets them for the page
  scene.m_pPage = &lpChest->m_Pages[0];
  RunPage("宝箱");
  EXPECT_EQ(0u, m_strShown.find("宝箱を見つけた！")) << m_strShown;
  EXPECT_EQ(nGold + 100, Gold());
  EXPECT_FALSE(scene.CheckPageConditions(page, *lpChest)) << "once";
}

}  // namespace
