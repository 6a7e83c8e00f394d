// Fades, colour shifts, the window skin, numbers and wave blits.
#include <memory>

#include "framework/shell.h"
#include "game/scenes/party.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"

namespace {

using ddtest::DrawTest;
using ddtest::MakeSurface;
using ddtest::PIXELS;
using ddtest::ReadPixels;

DWORD HsvPixel(WORD h, WORD s, WORD v, BYTE a) {
  BYTE r, g, b;
  HsvToRgb((short)h, (short)s, (short)v, &r, &g, &b);
  return (DWORD)a << 24 | (DWORD)r << 16 | (DWORD)g << 8 | b;
}

class EffectTest : public DrawTest {
 protected:
  void TearDown() override {
    for (DD_SURFACE* p : {&m_A, &m_B, &g_Surfaces[6], &g_Surfaces[7]}) DDReleaseSurface(p);
    m_Folder.reset();
    DrawTest::TearDown();
  }
  // The window skin (slot 6) and its source (slot 7) loaded from an 8 x 8
  // image\Window.png in a folder of the name, entered until the test ends; m_A
  // holds the same pixels, a source kept all along.
  void LoadWindowSkin(const char* lpFolder) {
    std::string strDir = guikit::MakeTempDir(lpFolder);
    CreateDirectoryA((strDir + "\\image").c_str(), nullptr);
    m_Folder.reset(new kit::CurrentFolderScope(strDir));
    auto fnSource = [](int x, int y) { return HsvPixel((WORD)(100 + 20 * y), 200, (WORD)(100 + 10 * x), 255); };
    ddtest::WritePng("image\\Window.png", 8, 8, fnSource);
    MakeSurface(&m_A, 8, 8, 0, fnSource);
    const int slots[] = {6, 7};
    ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 2));
  }
  DD_SURFACE m_A, m_B;
  std::unique_ptr<kit::CurrentFolderScope> m_Folder;
};

TEST_F(EffectTest, FadeOutEndsOnTheTenthStepAndFadeInStartsBlack) {
  for (int i = 1; i <= 10; ++i) {
    DDClear(&g_BackBufferSD, 0xFFFFFFFF);
    bool bDone = DDFadeOut(10);
    DWORD c = ReadPixels(&g_BackBufferSD).Rgb(320, 240);
    if (i == 1) {
      EXPECT_EQ(0xFFFFFFu, c);  // starts fully visible
    } else if (i == 10) {
      EXPECT_EQ(0u, c);  // the finishing call draws full black
    }
    EXPECT_EQ(i == 10, bDone) << i;
  }
  DDClear(&g_BackBufferSD, 0xFFFFFFFF);
  EXPECT_FALSE(DDFadeOut(10));  // a new fade-out
  for (int i = 2; i <= 9; ++i) EXPECT_FALSE(DDFadeOut(10));
  EXPECT_TRUE(DDFadeOut(10));  // that ends on its tenth call too
  DDClear(&g_BackBufferSD, 0xFFFFFFFF);
  EXPECT_FALSE(DDFadeIn(10));
  EXPECT_EQ(0u, ReadPixels(&g_BackBufferSD).Rgb(0, 0));
  for (int i = 2; i <= 9; ++i) EXPECT_FALSE(DDFadeIn(10));
  DDClear(&g_BackBufferSD, 0xFFFFFFFF);
  EXPECT_TRUE(DDFadeIn(10));
  EXPECT_EQ(0xFFFFFFu, ReadPixels(&g_BackBufferSD).Rgb(639, 479));
}

WORD HueOf(DWORD c) {
  WORD h, s, v;
  RgbToHsv((BYTE)(c >> 16), (BYTE)(c >> 8), (BYTE)c, &h, &s, &v);
  return h;
}

