#include "game/map/startevent.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/util.h"
#include "game/map/charalogic.h"
#include "game/map/eventrun.h"
#include "game/map/formula.h"
#include "game/map/mapscene.h"
#include "game/scenes/menu.h"
#include "game/scenes/party.h"
#include "model/globals.h"

namespace {

enum { VAR_MIN = -999999, VAR_MAX = 999999 };
enum { STATUS_SIDE = 0, VARIABLE_SIDE = 1 };
enum { OPERAND_CONSTANT = 0, OPERAND_RANDOM = 1, OPERAND_STATUS = 2, OPERAND_VARIABLE = 3 };

int P(const cEventAct& act, int n) { return act.m_Params[n]; }

// Common variable n, null for a number outside the party's variables.
int* GValRef(int n) { return (unsigned)n < (unsigned)g_Party.m_GVal.Size() ? &g_Party.m_GVal[n] : nullptr; }

const cSkill* FindSkill(int nList, int nSkill) {
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return nullptr;
  const VECTOR_CLASS<cSkill>& skills = g_SkillLists[nList].m_Skills;
  return (unsigned)nSkill < (unsigned)skills.Size() ? &skills[nSkill] : nullptr;
}

const cFriend* FriendRecord(int n) { return (unsigned)n < (unsigned)g_FriendList.Size() ? &g_FriendList[n] : nullptr; }

// A copy of the ally record built anew from its template.
cFriend RebuiltCopy(const cFriend& record) {
  cFriend copy = record;
  copy.Rebuild(g_Party.GetOptPtVal());
  return copy;
}

// Operand of the status action; false when it cannot be taken (several units and
// a unit's status), *lpbNone when there is nothing to take it from.
bool StatusOperand(cChara* lpUnit, const cEventAct& act, bool bSeveral, int* lpEventVal, int* lpOperand,
                   bool* lpbNone) {
  *lpbNone = false;
  switch (P(act, 6)) {
    case OPERAND_CONSTANT:
      *lpOperand = P(act, 7);
      return true;
    case OPERAND_RANDOM: {
      int nLow = std::min(P(act, 8), P(act, 9)), nHigh = std::max(P(act, 8), P(act, 9));
      *lpOperand = (int)(nLow + rand() % ((long long)nHigh - nLow + 1));
      return true;
    }
    case OPERAND_STATUS:
      if (bSeveral) return false;
      if (!lpUnit) {
        *lpbNone = true;
        return true;
      }
      *lpOperand = lpUnit->m_Param[P(act, 13) == 1 ? 1 : 0].m_nValue;
      return true;
    case OPERAND_VARIABLE: {
      int* lpVar = P(act, 10) == 0 ? GValRef(P(act, 11)) : P(act, 10) == 1 ? lpEventVal : nullptr;
      if (lpVar) *lpOperand = *lpVar;
      *lpbNone = !lpVar;
      return true;
    }
    default:
      *lpbNone = true;
      return true;
  }
}

}  // namespace

void SetChangeTexts(int nBefore, int nAfter, bool bInc) {
  std::string str;
  SetPartyText(PARTY_TEXT_BEFORE, FormatString(&str, "%d", nBefore));
  SetPartyText(PARTY_TEXT_CHANGE, FormatString(&str, "%d", nAfter - nBefore));
  if (bInc) SetPartyText(PARTY_TEXT_INC, str);
  SetPartyText(PARTY_TEXT_AFTER, FormatString(&str, "%d", nAfter));
}

void SetSkillText(int nList, int nSkill) {
  const cSkill* lpSkill = FindSkill(nList, nSkill);
  if (!lpSkill) return;
  const VECTOR_CLASS<cCateg>& categs = g_SkillLists[nList].m_Categs;
  int nIcon = (unsigned)lpSkill->m_nCategory < (unsigned)categs.Size() ? categs[lpSkill->m_nCategory].m_nSymbol : 0;
  std::string str;
  SetPartyText(PARTY_TEXT_SKILL, FormatString(&str, "#P%d%s", nIcon, lpSkill->m_strName.c_str()));
}

