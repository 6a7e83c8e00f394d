// A battle unit on the screen: its motions, the blinking after damage, the
// falling damage digits, and its info and skill windows.
#include <algorithm>
#include <climits>
#include <string>

#include "base/util.h"
#include "game/engine/charatex.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "game/map/battle.h"
#include "game/map/valueformat.h"
#include "game/scenes/skilllist.h"
#include "model/globals.h"

namespace {

enum {
  CELL = 48,
  LINE = 16,
  SLOT_NUMBER = 61,
  DIGIT_W = 16,
  DIGIT_H = 32,
  NUMBER_FRAMES = 60,
  INFO_W = 316,
  INFO_H = 160,
  SKILL_W = 208,
  PARAM_LEVEL = 9,
};
const DWORD kSeparator = 0xFFFAFAFA;

// The motion's movement of this frame: spread over the frame's time or at once.
void StepMotionMove(cBattleChara* u) {
  if (u->m_Motion.m_nAnim != 1) {
    u->m_dMotionX = u->m_dMotionY = 0;
    return;
  }
  int nStep = u->m_Motion.m_nStep;
  if ((unsigned)u->m_nMotion >= (unsigned)g_Database.m_CharaAnims.Size()) return;
  const VECTOR_CLASS<cCharaAnim>& frames = g_Database.m_CharaAnims[u->m_nMotion].m_Frames;
  if ((unsigned)nStep >= (unsigned)frames.Size()) return;
  const cCharaAnim& f = frames[nStep];
  int nSign = u->m_nSide == 0 ? 1 : -1;
  if (f.m_bInstantMove) {
    if (u->m_Motion.m_nTick == 1) {
      u->m_dMotionX += nSign * f.m_nMoveX;
      u->m_dMotionY += f.m_nMoveY;
    }
  } else if (f.m_nTime > 0) {
    u->m_dMotionX += nSign * (double)f.m_nMoveX / f.m_nTime * g_FrameSpeedFactor;
    u->m_dMotionY += (double)f.m_nMoveY / f.m_nTime * g_FrameSpeedFactor;
  }
}

}  // namespace

int BodyCenterX(const cBattleChara& unit) { return (int)(unit.m_rcBody.left + unit.m_rcBody.right) / 2; }

// The frames of character animation nAnim become motion animation 1, ended by a
// jump back to the rest animation.
void cBattleChara::StartMotion(int nAnim) {
  m_nMotion = nAnim;
  m_nHitFrame = 0;
  ANIM_STEPS steps;
  if ((unsigned)nAnim < (unsigned)g_Database.m_CharaAnims.Size()) {
    const VECTOR_CLASS<cCharaAnim>& frames = g_Database.m_CharaAnims[nAnim].m_Frames;
    bool bHitFound = false;
    for (int i = 0; i < frames.Size(); ++i) {
      steps.PushBack({frames[i].m_nCell, (int)(frames[i].m_nTime * g_FrameCountFactor), 0});
      if (frames[i].m_bEffectStart && !bHitFound) {
        m_nHitFrame = i;
        bHitFound = true;
      }
    }
  }
  steps.PushBack({ANIM_JUMP, 0, 0});
  if (m_Motion.AnimCount() < 2) {
    VECTOR_CLASS<ANIM_STEPS> anims;
    anims.PushBack(ANIM_STEPS());
    anims[0].PushBack({0, INT_MAX, 1});
    anims.PushBack(steps);
    m_Motion.SetAnimations(anims);
  } else {
    m_Motion.m_Anims[1] = steps;
  }
  m_Motion.Select(1, 1);
  m_dMotionX = m_dMotionY = 0;
}

// Nothing for class 0 or a defeat already shown; hidden on 8 of every 15
// frames of the blinking.
void cBattleChara::Draw(DD_SURFACE* lpDest) {
  if (m_nClass == 0 || m_nDefeated == 2) return;
  int nCell = m_Motion.Step();
  StepMotionMove(this);
  if (m_nBlink > 0) {
    --m_nBlink;
    if (m_nBlink % 15 < 8) return;
  }
  int nSlot = 2 * m_nClass + (m_nSide == 0 ? 1 : 0);
  if ((unsigned)nSlot >= (unsigned)g_ClassCharaTextures.Size()) return;
  int w = m_rcPicture.right - m_rcPicture.left;
  DDBltStretch(lpDest, m_rcPicture.left + (int)m_dMotionX, m_rcPicture.top + (int)m_dMotionY, w, w,
               &g_ClassCharaTextures[nSlot], std::max(nCell, 0) * CELL, 0, CELL, CELL, DDBLT_TRANS);
}

void cBattleChara::DrawInfoWindow(DD_SURFACE* lpDest, int x, int y) {
  if (m_nClass == 0) return;
  g_MainFont.DrawWindow(lpDest, x, y, INFO_W, INFO_H);
  DrawBattleUnitInfo(lpDest, *this, x, y);
}

