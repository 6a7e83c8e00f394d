// Surfaces from image files and blank: which file a "*" name loads, the colour
// key, texture sizes, record-only views, the registry, the surface table.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "base/log.h"
#include "model/dbtables.h"
#include "tests/game/dd_fixture.h"
#include "tests/game/file_opens.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/robust.h"

namespace {

using ddtest::DrawTest;
using ddtest::FileOpenCounter;
using ddtest::ReadPixels;
using ddtest::WritePng;

class SurfaceTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    m_strDir = guikit::MakeTempDir("dd_surface");
    CreateDirectoryA((m_strDir + "\\image").c_str(), nullptr);
    m_lpFolder = new kit::CurrentFolderScope(m_strDir);
    CreateReportLog("Report_Game.txt");
  }
  void TearDown() override {
    DDReleaseSurface(&m_SD);
    DDReleaseSurface(&m_Work);
    DDSetPictureGoOn(nullptr);
    DrawTest::TearDown();
    delete m_lpFolder;
  }
  std::string m_strDir;
  kit::CurrentFolderScope* m_lpFolder = nullptr;
  DD_SURFACE m_SD;
  DD_SURFACE m_Work;
};

TEST_F(SurfaceTest, StarNamePrefersPngOverBmp) {
  // A blue BMP of 4 by 2 pixels, bottom row first.
  std::string rows;
  for (int i = 0; i < 8; ++i) rows += std::string("\xFF\x00\x00", 3);
  kit::WriteFixture("image\\Title.bmp", kit::MakeBmp(4, 2, 24, "", rows));
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\Title.*", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(4, m_SD.nWidth);
  EXPECT_EQ(0xFF0000FFu, ReadPixels(&m_SD).At(0, 0));
  EXPECT_STREQ("image\\Title.*", m_SD.szFileName);
  EXPECT_STREQ("OffScreenFromFile", m_SD.szSurfaceType);

  DDReleaseSurface(&m_SD);
  WritePng("image\\Title.png", 3, 3, [](int, int) { return 0xFF00FF00; });
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\Title.*", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(3, m_SD.nWidth);
  EXPECT_EQ(0xFF00FF00u, ReadPixels(&m_SD).At(1, 1));
}

// A picture is held in system memory until its first draw hands it to the
// device, which keeps no copy of it in the process; a lock after that makes it
// again from its file in the managed pool, where later draws take it. Its
// pixels, drawn and locked, are the file's at every step.
TEST_F(SurfaceTest, APictureGoesToTheDeviceAtItsFirstDrawAndBackAtALock) {
  auto fnPixel = [](int x, int y) { return 0xFF000000 | (DWORD)(x * 40) << 16 | (DWORD)(y * 60) << 8 | 0x30; };
  WritePng("image\\pic.png", 5, 3, fnPixel);
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\pic.png", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  const size_t nRegistered = g_SurfaceRegistry.size();
  struct Step {
    const char* lpName;
    bool bLock;
    D3DPOOL pool;
  } steps[] = {{"locked before a draw", true, D3DPOOL_SYSTEMMEM},
               {"drawn", false, D3DPOOL_DEFAULT},
               {"locked after the draw", true, D3DPOOL_MANAGED},
               {"drawn after the lock", false, D3DPOOL_MANAGED}};
  for (const Step& st : steps) {
    if (st.bLock) {
      SURFACE_LOCK_CLASS lock;
      ASSERT_TRUE(lock.Lock(&m_SD, 32)) << st.lpName;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(fnPixel(x, y), *lock.Pixel32(x, y)) << st.lpName << " " << x << "," << y;
    } else {
      DDClear(&g_BackBufferSD, 0xFF000000);
      ASSERT_EQ(1, DDBlt(&g_BackBufferSD, 0, 0, 5, 3, &m_SD, 0, 0, DDBLT_COPY)) << st.lpName;
      const ddtest::PIXELS screen = ReadPixels(&g_BackBufferSD);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(fnPixel(x, y) & 0xFFFFFF, screen.Rgb(x, y)) << st.lpName;
    }
    EXPECT_EQ(st.pool, m_SD.lpDT->Desc.Pool) << st.lpName;
    EXPECT_EQ(nRegistered, g_SurfaceRegistry.size()) << st.lpName;
  }
}

