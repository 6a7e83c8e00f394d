// The animation preview's step lists and ticking, and the frame row texts.
#include <gtest/gtest.h>

#include <vector>

#include "editor/database/animpreview.h"
#include "editor/database/dbanim.h"

namespace {

template <class PAT>
PAT Anim(std::initializer_list<std::pair<int, int>> frames) {
  PAT a;
  a.m_Frames.Clear();
  for (const auto& f : frames) {
    a.m_Frames.PushBack({});
    a.m_Frames.At(a.m_Frames.Size() - 1).m_nCell = f.first;
    a.m_Frames.At(a.m_Frames.Size() - 1).m_nTime = f.second;
  }
  return a;
}

struct AnimPreviewTest : testing::Test {
  void TearDown() override { g_AnimPreview.SetAnimations({}); }
  // The cells of n ticks; nViews pictures draw the preview in each tick.
  static std::vector<int> Ticks(int n, int nViews) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
      NextPreviewTick();
      int nCell = PreviewCell(1);
      for (int k = 1; k < nViews; ++k) EXPECT_EQ(nCell, PreviewCell(1)) << "tick " << i;
      v.push_back(nCell);
    }
    return v;
  }
};

TEST_F(AnimPreviewTest, OneStepPerFrameThenARestart) {
  SetCharaPreviewAnimation(Anim<cCharaAnimPat>({{0, 3}, {1, 2}}));
  ASSERT_EQ(1, g_AnimPreview.AnimCount());
  const ANIM_STEPS& steps = g_AnimPreview.m_Anims.At(0);
  ASSERT_EQ(3, steps.Size());
  const int kExpected[3][2] = {{0, 3}, {1, 2}, {ANIM_RESTART, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kExpected[i][0], steps.At(i).m_nValue) << i;
    EXPECT_EQ(kExpected[i][1], steps.At(i).m_nDuration) << i;
    EXPECT_EQ(0, steps.At(i).m_bLock) << i;
  }
}

// Two pictures showing the preview in one tick (a skill sheet and an animation
// tab) do not make it run twice as fast.
TEST_F(AnimPreviewTest, AdvancesOncePerTickHoweverManyViews) {
  for (int nViews : {1, 2}) {
    SetPreviewAnimation(Anim<cEffectAnimPat>({{0, 3}, {1, 2}}));
    EXPECT_EQ(std::vector<int>({0, 0, 0, 1, 1, 0, 0, 0, 1}), Ticks(9, nViews)) << nViews;
  }
  int nTick = g_AnimPreview.m_nTick;
  NextPreviewTick();
  EXPECT_EQ(1, PreviewCell(0));
  EXPECT_EQ(nTick, g_AnimPreview.m_nTick) << "without animate the cell is only read";
}

TEST_F(AnimPreviewTest, NothingLoadedOrNoFrames) {
  EXPECT_EQ(0, PreviewCell(1));
  SetCharaPreviewAnimation(Anim<cCharaAnimPat>({}));
  EXPECT_EQ(std::vector<int>({ANIM_RESTART, ANIM_RESTART, ANIM_RESTART}), Ticks(3, 1));
}

TEST(AnimFrameText, Rows) {
  struct Case {
    int nCell, nTime, bEffect, nMoveX, nMoveY;
    const char* lpChara;
    const char* lpEffect;
  } cases[] = {
      {0, 1, 0, 0, 0, "0-1", "0-1"},
      {3, 10, 0, 4, -2, "3-10 X+4 Y-2", "3-10 X+4 Y-2"},
      {2, 6, 0, -3, 0, "2-6 X-3", "2-6 X-3"},
      {4, 6, 1, 0, 5, "4-6 Y+5 エフェクト開始", "4-6 Y+5"},
  };
  for (const Case& c : cases) {
    cCharaAnim a;
    a.m_nCell = c.nCell;
    a.m_nTime = c.nTime;
    a.m_bEffectStart = c.bEffect;
    a.m_nMoveX = c.nMoveX;
    a.m_nMoveY = c.nMoveY;
    cEffectAnim e;
    e.m_nCell = c.nCell;
    e.m_nTime = c.nTime;
    e.m_nMoveX = c.nMoveX;
    e.m_nMoveY = c.nMoveY;
    std::string strChara, strEffect;
    FrameItemText(strChara, 0, a);
    FrameItemText(strEffect, 0, e);
    EXPECT_EQ(c.lpChara, strChara);
    EXPECT_EQ(c.lpEffect, strEffect);
  }
}

}  // namespace
