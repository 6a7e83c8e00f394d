// The event runner on stages built here: which pages run at a timing, one action
// step per frame on the event thread, the results that end the stage, the
// requests the game thread serves while a page runs, and a page whose thread
// cannot start.
#include <string>
#include <vector>

#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/gameview.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/eventrun.h"
#include "game/map/mapscene.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/emptystage.h"
#include "tests/game/scriptkeys.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/globals_scope.h"

namespace {

std::vector<int> s_Music;
bool s_bActivateOnMusic = false;  // the music request makes the game active again
LRESULT CALLBACK MusicWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg != WM_GAME_BGM) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  s_Music.push_back((int)wParam);
  if (s_bActivateOnMusic) g_AppActive = 1;
  return 0;
}

// What the recording action saw: the event and page, the action's place and step.
struct RUN {
  int nEvent, nPage, nAct, nStep;
  bool operator==(const RUN& o) const {
    return nEvent == o.nEvent && nPage == o.nPage && nAct == o.nAct && nStep == o.nStep;
  }
};

std::ostream& operator<<(std::ostream& os, const RUN& r) {
  return os << "{" << r.nEvent << "," << r.nPage << "," << r.nAct << "," << r.nStep << "}";
}

// A map scene whose variable action (kind 11) records its runs: P0 > 0 sets common
// variable P0 to P1; the action asks for P2 more calls. Its music action (kind 15)
// asks the game thread for the stage music.
class RecordingScene : public cMapScene {
 public:
  std::vector<RUN> m_Runs;  // written on the event thread while the runner waits
  std::vector<int> m_Timings;
  DWORD m_dwThread = 0;

  RecordingScene() {
    m_ActHandlers[EACT_CREASEGVAL] = static_cast<MAP_ACT_PROC>(&RecordingScene::ActRecord);
    m_ActHandlers[EACT_CHANGEBGM] = static_cast<MAP_ACT_PROC>(&RecordingScene::ActAskMusic);
    m_ActHandlers[EACT_WAIT] = static_cast<MAP_ACT_PROC>(&RecordingScene::ActLoseFocus);
    m_ActHandlers[EACT_SETMAPCURSOR] = static_cast<MAP_ACT_PROC>(&RecordingScene::ActHold);
  }
  int ActRecord() {
    m_dwThread = GetCurrentThreadId();
    m_Timings.push_back(m_nTiming);
    m_Runs.push_back({(int)(m_pEvent - &g_Stage.m_Events[0]), (int)(m_pPage - &m_pEvent->m_Pages[0]),
                      (int)(m_pAct - &m_pPage->m_Acts[0]), m_nActStep});
    if (m_pAct->m_Params[0] > 0) g_Party.m_GVal[m_pAct->m_Params[0]] = m_pAct->m_Params[1];
    if (m_nActStep >= m_pAct->m_Params[2]) return 1;
    ++m_nActStep;
    return 0;
  }
  int ActAskMusic() {
    g_EventThread.PostMsg(EVENT_REQ_STAGE_BGM, 0, 0);
    return 1;
  }
  // Kind 3: the game loses focus and asks for the music; the next call records
  // how many music requests the game thread had served by then.
  int ActLoseFocus() {
    if (m_nActStep == 0) {
      g_AppActive = 0;
      g_EventThread.PostMsg(EVENT_REQ_STAGE_BGM, 0, 0);
      m_nActStep = 1;
      return 0;
    }
    m_nServedBeforeResume = (int)s_Music.size();
    return 1;
  }
  // Kind 4: called again until m_bGo is set.
  int ActHold() {
    m_bHeld = 1;
    return m_bGo ? 1 : 0;
  }
  int m_nServedBeforeResume = -1;
  volatile LONG m_bHeld = 0;
  volatile LONG m_bGo = 0;
};

cEventAct Act(int nKind, std::initializer_list<int> params = {}) {
  cEventAct a;
  a.m_nKind = nKind;
  a.m_Params.Clear();
  for (int n : params) a.m_Params.PushBack(n);
  return a;
}
cEventAct Record(int nVar = 0, int nValue = 0, int nMoreCalls = 0) {
  return Act(EACT_CREASEGVAL, {nVar, nValue, nMoreCalls});
}