// A picture written after its file was read (locked before its first draw) that
// the device refuses at its draw goes to the managed pool with the pixels written,
// not the file's, and is drawn and locked with them from then on.
TEST_F(SurfaceTest, APictureTheDeviceRefusesKeepsItsWrittenPixels) {
  auto fnPixel = [](int x, int y) { return 0xFF000000 | (DWORD)(x * 40) << 16 | (DWORD)(y * 60) << 8 | 0x30; };
  auto fnWritten = [&](int x, int y) { return fnPixel(x, y) ^ 0x00FFFFFF; };
  WritePng("image\\pic.png", 5, 3, fnPixel);
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\pic.png", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  {
    SURFACE_LOCK_CLASS lock;
    ASSERT_TRUE(lock.Lock(&m_SD, 32));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) *lock.Pixel32(x, y) = fnWritten(x, y);
  }
  struct Refusal {
    Refusal() {
      DDSetDevicePoolProc([](IDirect3DDevice9*) { return (HRESULT)D3DERR_OUTOFVIDEOMEMORY; });
    }
    ~Refusal() { DDSetDevicePoolProc(nullptr); }
  } refusal;
  for (int nDraw = 0; nDraw < 2; ++nDraw) {
    DDClear(&g_BackBufferSD, 0xFF000000);
    ASSERT_EQ(1, DDBlt(&g_BackBufferSD, 0, 0, 5, 3, &m_SD, 0, 0, DDBLT_COPY)) << nDraw;
    EXPECT_EQ(D3DPOOL_MANAGED, m_SD.lpDT->Desc.Pool) << nDraw;
    const ddtest::PIXELS screen = ReadPixels(&g_BackBufferSD);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) ASSERT_EQ(fnWritten(x, y) & 0xFFFFFF, screen.Rgb(x, y)) << nDraw;
  }
  SURFACE_LOCK_CLASS lock;
  ASSERT_TRUE(lock.Lock(&m_SD, 32));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(fnWritten(x, y), *lock.Pixel32(x, y)) << x << "," << y;
}

TEST_F(SurfaceTest, PngExtensionInAnyCaseLoadsAsPng) {
  for (const char* lpName : {"image\\a.png", "image\\b.PNG", "image\\c.Png"}) {
    WritePng(lpName, 2, 2, [](int, int) { return 0xFF102030; });
    EXPECT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, lpName, 0, 32, 0, 0, 0, 0, 0, 0, 0)) << lpName;
    EXPECT_EQ(2, m_SD.nHeight) << lpName;
    DDReleaseSurface(&m_SD);
  }
}

