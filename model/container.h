// Serialisation of the bounds-tested containers: vectors inside records and list files.
#pragma once
#include <windows.h>

#include <string>
#include <type_traits>

#include "base/container.h"
#include "model/serial.h"

// Cell of a map: column and row; stored as 8 bytes.
struct cCellPos {
  int x = 0;
  int y = 0;
  bool operator==(const cCellPos& o) const { return x == o.x && y == o.y; }
  bool operator!=(const cCellPos& o) const { return !(*this == o); }
};
inline int ElementsEqual(const cCellPos& a, const cCellPos& b) { return a == b; }
inline void FixUpElement(cCellPos&) {}

// Body of a list file: count, then each record read over the element in its place,
// so the elements present keep the fields an older file lacks.
template <class T>
void LoadListRecords(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  unsigned n = ReadCount(hFile, 1);
  lpVec->Resize((int)n);
  for (T& x : *lpVec) x.Load(hFile);
}

template <class T>
void SaveListRecords(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  unsigned n = (unsigned)lpVec->Size();
  FileWrite(hFile, &n, 4);
  for (T& x : *lpVec) x.Save(hFile);
}

// Free load and save of a vector stored inside a record.
template <class T>
void LoadVector(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  if constexpr (std::is_same<T, int>::value || std::is_same<T, unsigned char>::value ||
                std::is_same<T, cCellPos>::value) {
    unsigned n = ReadCount(hFile, sizeof(T));
    lpVec->Clear();
    lpVec->Resize((int)n);
    for (T& x : *lpVec) FileRead(hFile, &x, sizeof(T));
  } else if constexpr (std::is_same<T, std::string>::value) {
    unsigned n = ReadCount(hFile, 4);
    lpVec->Clear();
    lpVec->Resize((int)n);
    for (std::string& s : *lpVec) ReadString(&s, hFile);
  } else if constexpr (IsRow<T>::value) {
    unsigned n = ReadCount(hFile, 4);
    lpVec->Clear();
    lpVec->Resize((int)n);
    for (T& row : *lpVec) LoadVector(&row, hFile);
  } else {
    lpVec->Clear();
    LoadListRecords(lpVec, hFile);
  }
}

template <class T>
void SaveVector(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  unsigned n = (unsigned)lpVec->Size();
  FileWrite(hFile, &n, 4);
  if constexpr (std::is_same<T, int>::value || std::is_same<T, unsigned char>::value ||
                std::is_same<T, cCellPos>::value) {
    if (n) FileWrite(hFile, lpVec->m_v.data(), (DWORD)(n * sizeof(T)));
  } else if constexpr (std::is_same<T, std::string>::value) {
    for (std::string& s : *lpVec) WriteString(&s, hFile);
  } else if constexpr (IsRow<T>::value) {
    for (T& row : *lpVec) SaveVector(&row, hFile);
  } else {
    for (T& x : *lpVec) x.Save(hFile);
  }
}

template <class T>
int SerializeVector(int nMode, VECTOR_CLASS<T>* lpVec, VECTOR_CLASS<T>* lpOther, HANDLE hFile) {
  switch (nMode) {
    case SERIAL_CLEAR: lpVec->Clear(); return 1;
    case SERIAL_COPY: if (lpOther) *lpVec = *lpOther; return 1;
    case SERIAL_COMPARE: return lpOther ? lpVec->IsEqual(*lpOther) : 1;
    case SERIAL_READ: LoadVector(lpVec, hFile); return 1;
    case SERIAL_WRITE: SaveVector(lpVec, hFile); return 1;
    case SERIAL_FIXUP: lpVec->FixUp(); return 1;
  }
  return 1;
}

inline int SerializeVectorArray(int nMode, VECTOR_CLASS<int>* lpArray, VECTOR_CLASS<int>* lpOther, int n,
                                HANDLE hFile) {
  for (int i = 0; i < n; ++i)
    if (!SerializeVector(nMode, &lpArray[i], lpOther ? &lpOther[i] : nullptr, hFile)) return 0;
  return 1;
}

// List files: version word, count, records. A damaged file is refused and the
// vector is left untouched.
template <class T>
int LoadVectorFile(VECTOR_CLASS<T>* lpVec, const char* lpPath) {
  HANDLE h = OpenDataFile(lpPath);
  if (h == INVALID_HANDLE_VALUE) return 0;
  VECTOR_CLASS<T> tmp(*lpVec);
  LoadListRecords(&tmp, h);
  if (g_FixAfterLoad) tmp.FixUp();
  int bDamaged = DataFileDamaged(h);
  CloseDataFile(h);
  if (bDamaged) return 0;
  lpVec->m_v.swap(tmp.m_v);
  return 1;
}

template <class T>
int SaveVectorFile(VECTOR_CLASS<T>* lpVec, const char* lpPath) {
  HANDLE h;
  if (!CreateDataFile(&h, lpPath)) return 0;
  SaveListRecords(lpVec, h);
  return CloseDataFile(h);
}
