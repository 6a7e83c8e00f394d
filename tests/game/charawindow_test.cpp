// A character's status window and skill-list windows, the stock-list windows,
// key help and terrain help, drawn into the back buffer and read back.
#include <string>

#include "game/engine/font.h"
#include "game/scenes/skilllist.h"
#include "tests/game/dd_fixture.h"
#include "tests/model/chara_world.h"

namespace {

using ddtest::kSkin;
using ddtest::PIXELS;
using ddtest::ReadPixels;

const DWORD kWhite = 0xFAFAFA;
const DWORD kMark = 0xFF00C000;

// Whether any pixel of the rectangle [x0, x1) x [y0, y1) has the colour (or, with
// bOther, any colour but it).
bool Has(const PIXELS& px, int x0, int y0, int x1, int y1, DWORD dwRgb, bool bOther = false) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((px.Rgb(x, y) == dwRgb) != bOther) return true;
  return false;
}
bool Ink(const PIXELS& px, int x0, int y0, int x1, int y1) { return Has(px, x0, y0, x1, y1, kSkin & 0xFFFFFF, true); }

// Text over the grey skin: the white font brightens it evenly, the dim font
// (0x5A5AA0) more in blue than in red.
enum { WHITE_TEXT, DIM_TEXT };
bool HasText(const PIXELS& px, int x0, int y0, int x1, int y1, int nKind) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      DWORD c = px.Rgb(x, y);
      int r = c >> 16, g = c >> 8 & 0xFF, b = c & 0xFF;
      bool bWhite = r == g && g == b && r > (int)(kSkin & 0xFF);
      if (nKind == WHITE_TEXT ? bWhite : b > r) return true;
    }
  return false;
}

// The window box of the font's skin has its one-pixel border at (x - 1, y - 1)
// and (x + w, y + h).
bool BoxBottomAt(const PIXELS& px, int x, int nBottom) {
  return px.Rgb(x, nBottom) == kWhite && px.Rgb(x, nBottom + 1) != kWhite;
}

class CharaWindowTest : public ddtest::FontDrawTest {
 protected:
  void SetUp() override {
    FontDrawTest::SetUp();
    charaworld::BuildWorld();
    ddtest::MakeSurface(&g_Surfaces[11], 256, 128, 1, [](int x, int y) {
      return x >= 64 && x < 80 && y >= 112 ? kMark : 0xFF000000;
    });
    g_ClassList[1].m_strName = "戦士";
    for (int k = 1; k <= 2; ++k) g_SkillLists[0].m_Skills[k].m_strName = "斬";
    m_Ally.m_strName = "ア";
    m_Ally.m_nClass = 1;
    m_Ally.ApplyClass(false);
    m_Ally.RebuildSkillSlots(true);
    DDClear(&g_BackBufferSD, 0xFF000000);
  }
  void TearDown() override {
    DDReleaseSurface(&g_Surfaces[11]);
    FontDrawTest::TearDown();
  }
  charaworld::TablesScope m_Scope;
  cFriend m_Ally;
};

TEST_F(CharaWindowTest, StatusWindowRowsAndProfile) {
  const int x = 16, y = 40;
  g_System.m_vParamInfo[1].m_bShow = 0;  // SP takes no row
  m_Ally.m_strText = "一\n二";
  m_Ally.DrawStatusWindow(&g_BackBufferSD, x, y, 0);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(kWhite, px.Rgb(x - 1, y - 1));
  EXPECT_EQ(kWhite, px.Rgb(x + 608, y + 160)) << "608 x 160";
  EXPECT_EQ(kSkin & 0xFFFFFF, px.Rgb(x + 607, y + 159));
  for (int r = 0; r < 8; ++r) EXPECT_TRUE(Ink(px, x + 224, y + r * 16, x + 600, y + r * 16 + 16)) << "stat row " << r;
  EXPECT_FALSE(Ink(px, x + 224, y + 128, x + 600, y + 160)) << "eight stats shown, no active skill";
  EXPECT_TRUE(Ink(px, x + 2, y + 48, x + 200, y + 80)) << "name and class";
  EXPECT_TRUE(Ink(px, x + 2, y + 80, x + 200, y + 128)) << "level, experience, move";
  EXPECT_TRUE(BoxBottomAt(px, x - 2, y + 168 + 32)) << "two profile lines under the window";

  // The base values widen the stat rows but HP's.
  auto right = [&](int nRow) {
    PIXELS p = ReadPixels(&g_BackBufferSD);
    int nRight = 0;
    for (int yy = y + nRow * 16; yy < y + nRow * 16 + 16; ++yy)
      for (int xx = x + 224; xx < x + 607; ++xx)
        if (p.Rgb(xx, yy) != (kSkin & 0xFFFFFF)) nRight = std::max(nRight, xx);
    return nRight;
  };
  int nHp = right(0), nAttack = right(1);
  m_Ally.DrawStatusWindow(&g_BackBufferSD, x, y, 1);
  EXPECT_EQ(nHp, right(0));
  EXPECT_GT(right(1), nAttack + 32);
}

