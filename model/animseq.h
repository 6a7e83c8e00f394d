// Frame sequencer: plays frame animations one tick at a time and tells the caller
// which cell to show. A step's value is a cell or a control code:
//   -3 jump to animation m_nDuration (step 0, tick 0)
//   -2 restart the current animation
//   -1 hold: fall back onto the previous step
// Lists built by the programs end with a control code.
#pragma once
#include "model/container.h"

enum {
  ANIM_JUMP = -3,
  ANIM_RESTART = -2,
  ANIM_HOLD = -1,
};

struct cAnimStep {
  int m_nValue = 0;     // cell, or a control code
  int m_nDuration = 0;  // ticks for a cell; the target animation for ANIM_JUMP
  int m_bLock = 0;      // while current, Select without force is refused
};

typedef VECTOR_CLASS<cAnimStep> ANIM_STEPS;

class cAnimSequencer {
 public:
  VECTOR_CLASS<ANIM_STEPS> m_Anims;
  int m_nAnim = 0;  // current animation
  int m_nStep = 0;  // current step of it
  int m_nTick = 0;  // ticks spent in the current step

  // Replaces the animations and starts over at animation 0, step 0.
  cAnimSequencer& SetAnimations(const VECTOR_CLASS<ANIM_STEPS>& anims);
  // Makes nAnim current at step 0; refused (0) when bForce is 0 and the current
  // step is locked. The index is not tested.
  int Select(int nAnim, int bForce);
  // Advances one tick and returns the current step's value; 0 without animations.
  int Step();
  // The current step's value without advancing; 0 without animations.
  int GetFrame();
  int AnimCount() const { return m_Anims.Size(); }
};
