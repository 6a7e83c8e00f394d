// Off-screen bitmaps: PNG and BMP files made here load into the pixels and masks
// the editor draws with; blits, lines, grids and text land where they should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dib.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

typedef std::vector<std::pair<std::string, std::string>> CHUNKS;

using kit::Be32;
using kit::Bytes;
using kit::Le16;
using kit::Le32;
using kit::MakeBmp;
using kit::WriteFixture;

// PNG rows without filtering: each row is a filter byte 0 and its bytes.
std::string PngRows(const std::vector<std::string>& vRows) {
  std::string s;
  for (const std::string& row : vRows) s += '\0' + row;
  return s;
}

// Pixel of a 24-bit top-down image as 0xRRGGBB.
uint32_t Px(const BYTE* lpBits, int nStride, int x, int y) {
  const BYTE* p = lpBits + (size_t)nStride * y + x * 3;
  return (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}
uint32_t Px(const DIB_CLASS& dib, int x, int y) { return Px(dib.m_lpBits, dib.Stride(), x, y); }
uint32_t MaskPx(const DIB_CLASS& dib, int x, int y) { return Px(dib.m_lpMaskBits, dib.Stride(), x, y); }

std::vector<uint32_t> AllPixels(const DIB_CLASS& dib, bool bMask) {
  GdiFlush();
  std::vector<uint32_t> v;
  for (int y = 0; y < dib.m_nHeight; ++y)
    for (int x = 0; x < dib.m_nWidth; ++x) v.push_back(bMask ? MaskPx(dib, x, y) : Px(dib, x, y));
  return v;
}

const uint32_t W = 0xFFFFFF;  // white in a mask: see-through
const uint32_t K = 0x000000;

class DibTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("dib");
    SetTransparentColor(255, 0, 255);
  }
  void TearDown() override { SetTransparentColor(0, 0, 0); }
  std::string Path(const std::string& strName) const { return m_strDir + "\\" + strName; }

  std::string m_strDir;
};

TEST_F(DibTest, PngFilesLoadIntoPixelsAndMask) {
  struct Case {
    const char* lpName;
    int nWidth, nHeight, nDepth, nColorType;
    std::vector<std::string> vRows;
    CHUNKS vChunks;
    int bHasAlpha;
    std::vector<uint32_t> vImage, vMask;
  } cases[] = {
      // Without alpha the mask comes from the transparent colour (magenta here),
      // which turns black in the image.
      {"rgb.png", 3, 2, 8, 2,
       {Bytes({255, 0, 0, 0, 255, 0, 0, 0, 255}), Bytes({10, 20, 30, 255, 0, 255, 0, 0, 0})},
       {}, 0,
       {0xFF0000, 0x00FF00, 0x0000FF, 0x0A141E, K, K},
       {K, K, K, K, W, K}},
      // With alpha: see-through pixels become black and white in the mask, opaque
      // black becomes blue 1; the transparent colour plays no part.
      {"rgba.png", 2, 2, 8, 6,
       {Bytes({200, 100, 50, 0, 0, 0, 0, 255}), Bytes({255, 0, 255, 255, 10, 20, 30, 128})},
       {}, 1,
       {K, 0x000001, 0xFF00FF, 0x0A141E},
       {W, K, K, K}},
      // Palette and its transparency chunk expand to colour and alpha.
      {"palette.png", 3, 1, 8, 3, {Bytes({0, 1, 2})},
       {{"PLTE", Bytes({1, 2, 3, 250, 0, 0, 0, 0, 0})}, {"tRNS", Bytes({0})}}, 1,
       {K, 0xFA0000, 0x000001},
       {W, K, K}},
      // Two-bit palette rows are expanded too.
      {"palette2.png", 4, 1, 2, 3, {Bytes({0x1B})},
       {{"PLTE", Bytes({9, 9, 9, 255, 0, 255, 0, 128, 0, 1, 1, 1})}}, 0,
       {0x090909, K, 0x008000, 0x010101},
       {K, W, K, K}},
      {"grey.png", 2, 1, 8, 0, {Bytes({77, 255})}, {}, 0, {0x4D4D4D, W}, {K, K}},
      {"greyalpha.png", 2, 1, 8, 4, {Bytes({77, 0, 0, 200})}, {}, 1, {K, 0x000001}, {W, K}},
      // 16-bit channels keep their high byte.
      {"rgb16.png", 1, 1, 16, 2, {Bytes({0xAB, 0xFF, 0x12, 0x00, 0x00, 0x99})}, {}, 0, {0xAB1200}, {K}},
      // A file gamma of 1/2.2 matches the screen: no change.
      {"gamma045.png", 2, 1, 8, 2, {Bytes({128, 64, 255, 1, 2, 3})}, {{"gAMA", Be32(45455)}}, 0,
       {0x8040FF, 0x010203}, {K, K}},
  };
  for (const Case& c : cases) {
    std::string png = guikit::MakePng(c.nWidth, c.nHeight, c.nDepth, c.nColorType, PngRows(c.vRows), c.vChunks);
    std::string strPath = WriteFixture(Path(c.lpName), png);
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    ASSERT_EQ(1, dib.LoadFile(strPath.c_str(), 24, 1, 0, 0)) << c.lpName;
    EXPECT_TRUE(rec.Boxes().empty()) << c.lpName << ": " << rec.Boxes()[0].strText;
    EXPECT_EQ(c.nWidth, dib.m_nWidth) << c.lpName;
    EXPECT_EQ(c.nHeight, dib.m_nHeight) << c.lpName;
    EXPECT_EQ(24, dib.m_nBits) << c.lpName;
    EXPECT_EQ(c.bHasAlpha, dib.m_bHasAlpha) << c.lpName;
    EXPECT_EQ(c.vImage, AllPixels(dib, false)) << c.lpName;
    EXPECT_EQ(c.vMask, AllPixels(dib, true)) << c.lpName;
  }
}

