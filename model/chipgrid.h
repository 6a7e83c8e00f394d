// The chip grid of a stage and of the world map, with the events placed on its
// cells. The grid is m_nHeight rows of m_nRowStride = 1 << m_nRowShift cells, so
// that a cell index is a shift and an add: cell (x, y) is element CellIndex(x, y)
// of m_Chips. The cells of a row past m_nWidth carry no map content. The stage and
// the world map differ only in the rules of their GRID_RULES struct.
#pragma once
#include <type_traits>

#include "model/container.h"
#include "model/ranges.h"

// Smallest power-of-two stride (and its shift) that holds a row of nCells cells.
void CalcRowStride(int* lpStride, int* lpShift, int nCells);

// Where the two maps differ.
//   nSpareCells: cells a row holds past the width at least. A stage row always has
//     one (a width of 32 gets a stride of 64), a world-map row none (32 gets 32).
//   bMovesGivenEvent: PutEventAt gives the caller's event the cell too, so an event
//     of the stage itself moves to the cell. On the world map only the placed copy
//     takes the cell: an event of the map itself stays where it was.
//   nMaxWidth, nMaxHeight: the largest map the editor makes; a file with a larger
//     one is refused.
struct STAGE_GRID_RULES {
  static constexpr int nSpareCells = 1;
  static constexpr bool bMovesGivenEvent = true;
  static constexpr int nMaxWidth = STAGE_SIZE_MAX;
  static constexpr int nMaxHeight = STAGE_SIZE_MAX;
};
struct WORLD_GRID_RULES {
  static constexpr int nSpareCells = 0;
  static constexpr bool bMovesGivenEvent = false;
  static constexpr int nMaxWidth = WORLD_WIDTH_MAX;
  static constexpr int nMaxHeight = WORLD_HEIGHT_MAX;
};

class cChipGrid : public cSerial {
 public:
  int m_nWidth;
  int m_nHeight;
  int m_nRowStride;
  int m_nRowShift;
  VECTOR_CLASS<int> m_Chips;

  virtual void InitDefault() = 0;  // a new map
  static int CellIndex(int x, int y, int nRowShift) { return (y << nRowShift) + x; }
  int CellIndex(int x, int y) const { return CellIndex(x, y, m_nRowShift); }
  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  void ClearChips();  // every stored cell 0, those past the width too
  // The stride is 1 << shift, the width fits in it and m_Chips holds exactly the
  // rows of the height; a grid read from a damaged file does not.
  bool IsGridConsistent() const;

 protected:
  // After a read: a grid that is not consistent, or whose width or height is not
  // from 1 to the largest given, comes from a damaged file, which is then refused,
  // and the map becomes a new one. 1 when it was refused.
  int RefuseDamagedGrid(HANDLE hFile, int nMaxWidth, int nMaxHeight);
  // New size keeping the cells inside both the old and the new size; all others 0.
  void ResizeGrid(int nWidth, int nHeight, int nSpareCells);
  void ClampChips(int nKinds);  // a cell of the map not below nKinds (unsigned) becomes 0
};

// The grid with its events; EVENT has its cell in m_nX, m_nY.
template <class EVENT, class RULES>
class cMapGrid : public cChipGrid {
 public:
  VECTOR_CLASS<EVENT> m_Events;

  void Resize(int nWidth, int nHeight) { ResizeGrid(nWidth, nHeight, RULES::nSpareCells); }
  bool HasEventAt(int x, int y) { return FindEventAt(x, y) != nullptr; }
  EVENT* FindEventAt(int x, int y) {  // the first event on the cell, or null
    for (EVENT& e : m_Events)
      if (e.m_nX == x && e.m_nY == y) return &e;
    return nullptr;
  }
  // Erases every event on the cell; 1 when there was one.
  int RemoveEventsAt(int x, int y) {
    return EraseEvents([x, y](const EVENT& e) { return e.m_nX == x && e.m_nY == y; });
  }
  int RemoveEvent(EVENT* lpEvent) { return m_Events.Remove(lpEvent); }  // 1 when it was an element
  // Empties the cell and appends a copy of the event on it. The copy is taken
  // first, so an event of this map can be passed in.
  void PutEventAt(std::conditional_t<RULES::bMovesGivenEvent, EVENT&, const EVENT&> event, int x, int y) {
    EVENT copy(event);
    copy.m_nX = x;
    copy.m_nY = y;
    if constexpr (RULES::bMovesGivenEvent) {
      event.m_nX = x;
      event.m_nY = y;
    }
    RemoveEventsAt(x, y);
    m_Events.PushBack(copy);
  }

 protected:
  int RefuseDamagedGrid(HANDLE hFile) {
    return cChipGrid::RefuseDamagedGrid(hFile, RULES::nMaxWidth, RULES::nMaxHeight);
  }
  // Erases the events right of or below the map; negative cells stay.
  void DropEventsOutside() {
    EraseEvents([this](const EVENT& e) { return e.m_nX >= m_nWidth || e.m_nY >= m_nHeight; });
  }

 private:
  template <class MATCH>
  int EraseEvents(MATCH bMatches) {
    int bErased = 0;
    for (int i = 0; i < m_Events.Size();) {
      if (bMatches(m_Events[i])) {
        m_Events.EraseAt(i);
        bErased = 1;
      } else {
        ++i;
      }
    }
    return bErased;
  }
};