cEventPage Page(int nTiming, std::initializer_list<cEventAct> acts, int bContinue = 0) {
  cEventPage p;
  p.m_nTiming = nTiming;
  p.m_bContinue = bContinue;
  p.m_Acts.Clear();
  for (const cEventAct& a : acts) p.m_Acts.PushBack(a);
  return p;
}
// The page holds while common variable 1 is 1.
cEventPage WhenVarIsOne(cEventPage p) {
  p.m_nGValIndex = 1;
  p.m_nGValRef = 1;
  p.m_nGValCmp = 0;
  return p;
}
cEventPage AtTurn(cEventPage p, int nTurn) {
  p.m_bTurnA = 1;
  p.m_nTurnA1 = nTurn;
  p.m_nTurnA2 = 0;
  return p;
}

cEvent Event(std::initializer_list<cEventPage> pages) {
  cEvent e;
  e.m_strName = "テスト";
  e.m_Pages.Clear();
  for (const cEventPage& p : pages) e.m_Pages.PushBack(p);
  return e;
}


class EventRunTest : public ddtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    StartScriptedInput();
    MakeEmptyStage(10, 10);
    g_Party.m_GVal.Clear();
    g_Party.m_GVal.Resize(10);
    g_Party.m_GVal.SetAll(0);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MusicWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "EventRunMusic";
    RegisterClassA(&wc);
    m_hSavedGame = g_hWndGame;
    g_hWndGame = CreateWindowA("EventRunMusic", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    s_Music.clear();
    s_bActivateOnMusic = false;
    m_pScene = std::make_unique<RecordingScene>();
  }
  void TearDown() override {
    m_pScene.reset();
    DestroyWindow(g_hWndGame);
    g_hWndGame = m_hSavedGame;
    g_TestPlay = m_nSavedTestPlay;
    SetInputSource(nullptr, nullptr);
    g_SceneManager.m_nNext = m_nNext;
    g_SceneManager.ForgetBgm();
    g_Party = m_SavedParty;
    DrawTest::TearDown();
  }
  void SetEvents(std::initializer_list<cEvent> events) {
    g_Stage.m_Events.Clear();
    for (const cEvent& e : events) g_Stage.m_Events.PushBack(e);
  }

  kit::GlobalTablesScope m_Scope;
  std::unique_ptr<RecordingScene> m_pScene;
  HWND m_hSavedGame = nullptr;
  int m_nSavedTestPlay = g_TestPlay;
  int m_nNext = g_SceneManager.m_nNext;
  cParty m_SavedParty = g_Party;
};

TEST_F(EventRunTest, PagesThatRunAtATiming) {
  struct CASE {
    const char* lpWhat;
    std::vector<cEvent> events;
    int nTiming;
    std::vector<RUN> runs;
  } kCases[] = {
      {"another timing", {Event({Page(1, {Record()})})}, 0, {}},
      {"every page fails its conditions", {Event({AtTurn(Page(0, {Record()}), 5)})}, 0, {}},
      {"an owner timing without a unit", {Event({Page(15, {Record()})})}, 15, {}},
      {"of two matching pages the first", {Event({Page(0, {Record()}), Page(0, {Record()})})}, 0, {{0, 0, 0, 0}}},
      {"a continue page after it",
       {Event({Page(0, {Record()}), Page(0, {Record()}, 1), Page(0, {Record()})})},
       0,
       {{0, 0, 0, 0}, {0, 1, 0, 0}}},
      {"a continue page that is the first to match", {Event({Page(1, {Record()}), Page(0, {Record()}, 1)})}, 0,
       {{0, 1, 0, 0}}},
      {"a variable set by a page opens an earlier event in the next pass",
       {Event({WhenVarIsOne(Page(0, {Record()}))}), Event({Page(0, {Record(1, 1)})})},
       0,
       {{1, 0, 0, 0}, {0, 0, 0, 0}}},
      {"each event runs once per call", {Event({Page(0, {Record(1, 1)})}), Event({Page(0, {Record()})})}, 0,
       {{0, 0, 0, 0}, {1, 0, 0, 0}}},
  };
  for (const CASE& c : kCases) {
    g_Stage.m_Events.Clear();
    for (const cEvent& e : c.events) g_Stage.m_Events.PushBack(e);
    g_Party.m_GVal.SetAll(0);
    m_pScene->m_Runs.clear();
    EXPECT_EQ(0, m_pScene->RunEvents(nullptr, c.nTiming)) << c.lpWhat;
    EXPECT_EQ(c.runs, m_pScene->m_Runs) << c.lpWhat;
  }
}