// Every form of PNG, plain and interlaced, loads with its pixels: as they are
// without alpha; with an alpha channel or a transparency chunk, see-through pixels
// black and opaque black blue 1.
TEST_F(DibTest, EveryPngFormLoadsWithItsPixels) {
  for (const kit::PNG_PICTURE& pic : kit::WellFormedPngs()) {
    std::string strPath = WriteFixture(Path("form.png"), pic.bytes);
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    ASSERT_EQ(1, dib.LoadFile(strPath.c_str(), 24, 0, 0, 0))
        << pic.strName << ": " << (rec.Boxes().empty() ? "" : rec.Boxes()[0].strText);
    ASSERT_EQ(pic.nWidth, dib.m_nWidth) << pic.strName;
    ASSERT_EQ(pic.nHeight, dib.m_nHeight) << pic.strName;
    EXPECT_EQ(pic.bAlpha ? 1 : 0, dib.m_bHasAlpha) << pic.strName;
    std::vector<uint32_t> vExpected;
    for (uint32_t px : pic.vPixels) {
      uint32_t rgb = px & 0xFFFFFF;
      if (pic.bAlpha && px >> 24 == 0) rgb = 0;
      else if (pic.bAlpha && rgb == 0) rgb = 1;
      vExpected.push_back(rgb);
    }
    std::vector<uint32_t> vImage = AllPixels(dib, false);
    size_t nWrong = 0;
    for (size_t i = 0; i < vImage.size(); ++i)
      if (vImage[i] != vExpected[i] && nWrong++ < 3)
        ADD_FAILURE() << pic.strName << ", pixel " << i % pic.nWidth << ", " << i / pic.nWidth << ": " << std::hex
                      << vImage[i] << " for " << vExpected[i];
    EXPECT_EQ(0u, nWrong) << pic.strName;
  }
}

// The most compressible pictures, all zeros at zlib's best, load with their
// pixels: every form plain and interlaced at 1024 x 1024, where the data already
// comes as near deflate's most as it can; at the editor's largest side, the form of
// the fewest bytes plain and interlaced, and the form of the most (512 MB of rows).
// The work is the decoding: on a busy machine the test takes its share of a core.
TEST_F(DibTest, MostCompressiblePngsLoad) {
  const int kGrey1 = 0, kRgba16 = kit::kZerosForms - 1;
  std::vector<kit::ZEROS_CASE> cases = kit::EveryZerosForm(1024);
  cases.insert(cases.end(), {{kGrey1, DIB_MAX_SIDE, false}, {kGrey1, DIB_MAX_SIDE, true}, {kRgba16, DIB_MAX_SIDE, false}});
  for (const kit::ZEROS_CASE& c : cases) {
    kit::ZEROS_PNG pic = kit::ZerosPng(c.nForm, c.nSide, c.bInterlaced);
    std::string strPath = WriteFixture(Path("zeros.png"), pic.bytes);
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    ASSERT_EQ(1, dib.LoadFile(strPath.c_str(), 24, 0, 0, 0))
        << pic.strName << ": " << (rec.Boxes().empty() ? "" : rec.Boxes()[0].strText);
    ASSERT_EQ(c.nSide, dib.m_nWidth) << pic.strName;
    ASSERT_EQ(c.nSide, dib.m_nHeight) << pic.strName;
    // See-through black stays black.
    const uint32_t nExpected = pic.nPixel & 0xFFFFFF;
    size_t nWrong = 0;
    for (int y = 0; y < c.nSide; ++y) {
      const BYTE* p = dib.m_lpBits + (size_t)dib.Stride() * y;
      for (int x = 0; x < c.nSide; ++x, p += 3)
        if (((uint32_t)p[2] << 16 | p[1] << 8 | p[0]) != nExpected) ++nWrong;
    }
    EXPECT_EQ(0u, nWrong) << pic.strName;
  }
}

