// Class character textures: each class's row in its colours, the mirrored view,
// colour masks, graphic numbers past the sheets, and the rebuild after a reset.
#include "base/log.h"
#include "framework/shell.h"
#include "game/engine/charatex.h"
#include "model/chara.h"
#include "model/globals.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"

namespace {

using ddtest::MakeSurface;
using ddtest::PIXELS;
using ddtest::ReadPixels;

// Sheets: row r is red of value 100 + 5r; the last column of each 48-pixel cell is white.
DWORD SheetPixel(int x, int y) { return x % 48 == 47 ? 0xFFFFFFFF : 0xFF000000 | (DWORD)(100 + 5 * (y / 48)) << 16; }

class CharaTexTest : public ddtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    CreateReportLog((guikit::MakeTempDir("charatex") + "\\Report_Game.txt").c_str());
    LinkCharaSheetPairs();
    MakeSurface(&g_Surfaces[12], 96, 960, 1, SheetPixel);
    MakeSurface(&g_Surfaces[16], 96, 960, 1, SheetPixel);
    // Mask of sheet 3: only the first cell, red of value 200.
    MakeSurface(&g_Surfaces[32], 96, 960, 1, [](int x, int) { return x < 48 ? 0xFFC80000 : 0u; });
    struct {
      int nGraphic, nHue;
    } classes[] = {{3, 120}, {45, 240}, {1, 0}, {200, 0}};
    for (auto c : classes) {
      cClass cls;
      cls.m_nGraphic = c.nGraphic;
      cls.m_nHue = (short)c.nHue;
      g_ClassList.PushBack(cls);
    }
  }
  void TearDown() override {
    ReleaseClassCharaTextures();
    g_ClassCharaTextures.Clear();
    g_ClassList.Clear();
    DrawTest::TearDown();
  }
};

TEST_F(CharaTexTest, OneTextureAndOneMirrorViewPerClass) {
  BuildClassCharaTextures();
  ASSERT_EQ(8, g_ClassCharaTextures.Size());
  ASSERT_EQ(8, g_ClassCharaSpecs.Size());
  EXPECT_EQ(&g_Surfaces[12], g_Surfaces[13].lpMirrorSrc);
  EXPECT_EQ(&g_Surfaces[42], g_Surfaces[43].lpMirrorSrc);

  // Class 0, sheet 1 row 3, no mask: the whole row turns from red to green.
  PIXELS px = ReadPixels(&g_ClassCharaTextures[0]);
  EXPECT_EQ(96, px.nWidth);
  EXPECT_EQ(48, px.nHeight);
  EXPECT_EQ(0xFF007300u, px.At(0, 0));
  EXPECT_EQ(0xFFF0F0F0u, px.At(47, 47) & 0xFFF0F0F0);  // white stays (near) white
  // Class 1, graphic 45: sheet 3, row 5; only the masked first cell takes the colour.
  px = ReadPixels(&g_ClassCharaTextures[2]);
  EXPECT_EQ(0xFF0000C8u, px.At(0, 0));
  EXPECT_EQ(0xFF7D0000u, px.At(48, 0));
  // Entry 5 draws class 2 mirrored.
  const DD_SURFACE& view = g_ClassCharaTextures[5];
  EXPECT_EQ(&g_ClassCharaTextures[4], view.lpMirrorSrc);
  EXPECT_EQ(48, view.nMirrorWidth);
  EXPECT_EQ(nullptr, view.lpDT->lpTexture);
  DDBlt(&g_BackBufferSD, 0, 0, 48, 48, &g_ClassCharaTextures[5], 0, 0, DDBLT_TRANS);
  DDBlt(&g_BackBufferSD, 100, 0, 48, 48, &g_ClassCharaTextures[4], 0, 0, DDBLT_TRANS);
  px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xF0F0F0u, px.Rgb(0, 0) & 0xF0F0F0);
  EXPECT_EQ(0x690000u, px.Rgb(100, 0));
}

TEST_F(CharaTexTest, GraphicPastTheSheetsGetsABlankTextureAndAReportLine) {
  BuildClassCharaTextures();
  PIXELS px = ReadPixels(&g_ClassCharaTextures[6]);
  ASSERT_EQ(96, px.nWidth);
  EXPECT_EQ(0u, px.At(0, 0) >> 24);
  EXPECT_TRUE(ddtest::HasLine(ddtest::ReadLines(g_ReportLogPath), "キャラ画像番号が不正です！ Class = 3 Graphic = 200"));
}

