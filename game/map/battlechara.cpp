#include "game/map/battlechara.h"

#include <algorithm>

#include "base/log.h"
#include "game/map/battlecalc.h"
#include "game/map/battlerequest.h"
#include "game/map/charalogic.h"
#include "game/map/mapscene.h"
#include "game/map/stringlist.h"
#include "game/scenes/party.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

int StatMax(int nStat) { return g_System.m_vParamInfo[nStat].m_nMax; }

// The terrain's modifier of a stat for a unit: a percentage of its base value
// when the terrain says so.
int TerrainModifier(const cLand& land, const cBattleChara& unit, int nStat) {
  int m = land.m_StatMods[nStat];
  return land.m_bStatPercent ? PercentOf(unit.m_Param[nStat].m_nBase, m) : m;
}

}  // namespace

int cActTimeInfo::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cActTimeInfo> f(nMode, this, lpOther, hFile, nVersion);
  f.Int(&cActTimeInfo::m_nSlot);
  f.Int(&cActTimeInfo::m_bDone);
  return f.Result();
}

cBattleChara::cBattleChara() {
  for (int i = 0; i < STAT_COUNT; ++i) m_Param[i].m_nStat = i;
  Clear();
}

int cBattleChara::Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) {
  SERIAL_FIELDS<cBattleChara> f(nMode, this, lpOther, hFile, nVersion);
  f.Pointer(&cBattleChara::m_pChara);
  f.String(&cBattleChara::m_strName);
  f.Int(&cBattleChara::m_bEnemy);
  f.Int(&cBattleChara::m_nSide);
  f.Int(&cBattleChara::m_nClass);
  f.Int(&cBattleChara::m_nActionPoints);
  f.Int(&cBattleChara::m_bAttacking);
  f.Int(&cBattleChara::m_bHasActed);
  f.Int(&cBattleChara::m_bQuickUsed);
  f.Int(&cBattleChara::m_bGuard);
  f.Int(&cBattleChara::m_nGuardReduction);
  f.Int(&cBattleChara::m_nGuardPercent);
  f.Int(&cBattleChara::m_nDefeated);
  f.Int(&cBattleChara::m_nCompatiType);
  f.Double(&cBattleChara::m_dScale);
  f.Double(&cBattleChara::m_dMotionX);
  f.Double(&cBattleChara::m_dMotionY);
  f.Double(&cBattleChara::m_dMotionSpeedX);
  f.Double(&cBattleChara::m_dMotionSpeedY);
  f.Int(&cBattleChara::m_nMotion);
  f.Int(&cBattleChara::m_nHitFrame);
  f.Int(&cBattleChara::m_nBlink);
  f.Int(&cBattleChara::m_bCritical);
  return f.Result();
}

void cBattleChara::Clear() {
  int nSide = m_nSide;
  cSerial::Clear();
  m_nSide = nSide;
  m_nTurn = 0;
  m_nGuardPercent = 100;
  m_dScale = 1.0;
  m_Schedule.Clear();
  m_Numbers = cBattleNumbers();
  VECTOR_CLASS<ANIM_STEPS> anims;
  anims.Resize(2);
  anims[0].PushBack({0, 2147483647, 1});
  anims[1].PushBack({ANIM_RESTART, 0, 0});
  m_Motion.SetAnimations(anims);
}

void cBattleChara::CopyChara(cChara* lpChara) {
  m_pChara = lpChara;
  m_strName = lpChara->m_strName;
  m_bEnemy = lpChara->m_nKind == 1;
  m_nClass = lpChara->m_nClass;
  m_nCompatiType = lpChara->m_nCompatiType;
  for (int i = 0; i < STAT_COUNT; ++i) {
    const cParam& p = lpChara->m_Param[i];
    m_Param[i].m_nBase = i < 2 ? p.m_nBase : p.m_nValue;
    m_Param[i].m_nValue = p.m_nValue;
  }
  m_Slots = lpChara->m_Slots;
}