// The file's gamma against a screen gamma of 2.2: out = 255 * (in / 255) ^ (1 /
// (2.2 * gamma)). An sRGB chunk stands for its own gamma over a gAMA chunk; a gamma
// chunk whose check sum is wrong is as none (the default gamma, 0.45455), and so
// is a chunk no decoding uses, damaged or not. An sRGB chunk whose rendering
// intent does not exist (only 0 to 3 do) is as none, before or after the gAMA.
TEST_F(DibTest, PngGammaChunksAreApplied) {
  const std::string rows = PngRows({Bytes({128, 64, 255, 0, 10, 200})});
  const std::string linear = guikit::MakePng(2, 1, 8, 2, rows, {{"gAMA", Be32(100000)}});
  const std::string srgb = guikit::MakePng(2, 1, 8, 2, rows, {{"gAMA", Be32(100000)}, {"sRGB", Bytes({0})}});
  auto WithIntent = [&](int nIntent, bool bFirst) {
    CHUNKS chunks = {{"gAMA", Be32(100000)}};
    chunks.insert(bFirst ? chunks.begin() : chunks.end(), {"sRGB", Bytes({nIntent})});
    return guikit::MakePng(2, 1, 8, 2, rows, chunks);
  };
  const std::string srgbAlone = guikit::MakePng(2, 1, 8, 2, rows, {{"sRGB", Bytes({0})}});
  const std::string chrm = guikit::MakePng(2, 1, 8, 2, rows, {{"cHRM", std::string(32, '\1')}, {"gAMA", Be32(100000)}});
  struct Case {
    const char* lpName;
    std::string bytes;
    double dGamma;
  } cases[] = {
      {"gamma 1.0", linear, 1.0},
      {"gamma 1.0 and sRGB", srgb, 0.45455},
      {"gamma 1.0, its check sum wrong", kit::BadChunkSum(linear, "gAMA"), 0.45455},
      {"gamma 1.0 and sRGB, the sRGB check sum wrong", kit::BadChunkSum(srgb, "sRGB"), 1.0},
      {"sRGB alone, its check sum wrong", kit::BadChunkSum(srgbAlone, "sRGB"), 0.45455},
      {"gamma 1.0 after chromaticities whose check sum is wrong", kit::BadChunkSum(chrm, "cHRM"), 1.0},
      {"gamma 1.0 and sRGB of intent 3", WithIntent(3, false), 0.45455},
      {"gamma 1.0 and sRGB of intent 4", WithIntent(4, false), 1.0},
      {"gamma 1.0 and sRGB of intent 9", WithIntent(9, false), 1.0},
      {"sRGB of intent 9, then gamma 1.0", WithIntent(9, true), 1.0},
      {"sRGB of intent 255, then gamma 1.0", WithIntent(255, true), 1.0},
      {"sRGB of intent 9 alone", guikit::MakePng(2, 1, 8, 2, rows, {{"sRGB", Bytes({9})}}), 0.45455},
  };
  for (const Case& c : cases) {
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    std::string strPath = WriteFixture(Path("gamma.png"), c.bytes);
    int nLoaded = dib.LoadFile(strPath.c_str(), 24, 0, 0, 0);
    EXPECT_EQ(1, nLoaded) << c.lpName << ": " << (rec.Boxes().empty() ? "" : rec.Boxes()[0].strText);
    if (nLoaded != 1) continue;
    const int in[] = {128, 64, 255, 0, 10, 200};
    for (int i = 0; i < 6; ++i) {
      int nExpected = (int)std::floor(255 * std::pow(in[i] / 255.0, 1 / (2.2 * c.dGamma)) + 0.5);
      const BYTE* p = dib.m_lpBits + (i / 3) * 3;
      EXPECT_NEAR(nExpected, p[2 - i % 3], 1) << c.lpName << ", channel value " << in[i];
    }
    EXPECT_EQ(nullptr, dib.m_hMaskDC) << "no mask asked for";
  }
}

