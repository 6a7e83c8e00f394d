#include "editor/database/animpreview.h"

cAnimSequencer g_AnimPreview;

namespace {

unsigned s_nTick = 0;
unsigned s_nSteppedTick = 0;
int s_bStepped = 0;  // the player advanced in tick s_nSteppedTick

template <class PAT>
void LoadPreview(const PAT& anim) {
  ANIM_STEPS steps;
  steps.Resize(anim.m_Frames.Size() + 1);
  for (int i = 0; i < anim.m_Frames.Size(); ++i) {
    steps.At(i).m_nValue = anim.m_Frames.At(i).m_nCell;
    steps.At(i).m_nDuration = anim.m_Frames.At(i).m_nTime;
  }
  steps.At(anim.m_Frames.Size()).m_nValue = ANIM_RESTART;
  VECTOR_CLASS<ANIM_STEPS> anims;
  anims.PushBack(steps);
  g_AnimPreview.SetAnimations(anims);
}

}  // namespace

void SetCharaPreviewAnimation(const cCharaAnimPat& anim) { LoadPreview(anim); }

void SetPreviewAnimation(const cEffectAnimPat& anim) { LoadPreview(anim); }

int PreviewCell(int bAnimate) {
  if (!g_AnimPreview.AnimCount()) return 0;
  if (!bAnimate || (s_bStepped && s_nSteppedTick == s_nTick)) return g_AnimPreview.GetFrame();
  s_bStepped = 1;
  s_nSteppedTick = s_nTick;
  return g_AnimPreview.Step();
}

void NextPreviewTick() { ++s_nTick; }
