// Text on the fixed cell grid: measuring, the five fonts' places and sizes,
// picture-code icons, window boxes, the bracket shift, text into textures that
// are not render targets, and the frame-rate line.
#include <cstring>

#include "game/engine/font.h"
#include "model/fontfaces.h"
#include "tests/game/dd_fixture.h"

namespace {

using ddtest::DrawTest;
using ddtest::PIXELS;
using ddtest::ReadPixels;

using ddtest::kSkin;
typedef ddtest::FontDrawTest FontTest;

TEST(FontFaces, TableAndDefault) {
  EXPECT_STREQ("System", g_FontNames[0]);
  EXPECT_STREQ("ＭＳ Ｐゴシック", g_FontNames[60]);
  EXPECT_STREQ("Sydnie", g_FontNames[121]);
  EXPECT_STREQ("", g_FontNames[122]);
  EXPECT_STREQ("HGｺﾞｼｯｸE", FontFaceName(86));
  for (int n : {-1, 122, 5000}) EXPECT_STREQ("ＭＳ Ｐゴシック", FontFaceName(n)) << n;
  SetFontDescFaces(5000);
  for (const FONT_DESC& d : g_FontDescs) EXPECT_STREQ("ＭＳ Ｐゴシック", d.szFaceName);
}

TEST_F(FontTest, MeasuresOnTheCellGrid) {
  struct Case {
    const char* lpText;
    int w, h;
  } cases[] = {{"ab", 32, 16}, {"あい", 32, 16}, {"#P3.a", 32, 16}, {"a\n", 16, 32},
               {"", 0, 16},    {"a b\nあ", 48, 32}, {"#p12x", 32, 16}};
  for (const Case& c : cases) {
    int w = -1, h = -1;
    g_MainFont.MeasureTextFixed(c.lpText, &w, &h);
    EXPECT_EQ(c.w, w) << c.lpText;
    EXPECT_EQ(c.h, h) << c.lpText;
  }
}

TEST_F(FontTest, MeasuresByTheDeviceContextWithoutCells) {
  HDC hDC = GetDC(nullptr);
  SIZE abcd = {};
  GetTextExtentPoint32A(hDC, "abcd", 4, &abcd);
  int w = 0, h = 0;
  g_MainFont.MeasureText(hDC, "ab\nabcd\n", &w, &h);
  ReleaseDC(nullptr, hDC);
  EXPECT_EQ(abcd.cx, w);
  EXPECT_EQ(48, h);
}

TEST_F(FontTest, FiveFontsDrawInsideTheirCells) {
  for (int i = 0; i < FONT_COUNT; ++i) {
    Font& font = g_Fonts[i];
    DDClear(&g_BackBufferSD, 0xFF000000);
    ASSERT_EQ(1, font.DrawText(&g_BackBufferSD, 100, 100, "HW", 0));
    RECT rc;
    ASSERT_TRUE(ReadPixels(&g_BackBufferSD).Bounds(0, &rc)) << i;
    int w = 0, h = 0;
    font.MeasureTextFixed("HW", &w, &h);
    EXPECT_EQ(2 * g_FontDescs[i].nCellWidth, w);
    EXPECT_EQ(g_FontDescs[i].nLineHeight, h);
    EXPECT_GE(rc.left, 100) << i;
    EXPECT_GE(rc.top, 99) << i;
    EXPECT_LE(rc.right, 100 + w) << i;
    EXPECT_LE(rc.bottom, 100 + h + 2) << i;
    EXPECT_GE(rc.right - rc.left, w / 2) << i;  // both letters are drawn
    EXPECT_GE(rc.bottom - rc.top, h / 3) << i;
  }
  EXPECT_EQ(&g_Fonts[2], &g_MainFont);
  EXPECT_EQ(&g_Fonts[0], &g_SubFont);
  EXPECT_EQ(0xFF5A5AA0u, g_Fonts[3].m_dwDrawColor);
  EXPECT_STREQ("ＭＳ Ｐゴシック", g_MainFont.m_lpFaceName);
}

TEST_F(FontTest, PictureCodesDrawIcons) {
  ASSERT_EQ(1, g_MainFont.DrawText(&g_BackBufferSD, 0, 0, "#P3.a#P33", 0));
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(4u, px.Rgb(0, 0));    // icon 3 at the first cell
  EXPECT_EQ(4u, px.Rgb(15, 15));
  EXPECT_EQ(34u, px.Rgb(32, 0));  // icon 33 (row 1, column 1) at the third cell
  RECT rc;
  PIXELS letter = px;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 16 || x >= 32) letter.v[(size_t)y * 640 + x] = 0;
  ASSERT_TRUE(letter.Bounds(0, &rc));  // the letter between them
  EXPECT_GE(rc.left, 16);
  DDClear(&g_BackBufferSD, 0xFF000000);
  g_MainFont.DrawText(&g_BackBufferSD, 0, 0, "#P3", 1);
  EXPECT_EQ(0u, ReadPixels(&g_BackBufferSD).Rgb(4, 4));  // no icons asked for
}

