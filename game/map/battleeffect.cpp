// The battle scene's pictures of an action: the target cursor, the action
// information window, the effect animation, the messages and the result pages.
#include <algorithm>
#include <string>

#include "base/util.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/map/battle.h"
#include "game/scenes/sceneutil.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  SLOT_EFFECT_SHEET = 52,
  EFFECT_CELL = 64,
  EFFECT_END = -4,
  MSG_HIT = 1,
  MSG_CRITICAL = 2,
  MSG_EFFECT = 3,
  LINE = 16,
};

// Width and lines of a text: characters of its longest line times 16, lines times 16.
void MeasureLines(const std::string& str, int* lpWidth, int* lpHeight) {
  int nLongest = 0, nLines = 0;
  size_t nStart = 0;
  while (true) {
    size_t nEnd = str.find('\n', nStart);
    std::string strLine = str.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    nLongest = std::max(nLongest, CountTextChars(strLine.c_str()));
    ++nLines;
    if (nEnd == std::string::npos) break;
    nStart = nEnd + 1;
  }
  *lpWidth = nLongest * LINE;
  *lpHeight = nLines * LINE;
}

}  // namespace

// The unit the action aims at by its target code; null for time and terrain.
cBattleChara* cBattleScene::EffectTarget() {
  int nTarget = m_pActor->GetActionTarget(m_nActionType, m_nSkillType, m_nSkill);
  return nTarget == 0 ? &m_AllyUnit : nTarget == 1 ? &m_EnemyUnit : nullptr;
}

void cBattleScene::PlaceTargetCursor() {
  int nTarget = m_pActor->GetActionTarget(m_nActionType, m_nSkillType, m_nSkill);
  if (cBattleChara* lpUnit = EffectTarget()) {
    m_nTargetX = BodyCenterX(*lpUnit) - 16;
    m_nTargetY = std::max((int)lpUnit->m_rcBody.top - 32, 2);
  } else if (nTarget == 2) {
    m_nTargetX = g_BattleLayoutTimeBar.x + 234;
    m_nTargetY = g_BattleLayoutTimeBar.y - 32;
  } else {
    m_nTargetX = 304;
    m_nTargetY = m_Layout.TerrainWindow.y - 32;
  }
}

void cBattleScene::DrawTargetCursor() { DrawAccessory(m_nTargetX, m_nTargetY, 32, 32, 0, 0); }

// The action's name and, by the prediction items, its hit and critical rates and
// its effect value.
void cBattleScene::DrawActionInfo() {
  if (!g_System.m_bShowPrediction) return;
  const VECTOR_CLASS<std::string>& msg = g_System.m_vMessage;
  const VECTOR_CLASS<int>& items = g_System.m_vPredictionItem;
  auto shown = [&](int i) { return i < items.Size() && items[i]; };
  std::string str;
  if (m_nActionType == BATTLE_ACT_ATTACK) {
    int nFirst = cCmd::GetVisibleNum(g_System.m_vBattleMenu) ? cCmd::GetCmdNum(0, g_System.m_vBattleMenu) : 0;
    if (nFirst < g_System.m_vBattleMenu.Size()) str = g_System.m_vBattleMenu[nFirst].m_strName;
  } else if (const cSkill* s = FindSkill(m_nSkillType, m_nSkill)) {
    str = s->m_strName;
  }
  str += "\n";
  std::string strLine;
  if (shown(0)) {
    FormatString(&strLine, "%s %3d%%\n", msg[MSG_HIT].c_str(), m_Calc.m_nHitRate);
    str += strLine;
  }
  if (shown(1)) {
    FormatString(&strLine, "%s %3d%%\n", msg[MSG_CRITICAL].c_str(), std::max(m_Calc.m_nCritRate, 0));
    str += strLine;
  }
  if (shown(2) && m_Calc.m_pTarget) {
    if (m_Calc.m_nEffectValue < 0)
      FormatString(&strLine, "%s +%d", msg[MSG_EFFECT].c_str(), -m_Calc.m_nEffectValue);
    else
      FormatString(&strLine, "%s -%d", msg[MSG_EFFECT].c_str(), m_Calc.m_nEffectValue);
    str += strLine;
  }
  while (!str.empty() && str.back() == '\n') str.pop_back();
  int w = 0, h = 0;
  MeasureLines(str, &w, &h);
  g_MainFont.PrintfWindow(&g_BackBufferSD, 320 - w / 2, g_BattleLayoutEffectWindow.y, w, h, "%s", str.c_str());
}

