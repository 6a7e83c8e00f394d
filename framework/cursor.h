// Cursor stack: the top record is the cursor the user moves now; a push opens a
// nested level (submenu, context menu) and a pop returns to the level below.
// The stack never holds fewer than one record.
#pragma once
#include "base/container.h"

// One level: cell (column, row) and its drawing position; 16 bytes.
struct CURSOR_RECORD {
  int m_nCol;
  int m_nRow;
  int m_nX;
  int m_nY;
};

inline bool CursorSameCell(const CURSOR_RECORD& a, const CURSOR_RECORD& b) {
  return a.m_nCol == b.m_nCol && a.m_nRow == b.m_nRow;
}

class CURSOR_CLASS {
 public:
  CURSOR_RECORD* m_lpTop;    // last record of m_vRecords
  CURSOR_RECORD* m_lpBelow;  // record under the top; null with one record
  VECTOR_CLASS<CURSOR_RECORD> m_vRecords;  // bottom first

  CURSOR_CLASS();
  CURSOR_CLASS(const CURSOR_CLASS&) = delete;
  CURSOR_CLASS& operator=(const CURSOR_CLASS&) = delete;

  void Reset();           // one zeroed record as the top, none below
  void Push(int nMode);   // 1: the new top copies the level below; other: zeroed
  void Pop(int nMode);    // 0: zero the new top; 2: it takes the popped values; other: keep it
  void PushAt(int nCol, int nRow);  // a zeroed new top at that cell
  void PopKeep();         // back to one level that keeps the top's values
  void Restore(const VECTOR_CLASS<CURSOR_RECORD>& records);  // a stack saved from m_vRecords
  // The level n steps below the top (0 the top); null when there is none.
  CURSOR_RECORD* GetMemory(int n);

  // Menu moves of the top level by the direction bits of an input word (1 left,
  // 2 right, 4 up, 8 down). A grid wraps at its edges and places the top at
  // (x0 + dx * column, y0 + dy * row); nothing when columns or rows is negative.
  void MoveGrid(int nDir, int x0, int y0, int dx, int dy, int nCols, int nRows);
  // A scrolling list along the rows (bVertical) or the columns: up and down step
  // the index, left and right jump a page with bPageJump; the index stays in
  // 0 .. nCount - 1 and the first shown line *lpTop in 0 .. max(nCount - nVisible, 0).
  // The chosen line is placed at nFirst + nStep * (index - top) on the list axis and
  // at nOther on the other. lpMark, a level marking an earlier choice in the same
  // list, is placed the same way, or at -9999 when it is scrolled out of sight.
  void MoveList(int nDir, int bVertical, int* lpTop, int nFirst, int nStep, int nOther, int nVisible, int nCount,
                int bPageJump, CURSOR_RECORD* lpMark);

 private:
  void Relink();
};