TEST_F(FontTest, CentredWindowBoxFitsTheText) {
  g_MainFont.DrawWindowTextFit(&g_BackBufferSD, FONT_CENTER, FONT_CENTER, "ああ");
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xFAFAFAu, px.Rgb(303, 231));  // one-pixel border around 32 by 16 at (304, 232)
  EXPECT_EQ(0xFAFAFAu, px.Rgb(336, 248));
  EXPECT_EQ(0u, px.Rgb(302, 231));
  EXPECT_EQ(0u, px.Rgb(337, 248));
  EXPECT_EQ(kSkin & 0xFFFFFF, px.Rgb(304, 232));
  RECT rc;
  PIXELS inner = px;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 304 || x >= 336 || y < 232 || y >= 248) inner.v[(size_t)y * 640 + x] = kSkin;
  EXPECT_TRUE(inner.Bounds(kSkin, &rc));  // the text is inside the box
}

TEST_F(FontTest, FrameRateLineInTheSecondFont) {
  g_SubFont.PrintfWindow(&g_BackBufferSD, 1, 1, 0, 0, "FPS%2d(%2d)", 60, 7);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xFAFAFAu, px.Rgb(0, 0));  // "FPS60( 7)": 9 cells of 10 by 10 at (1, 1)
  EXPECT_EQ(0xFAFAFAu, px.Rgb(91, 11));
  EXPECT_EQ(0u, px.Rgb(92, 11));
  EXPECT_EQ(0u, px.Rgb(91, 12));
}

TEST_F(FontTest, BracketsOfThePGothicFaceSitAQuarterCellRight) {
  auto left = [](Font& font) {
    DDClear(&g_BackBufferSD, 0xFF000000);
    font.DrawText(&g_BackBufferSD, 100, 100, "（", 1);
    RECT rc;
    EXPECT_TRUE(ReadPixels(&g_BackBufferSD).Bounds(0, &rc));
    return (int)rc.left;
  };
  int nShifted = left(g_MainFont);
  const char* lpFace = g_MainFont.m_lpFaceName;
  g_MainFont.m_lpFaceName = "ＭＳ ゴシック";  // same glyphs, another name: no shift
  int nPlain = left(g_MainFont);
  g_MainFont.m_lpFaceName = lpFace;
  EXPECT_EQ(4, nShifted - nPlain);
}

TEST_F(FontTest, TextIntoATextureThatIsNotARenderTarget) {
  DD_SURFACE sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 64, 32, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  DDFillRect(&sd, 0, 0, 64, 32, 0xFF000080);
  ASSERT_EQ(1, g_MainFont.DrawText(&sd, 8, 8, "MW", 0));
  RECT rc;
  EXPECT_TRUE(ReadPixels(&sd).Bounds(0x000080, &rc));
  EXPECT_GE(rc.left, 8);
  EXPECT_LE(rc.right, 8 + 32);
  DDReleaseSurface(&sd);
}

TEST_F(FontTest, DeviceResetKeepsFontsDrawing) {
  for (Font* lpFont : g_FontRegistry) lpFont->OnLostDevice();
  for (Font* lpFont : g_FontRegistry) lpFont->Restore();
  EXPECT_EQ(5u, g_FontRegistry.size());
  ASSERT_EQ(1, g_MainFont.Printf(&g_BackBufferSD, 10, 10, "%s", "MW"));
  RECT rc;
  EXPECT_TRUE(ReadPixels(&g_BackBufferSD).Bounds(0, &rc));
}

}  // namespace