TEST_F(SurfaceTest, UnreadableImagesAreReported) {
  kit::WriteFixture("image\\fake.png", kit::MakeBmp(1, 1, 24, "", std::string(4, '\0')));
  EXPECT_EQ(DDRESULT_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&m_SD, "image\\fake.png", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(DDRESULT_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&m_SD, "image\\none.*", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(DDRESULT_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&m_SD, "", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  kit::WriteFixture("image\\bad.bmp", "XM" + std::string(60, '\0'));
  EXPECT_EQ(DDRESULT_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&m_SD, "image\\bad.bmp", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  std::vector<std::string> v = ddtest::ReadLines("Report_Game.txt");
  EXPECT_TRUE(ddtest::HasLine(v, "image\\fake.png はpngファイルではありません！"));
  EXPECT_TRUE(ddtest::HasLine(v, "LoadImage Err image\\none.png(bmp)"));
  EXPECT_TRUE(ddtest::HasLine(v, "image\\bad.bmp はビットマップファイルではありません！"));
  EXPECT_FALSE(DDCheckResult(DDRESULT_LOADIMAGE_ERR));
  EXPECT_TRUE(DDCheckResult(DDRESULT_MIRROR_ERR));
}

TEST_F(SurfaceTest, TransparentColourIsKeyedOut) {
  auto fn = [](int x, int) { return x == 0 ? 0xFF000000 : (x == 1 ? 0xFFFF00FF : 0xFF808080); };
  WritePng("image\\key.png", 3, 1, fn);
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\key.png", 1, 32, 0, 0, 0, 0, 0, 0, 0));
  ddtest::PIXELS px = ReadPixels(&m_SD);
  EXPECT_EQ(0u, px.At(0, 0) >> 24);
  EXPECT_EQ(0xFFFF00FFu, px.At(1, 0));
  EXPECT_EQ(1, m_SD.lpDT->bColorKey);
  DDReleaseSurface(&m_SD);
  DDSetTransmit(255, 0, 255);
  EXPECT_EQ(0xFFFF00FFu, g_D3DContext->dwColorKey);
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\key.png", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  px = ReadPixels(&m_SD);
  EXPECT_EQ(0xFF000000u, px.At(0, 0));
  EXPECT_EQ(0u, px.At(1, 0) >> 24);
}

// Every PNG form loads as 8-bit blue, green, red, alpha: palettes and their
// transparency, grey of 1 to 16 bits, 16-bit channels rounded; the transparent
// colour loses its alpha; the texture beyond the picture is transparent black.
TEST_F(SurfaceTest, PngFormsLoadAsEightBitColourWithAlpha) {
  DDSetTransmit(255, 0, 255);
  g_D3DContext->bPow2Textures = 1;
  struct Case {
    const char* lpName;
    int nDepth, nColorType;
    std::string strRow;
    std::vector<std::pair<std::string, std::string>> vChunks;
    std::vector<DWORD> vPixels;
  } cases[] = {
      {"rgb", 8, 2, kit::Bytes({0, 10, 20, 30, 255, 0, 255, 0, 0, 0}), {}, {0xFF0A141E, 0x00FF00FF, 0xFF000000}},
      {"rgba",
       8,
       6,
       kit::Bytes({0, 10, 20, 30, 64, 255, 0, 255, 255, 255, 0, 255, 128}),
       {},
       {0x400A141E, 0x00FF00FF, 0x80FF00FF}},
      {"palette with transparency",
       8,
       3,
       kit::Bytes({0, 0, 1, 2, 3}),
       {{"PLTE", kit::Bytes({1, 2, 3, 255, 0, 255, 7, 8, 9, 40, 50, 60})}, {"tRNS", kit::Bytes({0x80})}},
       {0x80010203, 0x00FF00FF, 0xFF070809, 0xFF28323C}},
      {"grey 1-bit", 1, 0, kit::Bytes({0, 0x80}), {}, {0xFFFFFFFF, 0xFF000000}},
      {"grey 16-bit", 16, 0, kit::Bytes({0, 0x80, 0x80, 0x12, 0x34}), {}, {0xFF808080, 0xFF121212}},
      {"grey with alpha", 8, 4, kit::Bytes({0, 0x40, 0x80}), {}, {0x80404040}},
      {"rgb 16-bit", 16, 2, kit::Bytes({0, 0xFF, 0xFF, 0x00, 0x80, 0x00, 0x7F}), {}, {0xFFFF0000}},
  };
  for (const Case& c : cases) {
    int w = (int)c.vPixels.size();
    kit::WriteFixture("image\\form.png", guikit::MakePng(w, 1, c.nDepth, c.nColorType, c.strRow, c.vChunks));
    ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\form.png", 1, 32, 0, 0, 0, 0, 0, 0, 0)) << c.lpName;
    ddtest::PIXELS px = ReadPixels(&m_SD);
    for (int x = 0; x < w; ++x) EXPECT_EQ(c.vPixels[x], px.At(x, 0)) << c.lpName << " pixel " << x;
    D3DLOCKED_RECT lock;
    ASSERT_TRUE(SUCCEEDED(m_SD.lpDT->lpSurface->LockRect(&lock, nullptr, D3DLOCK_READONLY)));
    for (int x = w; x < m_SD.nTexWidth; ++x)
      EXPECT_EQ(0u, static_cast<const DWORD*>(lock.pBits)[x]) << c.lpName << " beyond, " << x;
    m_SD.lpDT->lpSurface->UnlockRect();
    DDReleaseSurface(&m_SD);
  }
}

// The game applies no gamma: its gamma chunks are skipped like any chunk the
// decoding does not use, damaged or not, and the pixels load as stored.
TEST_F(SurfaceTest, PngChunksNoDecodingUsesAreSkipped) {
  const std::string row = kit::Bytes({0, 128, 64, 255, 0, 10, 200});
  const std::string png = guikit::MakePng(
      2, 1, 8, 2, row,
      {{"gAMA", kit::Be32(100000)}, {"sRGB", kit::Bytes({0})}, {"tEXt", std::string("Comment\0text", 12)}});
  for (const char* lpType : {"gAMA", "sRGB", "tEXt"}) {
    kit::WriteFixture("image\\chunks.png", kit::BadChunkSum(png, lpType));
    ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\chunks.png", 1, 32, 0, 0, 0, 0, 0, 0, 0)) << lpType;
    ddtest::PIXELS px = ReadPixels(&m_SD);
    EXPECT_EQ(0xFF8040FFu, px.At(0, 0)) << lpType;
    EXPECT_EQ(0xFF000AC8u, px.At(1, 0)) << lpType;
    DDReleaseSurface(&m_SD);
  }
}

// The image stream's window is the one its zlib header declares, as libpng takes
// it: a stream that copies from 16 KB back under a 256-byte window is refused by
// the proof, with the reader's report, before any texture of either pool is made;
// the same stream under a 32 KB window loads with its pixels.
TEST_F(SurfaceTest, TheStreamsOwnWindowBoundsItsCopies) {
  DDSetTransmit(255, 0, 255);
  const std::vector<uint32_t> vPixels = kit::WindowPngPixels(16);
  for (int nMemoryType : {DTMEMORYTYPE_VIDEO_RT, DTMEMORYTYPE_SYSTEM}) {
    kit::WriteFixture("image\\window.png", kit::PngWithWindow(16, 15));
    ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\window.png", 1, 32, 0, nMemoryType, 0, 0, 0, 0, 0));
    ddtest::PIXELS px = ReadPixels(&m_SD);
    size_t nWrong = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 4095; ++x) nWrong += px.At(x, y) != vPixels[(size_t)y * 4095 + x];
    EXPECT_EQ(0u, nWrong) << nMemoryType;
    DDReleaseSurface(&m_SD);

    kit::WriteFixture("image\\window.png", kit::PngWithWindow(16, 8));
    size_t nReport = guikit::ReadFileBytes("Report_Game.txt").size();
    size_t nRegistered = g_SurfaceRegistry.size();
    UINT nTextureMemory = g_D3DDevice->GetAvailableTextureMem();
    EXPECT_EQ(DDRESULT_LOADIMAGE_ERR,
              DDCreateSurfaceFromFile(&m_SD, "image\\window.png", 1, 32, 0, nMemoryType, 0, 0, 0, 0, 0));
    EXPECT_EQ(nullptr, m_SD.lpDT->lpTexture);
    EXPECT_EQ(nRegistered, g_SurfaceRegistry.size());
    EXPECT_EQ(nTextureMemory, g_D3DDevice->GetAvailableTextureMem());
    std::string report = guikit::ReadFileBytes("Report_Game.txt").substr(nReport);
    EXPECT_NE(std::string::npos,
              report.find("image\\window.png が読み込めません！\r\nファイルが不正、もしくは対応していない形式です。 -5"))
        << report;
    EXPECT_EQ(std::string::npos, report.find("テクスチャの作成に失敗")) << report;
    DDReleaseSurface(&m_SD);
  }
}

// Every form of PNG, plain and interlaced, loads with its pixels; the transparent
// colour loses its alpha.
TEST_F(SurfaceTest, EveryPngFormLoadsWithItsPixels) {
  DDSetTransmit(255, 0, 255);
  for (const kit::PNG_PICTURE& pic : kit::WellFormedPngs()) {
    kit::WriteFixture("image\\form.png", pic.bytes);
    ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\form.png", 1, 32, 0, 0, 0, 0, 0, 0, 0))
        << pic.strName;
    ASSERT_EQ(pic.nWidth, m_SD.nWidth) << pic.strName;
    ASSERT_EQ(pic.nHeight, m_SD.nHeight) << pic.strName;
    ddtest::PIXELS px = ReadPixels(&m_SD);
    size_t nWrong = 0;
    for (int y = 0; y < pic.nHeight; ++y)
      for (int x = 0; x < pic.nWidth; ++x) {
        uint32_t nExpected = pic.vPixels[(size_t)y * pic.nWidth + x];
        if (nExpected == 0xFFFF00FF) nExpected = 0x00FF00FF;
        if (px.At(x, y) != nExpected && nWrong++ < 3)
          ADD_FAILURE() << pic.strName << ", pixel " << x << ", " << y << ": " << std::hex << px.At(x, y) << " for "
                        << nExpected;
      }
    EXPECT_EQ(0u, nWrong) << pic.strName;
    DDReleaseSurface(&m_SD);
  }
}

// The most compressible pictures, all zeros at zlib's best, load with their
// pixels: every form plain and interlaced, and grey, palette, RGB and RGBA forms,
// plain and interlaced, at the largest side the device allows, up to 16384.
TEST_F(SurfaceTest, MostCompressiblePngsLoad) {
  DDSetTransmit(255, 0, 255);
  const int nLargest = (int)std::min<DWORD>(
      16384, std::min(g_D3DContext->Caps.MaxTextureWidth, g_D3DContext->Caps.MaxTextureHeight));
  printf("[ largest  ] %d x %d\n", nLargest, nLargest);
  using Case = kit::ZEROS_CASE;
  std::vector<Case> cases = kit::EveryZerosForm(1024);
  for (const Case& c : {Case{0, nLargest, false}, Case{0, nLargest, true}, Case{6, nLargest, false},
                        Case{4, nLargest, true}, Case{9, nLargest, false}, Case{12, nLargest, true}})
    cases.push_back(c);
  for (const Case& c : cases) {
    kit::ZEROS_PNG pic = kit::ZerosPng(c.nForm, c.nSide, c.bInterlaced);
    kit::WriteFixture("image\\zeros.png", pic.bytes);
    ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\zeros.png", 1, 32, 0, 0, 0, 0, 0, 0, 0))
        << pic.strName;
    ASSERT_EQ(c.nSide, m_SD.nWidth) << pic.strName;
    ASSERT_EQ(c.nSide, m_SD.nHeight) << pic.strName;
    D3DLOCKED_RECT lock;
    ASSERT_TRUE(SUCCEEDED(m_SD.lpDT->lpSurface->LockRect(&lock, nullptr, D3DLOCK_READONLY))) << pic.strName;
    size_t nWrong = 0;
    for (int y = 0; y < c.nSide; ++y) {
      const DWORD* p = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(lock.pBits) + (size_t)lock.Pitch * y);
      for (int x = 0; x < c.nSide; ++x)
        if (p[x] != pic.nPixel) ++nWrong;
    }
    m_SD.lpDT->lpSurface->UnlockRect();
    EXPECT_EQ(0u, nWrong) << pic.strName;
    DDReleaseSurface(&m_SD);
  }
}

TEST_F(SurfaceTest, TextureSizesFollowTheDeviceRules) {
  WritePng("image\\odd.png", 100, 60, [](int, int) { return 0xFF404040; });
  struct Case {
    int bPow2, bSquare, nTexW, nTexH;
  } cases[] = {{1, 0, 128, 64}, {1, 1, 128, 128}};
  for (const Case& c : cases) {
    g_D3DContext->bPow2Textures = c.bPow2;
    g_D3DContext->bSquareTextures = c.bSquare;
    ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\odd.png", 0, 32, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(100, m_SD.nWidth);
    EXPECT_EQ(60, m_SD.nHeight);
    EXPECT_EQ(c.nTexW, m_SD.nTexWidth);
    EXPECT_EQ(c.nTexH, m_SD.nTexHeight);
    DDReleaseSurface(&m_SD);
    ASSERT_TRUE(DDCreateSurface(&m_SD, 100, 60, 0, 0, 0, 0, 0));
    EXPECT_EQ(c.nTexW, m_SD.nTexWidth);
    EXPECT_EQ(c.nTexH, m_SD.nTexHeight);
    DDReleaseSurface(&m_SD);
  }
}

// A size that is not positive, or beyond the device's largest texture (on a device
// that wants powers of two too), is refused before the decoder sees the file.
TEST_F(SurfaceTest, PictureSizesOutsideTheDeviceAreRefused) {
  std::string rows;
  for (int i = 0; i < 8; ++i) rows += std::string("\xFF\x00\x00", 3);
  const std::string good = kit::MakeBmp(4, 2, 24, "", rows);
  const int kMax = (int)g_D3DContext->Caps.MaxTextureWidth;
  ASSERT_GT(kMax, 0);
  struct Case {
    int nWidth, nHeight;
  } cases[] = {{0, 2},        {-4, 2},     {4, 0},        {4, INT_MIN},           {INT_MIN, 2}, {65536, 65536},
               {INT_MAX, 2},  {4, INT_MAX}, {kMax + 1, 2}, {0x40000001, 0x40000001}, {4, -65536}};
  for (int bPow2 : {0, 1}) {
    g_D3DContext->bPow2Textures = bPow2;
    for (const Case& c : cases) {
      std::string bytes = good;
      bytes.replace(18, 4, kit::Le32((unsigned)c.nWidth)).replace(22, 4, kit::Le32((unsigned)c.nHeight));
      kit::WriteFixture("image\\big.bmp", bytes);
      EXPECT_EQ(DDRESULT_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&m_SD, "image\\big.*", 0, 32, 0, 0, 0, 0, 0, 0, 0))
          << c.nWidth << " x " << c.nHeight << " pow2 " << bPow2;
      EXPECT_EQ(nullptr, m_SD.lpDT->lpTexture);
      DDReleaseSurface(&m_SD);
    }
  }
  EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines("Report_Game.txt"), "LoadImage Err image\\big.png(bmp)"));
  kit::WriteFixture("image\\big.bmp", good);
  EXPECT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\big.*", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(4, m_SD.nTexWidth) << "a power of two stays";
  DDReleaseSurface(&m_SD);
  // A top-down picture stores its height negated and loads as the editor loads it.
  kit::WriteFixture("image\\big.bmp", std::string(good).replace(22, 4, kit::Le32((unsigned)-2)));
  EXPECT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\big.*", 0, 32, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(2, m_SD.nHeight);
}