TEST_F(EffectTest, HsvShifts) {
  const DWORD dwHue10 = HsvPixel(10, 255, 255, 200);
  MakeSurface(&m_A, 4, 1, 0, [&](int x, int) { return x == 3 ? 0x00123456u : dwHue10; });
  DDShiftHsvRect(&m_A, 0, 0, 1, 1, -30, 0, 0);
  DDShiftHsv(&m_A, 1, 0, 1, 1, 0, 0, 0, 255);
  DDShiftHsv(&m_A, 2, 0, 5, 5, 0, 0, 0, 128);  // clipped to the surface
  DDShiftHsv(&m_A, 3, 0, 1, 1, 90, 0, 0, 128);
  PIXELS px = ReadPixels(&m_A);
  EXPECT_EQ(340, HueOf(px.At(0, 0)));
  EXPECT_EQ(200u, px.At(0, 0) >> 24);
  EXPECT_EQ(200u, px.At(1, 0) >> 24);        // factor 255 keeps alpha exactly
  EXPECT_EQ(100u, px.At(2, 0) >> 24);        // trunc(128 / 255 * 200)
  EXPECT_EQ(0x00123456u, px.At(3, 0));       // alpha 0 is left alone
  MakeSurface(&m_B, 4, 1, 0, [](int, int) { return 0xFF000000u; });
  DDShiftHsvCopy(&m_B, 0, 0, 4, 1, &m_A, 30, 0, 0, 255);
  px = ReadPixels(&m_B);
  EXPECT_NEAR(10, HueOf(px.At(0, 0)), 1);  // back through whole RGB values
  EXPECT_EQ(0u, px.At(3, 0) >> 24);  // the copy takes the source's alpha
}

TEST_F(EffectTest, WindowSkinTakesThePartyColour) {
  MakeSurface(&g_Surfaces[6], 8, 8, 0, [](int, int) { return 0xFF000000u; });
  MakeSurface(&g_Surfaces[7], 8, 8, 0, [](int, int) { return HsvPixel(100, 200, 150, 255); });
  cParty party;
  party.m_nWindowColor = 20;
  party.m_nWindowBright = 50;
  party.m_nWindowAlpha = 160;
  DDReloadWindowSkin(&party);
  PIXELS px = ReadPixels(&g_Surfaces[6]);
  EXPECT_EQ(HsvPixel(120, 200, 200, 160), px.At(7, 7));
  EXPECT_EQ(HsvPixel(100, 200, 150, 255), ReadPixels(&g_Surfaces[7]).At(7, 7));
}

// The skin's source from the file is let go after each recolouring and made from
// its file again by the next, which colours the skin as a kept source would.
TEST_F(EffectTest, TheWindowSourceIsMadeAgainForEachRecolouring) {
  ASSERT_NO_FATAL_FAILURE(LoadWindowSkin("dd_window_source"));
  struct Case {
    int nColor, nBright, nAlpha;
  } cases[] = {{20, 50, 160}, {-40, 0, 255}, {20, 50, 160}};
  for (const Case& c : cases) {
    cParty party;
    party.m_nWindowColor = c.nColor;
    party.m_nWindowBright = c.nBright;
    party.m_nWindowAlpha = c.nAlpha;
    DDReloadWindowSkin(&party);
    EXPECT_EQ(nullptr, g_Surfaces[7].lpDT->lpTexture) << c.nColor;
    EXPECT_TRUE(DDHasPicture(&g_Surfaces[7])) << c.nColor;
    MakeSurface(&m_B, 8, 8, 0, [](int, int) { return 0xFF000000u; });
    DDShiftHsvCopy(&m_B, 0, 0, 8, 8, &m_A, (short)c.nColor, 0, (short)c.nBright, (BYTE)c.nAlpha);
    EXPECT_EQ(ReadPixels(&m_B).v, ReadPixels(&g_Surfaces[6]).v) << c.nColor;
    DDReleaseSurface(&m_B);
  }
}

