// The drawing fixture leaves nothing on the screen after its test: a later test of
// the same program reads windows from the screen's pixels (the close timing).
#include <windows.h>

#include "bench/close_timing.h"
#include "tests/game/dd_fixture.h"

namespace {

// The fixture whose end the test makes itself.
class DrawFixtureEnd : public ddtest::DrawTest {
 protected:
  void End() {
    DrawTest::TearDown();
    m_bEnded = true;
  }
  void TearDown() override {
    if (!m_bEnded) DrawTest::TearDown();
  }
  bool m_bEnded = false;
};

// A picture in the colour of a window frame's top edge, on the screen: it goes with
// the fixture, so the place reads as no window's frame after it.
TEST_F(DrawFixtureEnd, ItsPictureGoesFromTheScreenWithIt) {
  const COLORREF crEdge = GetSysColor(COLOR_3DLIGHT);
  DDClear(&g_BackBufferSD, 0xFF000000 | GetRValue(crEdge) << 16 | GetGValue(crEdge) << 8 | GetBValue(crEdge));
  DDPresent();
  RECT rc;
  ASSERT_TRUE(GetWindowRect(s_hWnd, &rc));
  ASSERT_TRUE(closetiming::WaitFrameAt(rc, 60000)) << "the picture never stood on the screen";
  End();
  EXPECT_TRUE(closetiming::WaitGone(rc)) << "the picture stood on the screen after the fixture";
}

}  // namespace
