#include "game/map/eventrun.h"

#include <vector>

#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/dd.h"
#include "game/engine/input.h"
#include "game/engine/scenemanager.h"
#include "game/engine/sound.h"
#include "game/engine/thread.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/scenes/party.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

namespace {

enum { TEXT_TARGET = 7, MAX_PASSES = 100000 };

bool IsOwnerTiming(int nTiming) { return nTiming == TIMING_OWNER_ACTED || nTiming == TIMING_OWNER_SPECIAL; }
bool IsOwnerBattleTiming(int nTiming) { return nTiming >= TIMING_OWNER_BATTLE && nTiming <= TIMING_OWNER_LOST; }
bool IsCommandTiming(int nTiming) { return nTiming == TIMING_ALLY_SPECIAL || nTiming == TIMING_OWNER_SPECIAL; }

// Carries out the sound and music requests of the event thread; requests of
// other codes stay in the list.
void ServeEventRequests() {
  std::vector<THREAD_MSG> requests;
  VECTOR_CLASS<THREAD_MSG>& list = g_EventThread.m_MsgList;
  EnterCriticalSection(&g_EventThread.m_Lock);
  for (int i = 0; i < list.Size();) {
    if (list[i].m_nCode != EVENT_REQ_STAGE_BGM && list[i].m_nCode != EVENT_REQ_SE) {
      ++i;
      continue;
    }
    requests.push_back(list[i]);
    list.EraseAt(i);
  }
  LeaveCriticalSection(&g_EventThread.m_Lock);
  for (const THREAD_MSG& msg : requests) {
    if (msg.m_nCode == EVENT_REQ_SE) {
      if ((unsigned)msg.m_nValue < (unsigned)g_SeTable.Size()) DSPlaySe(&g_SeTable[msg.m_nValue], 0);
      continue;
    }
    int nBgm = g_Party.m_Bgm.Size() > BGM_KIND_STAGE ? g_Party.m_Bgm[BGM_KIND_STAGE] : 0;
    g_SceneManager.RequestBgm(nBgm, 1, BGM_KIND_STAGE);
  }
}

}  // namespace

void SetPartyText(int n, const std::string& str) {
  if ((unsigned)n < (unsigned)g_Party.m_Texts.Size()) g_Party.m_Texts[n] = str;
}

bool IsEventThreadRunning() { return g_EventThread.m_hThread != nullptr; }

void QueueOrPlaySe(int nSe) {
  if (IsEventThreadRunning())
    g_EventThread.PostMsg(EVENT_REQ_SE, nSe, 0);
  else
    RequestSe(nSe);
}

void SetTurnText(int nTurn) {
  char sz[16];
  wsprintfA(sz, "%d", nTurn);
  SetPartyText(PARTY_TEXT_TURN, sz);
}

unsigned __stdcall EventThreadProc(void* lpArg) {
  srand(timeGetTime());
  static_cast<cMapScene*>(lpArg)->EventThreadMain();
  return 0;
}

int cMapScene::RunEvents(cChara* lpUnit, int nTiming) {
  m_nTiming = nTiming;
  if (IsOwnerTiming(nTiming) && (!lpUnit || !OwnedEvent(lpUnit))) return 0;
  if (IsOwnerBattleTiming(nTiming)) {
    cChara* lpAlly = g_BattleRequest.First();
    cChara* lpEnemy = g_BattleRequest.Second();
    if (!lpAlly || !lpEnemy || (!OwnedEvent(lpAlly) && !OwnedEvent(lpEnemy))) return 0;
  }
  if (nTiming == TIMING_STAGE_CLEAR) m_nEventResult = EVENT_RESULT_NONE;
  for (cEvent& event : g_Stage.m_Events) event.m_bDone = 0;
  for (int n = 0; n < MAX_PASSES && RunEventPages(lpUnit, nTiming); ++n) {
    if (m_nEventResult == EVENT_RESULT_CLEAR) {
      if (nTiming != TIMING_STAGE_CLEAR) SetState(MAP_STATE_STAGE_CLEAR, 0);
      return EVENT_RESULT_CLEAR;
    }
    if (m_nEventResult == EVENT_RESULT_GAME_OVER) {
      SetState(MAP_STATE_GAME_OVER, 0);
      return EVENT_RESULT_GAME_OVER;
    }
    if (m_nEventResult == EVENT_RESULT_TURN_BACK) {
      g_SceneManager.m_nNext = SCENE_WORLDMAP;
      SetState(MAP_STATE_FADEOUT, 0);
      return EVENT_RESULT_TURN_BACK;
    }
  }
  if (nTiming == TIMING_STAGE_CLEAR) m_nEventResult = EVENT_RESULT_CLEAR;
  return m_nEventResult;
}