// A gamma of 128 or more (gAMA 12,800,000 up to libpng's largest, 625,000,000)
// draws as libpng's fixed point gives it: the exponent 1 / (2.2 x gamma) rounded
// to 1/100000 (355 and 7 of them here), each channel 255 x (in / 255) ^ exponent
// rounded, 0 and 255 as they are.
TEST_F(DibTest, LargePngGammasDrawAsLibpngGivesThem) {
  const int in[9] = {1, 10, 64, 128, 200, 255, 0, 30, 2};
  struct Case {
    unsigned nGamma;
    int out[9];
  } cases[] = {
      {12799999, {250, 252, 254, 254, 255, 255, 0, 253, 251}},
      {12800000, {250, 252, 254, 254, 255, 255, 0, 253, 251}},
      {625000000, {255, 255, 255, 255, 255, 255, 0, 255, 255}},
  };
  std::string row;
  for (int v : in) row += (char)v;
  for (const Case& c : cases) {
    std::string png = guikit::MakePng(3, 1, 8, 2, PngRows({row}), {{"gAMA", Be32(c.nGamma)}});
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    int nLoaded = dib.LoadFile(WriteFixture(Path("bright.png"), png).c_str(), 24, 0, 0, 0);
    EXPECT_EQ(1, nLoaded) << c.nGamma;
    if (nLoaded != 1) continue;
    GdiFlush();
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(c.out[i], dib.m_lpBits[(i / 3) * 3 + 2 - i % 3]) << "gAMA " << c.nGamma << ", channel value " << in[i];
  }
}

// The image stream's window is the one its zlib header declares, as libpng takes
// it: a stream that copies from 16 KB back under a 256-byte window is refused
// before any image is built; the same stream under a 32 KB window loads.
TEST_F(DibTest, TheStreamsOwnWindowBoundsItsCopies) {
  std::vector<uint32_t> vExpected;
  for (uint32_t px : kit::WindowPngPixels(16)) vExpected.push_back(px & 0xFFFFFF);
  for (int nWindowBits : {15, 8}) {
    std::string strPath = WriteFixture(Path("window.png"), kit::PngWithWindow(16, nWindowBits));
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    int nLoaded = dib.LoadFile(strPath.c_str(), 24, 0, 0, 0);
    if (nWindowBits == 15) {
      ASSERT_EQ(1, nLoaded) << (rec.Boxes().empty() ? "" : rec.Boxes()[0].strText);
      EXPECT_EQ(vExpected, AllPixels(dib, false));
      continue;
    }
    EXPECT_EQ(0, nLoaded);
    EXPECT_EQ(nullptr, dib.m_lpBits) << "no image is built";
    ASSERT_EQ(1u, rec.Boxes().size());
    EXPECT_EQ(strPath + " が読み込めません！\nファイルが不正、もしくは対応していない形式です。", rec.Boxes()[0].strText);
  }
}

TEST_F(DibTest, BmpFilesOfEachDepth) {
  // 24 bits, width 30: 90 pixel bytes and 2 fill bytes per file row; the image's
  // rows are 92 bytes apart as well. Rows are stored bottom-up.
  std::string rows24;
  for (int fy = 0; fy < 2; ++fy) {
    int y = 1 - fy;
    for (int x = 0; x < 30; ++x) rows24 += Bytes({x, y * 100, 7});
    rows24 += Bytes({0xEE, 0xEE});
  }
  rows24.replace(3 * 4, 3, Bytes({255, 0, 255}));  // (4, 1): the transparent colour
  std::string strPath24 = WriteFixture(Path("w30.bmp"), MakeBmp(30, 2, 24, "", rows24));

  guikit::MessageBoxRecorder rec;
  DIB_CLASS dib24;
  ASSERT_EQ(1, dib24.LoadFile(strPath24.c_str(), 24, 1, 0, 0));
  EXPECT_EQ(92, dib24.Stride());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 30; ++x) {
      uint32_t nExpected = (x == 4 && y == 1) ? K : (uint32_t)(7 << 16 | (y * 100) << 8 | x);
      EXPECT_EQ(nExpected, Px(dib24, x, y)) << x << "," << y;
      EXPECT_EQ((x == 4 && y == 1) ? W : K, MaskPx(dib24, x, y)) << x << "," << y;
    }
  EXPECT_EQ(0, dib24.m_bHasAlpha);

  // 8 bits through the 256-entry colour table; width 3 pads each row to 4 bytes.
  std::string palette;
  for (int i = 0; i < 256; ++i) palette += Bytes({i, 255 - i, i / 2, 0});
  std::string rows8 = Bytes({255, 1, 2, 0xEE}) + Bytes({0, 128, 3, 0xEE});  // bottom row first
  DIB_CLASS dib8;
  ASSERT_EQ(1, dib8.LoadFile(WriteFixture(Path("pal.bmp"), MakeBmp(3, 2, 8, palette, rows8)).c_str(), 24, 0, 0, 0));
  auto Entry = [](int i) { return (uint32_t)((i / 2) << 16 | (255 - i) << 8 | i); };
  EXPECT_EQ(std::vector<uint32_t>({Entry(0), Entry(128), Entry(3), Entry(255), Entry(1), Entry(2)}),
            AllPixels(dib8, false));

  // 32 bits: the fourth byte is dropped.
  std::string rows32 = Bytes({1, 2, 3, 0x55, 4, 5, 6, 0x55}) + Bytes({7, 8, 9, 0, 10, 11, 12, 0xFF});
  DIB_CLASS dib32;
  ASSERT_EQ(1, dib32.LoadFile(WriteFixture(Path("deep32.bmp"), MakeBmp(2, 2, 32, "", rows32)).c_str(), 24, 0, 0, 0));
  EXPECT_EQ(std::vector<uint32_t>({0x090807, 0x0C0B0A, 0x030201, 0x060504}), AllPixels(dib32, false));
  EXPECT_EQ(24, dib32.m_nBits);

  // A negative height stores the rows top-down.
  DIB_CLASS dibTop;
  ASSERT_EQ(1, dibTop.LoadFile(WriteFixture(Path("topdown.bmp"), MakeBmp(2, -2, 32, "", rows32)).c_str(), 24, 0, 0, 0));
  EXPECT_EQ(std::vector<uint32_t>({0x030201, 0x060504, 0x090807, 0x0C0B0A}), AllPixels(dibTop, false));

  EXPECT_TRUE(rec.Boxes().empty());
}