TEST_F(CharaWindowTest, ActiveSkillLineInAutoMode) {
  g_System.m_nBattleCommandMode = 1;
  g_SkillLists[0].m_Skills[1].m_nKind = 0;
  g_SkillLists[0].m_Skills[1].m_nEffectValue = 7;
  m_Ally.m_Slots[0][0].m_nSkill = 1;
  ASSERT_EQ(1, m_Ally.SetActiveSkill(0, 0));
  m_Ally.DrawStatusWindow(&g_BackBufferSD, 16, 40, 0);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(kMark & 0xFFFFFF, px.Rgb(16 + 224 + 8, 40 + 144 + 8));
  EXPECT_TRUE(Ink(px, 16 + 256, 184, 16 + 400, 200)) << "the skill's name";
  EXPECT_TRUE(Ink(px, 16 + 464, 184, 16 + 600, 200)) << "its power";

  DDClear(&g_BackBufferSD, 0xFF000000);
  g_SkillLists[0].m_MenuCmds[2].m_bShown = 0;  // the list hides its active-skill command
  m_Ally.DrawStatusWindow(&g_BackBufferSD, 16, 40, 0);
  EXPECT_FALSE(Ink(ReadPixels(&g_BackBufferSD), 16 + 224, 184, 16 + 600, 200));
}

TEST_F(CharaWindowTest, SkillListRowsDimWhatCannotBeUsed) {
  cSkill& limited = g_SkillLists[0].m_Skills[1];
  limited.m_nResourceType = 1;
  limited.m_nUseLimit = 2;
  m_Ally.m_Slots[0][0].m_nSkill = 1;  // no uses left: dim
  m_Ally.m_Slots[0][1].m_nSkill = 2;  // SP 0 cost: usable
  const int x = 100, y = 100;
  m_Ally.DrawSkillListPlain(&g_BackBufferSD, x, y, 0, 0, 3);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(kWhite, px.Rgb(x + 224, y + 64)) << "224 wide, a title and three rows";
  EXPECT_EQ(kWhite, px.Rgb(x + 100, y + 15)) << "line under the title";
  EXPECT_TRUE(Ink(px, x, y, x + 224, y + 15)) << "title";
  EXPECT_TRUE(HasText(px, x + 32, y + 16, x + 224, y + 32, DIM_TEXT));
  EXPECT_TRUE(HasText(px, x + 32, y + 32, x + 224, y + 48, WHITE_TEXT));
  EXPECT_FALSE(HasText(px, x + 32, y + 32, x + 224, y + 48, DIM_TEXT));

  // From the second entry with one row: only skill 2.
  DDClear(&g_BackBufferSD, 0xFF000000);
  m_Ally.DrawSkillListPlain(&g_BackBufferSD, x, y, 0, 1, 1);
  px = ReadPixels(&g_BackBufferSD);
  EXPECT_EQ(kWhite, px.Rgb(x + 224, y + 32));
  EXPECT_TRUE(HasText(px, x + 32, y + 16, x + 224, y + 32, WHITE_TEXT));

  // A filtered reserve dims what the slot refuses but lists it.
  DDClear(&g_BackBufferSD, 0xFF000000);
  m_Ally.m_Reserve[0][0].m_nSkill = 2;  // category 1: slot A refuses it
  m_Ally.m_Reserve[0][1].m_nSkill = 1;
  m_Ally.DrawSkillListFiltered(&g_BackBufferSD, x, y, 0, 0, 2, &m_Ally.m_Slots[0][0].m_Slot);
  px = ReadPixels(&g_BackBufferSD);
  EXPECT_TRUE(HasText(px, x + 32, y + 16, x + 224, y + 32, DIM_TEXT));
  EXPECT_TRUE(HasText(px, x + 32, y + 32, x + 224, y + 48, WHITE_TEXT));
  EXPECT_FALSE(HasText(px, x + 32, y + 32, x + 224, y + 48, DIM_TEXT)) << "skill 1 fits although it has no uses";
}

