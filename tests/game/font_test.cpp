// Text on the fixed cell grid: measuring, the five fonts' places and sizes,
// picture-code icons, window boxes, the bracket shift, text into textures that
// are not render targets, the frame-rate line, and Japanese glyphs in the faces
// the sample and the Wine set-up use.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/engine/font.h"
#include "model/fontfaces.h"
#include "model/system.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"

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

// Text into a texture that is not a render target goes through the font's work
// surface, made at that first use: a font drawing into targets alone has none.
TEST_F(FontTest, TextIntoATextureThatIsNotARenderTarget) {
  Font font;
  font.Create(g_MainFont.m_lpFaceName, 0, 16, 16, 16, 0xFFFFFFFF, &g_Surfaces[6], 1, 0xFFFFFFFF, nullptr, 0);
  ASSERT_EQ(1, font.DrawText(&g_BackBufferSD, 8, 8, "MW", 0));
  EXPECT_EQ(nullptr, font.m_WorkSD.lpDT) << "a work surface for text into the back buffer";
  font.Release();
  DD_SURFACE sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 64, 32, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  DDFillRect(&sd, 0, 0, 64, 32, 0xFF000080);
  ASSERT_EQ(1, g_MainFont.DrawText(&sd, 8, 8, "MW", 0));
  EXPECT_NE(nullptr, g_MainFont.m_WorkSD.lpDT);
  RECT rc;
  EXPECT_TRUE(ReadPixels(&sd).Bounds(0x000080, &rc));
  EXPECT_GE(rc.left, 8);
  EXPECT_LE(rc.right, 8 + 32);
  DDReleaseSurface(&sd);
}

// One character drawn white with a 16-pixel font of the face: which pixels of the
// 32 by 32 square at (100, 100) are lit.
std::vector<bool> GlyphPixels(const char* lpFace, const char* lpChar) {
  Font font;
  font.Create(lpFace, 0, 16, 16, 16, 0xFFFFFFFF, &g_Surfaces[6], 1, 0xFFFFFFFF, nullptr, 0);
  DDClear(&g_BackBufferSD, 0xFF000000);
  font.DrawText(&g_BackBufferSD, 100, 100, lpChar, 1);
  font.Release();
  PIXELS px = ReadPixels(&g_BackBufferSD);
  std::vector<bool> v(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) v[y * 32 + x] = (px.Rgb(100 + x, 100 + y) & 0xFF) >= 128;
  return v;
}

// Strokes, not the box of a missing glyph: lit pixels that fill at most three
// quarters of their bounding box and leave part of its border dark.
::testing::AssertionResult HasStrokes(const std::vector<bool>& v) {
  int x0 = 32, y0 = 32, x1 = -1, y1 = -1, nLit = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (v[y * 32 + x]) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++nLit;
      }
  if (nLit == 0) return ::testing::AssertionFailure() << "nothing drawn";
  int nBorderDark = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if ((y == y0 || y == y1 || x == x0 || x == x1) && !v[y * 32 + x]) ++nBorderDark;
  int nArea = (x1 - x0 + 1) * (y1 - y0 + 1);
  if (x1 - x0 < 6 || y1 - y0 < 6) return ::testing::AssertionFailure() << "too small: " << x1 - x0 + 1 << " x " << y1 - y0 + 1;
  if (nBorderDark == 0 || nLit * 4 > nArea * 3)
    return ::testing::AssertionFailure() << "a box: " << nLit << " of " << nArea << " pixels lit";
  return ::testing::AssertionSuccess();
}

// The faces the Wine set-up maps onto installed fonts.
std::vector<std::string> MappedFaces() {
  std::vector<std::string> v;
  HKEY hKey;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Fonts\\Replacements", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return v;
  char szName[256];
  for (DWORD i = 0;; ++i) {
    DWORD dwLen = sizeof(szName);
    if (RegEnumValueA(hKey, i, szName, &dwLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    v.push_back(szName);
  }
  RegCloseKey(hKey);
  return v;
}

// A kana and a kanji in the sample's face, the default face and every mapped face
// come out as two different glyphs with strokes.
TEST_F(FontTest, JapaneseGlyphsInTheSampleAndMappedFaces) {
  cSystem sys;
  ASSERT_TRUE(sys.LoadFromFile((guikit::SampleDir() + "\\data\\database\\System.dat").c_str()));
  std::vector<std::string> faces = {FontFaceName(sys.m_nFont), FontFaceName(FONT_NAME_DEFAULT)};
  std::vector<std::string> mapped = MappedFaces();
  EXPECT_GE(mapped.size(), 6u) << "the set-up maps the Japanese faces";
  faces.insert(faces.end(), mapped.begin(), mapped.end());
  for (const std::string& strFace : faces) {
    SCOPED_TRACE(strFace);
    std::vector<bool> kana = GlyphPixels(strFace.c_str(), "あ");
    std::vector<bool> kanji = GlyphPixels(strFace.c_str(), "漢");
    EXPECT_TRUE(HasStrokes(kana));
    EXPECT_TRUE(HasStrokes(kanji));
    EXPECT_NE(kana, kanji);
  }
}

// The skill lists' key help in the 10-pixel font stays inside its window, with
// the sample's face as with every face the fonts are made of.
TEST_F(FontTest, KeyHelpOfTheSmallFontStaysInsideItsWindow) {
  const char* const kTexts[] = {"Ｃキー：リスト切替\nＶキー：リザーブスキルへ", "ＡＳキー：キャラ切替\nＦキー：位置交換"};
  for (const char* lpText : kTexts) {
    DDClear(&g_BackBufferSD, 0xFF000000);
    g_SubFont.DrawWindowTextFit(&g_BackBufferSD, 40, 40, lpText);
    int w = 0, h = 0;
    g_SubFont.MeasureTextFixed(lpText, &w, &h);
    PIXELS px = ReadPixels(&g_BackBufferSD);
    int nInside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        bool bBox = x >= 39 && x <= 40 + w && y >= 39 && y <= 40 + h;  // the window and its border
        if (bBox) {
          bool bInterior = x >= 40 && x < 40 + w && y >= 40 && y < 40 + h;
          nInside += bInterior && (px.Rgb(x, y) & 0xFF) > 0x80;
          continue;
        }
        ASSERT_EQ(0u, px.Rgb(x, y)) << lpText << ": at " << x << ", " << y << " outside the " << w << " x " << h
                                    << " window";
      }
    EXPECT_GT(nInside, 50) << lpText;
  }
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