TEST_F(EventRunTest, TimingTwentyThreeNeverRuns) {
  SetEvents({Event({Page(23, {Record()})})});
  for (int nTiming = 0; nTiming <= TIMING_STAGE_CLEAR; ++nTiming) m_pScene->RunEvents(nullptr, nTiming);
  EXPECT_TRUE(m_pScene->m_Runs.empty());
}

TEST_F(EventRunTest, ActionsRunOnTheEventThreadOneStepPerCall) {
  SetEvents({Event({Page(0, {Record(0, 0, 2), Record()})})});
  EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
  EXPECT_EQ((std::vector<RUN>{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 1, 0}}), m_pScene->m_Runs);
  EXPECT_NE(GetCurrentThreadId(), m_pScene->m_dwThread);
  EXPECT_EQ(nullptr, g_EventThread.m_hThread) << "the thread is gone once the page ends";
  EXPECT_EQ(1, g_Stage.m_Events[0].m_bDone);
}

TEST_F(EventRunTest, ResultsEndTheStage) {
  struct CASE {
    const char* lpWhat;
    int nKind, nTiming;
    int nResult, nState, nNext;
  } kCases[] = {
      {"stage clear", EACT_STAGECLEAR, 0, 1, MAP_STATE_STAGE_CLEAR, -1},
      {"stage clear before the clear", EACT_STAGECLEAR, TIMING_STAGE_CLEAR, 1, MAP_STATE_ALLY_PHASE, -1},
      {"game over", EACT_GAMEOVER, 0, 2, MAP_STATE_GAME_OVER, -1},
      {"game over before the clear", EACT_GAMEOVER, TIMING_STAGE_CLEAR, 2, MAP_STATE_GAME_OVER, -1},
      {"turn back at the stage start", EACT_TURNBACK, TIMING_STAGE_START, 3, MAP_STATE_FADEOUT, SCENE_WORLDMAP},
      {"nothing before the clear", EACT_NONE, TIMING_STAGE_CLEAR, 1, MAP_STATE_ALLY_PHASE, -1},
  };
  for (const CASE& c : kCases) {
    SetEvents({Event({Page(c.nTiming, {Act(c.nKind), Record()})})});
    m_pScene->m_Runs.clear();
    m_pScene->m_nEventResult = 0;
    m_pScene->m_nState = MAP_STATE_ALLY_PHASE;
    g_SceneManager.m_nNext = -1;
    EXPECT_EQ(c.nResult, m_pScene->RunEvents(nullptr, c.nTiming)) << c.lpWhat;
    EXPECT_EQ(c.nState, m_pScene->m_nState) << c.lpWhat;
    EXPECT_EQ(0, m_pScene->m_nSubState) << c.lpWhat;
    EXPECT_EQ(c.nNext, g_SceneManager.m_nNext) << c.lpWhat;
    EXPECT_EQ(c.nResult == 1 && c.nKind == EACT_NONE, !m_pScene->m_Runs.empty())
        << c.lpWhat << ": the actions after a result do not run";
  }
  g_Stage.m_Events.Clear();
  m_pScene->m_nEventResult = 2;
  EXPECT_EQ(1, m_pScene->RunEvents(nullptr, TIMING_STAGE_CLEAR)) << "no event before the clear";
}

TEST_F(EventRunTest, NoPageStartsAfterAResult) {
  SetEvents({Event({Page(0, {Act(EACT_GAMEOVER)}), Page(0, {Record()}, 1)}), Event({Page(0, {Record()})})});
  EXPECT_EQ(2, m_pScene->RunEvents(nullptr, 0));
  EXPECT_TRUE(m_pScene->m_Runs.empty());
  EXPECT_EQ(0, g_Stage.m_Events[1].m_bDone);
}