bool EvalStatusAction(cChara* lpUnit, const cEventAct& act, bool bSeveral, int* lpEventVal) {
  int nOperand = 0;
  bool bNone = false;
  if (!StatusOperand(lpUnit, act, bSeveral, lpEventVal, &nOperand, &bNone)) return false;
  if (bNone) return true;
  int* lpValue = nullptr;
  int nBase = 0, nMin = VAR_MIN, nMax = VAR_MAX;
  bool bVariable = P(act, 0) == VARIABLE_SIDE;
  if (bVariable) {
    lpValue = P(act, 1) == 0 ? GValRef(P(act, 2)) : P(act, 1) == 1 ? lpEventVal : nullptr;
    if (lpValue) nBase = *lpValue;
  } else if (P(act, 0) == STATUS_SIDE && lpUnit && (P(act, 4) == 0 || P(act, 4) == 1)) {
    cParam& stat = lpUnit->m_Param[P(act, 4)];
    lpValue = &stat.m_nValue;
    nBase = nMax = stat.m_nBase;
    nMin = P(act, 4) == 0 ? 1 : 0;  // this action never brings HP below 1
  }
  if (!lpValue) return true;
  int nBefore = *lpValue;
  ApplyInfluence(lpValue, nOperand, P(act, 5), P(act, 14), nBase, nMin, nMax);
  if (bVariable && P(act, 1) == 0) g_Party.ClampAllPtVals();
  SetChangeTexts(nBefore, *lpValue, true);
  return true;
}

int ExecCreaseGVal(const cEventAct& act) {
  int* lpVar = GValRef(P(act, 0));
  if (!lpVar) return 1;
  int nBefore = *lpVar;
  *lpVar = ApplyOperation(*lpVar, P(act, 2), P(act, 1), VAR_MIN, VAR_MAX);
  g_Party.ClampAllPtVals();
  SetChangeTexts(nBefore, *lpVar, false);
  return 1;
}

int ExecChangeBgm(const cEventAct& act) {
  g_Party.SetSceneBgm(P(act, 1), P(act, 0));
  return 1;
}

int ExecStatusNoUnit(const cEventAct& act) {
  EvalStatusAction(nullptr, act, false, nullptr);
  return 1;
}

int ExecCreaseSalt(const cEventAct& act) {
  int nBefore = g_Party.GetMoney();
  g_Party.AddMoney(P(act, 0));
  SetChangeTexts(nBefore, g_Party.GetMoney(), false);
  return 1;
}

int ExecCreaseStock(const cEventAct& act) {
  g_Party.AddStock(P(act, 0), P(act, 1), P(act, 2));
  SetSkillText(P(act, 0), P(act, 1));
  return 1;
}

int ExecAddShopSkill(const cEventAct& act) {
  cHasSkill goods;
  goods.m_nList = P(act, 0);
  goods.m_nSkill = P(act, 1);
  g_Party.SetGoodsCount(goods, P(act, 2) ? GOODS_UNLIMITED : P(act, 3));
  g_Party.SortGoods();
  SetSkillText(P(act, 0), P(act, 1));
  return 1;
}

int ExecGetRandomSkill(const cEventAct& act) {
  int nList = P(act, 0), nLow = P(act, 1), nHigh = P(act, 2);
  if ((unsigned)nList >= (unsigned)g_SkillLists.Size()) return 1;
  const VECTOR_CLASS<cSkill>& skills = g_SkillLists[nList].m_Skills;
  std::vector<int> candidates;
  for (int k = 0; k < skills.Size(); ++k) {
    const cSkill& s = skills[k];
    bool bMinIn = s.m_nRankMin >= nLow && s.m_nRankMin <= nHigh;
    bool bMaxIn = s.m_nRankMax >= nLow && s.m_nRankMax <= nHigh;
    if ((bMinIn || bMaxIn) && s.m_nRarity > 0) candidates.push_back(k);
  }
  if (candidates.empty()) return 1;
  int nShown = skills.Size() - 1;
  for (int nGot = 0; nGot < P(act, 4);) {
    nShown = candidates[rand() % candidates.size()];
    if (!PercentChanceInt(skills[nShown].m_nRarity)) continue;
    ++nGot;
    if (P(act, 3) == 0) {
      g_Party.AddStock(nList, nShown, 1);
    } else {
      cHasSkill goods;
      goods.m_nList = nList;
      goods.m_nSkill = nShown;
      g_Party.SetGoodsCount(goods, 1);
      g_Party.SortGoods();
    }
  }
  SetSkillText(nList, nShown);
  return 1;
}

