// The drawing library's share of the game's start-up on a copy of the sample
// project: report lines, the 48 start-up slots, fonts and class textures, a
// missing window image, an optional sheet, PNG over BMP, and a device reset.
#include "base/log.h"
#include "game/engine/charatex.h"
#include "game/engine/dd_menu.h"
#include "game/engine/dd_report.h"
#include "game/engine/font.h"
#include "game/scenes/party.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

using ddtest::FOLDER_SCOPE;
using ddtest::HasLine;
using ddtest::PIXELS;
using ddtest::ReadLines;
using ddtest::ReadPixels;

class StartupTest : public ddtest::DrawTest {
 protected:
  StartupTest() { m_bStartLater = true; }
  void SetUp() override {
    DrawTest::SetUp();
    m_strDir = guikit::MakeTempDir("dd_startup");
    ASSERT_TRUE(guikit::CopyTree(guikit::SampleDir(), m_strDir));
    m_lpFolder = new FOLDER_SCOPE(m_strDir);
    ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
    ASSERT_EQ(1, g_System.LoadFromFile("data\\database\\System.dat"));
    ASSERT_EQ(1, LoadVectorFile(&g_ClassList, "data\\database\\Class.dat"));
  }
  void TearDown() override {
    ReleaseClassCharaTextures();
    g_ClassCharaTextures.Clear();
    g_ClassList.Clear();
    DrawTest::TearDown();
    delete m_lpFolder;
    g_ReportLogPath[0] = '\0';
  }
  // The drawing steps of the game's start-up, in its order.
  bool StartLikeTheGame() {
    if (!Start()) return false;
    LinkCharaSheetPairs();
    WriteDisplayReport(1);
    DDSetTransmit(g_System.m_nTransR, g_System.m_nTransG, g_System.m_nTransB);
    if (!DDLoadSurfaceTable(g_Surfaces, g_StartupSurfaceSlots, STARTUP_SURFACE_COUNT)) return false;
    DDReloadWindowSkin(&g_Party);
    DrawGreyMapChara(&g_Surfaces[SLOT_GREY_MAP_CHARA]);
    SetFontDescFaces(g_System.m_nFont);
    DDCreateFonts(g_Fonts, g_FontDescs, FONT_COUNT);
    g_MainFont.m_bCenter = g_System.m_bEvenSpacing;
    BuildClassCharaTextures();
    return true;
  }
  bool HasTexture(int nSlot) { return g_Surfaces[nSlot].lpDT && g_Surfaces[nSlot].lpDT->lpTexture; }

  std::string m_strDir;
  FOLDER_SCOPE* m_lpFolder = nullptr;
};

TEST_F(StartupTest, SampleProjectStarts) {
  guikit::MessageBoxRecorder boxes;
  ASSERT_TRUE(StartLikeTheGame());
  EXPECT_TRUE(boxes.Boxes().empty());
  std::vector<std::string> v = ReadLines("Report_Game.txt");
  EXPECT_TRUE(HasLine(v, "Device HAL-HARD") || HasLine(v, "Device HAL-SOFT"));
  EXPECT_TRUE(HasLine(v, "X8R8G8B8"));
  EXPECT_TRUE(HasLine(v, "Mode : Window"));
  EXPECT_TRUE(HasLine(v, "Bpp : 32"));
  EXPECT_TRUE(HasLine(v, "---デバイス0"));
  // Every start-up slot whose image the sample has is loaded; the optional
  // sheets 2 to 8 are missing and stay empty.
  for (int nSlot : g_StartupSurfaceSlots) {
    const SURFACE_SPEC& spec = g_SurfaceSpecs[nSlot];
    bool bMissing = spec.bOptional && ((nSlot >= 14 && nSlot <= 27) || (nSlot >= 30 && nSlot <= 43) || nSlot == 1);
    if (spec.bRecordOnly || bMissing) continue;
    EXPECT_TRUE(HasTexture(nSlot)) << nSlot;
  }
  EXPECT_FALSE(HasTexture(14));
  EXPECT_EQ(g_Surfaces[12].nWidth, g_Surfaces[13].nWidth);  // the record-only mirror view
  EXPECT_EQ(2 * g_ClassList.Size(), g_ClassCharaTextures.Size());
  for (int c = 0; c < g_ClassList.Size(); ++c) {
    ASSERT_NE(nullptr, g_ClassCharaTextures[2 * c].lpDT);
    EXPECT_NE(nullptr, g_ClassCharaTextures[2 * c].lpDT->lpTexture) << c;
    EXPECT_EQ(&g_ClassCharaTextures[2 * c], g_ClassCharaTextures[2 * c + 1].lpMirrorSrc);
  }
  // The frame-rate line of "ShowFps" 2.
  g_SubFont.PrintfWindow(&g_BackBufferSD, 1, 1, 0, 0, "FPS%2d(%2d)", 60, 12);
  EXPECT_EQ(0xFAFAFAu, ReadPixels(&g_BackBufferSD).Rgb(91, 0));
  DDPresent();
}

TEST_F(StartupTest, MissingWindowImageEndsTheStart) {
  ASSERT_TRUE(DeleteFileA("image\\Window.png"));
  guikit::MessageBoxRecorder boxes;
  EXPECT_FALSE(StartLikeTheGame());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("image\\Window.* の読み込みに失敗！", boxes.Boxes()[0].strText);
}

TEST_F(StartupTest, TitlePngWinsOverTitleBmp) {
  kit::WriteFixture("image\\Title.bmp", kit::MakeBmp(1, 1, 24, "", std::string(4, '\0')));
  ASSERT_TRUE(StartLikeTheGame());
  const int slot[] = {8};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slot, 1));
  EXPECT_EQ(640, g_Surfaces[8].nWidth);
}

TEST_F(StartupTest, DeviceResetBringsEverythingBack) {
  ASSERT_TRUE(StartLikeTheGame());
  PIXELS sheet = ReadPixels(&g_Surfaces[12]);
  PIXELS grey = ReadPixels(&g_Surfaces[SLOT_GREY_MAP_CHARA]);
  PIXELS chara = ReadPixels(&g_ClassCharaTextures[0]);
  size_t nRegistered = g_SurfaceRegistry.size();

  DDSetCooperativeLevelProc([](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; });
  ASSERT_EQ(1, DDRestoreSurface());
  DDSetCooperativeLevelProc(nullptr);

  EXPECT_EQ(nRegistered, g_SurfaceRegistry.size());
  EXPECT_EQ(sheet.v, ReadPixels(&g_Surfaces[12]).v);  // reloaded from its file
  EXPECT_EQ(0, g_Surfaces[12].bContentsLost);
  EXPECT_EQ(1, g_Surfaces[SLOT_GREY_MAP_CHARA].bContentsLost);
  EXPECT_EQ(1, g_ClassCharaTextures[0].bContentsLost);
  EXPECT_NE(grey.v, ReadPixels(&g_Surfaces[SLOT_GREY_MAP_CHARA]).v);

  EXPECT_EQ(1, RestoreClassCharaTextures());
  RedrawGreyMapCharaIfLost();
  EXPECT_EQ(chara.v, ReadPixels(&g_ClassCharaTextures[0]).v);
  EXPECT_EQ(grey.v, ReadPixels(&g_Surfaces[SLOT_GREY_MAP_CHARA]).v);
  DDClear(&g_BackBufferSD, 0xFF000000);
  g_MainFont.DrawText(&g_BackBufferSD, 10, 10, "MW", 0);
  RECT rc;
  EXPECT_TRUE(ReadPixels(&g_BackBufferSD).Bounds(0, &rc));
}

}  // namespace