void DrawBattleUnitInfo(DD_SURFACE* lpDest, const cBattleChara& unit, int x, int y) {
  if (unit.m_nClass == 0) return;
  const VECTOR_CLASS<cParamInfo>& info = g_System.m_vParamInfo;
  std::string str = unit.m_strName + "  ";
  std::string strLine;
  if (info.Size() > PARAM_LEVEL && info[PARAM_LEVEL].m_bShow && unit.m_pChara) {
    FormatString(&strLine, (std::string("%s") + ValueFormat(" ", info[PARAM_LEVEL].m_nDigits - 1)).c_str(),
                 info[PARAM_LEVEL].m_strName.c_str(), unit.m_pChara->m_nLevel);
    str += strLine;
  }
  int nLongestName = 0;
  for (int k = 0; k < STAT_COUNT && k < info.Size(); ++k)
    nLongestName = std::max(nLongestName, (int)info[k].m_strName.size());
  int nLongestLine = (int)str.size();
  for (int k = 0; k < STAT_COUNT && k < info.Size(); ++k) {
    if (!info[k].m_bShow) continue;
    std::string strName = info[k].m_strName;
    strName.resize(nLongestName, ' ');
    int nDigits = info[k].m_nDigits;
    std::string strFormat =
        "%s" + ValueFormat(" ", nDigits) + (k < 2 ? ValueFormat(" / ", nDigits) : ValueFormat("  (", nDigits) + ")");
    FormatString(&strLine, strFormat.c_str(), strName.c_str(), unit.m_Param[k].m_nValue, unit.m_Param[k].m_nBase);
    nLongestLine = std::max(nLongestLine, (int)strLine.size());
    str += "\n" + strLine;
  }
  int nLeft = x + 2 + std::max((20 - nLongestLine) * 8, 0);
  g_MainFont.DrawText(lpDest, nLeft, y, str.c_str(), 0);
}

// rows + 1 lines: "SP %d / %d", then the learned skills of the list from nFirst,
// dim when not available for the SP now.
void cBattleChara::DrawSkillWindow(DD_SURFACE* lpDest, int x, int y, int nList, int nFirst, int nRows, int bQuick) {
  g_MainFont.DrawWindow(lpDest, x, y, SKILL_W, (nRows + 1) * LINE);
  DDFillRect(lpDest, x, y + 15, SKILL_W, 1, kSeparator);
  if (m_nClass == 0) return;
  g_MainFont.Printf(lpDest, x, y, "SP %d / %d", m_Param[1].m_nValue, m_Param[1].m_nBase);
  if ((unsigned)nList >= (unsigned)m_Slots.Size()) return;
  const VECTOR_CLASS<cAcqSkill>& row = m_Slots[nList];
  for (int r = 0; r < nRows && nFirst + r >= 0 && nFirst + r < row.Size(); ++r) {
    const cAcqSkill& e = row[nFirst + r];
    const cSkill* s = FindSkill(nList, e.m_nSkill);
    if (!s) continue;
    bool bAvailable = IsSkillAvailable(nList, e.m_nSkill, e.m_nUses, m_Param[1].m_nValue);
    int nContext = !bAvailable ? 1 : bQuick ? 5 : 4;
    s->DrawLine(lpDest, x + 16, y + LINE + r * LINE, nList, nContext, 1, e.m_nUses, 0);
  }
}

// The value's digits (lowest first) start above their places, the units digit
// highest; a miss starts its three cells at -40.
void cBattleChara::StartNumbers() {
  cBattleNumbers& n = m_Numbers;
  if (!n.m_bShown) return;
  n.m_nFrame = 0;
  int v = std::min(std::max(n.m_nValue, 0), 999999);
  n.m_nDigitCount = 1;
  for (int i = 0; i < 6; ++i) {
    n.m_nDigits[i] = v % 10;
    if (v % 10) n.m_nDigitCount = std::max(n.m_nDigitCount, i + 1);
    v /= 10;
  }
  for (int i = 0; i < 6; ++i) n.m_nOffsets[i] = n.m_nHitKind == 0 ? -40 : -40 - 10 * (n.m_nDigitCount - 1 - i);
}

// One frame: every offset falls by 2 (at 60 frames per second) down to 0; a digit
// shows once it has come down to -32. True when the 60 frames have passed.
int cBattleChara::StepNumbers(DD_SURFACE* lpDest) {
  cBattleNumbers& n = m_Numbers;
  if (!n.m_bShown) return 1;
  int nFall = (int)(2 * g_FrameSpeedFactor);
  int nCells = n.m_nHitKind == 0 ? 3 : n.m_nDigitCount;
  int x0 = CenterX() - (n.m_nHitKind == 0 ? 24 : n.m_nDigitCount * 8);
  for (int i = 0; i < nCells; ++i) {
    n.m_nOffsets[i] = std::min(n.m_nOffsets[i] + nFall, 0);
    if (n.m_nOffsets[i] < -32) continue;
    int x = n.m_nHitKind == 0 ? x0 + 16 * i : x0 + (n.m_nDigitCount - 1 - i) * DIGIT_W;
    int nSrcX = n.m_nHitKind == 0 ? 16 * i : n.m_nDigits[i] * DIGIT_W;
    DDBlt(lpDest, x, m_rcBody.bottom - 32 + n.m_nOffsets[i], DIGIT_W, DIGIT_H, &g_Surfaces[SLOT_NUMBER], nSrcX,
          n.m_nHitKind * DIGIT_H, DDBLT_TRANS);
  }
  if (++n.m_nFrame < NUMBER_FRAMES * g_FrameCountFactor) return 0;
  n.m_bShown = 0;
  return 1;
}