TEST_F(DibTest, BmpAfterAlphaPngUsesTheTransparentColour) {
  DIB_CLASS dib;
  std::string png = guikit::MakePng(1, 1, 8, 6, PngRows({Bytes({1, 2, 3, 255})}));
  ASSERT_EQ(1, dib.LoadFile(WriteFixture(Path("a.png"), png).c_str(), 24, 1, 0, 0));
  ASSERT_EQ(1, dib.m_bHasAlpha);
  std::string rows = Bytes({0, 0, 0, 255, 0, 255, 0, 0});  // black, magenta
  ASSERT_EQ(1, dib.LoadFile(WriteFixture(Path("b.bmp"), MakeBmp(2, 1, 24, "", rows)).c_str(), 24, 1, 0, 0));
  EXPECT_EQ(0, dib.m_bHasAlpha);
  EXPECT_EQ(std::vector<uint32_t>({K, W}), AllPixels(dib, true)) << "black is not see-through in a BMP";
}

TEST_F(DibTest, FailedLoadsTellWhy) {
  std::string rgb = guikit::MakePng(1, 1, 8, 2, PngRows({Bytes({1, 2, 3})}));
  std::string broken = rgb.substr(0, 33) + "IDAT" + std::string(20, 'x');
  std::string bmp = kit::MakeBmp(4, 4, 24, "", std::string(48, 'a'));
  std::string deep = kit::MakeBmp(2, 2, 16, "", std::string(8, 'a'));
  std::string huge = kit::MakeBmp(0x7FFFFFFF, 0x7FFFFFFF, 24, "", "abc");
  std::string zero = kit::MakeBmp(0, 4, 24, "", "");
  struct Case {
    const char* lpName;
    const std::string* lpContent;  // null: no file
    const char* lpMessage;         // after the path
  } cases[] = {
      {"missing.png", nullptr, " が読み込めません！"},
      {"missing.bmp", nullptr, " が読み込めません！"},
      // The extension test is case-sensitive: ".PNG" is read as a BMP.
      {"upper.PNG", &rgb, " はビットマップファイルではありません！"},
      {"fake.png", &bmp, " はpngファイルではありません！"},
      {"broken.png", &broken, " が読み込めません！\nファイルが不正、もしくは対応していない形式です。"},
      {"deep.bmp", &deep, " (16bit)の読み込みに失敗しました！\n8bit,24bit,32bit以外のカラーには対応していません。"},
      {"short.bmp", &bmp, " が読み込めません！"},
      {"huge.bmp", &huge, " が読み込めません！"},
      {"zero.bmp", &zero, " が読み込めません！"},
  };
  for (const Case& c : cases) {
    std::string strPath = Path(c.lpName);
    if (c.lpContent) {
      std::string content = *c.lpContent;
      if (std::string(c.lpName) == "short.bmp") content.resize(content.size() - 5);
      WriteFixture(strPath, content);
    }
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    EXPECT_EQ(0, dib.LoadFile(strPath.c_str(), 24, 1, 0, 0)) << c.lpName;
    ASSERT_EQ(1u, rec.Boxes().size()) << c.lpName;
    EXPECT_EQ(strPath + c.lpMessage, rec.Boxes()[0].strText);
    EXPECT_EQ("エラー", rec.Boxes()[0].strCaption);
  }
}

