// Terrain and common-variable names: byte layout, old versions and the fitting of
// each terrain to the element and background tables.
#include <vector>

#include "tests/kit/bytes.h"
#include "tests/model/chara_world.h"

namespace {

using charaworld::TablesScope;
using kit::Le32;
using kit::ListFile;
using kit::Repeat;
using kit::Str;
using kit::Vec;

// A terrain as a file of version v stores it.
struct LandVals {
  int nIndex = 0, nMoveCost = 1, bImpassable = 0, nGraphic = 0, bPercent = 0;
  int mods[9] = {};
  std::vector<int> rates = {100, 100};
  int nEffect = 0, nValue = 0, bTraining = 1;
  std::string strName, strHelp, strOld;
  int nBack = 1;
};

std::string LandBytes(unsigned v, const LandVals& l) {
  std::string s = Le32(l.nIndex) + Le32(l.nMoveCost) + Le32(l.bImpassable) + Le32(l.nGraphic) + Le32(l.bPercent);
  for (int m : l.mods) s += Le32(m);
  if (v >= 94) {
    s += Le32((int)l.rates.size());
    for (int r : l.rates) s += Le32(r);
  }
  s += Le32(l.nEffect) + Le32(l.nValue) + Le32(l.bTraining) + Str(l.strName) + Str(l.strHelp);
  if (v < 66) s += Str(l.strOld);
  if (v >= 66) s += Le32(l.nBack);
  return s;
}

class LandTest : public testing::Test {
 protected:
  void SetUp() override {
    charaworld::BuildWorld();
    g_FixAfterLoad = 0;
    m_strDir = guikit::MakeTempDir("land");
  }
  std::string Path(const char* lpName) { return m_strDir + "\\" + lpName; }
  TablesScope m_Scope;
  std::string m_strDir;
};

TEST_F(LandTest, TerrainTableRoundTripsByteForByte) {
  VECTOR_CLASS<cLand> table;
  table.PushBack(cLand());
  cLand forest;
  forest.m_nIndex = 1;
  forest.m_nMoveCost = 3;
  forest.m_bImpassable = 1;
  forest.m_nGraphic = 200;
  forest.m_bStatPercent = 1;
  for (int i = 0; i < 9; ++i) forest.m_StatMods[i] = i - 4;
  forest.m_ElemRates.m_v = {80, 120};
  forest.m_nSpecialEffect = 1;
  forest.m_nSpecialValue = 150;
  forest.m_bTraining = 0;
  forest.m_strName = "森";
  forest.m_strHelp = "木々が茂る";
  forest.m_nBattleBack = 0;
  table.PushBack(forest);
  ASSERT_EQ(1, SaveVectorFile(&table, Path("Land.dat").c_str()));

  LandVals l;
  l.nIndex = 1;
  l.nMoveCost = 3;
  l.bImpassable = 1;
  l.nGraphic = 200;
  l.bPercent = 1;
  for (int i = 0; i < 9; ++i) l.mods[i] = i - 4;
  l.rates = {80, 120};
  l.nEffect = 1;
  l.nValue = 150;
  l.bTraining = 0;
  l.strName = "森";
  l.strHelp = "木々が茂る";
  l.nBack = 0;
  EXPECT_EQ(ListFile(290, 2, LandBytes(290, LandVals()) + LandBytes(290, l)),
            guikit::ReadFileBytes(Path("Land.dat")));

  VECTOR_CLASS<cLand> back;
  ASSERT_EQ(1, LoadVectorFile(&back, Path("Land.dat").c_str()));
  ASSERT_EQ(2, back.Size());
  EXPECT_TRUE(back[0].IsEqual(&table[0]));
  EXPECT_TRUE(back[1].IsEqual(&table[1]));
}

TEST_F(LandTest, TerrainIsFittedToTheTablesOnLoad) {
  g_System.m_vElem.Resize(4);
  g_Database.m_Backs.Resize(3);
  struct Case {
    const char* lpName;
    unsigned nVersion;
    int nMoveCost, nBack;
    std::vector<int> rates;
    int nMoveCostAfter, nBackAfter;
    std::vector<int> ratesAfter;
  } cases[] = {
      {"current", 290, 2, 2, {80, 90, 100, 110}, 2, 2, {80, 90, 100, 110}},
      {"move cost 0", 290, 0, 1, {}, 1, 1, {100, 100, 100, 100}},
      {"negative move cost", 290, -3, 1, {}, 1, 1, {100, 100, 100, 100}},
      {"move cost above the editor's range", 290, 12, 1, {}, 12, 1, {100, 100, 100, 100}},
      {"background equal to the count", 290, 1, 3, {}, 1, 1, {100, 100, 100, 100}},
      {"negative background", 290, 1, -1, {}, 1, 1, {100, 100, 100, 100}},
      {"fewer rates", 290, 1, 1, {80, 90}, 1, 1, {80, 90, 100, 100}},
      {"more rates", 290, 1, 1, {80, 90, 100, 110, 120}, 1, 1, {80, 90, 100, 110}},
      {"version 94", 94, 1, 2, {70}, 1, 2, {70, 100, 100, 100}},
      {"version 93: no rates", 93, 1, 2, {}, 1, 2, {100, 100, 100, 100}},
      {"version 66", 66, 1, 2, {}, 1, 2, {100, 100, 100, 100}},
      {"version 65: a string for the background", 65, 1, 2, {}, 1, 1, {100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    LandVals l;
    l.nMoveCost = c.nMoveCost;
    l.nBack = c.nBack;
    l.rates = c.rates;
    l.strName = "草原";
    l.strOld = "old.bmp";
    kit::WriteFixture(Path("in.dat"), ListFile(c.nVersion, 1, LandBytes(c.nVersion, l)));
    VECTOR_CLASS<cLand> table;
    ASSERT_EQ(1, LoadVectorFile(&table, Path("in.dat").c_str())) << c.lpName;
    const cLand& land = table[0];
    EXPECT_EQ("草原", land.m_strName) << c.lpName;
    EXPECT_EQ(c.nMoveCostAfter, land.m_nMoveCost) << c.lpName;
    EXPECT_EQ(c.nBackAfter, land.m_nBattleBack) << c.lpName;
    EXPECT_EQ(c.ratesAfter, land.m_ElemRates.m_v) << c.lpName;
  }

  // Saving fits the record the same way.
  VECTOR_CLASS<cLand> table;
  table.PushBack(cLand());
  table[0].m_nMoveCost = -3;
  table[0].m_nBattleBack = 3;
  table[0].m_ElemRates.m_v = {50};
  ASSERT_EQ(1, SaveVectorFile(&table, Path("out.dat").c_str()));
  EXPECT_EQ(1, table[0].m_nMoveCost);
  EXPECT_EQ(1, table[0].m_nBattleBack);
  EXPECT_EQ(std::vector<int>({50, 100, 100, 100}), table[0].m_ElemRates.m_v);
}

TEST_F(LandTest, NewTerrainDefaults) {
  g_System.m_vElem.Resize(3);
  cLand l;
  EXPECT_EQ(1, l.m_nMoveCost);
  EXPECT_EQ(1, l.m_nBattleBack);
  EXPECT_EQ(1, l.m_bTraining);
  EXPECT_EQ(std::vector<int>({100, 100, 100}), l.m_ElemRates.m_v);
  l.m_ElemRates.m_v = {1, 2, 3};
  l.InitDefault();
  EXPECT_EQ(std::vector<int>({100, 100, 100}), l.m_ElemRates.m_v);
}

TEST_F(LandTest, CommonVariableNames) {
  VECTOR_CLASS<cGValInfo> names;
  names.Resize(2);
  names[1].m_strName = "所持金";
  ASSERT_EQ(1, SaveVectorFile(&names, Path("GValInfo.dat").c_str()));
  EXPECT_EQ(ListFile(290, 2, Str("") + Str("所持金")), guikit::ReadFileBytes(Path("GValInfo.dat")));

  struct Case {
    int nStored;
  } cases[] = {{998}, {1000}, {1005}, {0}};
  for (const Case& c : cases) {
    std::string records;
    for (int i = 0; i < c.nStored; ++i) records += Str(i == 0 ? "first" : "v");
    kit::WriteFixture(Path("g.dat"), ListFile(290, c.nStored, records));
    VECTOR_CLASS<cGValInfo> list;
    ASSERT_EQ(1, LoadVectorFile(&list, Path("g.dat").c_str()));
    EXPECT_EQ(c.nStored, list.Size());
    FitGValList(&list);
    ASSERT_EQ(1000, list.Size()) << c.nStored;
    EXPECT_EQ(c.nStored ? "first" : "", list[0].m_strName) << c.nStored;
    EXPECT_EQ(c.nStored >= 1000 ? "v" : "", list[999].m_strName) << c.nStored;
  }
}

}  // namespace