// The current message over the effect's target (the actor when there is none).
void cBattleScene::DrawMessage() {
  if (m_Messages.m_nIndex >= m_Messages.Size()) return;
  const std::string* lpText = &m_Messages.Current();
  cBattleChara* lpUnit = m_Calc.m_pTarget ? m_Calc.m_pTarget : m_pActor;
  int w = 0, h = 0;
  MeasureLines(*lpText, &w, &h);
  int x = std::min(std::max(BodyCenterX(*lpUnit) - w / 2, 1), 639 - w);
  int y = std::min(std::max((int)lpUnit->m_rcBody.top - 36, 1), 463);
  g_MainFont.PrintfWindow(&g_BackBufferSD, x, y, w, h, "%s", lpText->c_str());
}

// The current result message, centred; a tall one (a level-up list) is raised so
// that it ends above the terrain window and the units' info windows, whichever is
// higher, but stays below the time bar.
void cBattleScene::DrawResultMessage() {
  if (m_Results.m_nIndex >= m_Results.Size()) return;
  const char* lpText = m_Results.Current().c_str();
  int w = 0, h = 0;
  g_MainFont.MeasureTextFixed(lpText, &w, &h);
  int nBottom = std::min(m_Layout.TerrainWindow.y, BATTLE_INFO_Y) - 4;
  int y = std::min(DD_SCREEN_HEIGHT / 2 - h / 2, nBottom - h);
  y = std::max(y, g_BattleLayoutTimeBar.y + 36);
  g_MainFont.DrawWindowTextEx(&g_BackBufferSD, FONT_CENTER, y, 0, 0, lpText, 0);
}

// The skill's effect (a normal attack's: the class's attack skill), placed by its
// target code; the actor starts the skill's motion.
void cBattleScene::StartEffect() {
  BATTLE_EFFECT& e = m_Effect;
  e = BATTLE_EFFECT();
  const cSkill& skill = m_nActionType == BATTLE_ACT_ATTACK ? DefaultAttackSkill(m_pActor->m_nClass)
                                                           : SkillOrPlaceholder(m_nSkillType, m_nSkill);
  cEffectParams params = m_pActor->GetEffectParams(skill);
  // Sheet 52 + n / 16 holds effect n in row n % 16, one 64 x 64 cell per frame.
  // A colour shift works on a copy of that row.
  int nPicture = std::max(params.m_nEffect, 0);
  DD_SURFACE* lpSheet = &g_Surfaces[SLOT_EFFECT_SHEET + std::min(nPicture / 16, 7)];
  e.m_nRow = nPicture % 16;
  e.m_pSheet = lpSheet;
  if (params.m_sHue || params.m_sSaturation || params.m_sBrightness || params.m_byAlpha != 255) {
    DD_SURFACE* lpWork = &m_EffectWork;
    if (lpWork->nWidth != lpSheet->nWidth || lpWork->nHeight != lpSheet->nHeight) {
      DDReleaseSurface(lpWork);
      DDCreateSurface(lpWork, lpSheet->nWidth, lpSheet->nHeight, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0);
    }
    DDShiftHsvCopy(lpWork, 0, e.m_nRow * EFFECT_CELL, lpSheet->nWidth, EFFECT_CELL, lpSheet, params.m_sHue,
                   params.m_sSaturation, params.m_sBrightness, params.m_byAlpha);
    e.m_pSheet = lpWork;
  }
  e.m_nSize = (int)(EFFECT_CELL * params.m_nZoom / 100.0);
  e.m_nSound = params.m_nSound;
  ANIM_STEPS steps;
  if ((unsigned)params.m_nEffectAnim < (unsigned)g_Database.m_EffectAnims.Size()) {
    e.m_Frames = g_Database.m_EffectAnims[params.m_nEffectAnim].m_Frames;
    for (const cEffectAnim& f : e.m_Frames) steps.PushBack({f.m_nCell, (int)(f.m_nTime * g_FrameCountFactor), 0});
  }
  steps.PushBack({EFFECT_END, 0, 0});
  VECTOR_CLASS<ANIM_STEPS> anims;
  anims.PushBack(steps);
  e.m_Player.SetAnimations(anims);

  int nTarget = m_pActor->GetActionTarget(m_nActionType, m_nSkillType, m_nSkill);
  if (nTarget == 0 || nTarget == 1) {
    cBattleChara* lpUnit = nTarget == 0 ? &m_AllyUnit : &m_EnemyUnit;
    e.m_nCenterX = lpUnit->CenterX();
    e.m_nCenterY = lpUnit->CenterY();
    e.m_bMirror = nTarget == 0;
    if (lpUnit == m_pActor) e.m_pOnUnit = lpUnit;
  } else if (nTarget == 2) {
    e.m_nCenterX = g_BattleLayoutTimeBar.x + 250;
    e.m_nCenterY = g_BattleLayoutTimeBar.y;
    e.m_bMirror = m_pActor->m_bEnemy;
  } else {
    e.m_nCenterX = 320;
    e.m_nCenterY = m_Layout.TerrainWindow.y;
    e.m_bBottom = 1;
    e.m_bMirror = m_pActor->m_bEnemy;
  }
  m_pActor->StartMotion(params.m_nCharaAnim);
}

