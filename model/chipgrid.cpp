#include "model/chipgrid.h"

void CalcRowStride(int* lpStride, int* lpShift, int nCells) {
  *lpShift = 0;
  for (int n = nCells - 1; n != 0; n /= 2) ++*lpShift;
  *lpStride = 1 << *lpShift;
}

void cChipGrid::ClearChips() { m_Chips.SetAll(0); }

bool cChipGrid::IsGridConsistent() const {
  if (m_nRowShift < 0 || m_nRowShift > 30 || m_nRowStride != 1 << m_nRowShift) return false;
  if (m_nWidth < 0 || m_nWidth > m_nRowStride || m_nHeight < 0) return false;
  return (long long)m_nRowStride * m_nHeight == m_Chips.Size();
}

int cChipGrid::RefuseDamagedGrid(HANDLE hFile, int nMaxWidth, int nMaxHeight) {
  bool bInRange = m_nWidth >= 1 && m_nWidth <= nMaxWidth && m_nHeight >= 1 && m_nHeight <= nMaxHeight;
  if (bInRange && IsGridConsistent()) return 0;
  MarkDataFileDamaged(hFile);
  InitDefault();
  return 1;
}

void cChipGrid::ResizeGrid(int nWidth, int nHeight, int nSpareCells) {
  VECTOR_CLASS<int> old;
  old.m_v.swap(m_Chips.m_v);
  const int nOldWidth = m_nWidth, nOldHeight = m_nHeight, nOldShift = m_nRowShift;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  CalcRowStride(&m_nRowStride, &m_nRowShift, nWidth + nSpareCells);
  m_Chips.Resize(m_nRowStride * m_nHeight, 0);
  if (old.Size() == 0) return;
  for (int y = 0; y < nOldHeight && y < nHeight; ++y)
    for (int x = 0; x < nOldWidth && x < nWidth; ++x) m_Chips[CellIndex(x, y)] = old[CellIndex(x, y, nOldShift)];
}

void cChipGrid::ClampChips(int nKinds) {
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      int& nCell = m_Chips[CellIndex(x, y)];
      if ((unsigned)nCell >= (unsigned)nKinds) nCell = 0;
    }
}