int ExecChangeFriendShop(const cEventAct& act) {
  const cFriend* lpRecord = FriendRecord(P(act, 0));
  if (!lpRecord) return 1;
  VECTOR_CLASS<cFriend>& roster = g_Party.m_HireList;
  for (int i = 0; i < P(act, 1); ++i) {
    int nBefore = roster.Size();
    g_Party.AddToHireList(*lpRecord, nullptr);
    if (roster.Size() > nBefore) SetPartyText(PARTY_TEXT_CHARA, roster[roster.Size() - 1].m_strName);
  }
  for (int i = 0; i < -P(act, 1); ++i) {
    for (int k = 0; k < roster.Size(); ++k)
      if (roster[k].m_nClass != 0 && roster[k].m_nNo == P(act, 0)) {
        SetPartyText(PARTY_TEXT_CHARA, roster[k].m_strName);
        roster.EraseAt(k);
        break;
      }
  }
  return 1;
}

int ExecChangeParty(const cEventAct& act) {
  const cFriend* lpRecord = FriendRecord(P(act, 0));
  if (!lpRecord) return 1;
  std::string strName;
  for (int i = 0; i < P(act, 1); ++i) {
    int nSlot = FindFreeMember();
    if (!g_Party.AddMember(RebuiltCopy(*lpRecord), &strName)) continue;
    SetPartyText(PARTY_TEXT_CHARA, strName);
    if (CountPartyMembers(g_Members) == 1) g_Party.SetLeader(nSlot);
  }
  for (int i = 0; i < -P(act, 1); ++i) {
    cFriend* lpMember = nullptr;
    for (cFriend& m : g_Members)
      if (m.m_nClass != 0 && !m.m_bLeader && m.m_nNo == P(act, 0)) {
        lpMember = &m;
        break;
      }
    if (!lpMember) break;
    if (g_MapScene) g_MapScene->RemoveAlly(lpMember);
    *lpMember = cFriend();
    lpMember->m_nClass = 0;
  }
  return 1;
}

const EVENT_EXECUTOR g_StartEventExecutors[EACT_COUNT] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    ExecCreaseGVal,  // 11
    nullptr, nullptr, nullptr,
    ExecChangeBgm,         // 15
    ExecStatusNoUnit,      // 16
    ExecCreaseSalt,        // 17
    nullptr,               // 18: learning needs units on a map
    ExecCreaseStock,       // 19
    ExecAddShopSkill,      // 20
    ExecGetRandomSkill,    // 21
    ExecChangeFriendShop,  // 22
    ExecChangeParty,       // 23
    nullptr, nullptr, nullptr,
};

void RunStartEvent(const cEvent& event) {
  if (event.m_Pages.Size() == 0) return;
  for (const cEventAct& act : event.m_Pages[0].m_Acts)
    if (IsActionKind(act.m_nKind) && g_StartEventExecutors[act.m_nKind]) g_StartEventExecutors[act.m_nKind](act);
}

void cParty::SetSceneBgm(int nBgm, int nScene) {
  if ((unsigned)nScene < (unsigned)m_Bgm.Size()) m_Bgm[nScene] = nBgm;
}

void cParty::StartNextRound() {
  ++m_nLap;
  m_StageCleared.SetAll(0);
  if (m_StageCleared.Size() > 0) m_StageCleared[0] = 1;
  m_nWorldX = g_WorldMap.m_nStartX;
  m_nWorldY = g_WorldMap.m_nStartY;
}
