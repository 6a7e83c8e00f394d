#include "framework/cursor.h"

#include <algorithm>

#include "base/log.h"

CURSOR_CLASS::CURSOR_CLASS() : m_lpTop(nullptr), m_lpBelow(nullptr) { Reset(); }

// The pointers are renewed after every change: a push may move the storage.
void CURSOR_CLASS::Relink() {
  int n = m_vRecords.Size();
  m_lpTop = &m_vRecords.At(n - 1);
  m_lpBelow = n >= 2 ? &m_vRecords.At(n - 2) : nullptr;
}

void CURSOR_CLASS::Restore(const VECTOR_CLASS<CURSOR_RECORD>& records) {
  if (!records.Size()) return Reset();
  m_vRecords = records;
  Relink();
}

void CURSOR_CLASS::Reset() {
  m_vRecords.Resize(1);
  m_lpTop = &m_vRecords.At(0);
  *m_lpTop = CURSOR_RECORD{};
  m_lpBelow = nullptr;
}

void CURSOR_CLASS::Push(int nMode) {
  m_vRecords.PushBack(CURSOR_RECORD{});
  Relink();
  if (nMode == 1 && m_lpBelow) *m_lpTop = *m_lpBelow;
}

void CURSOR_CLASS::Pop(int nMode) {
  if (m_vRecords.Size() <= 1) return;
  CURSOR_RECORD popped = *m_lpTop;
  m_vRecords.EraseAt(m_vRecords.Size() - 1);
  Relink();
  if (nMode == 0)
    *m_lpTop = CURSOR_RECORD{};
  else if (nMode == 2)
    *m_lpTop = popped;
}

void CURSOR_CLASS::PushAt(int nCol, int nRow) {
  Push(0);
  m_lpTop->m_nCol = nCol;
  m_lpTop->m_nRow = nRow;
}

void CURSOR_CLASS::PopKeep() {
  CURSOR_RECORD top = *m_lpTop;
  Reset();
  *m_lpTop = top;
}

CURSOR_RECORD* CURSOR_CLASS::GetMemory(int n) {
  if (n < 0 || n >= m_vRecords.Size()) {
    ECSP("CURSOR_CLASS::GetMemory Err %d", n);
    return nullptr;
  }
  return &m_vRecords[m_vRecords.Size() - 1 - n];
}

void CURSOR_CLASS::MoveGrid(int nDir, int x0, int y0, int dx, int dy, int nCols, int nRows) {
  if (nCols < 0 || nRows < 0) return;
  CURSOR_RECORD* c = m_lpTop;
  if (nDir & 1)
    --c->m_nCol;
  else if (nDir & 2)
    ++c->m_nCol;
  if (nDir & 4)
    --c->m_nRow;
  else if (nDir & 8)
    ++c->m_nRow;
  if (c->m_nRow < 0)
    c->m_nRow = nRows - 1;
  else if (c->m_nRow >= nRows)
    c->m_nRow = 0;
  if (c->m_nCol < 0)
    c->m_nCol = nCols - 1;
  else if (c->m_nCol >= nCols)
    c->m_nCol = 0;
  c->m_nX = x0 + dx * c->m_nCol;
  c->m_nY = y0 + dy * c->m_nRow;
}

namespace {

// The list index of a level and its two screen coordinates, by the list's axis.
struct LIST_AXIS {
  int* lpIndex;
  int* lpAlong;
  int* lpAcross;
};

LIST_AXIS ListAxis(CURSOR_RECORD* c, int bVertical) {
  if (bVertical) return {&c->m_nRow, &c->m_nY, &c->m_nX};
  return {&c->m_nCol, &c->m_nX, &c->m_nY};
}

}  // namespace

void CURSOR_CLASS::MoveList(int nDir, int bVertical, int* lpTop, int nFirst, int nStep, int nOther, int nVisible,
                            int nCount, int bPageJump, CURSOR_RECORD* lpMark) {
  LIST_AXIS a = ListAxis(m_lpTop, bVertical);
  int& i = *a.lpIndex;
  int& t = *lpTop;
  if (nDir & 4) {
    if (i - t <= 0) --t;
    --i;
  } else if (nDir & 8) {
    if (i - t >= nVisible - 1) ++t;
    ++i;
  }
  if (bPageJump) {
    if (nDir & 2) {
      if (t == nCount - nVisible) {
        i = nCount - 1;
      } else {
        t += nVisible - 1;
        i += nVisible - 1;
      }
    } else if (nDir & 1) {
      if (t != 0) {
        t -= nVisible - 1;
        i -= nVisible - 1;
      } else {
        i = 0;
      }
    }
  }
  i = std::max(0, std::min(i, nCount - 1));
  t = std::max(0, std::min(t, std::max(nCount - nVisible, 0)));
  *a.lpAlong = nFirst + nStep * (i - t);
  *a.lpAcross = nOther;
  if (!lpMark) return;
  LIST_AXIS m = ListAxis(lpMark, bVertical);
  *m.lpAlong = *m.lpIndex >= t && *m.lpIndex < t + nVisible ? nFirst + nStep * (*m.lpIndex - t) : -9999;
  *m.lpAcross = nOther;
}
