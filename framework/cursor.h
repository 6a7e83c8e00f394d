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

 private:
  void Relink();
};