TEST_F(SurfaceTest, RecordOnlyTakesTheSizeAndNoTexture) {
  WritePng("image\\sheet.png", 96, 48, [](int, int) { return 0xFF404040; });
  size_t nRegistered = g_SurfaceRegistry.size();
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\sheet.png", 1, 32, 1, 0, 1, 0, 48, 0, 0));
  EXPECT_EQ(96, m_SD.nWidth);
  EXPECT_EQ(48, m_SD.nHeight);
  EXPECT_EQ(48, m_SD.nMirrorWidth);
  EXPECT_EQ(nullptr, m_SD.lpDT->lpTexture);
  EXPECT_EQ(nRegistered, g_SurfaceRegistry.size());
}

// A render target holds a system-memory twin only while it is locked: the lock
// reads and writes the target's pixels through it, the unlock lets it go, and a
// second lock makes another.
TEST_F(SurfaceTest, ATargetsTwinLivesWhileItIsLocked) {
  ASSERT_TRUE(DDCreateSurface(&m_SD, 4, 2, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  EXPECT_EQ(nullptr, m_SD.lpDT->lpSystemSurface);
  DDFillRect(&m_SD, 0, 0, 4, 2, 0xFF102030);
  EXPECT_EQ(nullptr, m_SD.lpDT->lpSystemSurface) << "a fill by the device";
  for (DWORD dwWrite : {0xFF445566u, 0xFF778899u}) {
    {
      SURFACE_LOCK_CLASS lock;
      ASSERT_TRUE(lock.Lock(&m_SD, 32));
      EXPECT_NE(nullptr, m_SD.lpDT->lpSystemSurface);
      EXPECT_EQ(0xFF102030u, *lock.Pixel32(0, 1));
      *lock.Pixel32(1, 1) = dwWrite;
    }
    EXPECT_EQ(nullptr, m_SD.lpDT->lpSystemSurface) << "the unlock keeps no copy";
    EXPECT_EQ(dwWrite, ReadPixels(&m_SD).At(1, 1));
    EXPECT_EQ(0xFF102030u, ReadPixels(&m_SD).At(0, 1));
  }
}

TEST_F(SurfaceTest, ReleaseTwiceAndRegistry) {
  ASSERT_TRUE(DDCreateSurface(&m_SD, 8, 8, 1, 0, 0, 0, 0));
  EXPECT_EQ(&m_SD, g_SurfaceRegistry.back());
  EXPECT_STREQ("E", m_SD.szFileName);
  EXPECT_STREQ("OffScreen", m_SD.szSurfaceType);
  // A new keyed render target starts as the opaque transparent colour.
  EXPECT_EQ(0xFF000000u, ReadPixels(&m_SD).At(3, 3));
  DDReleaseSurface(&m_SD);
  DDReleaseSurface(&m_SD);
  EXPECT_EQ(nullptr, m_SD.lpDT);
  for (DD_SURFACE* p : g_SurfaceRegistry) EXPECT_NE(&m_SD, p);
}

TEST_F(SurfaceTest, GrowingVectorKeepsTheRegistryOnItsRecords) {
  VECTOR_CLASS<DD_SURFACE> v;
  VECTOR_CLASS<SURFACE_SPEC> vSpecs;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DDCreateWorkSurface(&v, &vSpecs, 16, 16, 1, 0, 0, 0));
  ASSERT_EQ(5, vSpecs.Size());
  for (DD_SURFACE& sd : v) {
    int n = 0;
    for (DD_SURFACE* p : g_SurfaceRegistry) n += p == &sd;
    EXPECT_EQ(1, n);
  }
  std::list<DD_SURFACE> list;
  std::list<SURFACE_SPEC> listSpecs;
  ASSERT_TRUE(DDCreateSurfaceInList(&list, &listSpecs, 8, 8, 0, 0, 0, 0));
  ASSERT_TRUE(DDCreateSurfaceInList(&list, &listSpecs, 4, 4, 0, 0, 0, 0));
  DD_SURFACE* lpFirst = &list.front();
  EXPECT_EQ(1, DDReleaseFromList(&list, &listSpecs, lpFirst));
  EXPECT_EQ(0, DDReleaseFromList(&list, &listSpecs, lpFirst));
  EXPECT_EQ(1u, listSpecs.size());
  EXPECT_EQ(4, list.front().nWidth);
  DDReleaseSurfaceList(&list);
  for (DD_SURFACE& sd : v) DDReleaseSurface(&sd);
}

TEST_F(SurfaceTest, LongNamesAreCutAtAWholeCharacter) {
  std::string strName;
  while (strName.size() < 300) strName += "画";
  EXPECT_EQ(DDRESULT_LOADIMAGE_ERR, DDCreateSurfaceFromFile(&m_SD, strName.c_str(), 0, 32, 0, 0, 0, 0, 0, 0, 0));
  size_t n = strlen(m_SD.szFileName);
  EXPECT_EQ(258u, n);
  EXPECT_EQ(strName.substr(0, n), m_SD.szFileName);
}

TEST_F(SurfaceTest, TableLoadsSlotsAndStopsAtARequiredMissingImage) {
  guikit::MessageBoxRecorder boxes;
  WritePng("image\\Symbol.png", 32, 32, [](int, int) { return 0xFF00FF00; });
  const int slots[] = {49, 1, 10, 6};
  EXPECT_FALSE(DDLoadSurfaceTable(g_Surfaces, slots, 4));
  EXPECT_EQ(512, g_Surfaces[49].nWidth);
  EXPECT_EQ(640, g_Surfaces[49].nHeight);
  EXPECT_EQ(nullptr, g_Surfaces[1].lpDT ? g_Surfaces[1].lpDT->lpTexture : nullptr);  // optional, missing
  ASSERT_NE(nullptr, g_Surfaces[10].lpDT);
  EXPECT_NE(nullptr, g_Surfaces[10].lpDT->lpTexture);
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("image\\Window.* の読み込みに失敗！", boxes.Boxes()[0].strText);
  const int optional[] = {1, 14};
  EXPECT_TRUE(DDLoadSurfaceTable(g_Surfaces, optional, 2));
}

// A missing optional picture is reported once, not again for the view of it
// (record only) that follows it in the table; a view of a picture that is there
// still takes its size.
TEST_F(SurfaceTest, AMissingOptionalPictureIsReportedOnce) {
  WritePng("image\\Character3.png", 96, 48, [](int, int) { return 0xFF00FF00; });
  const int slots[] = {14, 15, 28, 29, 16, 17};  // Character2, Character1_color, Character3, each with its view
  EXPECT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 6));
  EXPECT_EQ(96, g_Surfaces[17].nWidth);
  std::vector<std::string> v = ddtest::ReadLines("Report_Game.txt");
  for (const char* lpLine :
       {"LoadImage Err image\\Character2.png(bmp)", "LoadImage Err image\\Character1_color.png(bmp)"})
    EXPECT_EQ(1, std::count(v.begin(), v.end(), lpLine)) << lpLine;
  EXPECT_EQ(0, std::count(v.begin(), v.end(), "LoadImage Err image\\Character3.png(bmp)"));
}

