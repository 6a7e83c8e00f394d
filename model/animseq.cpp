#include "model/animseq.h"

cAnimSequencer& cAnimSequencer::SetAnimations(const VECTOR_CLASS<ANIM_STEPS>& anims) {
  m_Anims.Clear();
  m_nAnim = 0;
  m_nStep = 0;
  m_nTick = 0;
  m_Anims = anims;
  return *this;
}

int cAnimSequencer::Select(int nAnim, int bForce) {
  if (!bForce && m_Anims.Size() > 0 && m_Anims[m_nAnim][m_nStep].m_bLock) return 0;
  m_nAnim = nAnim;
  m_nStep = 0;
  m_nTick = 0;
  return 1;
}

int cAnimSequencer::Step() {
  if (m_Anims.Size() == 0 || m_Anims[m_nAnim].Size() == 0) return 0;
  ++m_nTick;
  if (m_nTick > m_Anims[m_nAnim][m_nStep].m_nDuration) {
    // A list without a following step stays on its last one.
    if (m_nStep + 1 >= m_Anims[m_nAnim].Size()) {
      m_nTick = 1;
      return m_Anims[m_nAnim][m_nStep].m_nValue;
    }
    ++m_nStep;
    m_nTick = 1;
    // The step reached through a code is not examined again.
    const cAnimStep step = m_Anims[m_nAnim][m_nStep];
    if (step.m_nValue == ANIM_JUMP)
      Select(step.m_nDuration, 1);
    else if (step.m_nValue == ANIM_RESTART)
      m_nStep = 0;
    else if (step.m_nValue == ANIM_HOLD)
      --m_nStep;
  }
  return m_Anims[m_nAnim][m_nStep].m_nValue;
}

int cAnimSequencer::GetFrame() {
  if (m_Anims.Size() == 0 || m_Anims[m_nAnim].Size() == 0) return 0;
  return m_Anims[m_nAnim][m_nStep].m_nValue;
}