// A size no picture of the programs has, or rows the file does not hold, is
// refused before any image is built: the bitmap stays empty.
TEST_F(DibTest, ImpossibleSizesAreRefusedBeforeTheImageIsBuilt) {
  std::string row24 = std::string(6, 'a') + std::string(2, '\0');
  struct Case {
    const char* lpName;
    std::string bytes;
    const char* lpMessage;  // after the path; empty when the image loads
  } cases[] = {
      {"tall.png", guikit::MakePng(8192, 46341, 8, 2, ""), " の作成に失敗しました！"},
      {"wide.png", guikit::MakePng(8193, 1, 8, 2, PngRows({std::string(8193 * 3, 'a')})), " の作成に失敗しました！"},
      {"widest.png", guikit::MakePng(8192, 1, 8, 2, PngRows({std::string(8192 * 3, 'a')})), ""},
      {"vast.bmp", MakeBmp(30000, 30000, 24, "", ""), " が読み込めません！"},
      {"rows.bmp", MakeBmp(2, 3, 24, "", row24 + row24), " が読み込めません！"},
      {"all.bmp", MakeBmp(2, 3, 24, "", row24 + row24 + row24), ""},
  };
  for (const Case& c : cases) {
    std::string strPath = WriteFixture(Path(c.lpName), c.bytes);
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    bool bLoads = !*c.lpMessage;
    EXPECT_EQ(bLoads ? 1 : 0, dib.LoadFile(strPath.c_str(), 24, 1, 0, 0)) << c.lpName;
    EXPECT_EQ(bLoads, dib.m_lpBits != nullptr) << c.lpName;
    if (bLoads) continue;
    ASSERT_EQ(1u, rec.Boxes().size()) << c.lpName;
    EXPECT_EQ(strPath + c.lpMessage, rec.Boxes()[0].strText);
  }
}

TEST_F(DibTest, FilesLoadOnlyInto24BitImages) {
  std::string png = WriteFixture(Path("small.png"), guikit::MakePng(1, 1, 8, 2, PngRows({Bytes({1, 2, 3})})));
  std::string bmp = WriteFixture(Path("small.bmp"), MakeBmp(1, 1, 24, "", Bytes({1, 2, 3, 0})));
  const char* lpMessages[] = {" の作成に失敗しました！", " が読み込めません！"};
  const std::string* lpPaths[] = {&png, &bmp};
  for (int i = 0; i < 2; ++i) {
    guikit::MessageBoxRecorder rec;
    DIB_CLASS dib;
    EXPECT_EQ(0, dib.LoadFile(lpPaths[i]->c_str(), 32, 0, 0, 0));
    ASSERT_EQ(1u, rec.Boxes().size());
    EXPECT_EQ(*lpPaths[i] + lpMessages[i], rec.Boxes()[0].strText);
    EXPECT_EQ(nullptr, dib.m_hBitmap);
  }
}

TEST_F(DibTest, MissingFileWithoutTheMessageFlagIsSilent) {
  guikit::MessageBoxRecorder rec;
  DIB_LOAD_INFO info = {};
  info.nBits = 24;
  DIB_CLASS dib;
  EXPECT_EQ(0, dib.LoadPng(Path("none.png").c_str(), &info, 0));
  EXPECT_EQ(0, dib.LoadBmp(Path("none.bmp").c_str(), &info, 0));
  EXPECT_TRUE(rec.Boxes().empty());
  EXPECT_EQ(nullptr, dib.m_hBitmap);
}

TEST_F(DibTest, StarNamesTryPngThenBmp) {
  CreateDirectoryA(Path("image").c_str(), nullptr);
  std::string rows = Bytes({1, 2, 3, 0, 4, 5, 6, 0}) + Bytes({7, 8, 9, 0, 10, 11, 12, 0});
  WriteFixture(Path("image\\MapChip.bmp"), MakeBmp(2, 2, 32, "", rows));
  WriteFixture(Path("image\\Both.bmp"), MakeBmp(2, 2, 32, "", rows));
  WriteFixture(Path("image\\Both.png"), guikit::MakePng(1, 1, 8, 2, PngRows({Bytes({9, 8, 7})})));

  guikit::MessageBoxRecorder rec;
  DIB_LOAD_INFO info = {};
  info.nBits = 24;
  info.bMask = 1;

  DIB_CLASS bmpOnly;
  lstrcpyA(info.szName, Path("image\\MapChip.*").c_str());
  EXPECT_EQ(1, bmpOnly.Load(&info));
  EXPECT_EQ(2, bmpOnly.m_nWidth) << "the BMP, without a message";

  DIB_CLASS both;
  lstrcpyA(info.szName, Path("image\\Both.*").c_str());
  EXPECT_EQ(1, both.Load(&info));
  EXPECT_EQ(1, both.m_nWidth) << "the PNG comes first";
  EXPECT_EQ(0x090807u, Px(both, 0, 0));

  DIB_CLASS quiet;
  lstrcpyA(info.szName, Path("image\\Character2.*").c_str());
  info.bQuietIfMissing = 1;
  EXPECT_EQ(1, quiet.Load(&info));
  EXPECT_EQ(nullptr, quiet.m_hBitmap) << "stays empty";
  EXPECT_TRUE(rec.Boxes().empty());

  DIB_CLASS loud;
  info.bQuietIfMissing = 0;
  EXPECT_EQ(0, loud.Load(&info));
  ASSERT_EQ(1u, rec.Boxes().size());
  EXPECT_EQ(Path("image\\Character2.png(または.bmp)") + " が見つかりません！", rec.Boxes()[0].strText);
}