// A view of a picture (record only) takes its size from the slot before it, which
// has just loaded the same file: the file is opened once for the two.
TEST_F(SurfaceTest, AViewTakesItsSizeFromItsBase) {
  WritePng("image\\Character2.png", 96, 48, [](int, int) { return 0xFF00FF00; });
  const int slots[] = {14, 15};
  FileOpenCounter opens;
  EXPECT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 2));
  EXPECT_EQ(1, opens.Count("image\\Character2.png"));
  EXPECT_EQ(96, g_Surfaces[15].nWidth);
  EXPECT_EQ(48, g_Surfaces[15].nHeight);
  EXPECT_EQ(48, g_Surfaces[15].nMirrorWidth);
  EXPECT_EQ(nullptr, g_Surfaces[15].lpDT->lpTexture);
}

// A view is held to the device's limits as every slot: a mirrored picture of
// 65536 x 65536 is refused from its header, at its view after its base and at its
// view alone, without a row of it inflated.
TEST_F(SurfaceTest, AViewOfAPictureBeyondTheDeviceIsRefusedFromItsHeader) {
  kit::WriteFixture("image\\Character2.png", kit::Zeros65536Png());
  const std::vector<int> lists[] = {{14, 15}, {15}};
  for (const std::vector<int>& vSlots : lists) {
    // A record keeps the size of the last picture it took.
    DDReleaseSurface(&g_Surfaces[15]);
    g_Surfaces[15].nWidth = g_Surfaces[15].nHeight = 0;
    size_t nReport = guikit::ReadFileBytes("Report_Game.txt").size();
    bool bLoaded = false;
    robust::COST cost =
        robust::Measure([&] { bLoaded = DDLoadSurfaceTable(g_Surfaces, vSlots.data(), (int)vSlots.size()); });
    printf("[ view     ] %d slots: %.3f s, %.3f s of processor\n", (int)vSlots.size(), cost.dSeconds,
           cost.dProcessorSeconds);
    EXPECT_TRUE(bLoaded);
    EXPECT_LT(cost.dProcessorSeconds, 0.25) << vSlots.size();
    EXPECT_EQ(0, g_Surfaces[15].nWidth) << vSlots.size();
    std::string report = guikit::ReadFileBytes("Report_Game.txt").substr(nReport);
    EXPECT_NE(std::string::npos, report.find("このビデオカードでは")) << report;
    EXPECT_EQ(std::string::npos, report.find("形式です。")) << report;
    for (int nSlot : vSlots) EXPECT_EQ(nullptr, g_Surfaces[nSlot].lpDT->lpTexture) << nSlot;
  }
}