// The device alone holds the skin from its draw after a whole recolouring. A
// recolouring of fewer rows after that makes it again from its file in the managed
// pool, the rows it does not reach in the colours of that whole recolouring, and
// the next ones recolour it there, drawn or not, until a whole recolouring.
TEST_F(EffectTest, TheWindowSkinGoesToTheDeviceAndARecolouringKeepsTheRowsItDoesNotReach) {
  ASSERT_NO_FATAL_FAILURE(LoadWindowSkin("dd_window_device"));
  struct Colours {
    int nColor, nBright, nAlpha;
  };
  // Each row as the skin should have it: its file's, or recoloured.
  std::vector<Colours> rows(8, Colours{0, 0, -1});
  struct Step {
    const char* lpName;
    int nRows;  // 0: a draw; 8: a whole recolouring
    Colours c;
    D3DPOOL pool;
  } steps[] = {{"the file's skin drawn", 0, {}, D3DPOOL_DEFAULT},
               {"3 rows", 3, {20, 50, 160}, D3DPOOL_MANAGED},
               {"drawn", 0, {}, D3DPOOL_MANAGED},
               {"whole", 8, {-40, 0, 255}, D3DPOOL_SYSTEMMEM},
               {"drawn", 0, {}, D3DPOOL_DEFAULT},
               {"5 rows", 5, {60, 20, 200}, D3DPOOL_MANAGED},
               {"2 rows before a draw", 2, {90, -30, 120}, D3DPOOL_MANAGED},
               {"drawn", 0, {}, D3DPOOL_MANAGED},
               {"1 row", 1, {10, 10, 90}, D3DPOOL_MANAGED},
               {"drawn", 0, {}, D3DPOOL_MANAGED},
               {"whole again", 8, {30, 5, 250}, D3DPOOL_SYSTEMMEM},
               {"drawn", 0, {}, D3DPOOL_DEFAULT}};
  const PIXELS source = ReadPixels(&m_A);
  for (const Step& st : steps) {
    SCOPED_TRACE(st.lpName);
    MakeSurface(&m_B, 8, 8, 0, [&](int x, int y) { return source.At(x, y); });
    if (st.nRows) {
      cParty party;
      party.m_nWindowColor = st.c.nColor;
      party.m_nWindowBright = st.c.nBright;
      party.m_nWindowAlpha = st.c.nAlpha;
      if (st.nRows == 8)
        DDReloadWindowSkin(&party);
      else
        DDRecolorWindow(&party, st.nRows);
      for (int y = 0; y < st.nRows; ++y) rows[y] = st.c;
      for (int y = 0; y < 8; ++y)
        if (rows[y].nAlpha >= 0)
          DDShiftHsvCopy(&m_B, 0, y, 8, 1, &m_A, (short)rows[y].nColor, 0, (short)rows[y].nBright,
                         (BYTE)rows[y].nAlpha);
      EXPECT_EQ(st.pool, g_Surfaces[6].lpDT->Desc.Pool);
      EXPECT_EQ(ReadPixels(&m_B).v, ReadPixels(&g_Surfaces[6]).v);
    } else {
      for (int y = 0; y < 8; ++y)
        if (rows[y].nAlpha >= 0)
          DDShiftHsvCopy(&m_B, 0, y, 8, 1, &m_A, (short)rows[y].nColor, 0, (short)rows[y].nBright,
                         (BYTE)rows[y].nAlpha);
      // Drawn beside a picture of the pixels it should have, the same way.
      const PIXELS want = ReadPixels(&m_B);
      ddtest::WritePng("image\\want.png", 8, 8, [&](int x, int y) { return want.At(x, y); });
      DD_SURFACE wanted;
      ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&wanted, "image\\want.png", 0, 32, 0, 0, 0, 0, 0, 0, 0));
      DDClear(&g_BackBufferSD, 0xFF000000);
      EXPECT_EQ(1, DDBlt(&g_BackBufferSD, 0, 0, 8, 8, &g_Surfaces[6], 0, 0, DDBLT_COPY));
      EXPECT_EQ(1, DDBlt(&g_BackBufferSD, 16, 0, 8, 8, &wanted, 0, 0, DDBLT_COPY));
      EXPECT_EQ(st.pool, g_Surfaces[6].lpDT->Desc.Pool);
      const PIXELS screen = ReadPixels(&g_BackBufferSD);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(screen.Rgb(16 + x, y), screen.Rgb(x, y)) << x << "," << y;
      DDReleaseSurface(&wanted);
    }
    DDReleaseSurface(&m_B);
  }
}