TEST_F(CharaTexTest, ResetTexturesAreRebuilt) {
  BuildClassCharaTextures();
  EXPECT_EQ(0, RestoreClassCharaTextures());
  DDSetCooperativeLevelProc([](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; });
  ASSERT_EQ(1, DDRestoreSurface());
  DDSetCooperativeLevelProc(nullptr);
  EXPECT_EQ(1, g_ClassCharaTextures[0].bContentsLost);
  EXPECT_EQ(0xFF000000u, ReadPixels(&g_ClassCharaTextures[0]).At(0, 0));  // blank after the reset
  // The sheets are blank render targets here; paint them again as a file reload would.
  ddtest::Paint(&g_Surfaces[12], SheetPixel);
  EXPECT_EQ(1, RestoreClassCharaTextures());
  EXPECT_EQ(0xFF007300u, ReadPixels(&g_ClassCharaTextures[0]).At(0, 0));
  for (DD_SURFACE& sd : g_ClassCharaTextures) EXPECT_EQ(0, sd.bContentsLost);
}

// Sheets and masks from files keep only their records once every class is built;
// a reset builds the classes again from the files, masks included, the same
// pictures as before, and the sheets let their textures go again.
TEST_F(CharaTexTest, SheetsFromFilesGoOnceBuiltAndComeBackForAReset) {
  kit::CurrentFolderScope folder(guikit::MakeTempDir("charatex_files"));
  CreateDirectoryA("image", nullptr);
  ddtest::WritePng("image\\Character1.png", 96, 960, SheetPixel);
  ddtest::WritePng("image\\Character3.png", 96, 960, SheetPixel);
  ddtest::WritePng("image\\Character3_color.png", 96, 960, [](int x, int) { return x < 48 ? 0xFFC80000 : 0u; });
  const int slots[] = {12, 13, 16, 17, 28, 29, 32, 33};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 8));
  LinkCharaSheetPairs();
  BuildClassCharaTextures();
  const int kFileSlots[] = {12, 16, 32};
  for (int nSlot : kFileSlots) {
    EXPECT_EQ(nullptr, g_Surfaces[nSlot].lpDT->lpTexture) << nSlot;
    EXPECT_TRUE(DDHasPicture(&g_Surfaces[nSlot])) << nSlot;
  }
  EXPECT_FALSE(DDHasPicture(&g_Surfaces[28]));  // no mask file for sheet 1
  std::vector<PIXELS> built;
  for (DD_SURFACE& sd : g_ClassCharaTextures)
    if (!sd.lpMirrorSrc) built.push_back(ReadPixels(&sd));
  ASSERT_EQ(4u, built.size());
  EXPECT_EQ(0xFF007300u, built[0].At(0, 0));
  EXPECT_EQ(0xFF0000C8u, built[1].At(0, 0));  // the masked cell in the class's colour
  EXPECT_EQ(0xFF7D0000u, built[1].At(48, 0));

  DDSetCooperativeLevelProc([](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; });
  ASSERT_EQ(1, DDRestoreSurface());
  DDSetCooperativeLevelProc(nullptr);
  ASSERT_EQ(1, RestoreClassCharaTextures());
  size_t n = 0;
  for (DD_SURFACE& sd : g_ClassCharaTextures)
    if (!sd.lpMirrorSrc) {
      EXPECT_EQ(built[n].v, ReadPixels(&sd).v) << "class " << n;
      ++n;
    }
  for (int nSlot : kFileSlots) EXPECT_EQ(nullptr, g_Surfaces[nSlot].lpDT->lpTexture) << nSlot;
  for (int nSlot : slots) DDReleaseSurface(&g_Surfaces[nSlot]);
}

TEST_F(CharaTexTest, ProjectWithoutClassesHasNothingToRestore) {
  g_ClassList.Clear();
  BuildClassCharaTextures();
  EXPECT_EQ(0, g_ClassCharaTextures.Size());
  EXPECT_EQ(0, RestoreClassCharaTextures());
  for (const std::string& strLine : ddtest::ReadLines(g_ReportLogPath))
    EXPECT_EQ(std::string::npos, strLine.find("err V")) << strLine;
}

}  // namespace
