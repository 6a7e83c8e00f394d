// The two rules in which the stage grid and the world-map grid differ, side by side.
#include "model/globals.h"
#include "tests/guikit/guikit.h"

namespace {

TEST(ChipGridTest, RowStrideOfStageAndWorldMap) {
  struct Case {
    int nWidth, nStageStride, nWorldStride;
  } cases[] = {{1, 2, 1},     {2, 4, 2},     {20, 32, 32},  {31, 32, 32},
                {32, 64, 32},  {33, 64, 64},  {64, 128, 64}, {200, 256, 256}};
  for (const Case& c : cases) {
    cStage s;
    cWorldMap w;
    s.Resize(c.nWidth, 3);
    w.Resize(c.nWidth, 3);
    struct Row {
      const char* lpName;
      const cChipGrid& grid;
      int nStride;
    } rows[] = {{"stage", s, c.nStageStride}, {"world map", w, c.nWorldStride}};
    for (const Row& r : rows) {
      EXPECT_EQ(r.nStride, r.grid.m_nRowStride) << r.lpName << " " << c.nWidth;
      EXPECT_EQ(r.nStride, 1 << r.grid.m_nRowShift) << r.lpName << " " << c.nWidth;
      EXPECT_EQ(3 * r.nStride, r.grid.m_Chips.Size()) << r.lpName << " " << c.nWidth;
      EXPECT_EQ(2 * r.nStride + c.nWidth - 1, r.grid.CellIndex(c.nWidth - 1, 2)) << r.lpName << " " << c.nWidth;
      EXPECT_TRUE(r.grid.IsGridConsistent()) << r.lpName << " " << c.nWidth;
    }
  }
}

// What placing does: an event from outside on (2, 3), then the map's own event on (5, 6).
struct PLACED {
  int nGivenX;       // the outside event's column afterwards
  int nEvents;       // events on the map at the end
  bool bFirstCell;   // (2, 3) still holds an event
  bool bSecondCell;  // (5, 6) holds one
};

template <class MAP, class EVENT>
PLACED Place() {
  MAP map;
  EVENT given;
  map.PutEventAt(given, 2, 3);
  PLACED r;
  r.nGivenX = given.m_nX;
  map.PutEventAt(map.m_Events[0], 5, 6);
  r.nEvents = map.m_Events.Size();
  r.bFirstCell = map.HasEventAt(2, 3);
  r.bSecondCell = map.HasEventAt(5, 6);
  return r;
}

TEST(ChipGridTest, PlacingAnEventOnStageAndWorldMap) {
  struct Case {
    const char* lpName;
    PLACED got, want;
  } cases[] = {
      {"stage: the given event moves", Place<cStage, cEvent>(), {2, 1, false, true}},
      {"world map: a copy is placed", Place<cWorldMap, cWorldEvent>(), {0, 2, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want.nGivenX, c.got.nGivenX) << c.lpName;
    EXPECT_EQ(c.want.nEvents, c.got.nEvents) << c.lpName;
    EXPECT_EQ(c.want.bFirstCell, c.got.bFirstCell) << c.lpName;
    EXPECT_EQ(c.want.bSecondCell, c.got.bSecondCell) << c.lpName;
  }
}

}  // namespace