int cMapScene::RunAfterBattleEvents() {
  if (RunEvents(m_pSelUnit, TIMING_AFTER_BATTLE) || RunEvents(m_pSelUnit, TIMING_OWNER_AFTER_BATTLE)) return 1;
  cChara* lpAlly = g_BattleRequest.First();
  cChara* lpEnemy = g_BattleRequest.Second();
  if (lpEnemy && lpEnemy->m_nMapState[MAPSTATE_DEAD])
    return RunEvents(m_pSelUnit, TIMING_ALLIES_WON) || RunEvents(m_pSelUnit, TIMING_OWNER_WON);
  if (!lpAlly || !lpAlly->m_nMapState[MAPSTATE_DEAD]) return 0;
  if (lpAlly->m_bLeader && RunEvents(m_pSelUnit, TIMING_LEADER_LOST)) return 1;
  return RunEvents(m_pSelUnit, TIMING_ALLIES_LOST) || RunEvents(m_pSelUnit, TIMING_OWNER_LOST);
}

bool cMapScene::RunEventPages(cChara* lpUnit, int nTiming) {
  m_nTiming = nTiming;
  m_pPage = nullptr;
  bool bRan = false;
  for (cEvent& event : g_Stage.m_Events) {
    m_pEvent = &event;
    if (event.m_bDone) continue;
    m_bPageRan = 0;
    for (cEventPage& page : event.m_Pages) {
      m_pPage = &page;
      if (!PageApplies(lpUnit, event, page, nTiming) || !RunPage()) continue;
      event.m_bDone = 1;
      m_bPageRan = 1;
      bRan = true;
      // A result ends the stage: nothing more starts in this pass.
      if (m_nEventResult) return true;
    }
  }
  return bRan;
}

bool cMapScene::PageApplies(cChara* lpUnit, const cEvent& event, cEventPage& page, int nTiming) {
  if (!CheckPageConditions(page, event) || page.m_nTiming != nTiming) return false;
  if (IsOwnerTiming(nTiming) && (!lpUnit || OwnedEvent(lpUnit) != &event)) return false;
  if (IsOwnerBattleTiming(nTiming)) {
    cChara* lpAlly = g_BattleRequest.First();
    cChara* lpEnemy = g_BattleRequest.Second();
    if (!(lpAlly && OwnedEvent(lpAlly) == &event) && !(lpEnemy && OwnedEvent(lpEnemy) == &event)) return false;
  }
  if (m_bPageRan) {
    if (!page.m_bContinue) return false;
    if (IsCommandTiming(nTiming)) m_pCmdPage = &page;
  }
  if (IsCommandTiming(nTiming) && m_pCmdPage != &page) return false;
  return CheckTriggerTarget(lpUnit, event, page, &m_Targets);
}

bool cMapScene::CheckTriggerTarget(cChara* lpUnit, const cEvent& event, const cEventPage& page,
                                   std::vector<cChara*>* lpTargets) {
  if (page.m_nTrigArea == 0) return true;
  bool bMatch = CollectTriggerTargets(lpTargets, lpUnit, event, page.m_nTrigArea, page.m_nTrigSubject,
                                      page.m_nGroupPos, page.m_nFriendCond, page.m_bGroupCond, page.m_nGroup,
                                      page.m_bCharaIdCond, page.m_nCharaId) != 0;
  if (page.m_nTrigPresence != 1) return bMatch;
  if (lpTargets) lpTargets->clear();
  return !bMatch;
}

bool cMapScene::RunPage() {
  // A game that is closing starts no further page.
  if (QuitPostedToThisThread()) return false;
  HANDLE hThread = nullptr;
  if (!g_EventThread.Start(EventThreadProc, this, &hThread)) {
    ReportLog("イベント実行スレッドを開始できません。(イベント %d)", (int)(m_pEvent - &g_Stage.m_Events[0]));
    if (g_TestPlay) ErrorBoxF("イベントエラー！\nイベント「%s」を実行できません。", m_pEvent->m_strName.c_str());
    return false;
  }
  // The game thread only serves the event thread's requests until the page ends;
  // it waits on its own copy of the thread handle, which the window thread's stop
  // cannot close. A failed wait (reported) ends the wait as the thread's end does.
  for (;;) {
    bool bEnded = WaitServingSentMessages(1, &hThread, 0) != WAIT_TIMEOUT;
    ServeEventRequests();
    if (bEnded) break;
    // The close reached this thread first: the page is cut short.
    if (QuitPostedToThisThread()) g_EventThread.PostQuit();
    g_GameThread.PausePoint();
    if (WaitServingSentMessages(1, &hThread, 1) == WAIT_FAILED) break;
  }
  CloseHandle(hThread);
  g_EventThread.ReleaseEnded();
  return true;
}

void cMapScene::EventThreadMain() {
  int i = 0;
  m_nActStep = 0;
  if (!m_Targets.empty()) SetPartyText(TEXT_TARGET, m_Targets.back()->m_strName);
  for (;;) {
    g_EventThread.PausePoint();
    MSG msg;
    bool bQuit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) bQuit = bQuit || msg.message == WM_QUIT;
    if (bQuit) {
      EcWrite("thEvent WM_QUIT");
      return;
    }
    if (!g_AppActive) {
      Sleep(1);
      continue;
    }
    WaitFrameTime();
    PollPlayerInput();
    g_InputStates[0].UpdateDirRepeat();
    g_InputStates[0].TriggerButtons(0xFF);
    if (!m_pPage || i >= m_pPage->m_Acts.Size()) return;
    if (RunAct(&m_pPage->m_Acts[i])) {
      m_nActStep = 0;
      if (m_nEventResult) return;
      ++i;
    }
    DDPresent();
  }
}