// The battle's effect sheets (slots 52 to 59) are read and checked at the table
// load but get their textures only when first drawn or locked, each the same
// picture as a sheet loaded at once; a sheet not used yet holds no texture.
DWORD EffectPixel(int x, int y) { return 0xFF000040 | (DWORD)(x * 3) << 16 | (DWORD)(y * 5) << 8; }

bool InRegistry(const DD_SURFACE* lpSD) {
  return std::find(g_SurfaceRegistry.begin(), g_SurfaceRegistry.end(), lpSD) != g_SurfaceRegistry.end();
}

TEST_F(SurfaceTest, AnEffectSheetGetsItsTextureWhenFirstDrawnOrLocked) {
  WritePng("image\\Effect1.png", 64, 32, EffectPixel);
  WritePng("image\\Effect2.png", 64, 32, EffectPixel);
  ASSERT_EQ(DDRESULT_OK, DDCreateSurfaceFromFile(&m_SD, "image\\Effect1.png", 1, 32, 1, 0, 0, 0, 0, 0, 0));
  const ddtest::PIXELS eager = ReadPixels(&m_SD);
  // The copy a battle's colour shift makes, from the sheet loaded at once.
  ASSERT_TRUE(DDCreateSurface(&m_Work, 64, 32, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
  DDShiftHsvCopy(&m_Work, 0, 0, 64, 32, &m_SD, 0, 0, 0, 255);
  const ddtest::PIXELS shifted = ReadPixels(&m_Work);
  DDClear(&m_Work, 0);
  struct CASE {
    const char* lpHow;
    int nSlot;
    std::function<void(DD_SURFACE*)> fnUse;
  };
  const CASE cases[] = {
      {"drawn", 52, [](DD_SURFACE* lpSD) { DDBlt(&g_BackBufferSD, 0, 0, 64, 32, lpSD, 0, 0, DDBLT_COPY); }},
      {"locked", 53, [&](DD_SURFACE* lpSD) { DDShiftHsvCopy(&m_Work, 0, 0, 64, 32, lpSD, 0, 0, 0, 255); }},
  };
  const int slots[] = {52, 53};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 2));
  // The start-up's go-on check, which a close turns false, does not cut a sheet
  // made where it is drawn.
  DDSetPictureGoOn([] { return false; });
  for (const CASE& c : cases) {
    DD_SURFACE* lpSD = &g_Surfaces[c.nSlot];
    ASSERT_NE(nullptr, lpSD->lpDT) << c.lpHow;
    EXPECT_EQ(nullptr, lpSD->lpDT->lpTexture) << c.lpHow;
    EXPECT_FALSE(InRegistry(lpSD)) << c.lpHow;
    EXPECT_EQ(64, lpSD->nWidth) << c.lpHow;
    EXPECT_EQ(32, lpSD->nHeight) << c.lpHow;
  }
  for (const CASE& c : cases) {
    DD_SURFACE* lpSD = &g_Surfaces[c.nSlot];
    c.fnUse(lpSD);
    ASSERT_NE(nullptr, lpSD->lpDT->lpTexture) << c.lpHow;
    EXPECT_TRUE(InRegistry(lpSD)) << c.lpHow;
    EXPECT_EQ(64, lpSD->nTexWidth) << c.lpHow;
    const ddtest::PIXELS made = ReadPixels(lpSD);
    EXPECT_EQ(eager.v, made.v) << c.lpHow;
  }
  DDSetPictureGoOn(nullptr);
  const ddtest::PIXELS screen = ReadPixels(&g_BackBufferSD);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(EffectPixel(x, y) & 0xFFFFFF, screen.Rgb(x, y)) << x << ", " << y;
  EXPECT_EQ(shifted.v, ReadPixels(&m_Work).v);
}

