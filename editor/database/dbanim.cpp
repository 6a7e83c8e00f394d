#include "editor/database/dbanim.h"

#include "editor/picturecell.h"
#include "editor/selectgraphic.h"
#include "model/globals.h"

namespace {

// "cell-time", then " X+n" or " X-n" and " Y+n" or " Y-n" for a move.
template <class FRAME>
void FrameText(std::string& text, const FRAME& frame) {
  char sz[64];
  snprintf(sz, sizeof(sz), "%d-%d", frame.m_nCell, frame.m_nTime);
  text = sz;
  const int nMoves[2] = {frame.m_nMoveX, frame.m_nMoveY};
  const char* const kAxes[2] = {"X", "Y"};
  for (int i = 0; i < 2; ++i) {
    if (!nMoves[i]) continue;
    snprintf(sz, sizeof(sz), nMoves[i] > 0 ? " %s+%d" : " %s%d", kAxes[i], nMoves[i]);
    text += sz;
  }
}

const ANIM_PAGE_KIND<cCharaAnimPat, cCharaAnim> kCharaKind = {
    IDD_DB_CHARAANIM, IDC_DBCHARAANIM_LIST, &g_Database.m_CharaAnims, 159, CHARA_CELL,
    &DrawCharaCell,   &OpenSelectGraphic,   &SetCharaPreviewAnimation, &FrameItemText};
const ANIM_PAGE_KIND<cEffectAnimPat, cEffectAnim> kEffectKind = {
    IDD_DB_EFFECTANIM, IDC_DBEFFECTANIM_LIST, &g_Database.m_EffectAnims, 127, EFFECT_CELL,
    &DrawEffectCell,   &OpenSelectGraphicEffect, &SetPreviewAnimation, &FrameItemText};

}  // namespace

void FrameItemText(std::string& text, int, const cCharaAnim& frame) {
  FrameText(text, frame);
  if (frame.m_bEffectStart) text += " エフェクト開始";
}

void FrameItemText(std::string& text, int, const cEffectAnim& frame) { FrameText(text, frame); }

DLG_DB_CHARAANIM_ANIM::DLG_DB_CHARAANIM_ANIM(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cCharaAnim* lpFrame,
                                             const short* lpPreview)
    : DLG_DBANIMFRAME<cCharaAnim>(IDD_DB_CHARAANIM_ANIM, lpPage, lpPlace, lpFrame, lpPreview, CHARA_CELL,
                                  &DrawCharaCell) {
  SetClassProc<DLG_DB_CHARAANIM_ANIM>();
  m_Check.Resize(2);
  m_Check[1].m_Init = {IDC_ANIMFRAME_EFFECTSTART, &lpFrame->m_bEffectStart};
}

DLG_DB_EFFECTANIM_ANIM::DLG_DB_EFFECTANIM_ANIM(DLG_CLASS* lpPage, CTRL_CLASS* lpPlace, cEffectAnim* lpFrame,
                                               const short* lpPreview)
    : DLG_DBANIMFRAME<cEffectAnim>(IDD_DB_EFFECTANIM_ANIM, lpPage, lpPlace, lpFrame, lpPreview, EFFECT_CELL,
                                   &DrawEffectCell) {
  SetClassProc<DLG_DB_EFFECTANIM_ANIM>();
}

DLG_DB_CHARAANIM::DLG_DB_CHARAANIM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBANIM<cCharaAnimPat, cCharaAnim, DLG_DB_CHARAANIM_ANIM>(&kCharaKind, lpOwner, lpManager) {
  SetClassProc<DLG_DB_CHARAANIM>();
}

DLG_DB_EFFECTANIM::DLG_DB_EFFECTANIM(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBANIM<cEffectAnimPat, cEffectAnim, DLG_DB_EFFECTANIM_ANIM>(&kEffectKind, lpOwner, lpManager) {
  SetClassProc<DLG_DB_EFFECTANIM>();
}