TEST_F(DibTest, BlankImageE) {
  DIB_LOAD_INFO info = {};
  lstrcpyA(info.szName, "E");
  info.nBits = 24;
  info.nWidth = 5;
  info.nHeight = 3;
  info.bMask = 1;
  DIB_CLASS dib;
  ASSERT_EQ(1, dib.Load(&info));
  EXPECT_EQ(std::vector<uint32_t>(15, W), AllPixels(dib, false));
  EXPECT_NE(nullptr, dib.m_hMaskDC);
  EXPECT_EQ(5, dib.m_Bitmap.bmWidth);
  EXPECT_EQ(3, dib.m_Bitmap.bmHeight);

  guikit::MessageBoxRecorder rec;
  info.nWidth = 0;
  DIB_CLASS none;
  EXPECT_EQ(0, none.Load(&info));
  ASSERT_EQ(1u, rec.Boxes().size());
  EXPECT_EQ("E が読み込めません！", rec.Boxes()[0].strText);
}

TEST_F(DibTest, MirroringTurnsCellsInPlace) {
  // 4 x 2 pixels, each value its own index 0..7 in blue.
  std::string rows;
  for (int fy = 0; fy < 2; ++fy)
    for (int x = 0; x < 4; ++x) rows += Bytes({(1 - fy) * 4 + x, 0, 0, 0});
  std::string strPath = WriteFixture(Path("mirror.bmp"), MakeBmp(4, 2, 32, "", rows));
  struct Case {
    int nCellWidth, nCellHeight;
    std::vector<uint32_t> vPixels;
  } cases[] = {
      {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {2, 2, {5, 4, 7, 6, 1, 0, 3, 2}},  // each 2 x 2 cell turned by 180 degrees
      {2, 0, {1, 0, 3, 2, 5, 4, 7, 6}},  // column strips mirrored left to right
      {0, 1, {0, 1, 2, 3, 4, 5, 6, 7}},  // one-pixel row strips: unchanged
      {0, 2, {4, 5, 6, 7, 0, 1, 2, 3}},  // the full height mirrored top to bottom
      {3, 2, {6, 5, 4, 3, 2, 1, 0, 7}},  // only whole cells: the fourth column stays
  };
  for (const Case& c : cases) {
    DIB_CLASS dib;
    ASSERT_EQ(1, dib.LoadFile(strPath.c_str(), 24, 0, c.nCellWidth, c.nCellHeight));
    EXPECT_EQ(c.vPixels, AllPixels(dib, false)) << c.nCellWidth << " x " << c.nCellHeight;
  }
}

TEST_F(DibTest, BltThroughTheMask) {
  std::string rows = Bytes({255, 0, 255, 10, 20, 30, 0, 0});  // magenta, (30, 20, 10)
  DIB_CLASS src;
  ASSERT_EQ(1, src.LoadFile(WriteFixture(Path("sprite.bmp"), MakeBmp(2, 1, 24, "", rows)).c_str(), 24, 1, 0, 0));

  DIB_CLASS dest;
  ASSERT_EQ(1, dest.Create(4, 2, 24, 0));
  dest.ClearRGB(0x33, 0x22, 0x11);  // blue, green, red
  dest.Blt(0, 0, 2, 1, &src, 0, 0, 0);
  dest.Blt(2, 0, 2, 1, &src, 0, 0, 1);
  dest.StretchBlt(0, 1, 4, 1, &src, 0, 0, 2, 1, 0);
  EXPECT_EQ(std::vector<uint32_t>({0x112233, 0x1E140A, K, 0x1E140A, 0x112233, 0x112233, 0x1E140A, 0x1E140A}),
            AllPixels(dest, false));
}

TEST_F(DibTest, GridLinesAndFrames) {
  DIB_CLASS dib;
  ASSERT_EQ(1, dib.Create(80, 80, 24, 0));
  dib.Clear(RGB(0, 0, 0));
  dib.DrawGrid(8, 8, 64, 64, 32, 16, RGB(255, 255, 255));
  GdiFlush();
  std::vector<int> vColumns, vRows;
  for (int x = 0; x < 80; ++x)
    if (Px(dib, x, 12) == W) vColumns.push_back(x);
  for (int y = 0; y < 80; ++y)
    if (Px(dib, 12, y) == W) vRows.push_back(y);
  EXPECT_EQ(std::vector<int>({8, 40, 71, 72}), vColumns) << "x + 0, 32, 64 and x + 63";
  EXPECT_EQ(std::vector<int>({8, 24, 40, 56, 71, 72}), vRows) << "y + 0, 16, 32, 48, 64 and y + 63";
  EXPECT_EQ(K, Px(dib, 72, 72)) << "lines stop before their end points";
  EXPECT_EQ(nullptr, dib.m_hPen) << "the grid's pen is gone";

  dib.DrawGrid(0, 0, 80, 80, 0, 16, RGB(255, 0, 0));
  EXPECT_EQ(K, Px(dib, 0, 1)) << "a zero cell size draws nothing";

  DIB_CLASS frame;
  ASSERT_EQ(1, frame.Create(10, 8, 24, 0));
  frame.ClearRGB(0, 0, 0);
  ASSERT_EQ(1, frame.SetPen(PS_SOLID, 1, RGB(0, 255, 0)));
  frame.FrameRect(2, 1, 5, 4);
  std::vector<uint32_t> v = AllPixels(frame, false);
  int nGreen = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      bool bEdge = (x >= 2 && x <= 7 && (y == 1 || y == 5)) || ((x == 2 || x == 7) && y >= 1 && y <= 5);
      EXPECT_EQ(bEdge ? 0x00FF00u : K, v[y * 10 + x]) << x << "," << y;
      nGreen += bEdge;
    }
  EXPECT_EQ(18, nGreen);
}