void cBattleScene::PlayEffectSe() {
  if (m_Effect.m_bSoundPlayed) return;
  m_Effect.m_bSoundPlayed = 1;
  if (m_nActionType <= BATTLE_ACT_STOCK) RequestSkillSe(m_Effect.m_nSound);
}

// One frame of the effect: the cell pre-drawn into the work surface, shifted and
// drawn scaled at its place plus its movement. True once it has ended.
bool cBattleScene::StepEffect() {
  BATTLE_EFFECT& e = m_Effect;
  int nCell = e.m_Player.Step();
  if (nCell == EFFECT_END) return true;
  int nStep = e.m_Player.m_nStep;
  if ((unsigned)nStep < (unsigned)e.m_Frames.Size()) {
    const cEffectAnim& f = e.m_Frames[nStep];
    int nSign = e.m_bMirror ? -1 : 1;
    if (f.m_bInstantMove) {
      if (e.m_Player.m_nTick == 1) {
        e.m_dX += nSign * f.m_nMoveX;
        e.m_dY += f.m_nMoveY;
      }
    } else if (f.m_nTime > 0) {
      e.m_dX += nSign * (double)f.m_nMoveX / f.m_nTime * g_FrameSpeedFactor;
      e.m_dY += (double)f.m_nMoveY / f.m_nTime * g_FrameSpeedFactor;
    }
  }
  if (nCell < 0 || !e.m_pSheet) return false;
  int nSize = e.m_nSize;
  int x = e.m_nCenterX - nSize / 2 + (int)e.m_dX;
  int y = (e.m_bBottom ? e.m_nCenterY - nSize : e.m_nCenterY - nSize / 2) + (int)e.m_dY;
  if (e.m_pOnUnit) {
    x += (int)e.m_pOnUnit->m_dMotionX;
    y += (int)e.m_pOnUnit->m_dMotionY;
  }
  int nSrcX = nCell * EFFECT_CELL, nSrcY = e.m_nRow * EFFECT_CELL;
  if (e.m_bMirror)
    DDBltStretch(&g_BackBufferSD, x, y, nSize, nSize, e.m_pSheet, nSrcX + EFFECT_CELL, nSrcY, -EFFECT_CELL, EFFECT_CELL,
                 DDBLT_TRANS);
  else
    DDBltStretch(&g_BackBufferSD, x, y, nSize, nSize, e.m_pSheet, nSrcX, nSrcY, EFFECT_CELL, EFFECT_CELL, DDBLT_TRANS);
  return false;
}
