// The map scene's event-action handlers of kinds 3 to 23: the map, its units,
// sound and music, variables, the party and skills. All but the wait finish in
// one call; the kinds a start event may hold call the shared executors.
#include <iterator>

#include "base/log.h"
#include "game/engine/app.h"
#include "game/engine/framerate.h"
#include "game/engine/thread.h"
#include "game/map/charalogic.h"
#include "game/map/eventrun.h"
#include "game/map/formula.h"
#include "game/map/guestallies.h"
#include "game/map/mapscene.h"
#include "game/map/startevent.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "game/scenes/ready.h"
#include "game/scenes/sceneutil.h"
#include "model/globals.h"

namespace {

enum { BGM_SCENE_STAGE = 2, SYSTEM_SE_COUNT = 17 };
enum { CURSOR_EVENT = 0, CURSOR_LEADER = 1, CURSOR_GROUP = 2, CURSOR_CELL = 3 };
enum { CHIP_ALL = 0, CHIP_HERE = 1, CHIP_ABOVE = 2, CHIP_BELOW = 3, CHIP_LEFT = 4, CHIP_RIGHT = 5, CHIP_GROUP = 6 };

const cGroupPos* StageGroup(int n) {
  return (unsigned)n < (unsigned)g_Stage.m_GroupPos.Size() ? &g_Stage.m_GroupPos[n] : nullptr;
}

// Kinds 8 and 9 belong to the stage start; elsewhere a test play says so.
bool AtStageStart(int nTiming, const char* lpText) {
  if (nTiming == TIMING_STAGE_START) return true;
  if (g_TestPlay) ErrorBoxF("%s", lpText);
  return false;
}

}  // namespace

int cMapScene::ActWait() {
  if (m_nActStep == 0) {
    m_nWaitFrames = 0;
    m_nActStep = 1;
  }
  if (m_pAct->m_Params[0] * 6 * g_FrameCountFactor <= m_nWaitFrames) return 1;
  ++m_nWaitFrames;
  DrawMapPlain();
  return 0;
}

int cMapScene::ActSetMapCursor() {
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  int x = p[2], y = p[3];
  if (p[0] == CURSOR_EVENT) {
    if (!m_pEvent) return 1;
    x = m_pEvent->m_nX;
    y = m_pEvent->m_nY;
  } else if (p[0] == CURSOR_LEADER) {
    if (!IsUnitOnMap(m_pLeader)) return 1;
    x = m_pLeader->m_nMapState[MAPSTATE_X];
    y = m_pLeader->m_nMapState[MAPSTATE_Y];
  } else if (p[0] == CURSOR_GROUP) {
    const cGroupPos* lpGroup = StageGroup(p[1]);
    if (!lpGroup) return 1;
    x = lpGroup->m_nCenterX;
    y = lpGroup->m_nCenterY;
  } else if (p[0] != CURSOR_CELL) {
    return 1;
  }
  SetCursorCell(&g_Cursor, x, y);
  return 1;
}

int cMapScene::ActWarp() {
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  cChara* lpUnit = p[0] == 1 ? m_pLeader : m_Targets.empty() ? nullptr : m_Targets.front();
  if (IsUnitOnMap(lpUnit)) MoveUnit(lpUnit, p[1], p[2], nullptr);
  return 1;
}

int cMapScene::ActCreaseEnemyGroup() {
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  int g = p[0];
  if ((unsigned)g >= (unsigned)m_GroupShown.Size() || m_GroupShown[g] == p[1]) return 1;
  m_GroupShown[g] = p[1];
  for (cChara* lpEnemy : m_Enemies) {
    int* s = lpEnemy->m_nMapState;
    if (s[MAPSTATE_DEAD] || !s[MAPSTATE_IN_GROUP] || s[MAPSTATE_GROUP] != g || CellOf(s[MAPSTATE_X], s[MAPSTATE_Y]) < 0)
      continue;
    if (p[1] && !s[MAPSTATE_ON_MAP]) {
      if (PlaceUnitNear(lpEnemy, s[MAPSTATE_X], s[MAPSTATE_Y], p[2])) s[MAPSTATE_ON_MAP] = 1;
    } else if (!p[1] && s[MAPSTATE_ON_MAP]) {
      s[MAPSTATE_ON_MAP] = 0;
      s[MAPSTATE_FIXED] = 0;
      RemoveFromCells(lpEnemy);
    }
  }
  if (m_nTiming != TIMING_STAGE_START) ComputeGroupArea(g);
  return 1;
}