TEST_F(CharaWindowTest, StockListWidthsAndCounts) {
  VECTOR_CLASS<cHasSkill> entries;
  entries.Resize(2);
  entries[0].m_nSkill = 1;
  entries[0].m_nCount = GOODS_UNLIMITED;
  entries[1].m_nSkill = 2;
  entries[1].m_nCount = 5;
  struct Case {
    int bWide, nMode, w;
  } cases[] = {{1, 1, 416}, {1, 0, 272}, {0, 1, 352}, {0, 0, 208}};
  for (const Case& c : cases) {
    DDClear(&g_BackBufferSD, 0xFF000000);
    DrawSkillList(&g_BackBufferSD, 10, 10, entries, 0, 0, 2, c.bWide, c.nMode, 0);
    PIXELS px = ReadPixels(&g_BackBufferSD);
    EXPECT_EQ(kWhite, px.Rgb(10 + c.w, 10 + 48)) << c.w;
    EXPECT_EQ(0u, px.Rgb(11 + c.w, 10 + 48)) << c.w;
  }
  // Mode 0, wide: counts at x + 16 + 208; 9999 is not drawn.
  DDClear(&g_BackBufferSD, 0xFF000000);
  DrawSkillList(&g_BackBufferSD, 10, 10, entries, 0, 0, 2, 1, 0, 0);
  PIXELS px = ReadPixels(&g_BackBufferSD);
  EXPECT_FALSE(Ink(px, 10 + 16 + 208, 26, 10 + 272, 42));
  EXPECT_TRUE(Ink(px, 10 + 16 + 208, 42, 10 + 272, 58));
}

TEST_F(CharaWindowTest, KeyHelpLines) {
  struct Case {
    int nMode, nLists, bA, bB, bC, bD, nLines;
  } cases[] = {
      {0, 2, 0, 0, 1, 1, 4},  // list, character, reserve and swap keys
      {0, 1, 0, 0, 0, 0, 1},  // the reserve key only
      {0, 2, 1, 0, 1, 0, 1},  // flag A hides the character and reserve keys
      {1, 2, 0, 0, 0, 0, 1},  // the reserve shown: back to the main skills
      {1, 2, 0, 1, 0, 0, 0},  // flag B: no reserve key, nothing to draw
  };
  for (const Case& c : cases) {
    DDClear(&g_BackBufferSD, 0xFF000000);
    DrawSkillListHelp(&g_BackBufferSD, 20, 0, 0, 3, c.nLists, c.nMode, c.bA, c.bB, c.bC, c.bD);
    PIXELS px = ReadPixels(&g_BackBufferSD);
    if (c.nLines == 0) {
      EXPECT_FALSE(Has(px, 0, 0, 640, 480, 0, true)) << c.nMode << c.bB;
      continue;
    }
    EXPECT_EQ(kWhite, px.Rgb(19, 67)) << "box at y 3 x 16 + 20";
    EXPECT_TRUE(BoxBottomAt(px, 19, 68 + 10 * c.nLines)) << c.nLines;
  }
}

TEST_F(CharaWindowTest, TerrainHelpWithHeader) {
  cLand land;
  land.m_strName = "森";
  land.m_nMoveCost = 2;
  land.m_strHelp = "木が多い\n見通しが悪い";
  land.DrawHelp(&g_BackBufferSD, 30, 30, 1);
  EXPECT_TRUE(BoxBottomAt(ReadPixels(&g_BackBufferSD), 29, 30 + 48));
  DDClear(&g_BackBufferSD, 0xFF000000);
  land.DrawHelp(&g_BackBufferSD, 30, 30, 0);
  EXPECT_TRUE(BoxBottomAt(ReadPixels(&g_BackBufferSD), 29, 30 + 32));
}

TEST_F(CharaWindowTest, NextListPreviewNeedsAnotherFlaggedList) {
  g_System.m_bTwoSkillLists = 1;
  g_SkillLists[1].m_SceneFlags[SKILL_SCENE_READY] = 0;
  DrawCharaSkillPage(&g_BackBufferSD, 300, 100, &m_Ally, 0, SKILL_SCENE_READY);
  EXPECT_FALSE(Has(ReadPixels(&g_BackBufferSD), 0, 0, 640, 480, 0, true)) << "one flagged list: nothing";
  g_SkillLists[1].m_SceneFlags[SKILL_SCENE_READY] = 1;
  DrawCharaSkillPage(&g_BackBufferSD, 300, 100, &m_Ally, 0, SKILL_SCENE_READY);
  EXPECT_TRUE(BoxBottomAt(ReadPixels(&g_BackBufferSD), 299, 100 + 11 * 16)) << "list 1, a title and ten rows";
  DDClear(&g_BackBufferSD, 0xFF000000);
  g_System.m_bTwoSkillLists = 0;
  DrawCharaSkillPage(&g_BackBufferSD, 300, 100, &m_Ally, 0, SKILL_SCENE_READY);
  EXPECT_FALSE(Has(ReadPixels(&g_BackBufferSD), 0, 0, 640, 480, 0, true)) << "previews switched off";
}

}  // namespace
