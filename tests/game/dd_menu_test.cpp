// Symbols, command menus, scrolling backgrounds and the grey character sheet.
#include "game/engine/dd_menu.h"
#include "game/engine/font.h"
#include "game/engine/framerate.h"
#include "model/dbtables.h"
#include "model/skill.h"
#include "tests/game/dd_fixture.h"

namespace {

using ddtest::MakeSurface;
using ddtest::PIXELS;
using ddtest::ReadPixels;
typedef ddtest::FontDrawTest MenuTest;

TEST_F(MenuTest, Icon33IsTheSecondIconOfTheSecondRow) {
  DrawIcon16(&g_BackBufferSD, 50, 60, 33);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(34u, px.Rgb(50, 60));
  EXPECT_EQ(34u, px.Rgb(65, 75));
  EXPECT_EQ(0u, px.Rgb(66, 75));
}

TEST_F(MenuTest, CommandMenuOfTwoTwoCharacterNames) {
  VECTOR_CLASS<cCmd> v;
  for (const char* lpName : {"攻撃", "長い名前です", "防御"}) v.PushBack(cCmd(lpName));
  v[1].m_bShown = 0;
  EXPECT_EQ(296, CenterCmdMenuX(320, v));
  ASSERT_EQ(1, DrawCmdMenu(&g_BackBufferSD, 100, 100, v, 1));
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0xFAFAFAu, px.Rgb(99, 99));    // border around 48 by 32
  EXPECT_EQ(0xFAFAFAu, px.Rgb(148, 132));
  EXPECT_EQ(0u, px.Rgb(149, 132));
  EXPECT_EQ(ddtest::kSkin & 0xFFFFFF, px.Rgb(100, 100));
  RECT rc;
  PIXELS text = px;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 100 || x >= 148 || y < 100 || y >= 132) text.v[(size_t)y * 640 + x] = ddtest::kSkin;
  ASSERT_TRUE(text.Bounds(ddtest::kSkin, &rc));
  EXPECT_GE(rc.left, 114);  // names start one cell in (a glyph may reach a pixel left of its cell)
  EXPECT_GE(rc.bottom, 117);  // two lines

  VECTOR_CLASS<cCmd> empty;
  EXPECT_EQ(0, DrawCmdMenu(&g_BackBufferSD, 0, 0, empty, 1));
  EXPECT_EQ(320, CenterCmdMenuX(320, empty));
}

TEST_F(MenuTest, GreyCharacterSheetHalvesColoursAndKeepsTransparency) {
  MakeSurface(&g_Surfaces[48], 8, 8, 1, [](int x, int) { return x < 4 ? 0u : 0xFFFFFFFF; });
  ASSERT_TRUE(DDCreateSurface(&g_Surfaces[49], 8, 8, 1, 1, 0, 0, 0));
  DrawGreyMapChara(&g_Surfaces[49]);
  PIXELS px = ReadPixels(&g_Surfaces[49]);
  EXPECT_EQ(0u, px.At(0, 0) >> 24);
  EXPECT_EQ(0xFF808080u, px.At(7, 7));
  DDClear(&g_Surfaces[49], 0xFFFF0000);
  RedrawGreyMapCharaIfLost();
  EXPECT_EQ(0xFFFF0000u, ReadPixels(&g_Surfaces[49]).At(7, 7));  // not lost: left alone
  g_Surfaces[49].bContentsLost = 1;
  RedrawGreyMapCharaIfLost();
  EXPECT_EQ(0xFF808080u, ReadPixels(&g_Surfaces[49]).At(7, 7));
  EXPECT_EQ(0, g_Surfaces[49].bContentsLost);
}

TEST_F(MenuTest, Backgrounds) {
  cEdBack back;
  back.m_nDisplayType = 2;
  back.m_nTransR = 10;
  back.m_nTransG = 20;
  back.m_nTransB = 30;
  BACK_SCROLL_CLASS scroll;
  scroll.Draw(&g_BackBufferSD, nullptr, &back);
  EXPECT_EQ(0x0A141Eu, ReadPixels(&g_BackBufferSD).Rgb(639, 479));

  // An image scrolling at 1 pixel per frame of 60, drawn at 30 frames per second.
  DD_SURFACE image;
  MakeSurface(&image, 100, 50, 0, [](int x, int y) { return 0xFF000000 | (DWORD)x << 16 | (DWORD)y << 8; });
  back.m_nDisplayType = 1;
  back.m_dScrollX = 1.0;
  g_FrameSpeedFactor = 2.0;
  BACK_SCROLL_CLASS scroll2;
  scroll2.Draw(&g_BackBufferSD, &image, &back);
  EXPECT_EQ(99.0, scroll2.m_dX);  // 0 - 2 wraps to the width - 1
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(0x630000u, px.Rgb(0, 0));    // source column 99 first
  EXPECT_EQ(0x000000u, px.Rgb(1, 0));    // then the image again from column 0
  EXPECT_EQ(0x013100u, px.Rgb(2, 49));
  EXPECT_EQ(0x010000u, px.Rgb(2, 50));   // tiled downwards
  scroll2.Draw(&g_BackBufferSD, &image, &back);
  EXPECT_EQ(97.0, scroll2.m_dX);
  g_FrameSpeedFactor = 1.0;
  DDReleaseSurface(&image);
}

}  // namespace