// First row holding a pixel of the colour, or -1.
int TopRow(const DIB_CLASS& dib, int y0, int y1, uint32_t nColor) {
  GdiFlush();
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < dib.m_nWidth; ++x)
      if (Px(dib, x, y) == nColor) return y;
  return -1;
}

TEST_F(DibTest, TextLinesAreTwentyPixelsApart) {
  DIB_CLASS dib;
  ASSERT_EQ(1, dib.Create(120, 60, 24, 0));
  dib.SetFont("ＭＳ ゴシック", 0, 16);
  ASSERT_NE(nullptr, dib.m_hFont);
  dib.ClearRGB(0, 0, 0);
  dib.TextOut(4, 2, "I\nI", RGB(255, 255, 255), TRANSPARENT);
  int nFirst = TopRow(dib, 0, 20, W);
  int nSecond = TopRow(dib, 20, 60, W);
  ASSERT_GE(nFirst, 0);
  EXPECT_EQ(nFirst + 20, nSecond);

  // TextOutF draws the formatted text in white on a transparent background.
  DIB_CLASS a, b;
  ASSERT_EQ(1, a.Create(120, 24, 24, 0));
  ASSERT_EQ(1, b.Create(120, 24, 24, 0));
  a.ClearRGB(40, 0, 0);
  b.ClearRGB(40, 0, 0);
  a.TextOutF(2, 2, "%d%%%s", 42, "表");
  b.TextOut(2, 2, "42%表", RGB(255, 255, 255), TRANSPARENT);
  EXPECT_EQ(AllPixels(b, false), AllPixels(a, false));
  EXPECT_NE(-1, TopRow(a, 0, 24, W));
  EXPECT_EQ(-1, TopRow(a, 0, 24, 0x000000)) << "the background is left as it was";
}

TEST_F(DibTest, CreateLayouts) {
  DIB_CLASS dib32;
  ASSERT_EQ(1, dib32.Create(3, 2, 32, 1));
  GdiFlush();
  EXPECT_EQ(255, dib32.m_lpBits[0]) << "new images are white";
  SetPixel(dib32.m_hDC, 0, 0, RGB(1, 2, 3));
  GdiFlush();
  // Bottom-up, four bytes a pixel: the top-left pixel is the first of the last row.
  const BYTE* p = dib32.m_lpBits + 12;
  EXPECT_EQ(3, p[0]);
  EXPECT_EQ(2, p[1]);
  EXPECT_EQ(1, p[2]);
  EXPECT_NE(nullptr, dib32.m_lpMaskBits);
  EXPECT_EQ(32, dib32.m_Bitmap.bmBitsPixel);

  dib32.Destroy();
  EXPECT_EQ(nullptr, dib32.m_hDC);
  EXPECT_EQ(nullptr, dib32.m_hMaskDC);
  EXPECT_EQ(nullptr, dib32.m_lpBits);

  DIB_CLASS dib24;
  ASSERT_EQ(1, dib24.Create(2, 2, 24, 0));
  dib24.ClearRGB(0x10, 0x20, 0x30);
  EXPECT_EQ(std::vector<uint32_t>(4, 0x302010), AllPixels(dib24, false));
  EXPECT_NE(nullptr, dib24.m_hPen) << "the clearing pen stays selected";
  EXPECT_EQ(8, dib24.Stride());
}

TEST(DibLineLength, CountsToTheFirstLineBreak) {
  EXPECT_EQ(0, LineLength(""));
  EXPECT_EQ(3, LineLength("abc"));
  EXPECT_EQ(3, LineLength("表a\nb")) << "bytes, not characters";
  EXPECT_EQ(0, LineLength("\nb"));
}

}  // namespace