void cBattleChara::SetFromChara(cChara* lpChara) {
  lpChara->ApplySkillEffects();
  CopyChara(lpChara);
  if (!IsAutoBattle()) return;
  m_BattleAI.Clear();
  cAcqSkill* lpActive = lpChara->GetActiveSkillEntry();
  if (!lpActive) return;
  cBattleAI rule;
  rule.m_nAction = BATTLE_ACT_SKILL;
  rule.m_nSkillType = lpChara->GetActiveSkillList();
  rule.m_nHeldIndex = lpChara->GetActiveSkillSlot();
  rule.m_nSkill = lpActive->m_nSkill;
  m_BattleAI.PushBack(rule);
}

void cBattleChara::SetFromEnemy(cEnemy* lpEnemy) {
  CopyChara(lpEnemy);
  m_BattleAI = lpEnemy->m_BattleAI;
}

void cBattleChara::SetPosition(int nScalePercent, int x, int y) {
  m_dScale = nScalePercent / 100.0;
  double s = m_dScale, w = 48 * s;
  double dBack = m_nSide == BATTLE_SIDE_ALLY ? 8 * s : -8 * s;
  m_rcPicture.left = (int)(x + 48 - w / 2 + dBack);
  m_rcPicture.top = (int)(y + 96 - w);
  m_rcPicture.right = (int)(m_rcPicture.left + w);
  m_rcPicture.bottom = (int)(m_rcPicture.top + w);
  m_rcBody = m_rcPicture;
  m_rcBody.top = (int)(m_rcPicture.top + 16 * s);
  if (m_nSide == BATTLE_SIDE_ALLY)
    m_rcBody.right = (int)(m_rcPicture.right - 16 * s);
  else
    m_rcBody.left = (int)(m_rcPicture.left + 16 * s);
}

int cBattleChara::CenterX() const { return (m_rcPicture.left + m_rcPicture.right) / 2; }

int cBattleChara::CenterY() const { return (m_rcPicture.top + m_rcPicture.bottom) / 2; }

void cBattleChara::RecoverAll() {
  m_Param[0].m_nValue = m_Param[0].m_nBase;
  m_Param[1].m_nValue = m_Param[1].m_nBase;
}

int cBattleChara::GetActionTarget(int nActionType, int nSkillType, int nSkill) const {
  if (nActionType == BATTLE_ACT_ATTACK) return m_nSide == BATTLE_SIDE_ALLY ? BATTLE_TARGET_ENEMY : BATTLE_TARGET_ALLY;
  return SkillOrPlaceholder(nSkillType, nSkill).MatchTarget(m_nSide);
}

cEffectParams cBattleChara::GetEffectParams(const cSkill& skill) const {
  const cSkill* lpFrom = &skill;
  if (skill.m_bSameEffectAsWeapon && m_pChara)
    if (const cSkill* w = m_pChara->PickPassiveEffect(skill.m_nWeaponType == 1)) lpFrom = w;
  cEffectParams e;
  e.m_nEffect = lpFrom->m_nEffect;
  e.m_nEffectAnim = lpFrom->m_nEffectAnim;
  e.m_sHue = lpFrom->m_sHue;
  e.m_sSaturation = lpFrom->m_sSaturation;
  e.m_sBrightness = lpFrom->m_sBrightness;
  e.m_byAlpha = lpFrom->m_byAlpha;
  e.m_nZoom = lpFrom->m_nZoom;
  e.m_nCharaAnim = lpFrom->m_nCharaAnim;
  e.m_nSound = lpFrom->m_nSound;
  return e;
}

int cBattleChara::GetSkillAccuracy(const cSkill& skill) const {
  if (!skill.m_bSameHitAsWeapon) return skill.m_nHitRate;
  return m_pChara ? m_pChara->AveragePassiveRate(skill.m_nWeaponType == 1) : 0;
}

int cBattleChara::GetSkillCritRate(const cSkill& skill) const {
  int n = skill.m_nCritRate;
  if (skill.m_bAddWeaponCrit && m_pChara) n += m_pChara->SumPassiveBonus(skill.m_nWeaponType == 1);
  return n;
}

int cBattleChara::GetSkillCompatType(const cSkill& skill) const {
  if (!skill.m_bSameCompatiAsWeapon) return skill.m_nCompatiType;
  return m_pChara ? m_pChara->CommonPassiveCompatiType(skill.m_nWeaponType == 1) : 0;
}

