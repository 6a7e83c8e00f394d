// Blits, clipping, mirrored cells, sorted and nested batches, fills and the
// software path, read back from the surfaces they draw into.
#include "bench/draw_bench.h"
#include "tests/game/dd_fixture.h"

namespace {

using ddtest::DrawTest;
using ddtest::MakeSurface;
using ddtest::PIXELS;
using ddtest::ReadPixels;

// Each column and row of a test image has its own colour.
DWORD Coded(int x, int y) { return 0xFF000000 | (DWORD)(x * 4) << 16 | (DWORD)(y * 4) << 8 | 0x40; }
DWORD Solid(DWORD c) { return c; }

class BlitTest : public DrawTest {
 protected:
  void TearDown() override {
    for (DD_SURFACE* p : {&m_A, &m_B, &m_View, &m_Target}) DDReleaseSurface(p);
    DrawTest::TearDown();
  }
  DD_SURFACE m_A, m_B, m_View, m_Target;
};

TEST_F(BlitTest, NegativeXDrawsTheRightPartAtTheLeftEdge) {
  MakeSurface(&m_A, 32, 8, 0, Coded);
  EXPECT_EQ(1, DDBlt(&g_BackBufferSD, -10, 0, 32, 8, &m_A, 0, 0, DDBLT_TRANS));
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(Coded(10, 0) & 0xFFFFFF, px.Rgb(0, 0));
  EXPECT_EQ(Coded(31, 7) & 0xFFFFFF, px.Rgb(21, 7));
  EXPECT_EQ(0u, px.Rgb(22, 0));
  EXPECT_EQ(0, DDBlt(&g_BackBufferSD, 0, 0, 0, 8, &m_A, 0, 0, DDBLT_TRANS));
  EXPECT_EQ(0, DDBlt(&g_BackBufferSD, 0, 0, 8, 8, nullptr, 0, 0, DDBLT_TRANS));
}

TEST(ClipBlt, Cases) {
  DD_SURFACE dest, src;
  dest.nWidth = 640;
  dest.nHeight = 480;
  src.nWidth = 32;
  src.nHeight = 16;
  struct Case {
    int x, y, w, h, sx, sy, sw, sh;
    int bDraw, ex, ey, ew, eh, esx, esy, esw, esh;
  } cases[] = {
      {-10, 0, 32, 16, 0, 0, 32, 16, 1, 0, 0, 22, 16, 10, 0, 22, 16},
      {630, 470, 32, 16, 0, 0, 32, 16, 1, 630, 470, 10, 10, 0, 0, 10, 10},
      {5, 5, 32, 16, -4, 0, 32, 16, 1, 5, 5, 28, 16, 0, 0, 28, 16},        // the source only shortens
      {0, 0, 64, 32, 16, 0, 32, 16, 1, 0, 0, 32, 32, 16, 0, 16, 16},      // scaled: half the source kept
      {0, 0, 48, 16, 32, 0, -32, 16, 1, 0, 0, 48, 16, 32, 0, -32, 16},    // mirrored, inside
      {0, 0, 0, 16, 0, 0, 32, 16, 0, 0, 0, 0, 16, 0, 0, 32, 16},
      {0, 0, 32, 16, 40, 0, 32, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y, w = c.w, h = c.h, sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
    int bDraw = DDClipBlt(&dest, &x, &y, &w, &h, &src, &sx, &sy, &sw, &sh);
    EXPECT_EQ(c.bDraw, bDraw) << c.x << "," << c.sx;
    if (!bDraw) continue;
    EXPECT_EQ((std::vector<int>{c.ex, c.ey, c.ew, c.eh, c.esx, c.esy, c.esw, c.esh}),
              (std::vector<int>{x, y, w, h, sx, sy, sw, sh}));
  }
}

TEST_F(BlitTest, MirroredCells) {
  MakeSurface(&m_A, 96, 4, 0, Coded);
  EXPECT_EQ(1, DDBltStretch(&g_BackBufferSD, 0, 0, 48, 4, &m_A, 48, 0, -48, 4, DDBLT_TRANS));
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(Coded(47, 0) & 0xFFFFFF, px.Rgb(0, 0));
  EXPECT_EQ(Coded(0, 3) & 0xFFFFFF, px.Rgb(47, 3));
  // A mirror view draws each 48-pixel cell of its source flipped.
  m_View.lpMirrorSrc = &m_A;
  m_View.nMirrorWidth = 48;
  m_View.nWidth = 96;
  m_View.nHeight = 4;
  EXPECT_EQ(1, DDBlt(&g_BackBufferSD, 0, 10, 48, 4, &m_View, 48, 0, DDBLT_TRANS));
  EXPECT_EQ(1, DDBlt(&g_BackBufferSD, 100, 10, 8, 4, &m_View, 10, 0, DDBLT_TRANS));
  px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(Coded(95, 0) & 0xFFFFFF, px.Rgb(0, 10));
  EXPECT_EQ(Coded(48, 0) & 0xFFFFFF, px.Rgb(47, 10));
  EXPECT_EQ(Coded(37, 0) & 0xFFFFFF, px.Rgb(100, 10));  // flipped column 10 of cell 0
  EXPECT_EQ(Coded(30, 0) & 0xFFFFFF, px.Rgb(107, 10));
}

// Which of the overlapping quads ends on top, drawn in a batch at (0, 0).
DWORD TopOf(const std::vector<DD_SURFACE*>& vQuads, int nSortMode, DD_SURFACE* lpRegistered) {
  DDClear(&g_BackBufferSD, 0xFF000000);
  DDBeginBatch(nSortMode);
  if (lpRegistered) DDBatchUseTexture(lpRegistered);
  for (DD_SURFACE* p : vQuads) DDBlt(&g_BackBufferSD, 0, 0, 8, 8, p, 0, 0, DDBLT_TRANS);
  EXPECT_EQ(0u, ReadPixels(&g_BackBufferSD).Rgb(0, 0));  // nothing before the batch ends
  DDEndBatch();
  return ReadPixels(&g_BackBufferSD).Rgb(0, 0);
}

TEST_F(BlitTest, SortedBatchesGroupByTextureAndRegisteredTexturesLast) {
  MakeSurface(&m_A, 8, 8, 0, [](int, int) { return Solid(0xFFFF0000); });
  MakeSurface(&m_B, 8, 8, 0, [](int, int) { return Solid(0xFF0000FF); });
  EXPECT_EQ(0xFF0000u, TopOf({&m_A, &m_B, &m_A}, 0, nullptr));  // submission order
  EXPECT_EQ(0x0000FFu, TopOf({&m_A, &m_B, &m_A}, 1, nullptr));  // A, A, B
  EXPECT_EQ(0xFF0000u, TopOf({&m_A, &m_B}, 1, &m_A));           // B, A
  EXPECT_EQ(0x0000FFu, TopOf({&m_B, &m_A}, 1, &m_B));           // A, B
}

TEST_F(BlitTest, NestedBatchesCloseInnermostFirst) {
  MakeSurface(&m_A, 8, 8, 0, [](int, int) { return Solid(0xFFFF0000); });
  MakeSurface(&m_B, 8, 8, 0, [](int, int) { return Solid(0xFF0000FF); });
  DDBeginBatch(1);
  DDBlt(&g_BackBufferSD, 0, 0, 8, 8, &m_A, 0, 0, DDBLT_TRANS);
  DDBeginBatch(0);
  DDBlt(&g_BackBufferSD, 0, 0, 8, 8, &m_B, 0, 0, DDBLT_TRANS);
  DDEndBatch();
  EXPECT_EQ(0x0000FFu, ReadPixels(&g_BackBufferSD).Rgb(0, 0));
  DDEndBatch();
  EXPECT_EQ(0xFF0000u, ReadPixels(&g_BackBufferSD).Rgb(0, 0));
  DDEndBatch();  // none open: nothing
}

TEST_F(BlitTest, DrawColoursSplitRunsAndTintQuads) {
  MakeSurface(&m_A, 8, 8, 0, [](int, int) { return Solid(0xFFFFFFFF); });
  const DD_EFFECT half = {0xFF808080, g_DefaultStageState};
  DDBeginBatch(1);
  DDBltEx(&g_BackBufferSD, 0, 0, 8, 8, &m_A, 0, 0, DDBLT_TRANS, &half);
  DDBlt(&g_BackBufferSD, 8, 0, 8, 8, &m_A, 0, 0, DDBLT_TRANS);
  DDEndBatch();
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0x808080u, px.Rgb(0, 0));
  EXPECT_EQ(0xFFFFFFu, px.Rgb(8, 0));
  EXPECT_EQ(0xFFFFFFFFu, g_D3DContext->dwDrawColor);
  EXPECT_TRUE(g_D3DContext->vStageStates[0] == g_DefaultStageState);
}

TEST_F(BlitTest, CopyBlitTakesTheSpriteTransparencyAlong) {
  DDSetTransmit(0, 0, 255);
  MakeSurface(&m_A, 4, 4, 1, [](int x, int) { return x < 2 ? 0u : 0xFFFF0000; });
  DDClear(&g_BackBufferSD, 0xFF00FF00);
  DDBlt(&g_BackBufferSD, 0, 0, 4, 4, &m_A, 0, 0, DDBLT_COPY);
  DDBlt(&g_BackBufferSD, 10, 0, 4, 4, &m_A, 0, 0, DDBLT_TRANS);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0x0000FFu, px.Rgb(0, 0));   // the transparent colour shows
  EXPECT_EQ(0xFF0000u, px.Rgb(3, 0));
  EXPECT_EQ(0x00FF00u, px.Rgb(10, 0));  // drawn over: the background stays
  MakeSurface(&m_Target, 4, 4, 1, [](int, int) { return 0xFF00FF00; });
  DDBlt(&m_Target, 0, 0, 4, 4, &m_A, 0, 0, DDBLT_COPY);
  px = ReadPixels(&m_Target);
  EXPECT_EQ(0u, px.At(0, 0) >> 24);
  EXPECT_EQ(0xFFFF0000u, px.At(3, 0));
}

