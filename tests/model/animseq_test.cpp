// Frame sequencer: stepping, holding, restarting, jumping and the step lock.
#include "model/animseq.h"
#include "tests/guikit/guikit.h"

namespace {

ANIM_STEPS Steps(std::initializer_list<cAnimStep> steps) {
  ANIM_STEPS v;
  for (const cAnimStep& s : steps) v.PushBack(s);
  return v;
}

VECTOR_CLASS<ANIM_STEPS> Anims(std::initializer_list<ANIM_STEPS> anims) {
  VECTOR_CLASS<ANIM_STEPS> v;
  for (const ANIM_STEPS& a : anims) v.PushBack(a);
  return v;
}

std::vector<int> StepTimes(cAnimSequencer* lpSeq, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(lpSeq->Step());
  return out;
}

TEST(AnimSequencer, StepsThroughControlCodes) {
  struct Case {
    const char* lpName;
    VECTOR_CLASS<ANIM_STEPS> anims;
    int nSelect;  // animation selected with force after loading, -1 for none
    std::vector<int> expected;
  } cases[] = {
      {"restart loops", Anims({Steps({{5, 2, 0}, {6, 1, 0}, {ANIM_RESTART, 0, 0}})}), -1,
       {5, 5, 6, 5, 5, 6, 5, 5, 6}},
      {"hold keeps the last cell", Anims({Steps({{5, 1, 0}, {ANIM_HOLD, 0, 0}})}), -1, {5, 5, 5, 5, 5, 5}},
      {"hold after two cells", Anims({Steps({{1, 1, 0}, {2, 2, 0}, {ANIM_HOLD, 0, 0}})}), -1, {1, 2, 2, 2, 2}},
      // The jump returns the target's first step and then d more calls show it.
      {"jump back to animation 0",
       Anims({Steps({{1, 3, 0}, {ANIM_RESTART, 0, 0}}), Steps({{7, 1, 0}, {ANIM_JUMP, 0, 0}})}), 1,
       {7, 1, 1, 1, 1, 1, 1, 1}},
      // Duration 0 at step 0 is left by the first call; reached by an advance it shows once.
      {"duration zero", Anims({Steps({{3, 0, 0}, {4, 0, 0}, {5, 2, 0}, {ANIM_RESTART, 0, 0}})}), -1,
       {4, 5, 5, 3, 4, 5, 5, 3}},
      // A code reached through a code is returned as it is.
      {"jump onto a code", Anims({Steps({{ANIM_HOLD, 0, 0}}), Steps({{9, 1, 0}, {ANIM_JUMP, 0, 0}})}), 1, {9, -1}},
      // A list of one code (an animation without frames) or ending without a code
      // stays on its last step and never reads past it.
      {"a lone restart stays", Anims({Steps({{ANIM_RESTART, 0, 0}})}), -1, {-2, -2, -2}},
      {"a last cell without code stays", Anims({Steps({{3, 1, 0}, {4, 1, 0}})}), -1, {3, 4, 4, 4}},
      {"marker value is returned like a cell", Anims({Steps({{2, 1, 0}, {-4, 0, 0}, {ANIM_HOLD, 0, 0}})}), -1,
       {2, -4, -4, -4}},
  };
  for (Case& c : cases) {
    cAnimSequencer seq;
    seq.SetAnimations(c.anims);
    if (c.nSelect >= 0) {
      EXPECT_EQ(1, seq.Select(c.nSelect, 1)) << c.lpName;
    }
    EXPECT_EQ(c.expected, StepTimes(&seq, (int)c.expected.size())) << c.lpName;
  }
}

TEST(AnimSequencer, JumpSwitchesAnimationAndRestartsTicks) {
  cAnimSequencer seq;
  seq.SetAnimations(Anims({Steps({{1, 3, 0}, {ANIM_RESTART, 0, 0}}), Steps({{7, 1, 0}, {ANIM_JUMP, 0, 0}})}));
  seq.Select(1, 1);
  EXPECT_EQ(7, seq.Step());
  EXPECT_EQ(1, seq.Step());
  EXPECT_EQ(0, seq.m_nAnim);
  EXPECT_EQ(0, seq.m_nStep);
  EXPECT_EQ(0, seq.m_nTick);
  EXPECT_EQ(1, seq.GetFrame());
  EXPECT_EQ(0, seq.m_nTick) << "GetFrame does not advance";
}

TEST(AnimSequencer, LockRefusesSelectWithoutForce) {
  cAnimSequencer seq;
  seq.SetAnimations(Anims({Steps({{1, 5, 0}, {ANIM_HOLD, 0, 0}}), Steps({{2, 2, 1}, {3, 1, 0}, {ANIM_JUMP, 0, 0}})}));
  ASSERT_EQ(1, seq.Select(1, 0)) << "step 0 of animation 0 is not locked";
  seq.Step();
  EXPECT_EQ(0, seq.Select(0, 0));
  EXPECT_EQ(1, seq.m_nAnim);
  EXPECT_EQ(0, seq.m_nStep);
  EXPECT_EQ(1, seq.m_nTick);
  EXPECT_EQ(1, seq.Select(0, 1)) << "force always switches";
  EXPECT_EQ(0, seq.m_nAnim);
  EXPECT_EQ(0, seq.m_nTick);

  // Past the locked step the switch is allowed again.
  seq.Select(1, 1);
  EXPECT_EQ(2, seq.Step());
  EXPECT_EQ(2, seq.Step());
  EXPECT_EQ(3, seq.Step());
  EXPECT_EQ(1, seq.Select(0, 0));
}

TEST(AnimSequencer, EmptyAndReload) {
  cAnimSequencer seq;
  EXPECT_EQ(0, seq.AnimCount());
  EXPECT_EQ(0, seq.Step());
  EXPECT_EQ(0, seq.m_nTick) << "nothing changes without animations";
  EXPECT_EQ(0, seq.GetFrame());
  EXPECT_EQ(1, seq.Select(3, 0));

  VECTOR_CLASS<ANIM_STEPS> anims = Anims({Steps({{5, 2, 0}, {6, 1, 0}, {ANIM_RESTART, 0, 0}})});
  seq.SetAnimations(anims).Step();
  seq.Step();
  seq.Step();
  // Loading again starts over and keeps its own copy.
  EXPECT_EQ(&seq, &seq.SetAnimations(anims));
  anims[0][0].m_nValue = 99;
  EXPECT_EQ(0, seq.m_nAnim);
  EXPECT_EQ(0, seq.m_nStep);
  EXPECT_EQ(0, seq.m_nTick);
  EXPECT_EQ(1, seq.AnimCount());
  EXPECT_EQ(5, seq.Step());
}

}  // namespace