TEST_F(EffectTest, WindowFrameAndBorder) {
  MakeSurface(&m_A, 64, 64, 0, [](int, int) { return 0xFF303030u; });
  DDDrawWindowFrame(&g_BackBufferSD, 10, 10, 20, 8, &m_A, 2, 0xFFFAFAFA);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xFAFAFAu, px.Rgb(8, 8));    // border outside the box
  EXPECT_EQ(0xFAFAFAu, px.Rgb(31, 19));
  EXPECT_EQ(0x303030u, px.Rgb(10, 10));  // the skin's top-left part
  EXPECT_EQ(0x303030u, px.Rgb(29, 17));
  EXPECT_EQ(0u, px.Rgb(32, 10));
}

TEST_F(EffectTest, NumbersRightAlignedOrCentred) {
  MakeSurface(&m_A, 40, 4, 0, [](int x, int) { return 0xFF000000 | (DWORD)(x / 4 + 1) << 16; });
  DDDrawNumber(&g_BackBufferSD, 0, 0, 4, 4, &m_A, 0, 0, DDBLT_TRANS, 7, 3, 0);
  DDDrawNumber(&g_BackBufferSD, 0, 10, 4, 4, &m_A, 0, 0, DDBLT_TRANS, 7, 3, 1);
  DDDrawNumber(&g_BackBufferSD, 0, 20, 4, 4, &m_A, 0, 0, DDBLT_TRANS, 1024, 1, 0);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0u, px.Rgb(7, 0));           // two empty places
  EXPECT_EQ(0x080000u, px.Rgb(8, 0));    // digit 7
  EXPECT_EQ(0u, px.Rgb(3, 10));          // one empty place
  EXPECT_EQ(0x080000u, px.Rgb(4, 10));
  EXPECT_EQ(0x020000u, px.Rgb(0, 20));
  EXPECT_EQ(0x010000u, px.Rgb(4, 20));
  EXPECT_EQ(0x030000u, px.Rgb(8, 20));
  EXPECT_EQ(0x050000u, px.Rgb(12, 20));
}

TEST_F(EffectTest, WaveBlits) {
  MakeSurface(&m_A, 10, 4, 0, [](int x, int) { return 0xFF000000 | (DWORD)(x + 1) << 16; });
  // Interlace in column bands of 4: +2, -2; the partial band 8-9 is left out.
  DDWaveBltV(&g_BackBufferSD, 100, 100, 10, 4, 4, 2, &m_A, 0, 0, DDBLT_TRANS, 1);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0x010000u, px.Rgb(100, 102));
  EXPECT_EQ(0x050000u, px.Rgb(104, 98));
  EXPECT_EQ(0u, px.Rgb(108, 100));
  DDWaveBltV(&g_BackBufferSD, 200, 100, 10, 4, 0, 2, &m_A, 0, 0, DDBLT_TRANS, 1);
  EXPECT_EQ(0x0A0000u, ReadPixels(&g_BackBufferSD).Rgb(209, 100));
  // Rows shifted in x along a sine: one full wave over the height, amplitude 3.
  DDWaveBltH(&g_BackBufferSD, 300, 100, 10, 4, 1.0, 3.0, 0.0, 1, &m_A, 0, 0, DDBLT_TRANS, 0);
  px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0x010000u, px.Rgb(303, 100));  // row 0, band 1: sin(90) * 3
  EXPECT_EQ(0x010000u, px.Rgb(300, 101));  // row 1, band 2: sin(180)
  EXPECT_EQ(0x010000u, px.Rgb(297, 102));  // row 2, band 3: sin(270)
}

}  // namespace