TEST_F(BlitTest, FillsAndTheirBatch) {
  MakeSurface(&m_Target, 8, 8, 1, [](int, int) { return 0xFF00FF00; });
  DDFillRect(&m_Target, 0, 0, 4, 8, g_D3DContext->dwColorKey);  // keyed: becomes fully transparent
  DDFillRectRGB(&m_Target, 4, 0, 4, 8, 0, 0, 255);
  PIXELS px = ReadPixels(&m_Target);
  EXPECT_EQ(0u, px.At(0, 0));
  EXPECT_EQ(0xFF0000FFu, px.At(5, 5));
  DDBeginFillBatch();
  DDFillRect(&g_BackBufferSD, 0, 0, 10, 2, 0xFFFF0000);
  DDFillRect(&g_BackBufferSD, 0, 5, 10, 2, 0xFF00FF00);
  EXPECT_EQ(0u, ReadPixels(&g_BackBufferSD).Rgb(0, 0));
  DDEndFillBatch();
  px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xFF0000u, px.Rgb(9, 1));
  EXPECT_EQ(0x00FF00u, px.Rgb(0, 6));
  EXPECT_EQ(0u, px.Rgb(0, 3));
}

TEST_F(BlitTest, SoftwarePathIntoATextureThatIsNotARenderTarget) {
  ASSERT_TRUE(DDCreateSurface(&m_B, 16, 16, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  EXPECT_EQ(0, m_B.lpDT->bRenderTarget);
  DDFillRect(&m_B, 0, 0, 16, 16, 0xFF112233);
  MakeSurface(&m_A, 8, 8, 0, [](int x, int y) { return x == 0 ? 0u : Coded(x, y); });
  DDBlt(&m_B, 4, 4, 8, 8, &m_A, 0, 0, DDBLT_TRANS);
  DDBltStretch(&m_B, 0, 0, 4, 4, &m_A, 0, 0, 8, 8, DDBLT_COPY);
  PIXELS px = ReadPixels(&m_B);
  EXPECT_EQ(0xFF112233u, px.At(4, 4));  // alpha 0 skipped
  EXPECT_EQ(Coded(3, 5), px.At(7, 9));
  EXPECT_EQ(Coded(6, 6), px.At(3, 3));  // scaled by 2
  // From system memory onto the back buffer: copied pixel by pixel as well.
  DDBlt(&g_BackBufferSD, 100, 100, 16, 16, &m_B, 0, 0, DDBLT_TRANS);
  EXPECT_EQ(0x112233u, ReadPixels(&g_BackBufferSD).Rgb(115, 115));
}

TEST_F(BlitTest, DebugTextCells) {
  // Cell (column, row) of a 4 by 4 font sheet coloured by its place.
  MakeSurface(&m_A, 64, 40, 0, [](int x, int y) { return 0xFF000000 | (DWORD)(x / 4) << 16 | (DWORD)(y / 4) << 8; });
  DDDrawDebugText(&g_BackBufferSD, 0, 0, 4, 4, &m_A, "A\n\xB1\xC1");
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0x010400u, px.Rgb(0, 0));  // 0x41: column 1, row 4
  EXPECT_EQ(0x010100u, px.Rgb(0, 4));  // 0xB1: column 1, row 11 - 10
  EXPECT_EQ(0x010800u, px.Rgb(4, 4));  // 0xC1: column 1, row 12 - 4
}

}  // namespace

namespace {

// A sorted batch merges the quads of each sheet into one run: the picture is the
// one that drawing them one by one gives. (How much faster it is, is the benchmark's.)
TEST(DrawBench, BatchDrawsTheSamePictureAsSingleQuads) {
  DRAW_BENCH_RESULT result = {};
  ASSERT_TRUE(RunDrawBench(300, &result));
  EXPECT_TRUE(result.bSamePicture);
}

}  // namespace