int cBattleChara::GetSkillAttribute(const cSkill& skill) const {
  if (!skill.m_bSameElementAsWeapon) return skill.m_nElement;
  return m_pChara ? m_pChara->CommonPassiveAttribute(skill.m_nWeaponType == 1) : 0;
}

int cBattleChara::GetHitRate(int nBase, const cBattleChara* lpTarget, const cSkill& skill) const {
  if (g_System.m_bNoEvadeWhileGuard && lpTarget->m_bGuard) return BATTLE_SURE_HIT;
  return HitRateFormula(nBase, m_Param[6].m_nValue, lpTarget->m_Param[7].m_nValue, skill);
}

int cBattleChara::GetAttributeRate(int nAttribute) const {
  if (nAttribute == 0) return 100;
  int nRate = 100;  // a class or attribute outside the tables takes it fully
  if ((unsigned)m_nClass < (unsigned)g_ClassList.Size()) {
    const VECTOR_CLASS<int>& rates = g_ClassList[m_nClass].m_ElemRate;
    if ((unsigned)nAttribute < (unsigned)rates.Size()) nRate = rates[nAttribute];
  }
  if (m_pChara) nRate += m_pChara->SumArmourElementValue(nAttribute);
  return std::max(0, std::min(999, nRate));
}

int AddClampedDelta(int* lpValue, int nDelta, int nMax) { return AddClamped(lpValue, nDelta, 0, nMax); }

void ChangeStat(cBattleChara* lpUnit, int nStat, int nDelta, int nLimit, cStringList* lpMessages) {
  if (nDelta == 0) return;
  AddClampedDelta(&lpUnit->m_Param[nStat].m_nValue, nDelta, nLimit);
  if (!lpMessages) return;
  const char* lpName = g_System.m_vParamInfo[nStat].m_strName.c_str();
  std::string str;
  if (nDelta > 0)
    FormatString(&str, "%s + %d", lpName, nDelta);
  else
    FormatString(&str, "%s - %d", lpName, -nDelta);
  lpMessages->Add(str);
}

void ApplyTerrainStats(cBattleChara* lpUnit, int nTerrain, const cLand* lpOldTerrain) {
  const cLand& land = g_LandList[nTerrain];
  for (int i = 2; i < STAT_COUNT; ++i) {
    int* lpValue = &lpUnit->m_Param[i].m_nValue;
    if (lpOldTerrain) AddClamped(lpValue, -TerrainModifier(*lpOldTerrain, *lpUnit, i), 0, StatMax(i));
    AddClamped(lpValue, TerrainModifier(land, *lpUnit, i), 0, StatMax(i));
  }
}

void RenewMapChara(cBattleChara* lpUnit) {
  if (g_BattleRequest.m_nKind != BATTLE_KIND_MAP) {
    ECSP("RenewMapChara()はトレーニングでは無効！");
    return;
  }
  cChara* c = lpUnit->m_pChara;
  if (!c) return;
  c->m_nMapState[MAPSTATE_DEAD] = lpUnit->m_nDefeated;
  c->m_Param[0].m_nValue = lpUnit->m_Param[0].m_nValue;
  c->m_Param[1].m_nValue = lpUnit->m_Param[1].m_nValue;
  int nLists = std::min(c->m_Slots.Size(), lpUnit->m_Slots.Size());
  for (int l = 0; l < nLists; ++l) {
    int nSlots = std::min(c->m_Slots[l].Size(), lpUnit->m_Slots[l].Size());
    for (int k = 0; k < nSlots; ++k) {
      cAcqSkill& e = c->m_Slots[l][k];
      const cSkill* s = FindSkill(l, e.m_nSkill);
      if (s && s->m_nResourceType != 0 && lpUnit->m_Slots[l][k].m_nSkill == e.m_nSkill)
        e.m_nUses = lpUnit->m_Slots[l][k].m_nUses;
    }
  }
  c->ApplySkillEffects();
  if (!lpUnit->m_nDefeated) return;
  if (g_MapScene) g_MapScene->RemoveFromCells(c);
}