// With the box "残りHP、残りSP、スキルの残り使用回数もコピー" ticked (P2 1) the copy
// takes over the source's remaining HP, SP and skill uses; else it starts fresh.
int cMapScene::ActCopyEnemy() {
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  int nPos = 0;
  for (auto it = m_Enemies.begin(); it != m_Enemies.end(); ++it, ++nPos) {
    cChara* lpSource = *it;
    int* s = lpSource->m_nMapState;
    if (s[MAPSTATE_DEAD] || !s[MAPSTATE_IN_GROUP] || s[MAPSTATE_GROUP] != p[0] ||
        CellOf(s[MAPSTATE_X], s[MAPSTATE_Y]) < 0)
      continue;
    size_t nBefore = m_Enemies.size();
    const cEnemy& source = *static_cast<cEnemy*>(lpSource);
    int bPlaced = p[2] ? CopyEnemyUnit(nPos, lpSource, p[1])
                       : AddEnemyAt(nPos, lpSource->m_nNo, s[MAPSTATE_X], s[MAPSTATE_Y], source.m_MoveAI, p[1]);
    if (m_Enemies.size() == nBefore) continue;
    ++nPos;  // the copy stands before the source
    if (bPlaced) s[MAPSTATE_ACTED] = 1;
  }
  return 1;
}

int cMapScene::ActPutFriend() {
  if (!AtStageStart(m_nTiming, "イベントエラー！\n「味方の強制配置」は「ステージ開始前」のみ有効です。")) return 1;
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  int x = p[3], y = p[4];
  if (p[2]) {
    if (!m_pEvent) return 1;
    x = m_pEvent->m_nX;
    y = m_pEvent->m_nY;
  }
  if (CellOf(x, y) < 0) return 1;
  cFriend* lpUnit = nullptr;
  bool bGuest = !p[1];
  if (!bGuest) {
    lpUnit = FindMemberById(p[0]);
  } else if ((unsigned)p[0] < (unsigned)g_FriendList.Size()) {
    g_GuestAllies.push_back(g_FriendList[p[0]]);
    lpUnit = &g_GuestAllies.back();
    lpUnit->Rebuild(g_Party.GetOptPtVal());
    lpUnit->m_nMapState[MAPSTATE_GUEST] = 1;
    lpUnit->m_nMapState[MAPSTATE_JOIN_AFTER] = p[5];
  }
  if (!lpUnit) return 1;
  if (!PlaceUnitNear(lpUnit, x, y, 0)) {
    // A guest that never stood on the map does not join after the clear either.
    if (bGuest) g_GuestAllies.pop_back();
    return 1;
  }
  lpUnit->m_nMapState[MAPSTATE_ON_MAP] = 1;
  lpUnit->m_nMapState[MAPSTATE_FIXED] = 1;
  m_Allies.push_back(lpUnit);
  SetPartyText(PARTY_TEXT_CHARA, lpUnit->m_strName);
  return 1;
}

int cMapScene::ActChangeStartPos() {
  if (!AtStageStart(m_nTiming, "イベントエラー！\n「初期位置の変更」は「ステージ開始前」のみ有効です。")) return 1;
  int n = m_pAct->m_Params[0];
  const cGroupPos* lpGroup = StageGroup(n);
  if (!lpGroup) return 1;
  g_Stage.m_nStartGroupPos = n;
  m_nStartGroup = n;
  SetCursorCell(&g_Cursor, lpGroup->m_nCenterX, lpGroup->m_nCenterY);
  return 1;
}

int cMapScene::ActCreaseEventVal() {
  if (m_pEvent)
    m_pEvent->m_nEventVal = ApplyOperation(m_pEvent->m_nEventVal, m_pAct->m_Params[1], m_pAct->m_Params[0], -999999, 999999);
  return 1;
}

int cMapScene::ActCreaseGVal() { return ExecCreaseGVal(*m_pAct); }

