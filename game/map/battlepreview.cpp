// The map's battle preview: two battle units built from the characters, each
// one's action with its active skill calculated against the other, shown in two
// windows, the attacker's in the left half of the screen and the defender's in
// the right half.
#include <algorithm>
#include <string>

#include "base/util.h"
#include "game/engine/font.h"
#include "game/map/battlecalc.h"
#include "game/map/battletime.h"
#include "game/map/mapscene.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum { LINE = 16, MIN_WIDTH = 192, MSG_HIT = 1, MSG_CRITICAL = 2, MSG_EFFECT = 3, MSG_ACTIONS = 4 };

// Digits of a value, for the HP line's widths.
int Digits(int v) {
  int n = 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++n;
  return n;
}

}  // namespace

void cMapScene::BattlePreview(int y, cChara* lpAttacker, cChara* lpTarget, int nTerrain) {
  if (!lpAttacker || !lpTarget || lpAttacker->m_nKind == lpTarget->m_nKind || !g_System.m_bShowPrediction) return;
  cBattleChara units[2];
  cChara* lpCharas[2] = {lpAttacker, lpTarget};
  for (int i = 0; i < 2; ++i) {
    units[i].SetFromChara(lpCharas[i]);
    units[i].m_nSide = i;
    if ((unsigned)nTerrain < (unsigned)g_LandList.Size()) ApplyTerrainStats(&units[i], nTerrain, nullptr);
  }
  SetBattleSides(&units[0], &units[1]);
  DrawBattlePreview(y, &units[0], &units[1], nTerrain, 1);
}

void cMapScene::DrawBattlePreview(int y, cBattleChara* lpAttacker, cBattleChara* lpDefender, int nTerrain,
                                  int bSchedule) {
  if (!lpAttacker || !lpDefender || !g_System.m_bShowPrediction) return;
  if (bSchedule) {
    int nLength = 0;
    ActionTimeSchedule(lpAttacker, lpDefender, 0, &nLength, nTerrain, 0);
  }
  cBattleChara* lpUnits[2] = {lpAttacker, lpDefender};
  cBattleCalc calcs[2];
  cAcqSkill* lpEntries[2] = {};
  for (int i = 0; i < 2; ++i) {
    lpEntries[i] = lpUnits[i]->m_pChara ? lpUnits[i]->m_pChara->GetActiveSkillEntry() : nullptr;
    if (lpEntries[i] && FindSkill(lpEntries[i]->m_nSkillType, lpEntries[i]->m_nSkill))
      calcs[i].Setup(lpAttacker, lpDefender, lpUnits[i], lpUnits[1 - i], nTerrain, BATTLE_ACT_SKILL, 0,
                     lpEntries[i]->m_nSkillType, lpEntries[i]->m_nSkill);
    else
      lpEntries[i] = nullptr;
  }
  const VECTOR_CLASS<std::string>& msg = g_System.m_vMessage;
  const VECTOR_CLASS<int>& items = g_System.m_vPredictionItem;
  auto shown = [&](int k) { return k < items.Size() && items[k]; };
  for (int i = 0; i < 2; ++i) {
    const cBattleChara& u = *lpUnits[i];
    const cBattleCalc& c = calcs[i];
    std::string strInfo, strLine;
    if (shown(0)) strInfo += FormatString(&strLine, "%s %3d%%\n", msg[MSG_HIT].c_str(), std::max(c.m_nHitRate, 0));
    if (shown(1))
      strInfo += FormatString(&strLine, "%s %3d%%\n", msg[MSG_CRITICAL].c_str(), std::max(c.m_nCritRate, 0));
    if (shown(2) && c.m_pTarget)
      strInfo += c.m_nEffectValue < 0 ? FormatString(&strLine, "%s +%d\n", msg[MSG_EFFECT].c_str(), -c.m_nEffectValue)
                                      : FormatString(&strLine, "%s -%d\n", msg[MSG_EFFECT].c_str(), c.m_nEffectValue);
    if (shown(3)) strInfo += FormatString(&strLine, "%s %d\n", msg[MSG_ACTIONS].c_str(), u.m_Schedule.Size());
    int nInfoLines = (int)std::count(strInfo.begin(), strInfo.end(), '\n');
    std::string strHpFormat;
    FormatString(&strHpFormat, "%%s %%%dd / %%%dd", Digits(u.m_Param[0].m_nValue), Digits(u.m_Param[0].m_nBase));
    std::string strHp;
    FormatString(&strHp, strHpFormat.c_str(), g_System.m_vParamInfo[0].m_strName.c_str(), u.m_Param[0].m_nValue,
                 u.m_Param[0].m_nBase);

    int w = CountTextChars(u.m_strName.c_str()) * LINE;
    if (w <= MIN_WIDTH - LINE) w = MIN_WIDTH;
    int h = (4 + nInfoLines) * LINE;
    int x = i * 320 + (320 - w) / 2;
    g_MainFont.DrawWindow(&g_BackBufferSD, x, y, w, h);
    g_MainFont.DrawText(&g_BackBufferSD, x, y, i == 0 ? ">>>>" : "<<<<", 0);
    g_MainFont.DrawText(&g_BackBufferSD, x, y + LINE, u.m_strName.c_str(), 0);
    if (const cAcqSkill* e = lpEntries[i]) {
      bool bUsable = IsSkillAvailable(e->m_nSkillType, e->m_nSkill, e->m_nUses, u.m_Param[1].m_nValue);
      FindSkill(e->m_nSkillType, e->m_nSkill)
          ->DrawLinePlain(&g_BackBufferSD, x, y + 2 * LINE, e->m_nSkillType, bUsable ? 0 : 1, 0, e->m_nUses);
    }
    g_MainFont.DrawText(&g_BackBufferSD, x, y + 3 * LINE, strHp.c_str(), 0);
    g_MainFont.DrawText(&g_BackBufferSD, x, y + 4 * LINE, strInfo.c_str(), 0);
  }
}