// A sheet whose file went between the load and its first use is reported once and
// draws nothing; one that cannot be read is refused at the load as before.
TEST_F(SurfaceTest, AnEffectSheetGoneBeforeItsFirstUseIsReportedOnce) {
  guikit::MessageBoxRecorder boxes;
  WritePng("image\\Effect1.png", 64, 32, EffectPixel);
  const int slots[] = {52};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 1));
  ASSERT_TRUE(DeleteFileA("image\\Effect1.png"));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(0, DDBlt(&g_BackBufferSD, 0, 0, 64, 32, &g_Surfaces[52], 0, 0, DDBLT_COPY));
  EXPECT_EQ(nullptr, g_Surfaces[52].lpDT->lpTexture);
  std::vector<std::string> v = ddtest::ReadLines("Report_Game.txt");
  EXPECT_EQ(1, std::count(v.begin(), v.end(), "LoadImage Err image\\Effect1.png(bmp)"));
  EXPECT_TRUE(boxes.Boxes().empty());

  kit::WriteFixture("image\\Effect1.png", "not a picture");
  EXPECT_FALSE(DDLoadSurfaceTable(g_Surfaces, slots, 1));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("image\\Effect1.* の読み込みに失敗！", boxes.Boxes()[0].strText);
}

TEST_F(SurfaceTest, BackgroundRecordReloadsASlot) {
  cEdBack back;
  back.m_nDisplayType = 1;
  back.m_strPath = "image\\back\\Sea.png";
  std::string strOld = g_SurfaceSpecs[64].szFileName;
  CreateDirectoryA("image\\back", nullptr);
  WritePng("image\\back\\Sea.png", 20, 10, [](int, int) { return 0xFF0000FF; });
  DDReloadSurfaceFile(64, &back);
  EXPECT_EQ(20, g_Surfaces[64].nWidth);
  EXPECT_STREQ("image\\back\\Sea.png", g_SurfaceSpecs[64].szFileName);
  back.m_nDisplayType = 2;
  DDReloadSurfaceFile(64, &back);
  EXPECT_EQ(nullptr, g_Surfaces[64].lpDT);
  DDReloadSurfaceFile(64, nullptr);
  EXPECT_EQ(nullptr, g_Surfaces[64].lpDT) << "a row outside its table leaves the slot empty";
  strcpy(g_SurfaceSpecs[64].szFileName, strOld.c_str());
}

}  // namespace