TEST_F(EventRunTest, TurnBackAtTheTurnStartIsAnErrorInATestPlay) {
  struct CASE {
    int bTestPlay;
    size_t nBoxes;
  } kCases[] = {{1, 1}, {0, 0}};
  for (const CASE& c : kCases) {
    guikit::MessageBoxRecorder boxes;
    g_TestPlay = c.bTestPlay;
    SetEvents({Event({Page(0, {Act(EACT_TURNBACK), Record()})})});
    m_pScene->m_Runs.clear();
    EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
    ASSERT_EQ(c.nBoxes, boxes.Boxes().size()) << c.bTestPlay;
    if (c.nBoxes) {
      EXPECT_EQ("イベントエラー！\n「引き返す」は「ステージ開始前」のみ有効です。", boxes.Boxes()[0].strText);
      EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
    }
    EXPECT_EQ(1u, m_pScene->m_Runs.size()) << "the page goes on with its next action";
    EXPECT_EQ(0, g_Party.m_bRetreated);
  }
}

unsigned __stdcall Blocker(void* lpArg) {
  WaitForSingleObject((HANDLE)lpArg, INFINITE);
  return 0;
}

TEST_F(EventRunTest, APageWhoseThreadCannotStartDoesNotCountAsRun) {
  ASSERT_TRUE(CreateReportLog((guikit::MakeTempDir("eventrun") + "\\Report_Game.txt").c_str()));
  HANDLE hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_EQ(1, g_EventThread.Start(Blocker, hGo)) << "the event thread is taken";
  guikit::MessageBoxRecorder boxes;
  g_TestPlay = 1;
  SetEvents({Event({Page(0, {Record()})})});
  EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
  EXPECT_TRUE(m_pScene->m_Runs.empty());
  EXPECT_EQ(0, g_Stage.m_Events[0].m_bDone);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("イベントエラー！\nイベント「テスト」を実行できません。", boxes.Boxes()[0].strText);
  EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines(g_ReportLogPath), "イベント実行スレッドを開始できません。(イベント 0)"));
  SetEvent(hGo);
  g_EventThread.Stop();
  CloseHandle(hGo);
  g_ReportLogPath[0] = '\0';
  EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
  EXPECT_EQ(1u, m_pScene->m_Runs.size()) << "the thread is free again";
}

// The close has reached the game thread (WM_QUIT waits in its queue): a page that
// applies starts no event thread and does not count as run, and the quit stays
// for the game thread's loop.
TEST_F(EventRunTest, AClosingGameStartsNoPage) {
  SetEvents({Event({Page(0, {Record()})})});
  PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0);
  EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
  bool bQuit = QuitPostedToThisThread();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  EXPECT_TRUE(bQuit) << "the quit is left queued";
  EXPECT_TRUE(m_pScene->m_Runs.empty());
  EXPECT_EQ(0, g_Stage.m_Events[0].m_bDone);
  EXPECT_EQ(nullptr, g_EventThread.m_hThread);
}

TEST_F(EventRunTest, TheGameThreadAsksForTheStageMusicOfARequest) {
  g_Party.m_Bgm.Resize(5);
  g_Party.m_Bgm[BGM_KIND_STAGE] = 3;
  g_SceneManager.ForgetBgm();
  SetEvents({Event({Page(0, {Act(EACT_CHANGEBGM), Act(EACT_CHANGEBGM)})})});
  EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
  EXPECT_EQ(std::vector<int>{BGM_KIND_STAGE}, s_Music) << "the same looping piece asked again goes on";
  EXPECT_EQ(3, g_SceneManager.m_nLastBgm);
  EXPECT_EQ(0, g_EventThread.m_MsgList.Size());
}

TEST_F(EventRunTest, AnInactiveGamePausesThePageWhileTheGameThreadServes) {
  s_bActivateOnMusic = true;
  SetEvents({Event({Page(0, {Act(EACT_WAIT), Record()})})});
  EXPECT_EQ(0, m_pScene->RunEvents(nullptr, 0));
  EXPECT_EQ(1, m_pScene->m_nServedBeforeResume) << "the page went on only once the game was active again";
  EXPECT_EQ(1u, m_pScene->m_Runs.size());
}

unsigned __stdcall RunTurnStartEvents(void* lpArg) {
  static_cast<cMapScene*>(lpArg)->RunEvents(nullptr, 0);
  return 0;
}