int cMapScene::ActChangeMapChip() {
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  std::vector<int> cells;
  int nArea = p[0];
  if (nArea == CHIP_ALL) {
    for (int y = 0; y < g_Stage.m_nHeight; ++y)
      for (int x = 0; x < g_Stage.m_nWidth; ++x) cells.push_back(CellOf(x, y));
  } else if (nArea >= CHIP_HERE && nArea <= CHIP_RIGHT) {
    if (!m_pEvent) return 1;
    static const int kDx[] = {0, 0, 0, -1, 1}, kDy[] = {0, -1, 1, 0, 0};
    cells.push_back(CellOf(m_pEvent->m_nX + kDx[nArea - 1], m_pEvent->m_nY + kDy[nArea - 1]));
  } else if (nArea == CHIP_GROUP) {
    if (const cGroupPos* lpGroup = StageGroup(p[4]))
      for (const cCellPos& c : lpGroup->m_Cells) cells.push_back(CellOf(c.x, c.y));
  }
  for (int c : cells)
    if (c >= 0 && (!p[1] || g_Stage.m_Chips[c] == p[2])) g_Stage.m_Chips[c] = p[3];
  return 1;
}

int cMapScene::ActChangeEventPic() {
  if (m_pPage) m_pPage->m_nGraphic = m_pAct->m_Params[0];
  return 1;
}

int cMapScene::ActPlaySound() {
  int n = (short)m_pAct->m_Params[0];
  if (n != 0) QueueOrPlaySe(n + SYSTEM_SE_COUNT);
  return 1;
}

int cMapScene::ActChangeBgm() {
  ExecChangeBgm(*m_pAct);
  if (m_pAct->m_Params[0] == BGM_SCENE_STAGE) {
    m_bMusicFlag = (BYTE)m_pAct->m_Params[2];
    g_EventThread.PostMsg(EVENT_REQ_STAGE_BGM, m_pAct->m_Params[2], 0);
  }
  return 1;
}

// With the variable side and a unit's status as the operand, the trigger target
// is that unit, as for the status side.
int cMapScene::ActStatus() {
  const VECTOR_CLASS<int>& p = m_pAct->m_Params;
  bool bUnits = (p[0] == 0 && p[3] == 0) || (p[0] == 1 && p[6] == 2);
  int* lpEventVal = m_pEvent ? &m_pEvent->m_nEventVal : nullptr;
  if (!bUnits || m_Targets.empty()) {
    EvalStatusAction(nullptr, *m_pAct, false, lpEventVal);
    return 1;
  }
  std::vector<cChara*> units = m_Targets;
  for (cChara* lpUnit : units) {
    int nSp = lpUnit->m_Param[1].m_nValue;
    if (!EvalStatusAction(lpUnit, *m_pAct, units.size() > 1, lpEventVal)) {
      if (!g_TestPlay) continue;
      ErrorBoxF("%s", "ステータスの操作に失敗しました。\n式の右辺が「キャラ」の場合、キャラが複数だと必ず失敗します。");
      return 1;
    }
    if (lpUnit->m_Param[1].m_nValue < nSp) lpUnit->CheckActiveSkill();
  }
  return 1;
}

int cMapScene::ActCreaseSalt() { return ExecCreaseSalt(*m_pAct); }

int cMapScene::ActAcquireSkill() {
  int nList = m_pAct->m_Params[0], nSkill = m_pAct->m_Params[1];
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return 1;
  bool bRefuseDuplicate = !g_SkillLists[nList].m_bMultiSame;
  std::vector<cChara*> units = m_Targets;
  for (cChara* lpUnit : units) {
    if (lpUnit->m_nKind != 0) continue;
    lpUnit->LearnSkill(nList, nSkill, bRefuseDuplicate);
    SetSkillText(nList, nSkill);
  }
  return 1;
}

int cMapScene::ActCreaseStock() { return ExecCreaseStock(*m_pAct); }

int cMapScene::ActAddShopSkill() { return ExecAddShopSkill(*m_pAct); }

int cMapScene::ActGetRandomSkill() { return ExecGetRandomSkill(*m_pAct); }

int cMapScene::ActChangeFriendShop() { return ExecChangeFriendShop(*m_pAct); }

int cMapScene::ActChangeParty() { return ExecChangeParty(*m_pAct); }

void cMapScene::RemoveAlly(cChara* lpUnit) {
  RemoveFromCells(lpUnit);
  m_Allies.remove(lpUnit);
}