// The window thread holds both workers while a page runs, and lets them go on.
TEST_F(EventRunTest, TheWindowThreadSuspendsBothThreadsDuringAPage) {
  SetEvents({Event({Page(0, {Act(EACT_SETMAPCURSOR), Record()})})});
  ASSERT_EQ(1, g_GameThread.Start(RunTurnStartEvents, m_pScene.get()));
  while (!m_pScene->m_bHeld) Sleep(1);
  SuspendGameThreads();
  InterlockedExchange(&m_pScene->m_bGo, 1);
  ResumeGameThreads();
  HANDLE hGame = g_GameThread.m_hThread;
  WaitServingSentMessages(1, &hGame, INFINITE);
  g_GameThread.ReleaseEnded();
  EXPECT_EQ(1u, m_pScene->m_Runs.size());
  EXPECT_EQ(nullptr, g_EventThread.m_hThread);
}

TEST_F(EventRunTest, FadeInRunsTheEventsOfItsEntry) {
  cBattleRequest savedRequest = g_BattleRequest;
  cFriend ally, enemy;
  g_BattleRequest = cBattleRequest();
  g_BattleRequest.m_pAllyChara = &ally;
  g_BattleRequest.m_pEnemy = &enemy;
  SetEvents({Event({Page(TIMING_STAGE_START, {Record()})}), Event({Page(TIMING_AFTER_BATTLE, {Record()})}),
             Event({Page(TIMING_ALLIES_WON, {Record()})}), Event({Page(TIMING_ALLIES_LOST, {Record()})}),
             Event({Page(TIMING_LEADER_LOST, {Record()})})});
  struct CASE {
    const char* lpWhat;
    int nPrevious, bEnemyDead, bAllyDead, bLeader;
    std::vector<int> timings;
    int nState;
  } kCases[] = {
      {"from the world map", SCENE_WORLDMAP, 0, 0, 0, {21}, MAP_STATE_PREBATTLE},
      {"a battle without a defeat", SCENE_BATTLE, 0, 0, 0, {11}, MAP_STATE_END_ACTION},
      {"the enemy defeated", SCENE_BATTLE, 1, 0, 0, {11, 12}, MAP_STATE_END_ACTION},
      {"an ally defeated", SCENE_BATTLE, 0, 1, 0, {11, 13}, MAP_STATE_END_ACTION},
      {"the leader defeated", SCENE_BATTLE, 0, 1, 1, {11, 14, 13}, MAP_STATE_END_ACTION},
  };
  int nSavedPrevious = g_SceneManager.m_nPrevious;
  for (const CASE& c : kCases) {
    enemy.m_nMapState[MAPSTATE_DEAD] = c.bEnemyDead;
    ally.m_nMapState[MAPSTATE_DEAD] = c.bAllyDead;
    ally.m_bLeader = c.bLeader;
    g_SceneManager.m_nPrevious = c.nPrevious;
    m_pScene->m_Timings.clear();
    m_pScene->m_nState = MAP_STATE_FADEIN;
    for (int i = 0; i < 200 && m_pScene->m_nState == MAP_STATE_FADEIN; ++i) ScriptedFrame(m_pScene.get());
    EXPECT_EQ(c.timings, m_pScene->m_Timings) << c.lpWhat;
    EXPECT_EQ(c.nState, m_pScene->m_nState) << c.lpWhat;
  }
  g_SceneManager.m_nPrevious = nSavedPrevious;
  g_BattleRequest = savedRequest;
}

TEST_F(EventRunTest, TurningBackAtTheStageStartLeavesForTheWorldMap) {
  int nSavedPrevious = g_SceneManager.m_nPrevious;
  g_SceneManager.m_nPrevious = SCENE_WORLDMAP;
  SetEvents({Event({Page(TIMING_STAGE_START, {Act(EACT_TURNBACK)})})});
  m_pScene->m_nState = MAP_STATE_FADEIN;
  for (int i = 0; i < 200 && m_pScene->m_nState == MAP_STATE_FADEIN; ++i) ScriptedFrame(m_pScene.get());
  EXPECT_EQ(MAP_STATE_FADEOUT, m_pScene->m_nState);
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nNext);
  EXPECT_EQ(1, g_Party.m_bRetreated);
  g_SceneManager.m_nPrevious = nSavedPrevious;
}

}  // namespace
