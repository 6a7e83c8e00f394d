// Serialisation of the bounds-tested containers: vectors inside records and list files.
#pragma once
#include <windows.h>

#include <atomic>
#include <climits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "base/container.h"
#include "base/lazy_vector.h"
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

// A record about to be read over takes its class defaults. A class whose
// constructor also fits its tables to the database, which its own load does again
// after the read, offers a constructor taking READ_BLANK that leaves the fitting out.
struct READ_BLANK {};

template <class T>
T RecordToRead() {
  if constexpr (std::is_constructible<T, READ_BLANK>::value)
    return T(READ_BLANK{});
  else
    return T();
}

// The smallest size of a T in a file of the version g_FileVersion holds, measured
// once per version.
template <class T>
unsigned SmallestStoredSizeOf() {
  static std::atomic<unsigned long long> s_Known{0};  // (version + 1) << 32 | size
  unsigned long long nKey = ((unsigned long long)g_FileVersion + 1) << 32;
  unsigned long long nKnown = s_Known.load(std::memory_order_relaxed);
  if ((nKnown & ~0xFFFFFFFFull) == nKey) return (unsigned)nKnown;
  unsigned n = SmallestStoredSize([](HANDLE hFile) {
    T one = RecordToRead<T>();
    RECORD_READ measuring(hFile);  // read as if inside another record: the one measured is not fixed up
    one.Load(hFile);
  });
  s_Known.store(nKey | n, std::memory_order_relaxed);
  return n;
}

// A record class whose stored form is kWholeBytes of plain numbers in most records
// (of the file versions its ReadWhole takes) offers ReadWhole(lpBytes): it takes
// those bytes as its fields and returns true, or returns false, having changed
// nothing, for a record that must be read field by field.
template <class T, class = void>
struct HasWholeForm : std::false_type {};
template <class T>
struct HasWholeForm<T, decltype((void)T::kWholeBytes, (void)0)> : std::true_type {};

// A record class with a whole form may offer WriteWhole(lpBytes): it puts its
// kWholeBytes there and returns true, or returns false, having put nothing, for a
// record that must be written field by field.
template <class T, class = void>
struct HasWholeWrite : std::false_type {};
template <class T>
struct HasWholeWrite<T, decltype((void)std::declval<const T&>().WriteWhole((BYTE*)nullptr), (void)0)>
    : std::true_type {};

// The records of a vector, each written whole where its class allows that.
template <class T>
void SaveRecords(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  for (T& x : *lpVec) {
    if constexpr (HasWholeWrite<T>::value) {
      BYTE bytes[T::kWholeBytes];
      if (x.WriteWhole(bytes)) {
        WriteBytesInPlace(hFile, bytes, T::kWholeBytes);
        continue;
      }
    }
    x.Save(hFile);
  }
}

// A record class whose whole form is its memory, byte for byte, offers
// IsImage(lpBytes): true for kWholeBytes that may be copied over a record as they
// lie, as ReadWhole would take them.
template <class T, class = void>
struct HasImageForm : std::false_type {};
template <class T>
struct HasImageForm<T, decltype((void)T::IsImage((const BYTE*)nullptr), (void)0)> : std::true_type {};

// The records at the read position that the window holds whole as images, up to
// nMost, appended to the vector as copies of blank written over by their bytes;
// how many.
template <class T>
unsigned AppendImages(VECTOR_CLASS<T>* lpVec, unsigned nMost, const T& blank, HANDLE hFile) {
  static_assert(sizeof(T) == T::kWholeBytes, "an image is the record's memory");
  const BYTE* lpBytes = nullptr;
  size_t nHeld = HeldInPlace(hFile, &lpBytes) / sizeof(T);
  if (nHeld > nMost) nHeld = nMost;
  unsigned nRun = 0;
  while (nRun < nHeld && T::IsImage(lpBytes + (size_t)nRun * sizeof(T))) ++nRun;
  if (!nRun) return 0;
  size_t nFrom = lpVec->m_v.size();
  lpVec->m_v.insert(lpVec->m_v.end(), nRun, blank);
  memcpy(static_cast<void*>(lpVec->m_v.data() + nFrom), lpBytes, (size_t)nRun * sizeof(T));
  TakeInPlace(hFile, (size_t)nRun * sizeof(T));
  return nRun;
}

// n records of a stored list after the elements present: each starts as a copy
// of one record made to be read and is read over in its place, taken whole out of
// the read window where its class allows that (a run of images at once). The
// storage is taken once, for n records (a count the file's size holds); reading
// stops at the first record that meets damage.
template <class T>
void AppendReadRecords(VECTOR_CLASS<T>* lpVec, unsigned n, HANDLE hFile) {
  if ((unsigned)lpVec->Size() >= n) return;
  lpVec->m_v.reserve(n);
  const T blank = RecordToRead<T>();
  for (unsigned i = (unsigned)lpVec->Size(); i < n && !DataFileDamaged(hFile); ++i) {
    if constexpr (HasImageForm<T>::value) {
      if (unsigned nRun = AppendImages(lpVec, n - i, blank, hFile)) {
        i += nRun - 1;
        continue;
      }
    }
    lpVec->m_v.push_back(blank);
    if constexpr (HasWholeForm<T>::value) {
      static_assert(HoldsNoText<T>::value, "a record read whole skips its fix-up, so it holds no text");
      const BYTE* lpBytes = PeekInPlace(hFile, T::kWholeBytes);
      if (lpBytes && lpVec->m_v[i].ReadWhole(lpBytes)) {
        TakeInPlace(hFile, T::kWholeBytes);
        continue;
      }
    }
    // Each element is a whole T, so its own Load is called directly.
    lpVec->m_v[i].T::Load(hFile);
  }
}

// Body of a list file: count, then each record read over the element in its place,
// so the elements present keep the fields an older file lacks; the records after
// them start as copies of one record made to be read. A count above nMax, or more
// records than the rest of the file holds at their smallest size, is refused;
// reading stops at the first record that meets damage.
template <class T>
void LoadListRecords(VECTOR_CLASS<T>* lpVec, HANDLE hFile, unsigned nMax = UINT_MAX) {
  unsigned n = ReadRecordCount(hFile, &SmallestStoredSizeOf<T>, nMax);
  if ((unsigned)lpVec->Size() > n) lpVec->Resize((int)n);
  for (unsigned i = 0; i < (unsigned)lpVec->Size() && !DataFileDamaged(hFile); ++i) lpVec->m_v[i].T::Load(hFile);
  AppendReadRecords(lpVec, n, hFile);
}

// Empties a vector about to be read anew from n stored elements. Its storage stays
// when it fits n without holding more than twice that, so that a record read over
// another (a copy of the blank, a stage read again) does not give its blocks back
// to take new ones.
template <class T>
void EmptyForRead(VECTOR_CLASS<T>* lpVec, unsigned n) {
  size_t nCapacity = lpVec->m_v.capacity();
  if (nCapacity >= n && nCapacity <= 2 * (size_t)n)
    lpVec->m_v.clear();
  else
    lpVec->Clear();
}

template <class T>
void SaveListRecords(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  unsigned n = (unsigned)lpVec->Size();
  WriteCount(hFile, n);
  SaveRecords(lpVec, hFile);
}

// Free load and save of a vector stored inside a record. Plain values lie in the
// file as in memory and are read in one piece. A count above nMax is refused.
template <class T>
void LoadVector(VECTOR_CLASS<T>* lpVec, HANDLE hFile, unsigned nMax = UINT_MAX) {
  if constexpr (std::is_same<T, int>::value || std::is_same<T, unsigned char>::value ||
                std::is_same<T, cCellPos>::value) {
    unsigned n = ReadCount(hFile, sizeof(T));
    if (n > nMax) {
      MarkDataFileDamaged(hFile);
      n = 0;
    }
    EmptyForRead(lpVec, n);
    if (!n) return;
    // Elements the read window holds are copied out of it; others are read into
    // their place.
    if (const BYTE* lpBytes = TakeInPlace(hFile, (size_t)n * sizeof(T))) {
      const T* lpFirst = reinterpret_cast<const T*>(lpBytes);
      lpVec->m_v.assign(lpFirst, lpFirst + n);
    } else {
      lpVec->Resize((int)n);
      ReadBytes(hFile, lpVec->m_v.data(), (size_t)n * sizeof(T));
    }
  } else if constexpr (std::is_same<T, std::string>::value || IsRow<T>::value) {
    unsigned n = ReadCount(hFile, 4);
    if (n > nMax) {
      MarkDataFileDamaged(hFile);
      n = 0;
    }
    // Rows already there are read over, each keeping its storage where it fits.
    if ((unsigned)lpVec->Size() != n) {
      lpVec->Clear();
      lpVec->Resize((int)n);
    }
    for (T& x : *lpVec) {
      if (DataFileDamaged(hFile)) {
        if constexpr (IsRow<T>::value)
          x.Clear();
        else
          x.clear();
        continue;
      }
      if constexpr (IsRow<T>::value)
        LoadVector(&x, hFile);
      else
        ReadString(&x, hFile);
    }
  } else {
    unsigned n = ReadRecordCount(hFile, &SmallestStoredSizeOf<T>, nMax);
    EmptyForRead(lpVec, n);
    if (n) AppendReadRecords(lpVec, n, hFile);
  }
}

template <class T>
void SaveVector(VECTOR_CLASS<T>* lpVec, HANDLE hFile) {
  unsigned n = (unsigned)lpVec->Size();
  WriteCount(hFile, n);
  if constexpr (std::is_same<T, int>::value || std::is_same<T, unsigned char>::value ||
                std::is_same<T, cCellPos>::value) {
    if (n) FileWrite(hFile, lpVec->m_v.data(), (DWORD)(n * sizeof(T)));
  } else if constexpr (std::is_same<T, std::string>::value) {
    for (std::string& s : *lpVec) WriteString(&s, hFile);
  } else if constexpr (IsRow<T>::value) {
    for (T& row : *lpVec) SaveVector(&row, hFile);
  } else {
    SaveRecords(lpVec, hFile);
  }
}

template <class T>
int SerializeVector(int nMode, VECTOR_CLASS<T>* lpVec, VECTOR_CLASS<T>* lpOther, HANDLE hFile,
                    unsigned nMax = UINT_MAX) {
  switch (nMode) {
    case SERIAL_CLEAR: lpVec->Clear(); return 1;
    case SERIAL_COPY: if (lpOther) *lpVec = *lpOther; return 1;
    case SERIAL_COMPARE: return lpOther ? lpVec->IsEqual(*lpOther) : 1;
    case SERIAL_READ: LoadVector(lpVec, hFile, nMax); return 1;
    case SERIAL_WRITE: SaveVector(lpVec, hFile); return 1;
    case SERIAL_FIXUP:
      if (!HoldsNoText<T>::value) lpVec->FixUp();
      return 1;
  }
  return 1;
}

// A lazy vector of records is stored as a vector; an empty one read or cleared
// gives its storage back.
template <class T>
int SerializeVector(int nMode, LAZY_VECTOR_CLASS<T>* lpVec, LAZY_VECTOR_CLASS<T>* lpOther, HANDLE hFile,
                    unsigned nMax = UINT_MAX) {
  switch (nMode) {
    case SERIAL_CLEAR: lpVec->Clear(); return 1;
    case SERIAL_COPY: if (lpOther) *lpVec = *lpOther; return 1;
    case SERIAL_COMPARE: return lpOther ? lpVec->IsEqual(*lpOther) : 1;
    case SERIAL_READ: {
      unsigned n = ReadRecordCount(hFile, &SmallestStoredSizeOf<T>, nMax);
      if (!n) {
        lpVec->Clear();
        return 1;
      }
      EmptyForRead(&lpVec->Row(), n);
      AppendReadRecords(&lpVec->Row(), n, hFile);
      return 1;
    }
    case SERIAL_WRITE: {
      VECTOR_CLASS<T> none;
      SaveVector(lpVec->Size() ? &lpVec->Row() : &none, hFile);
      return 1;
    }
    case SERIAL_FIXUP:
      if (!HoldsNoText<T>::value) lpVec->FixUp();
      return 1;
  }
  return 1;
}

inline int SerializeVectorArray(int nMode, VECTOR_CLASS<int>* lpArray, VECTOR_CLASS<int>* lpOther, int n,
                                HANDLE hFile) {
  for (int i = 0; i < n; ++i)
    if (!SerializeVector(nMode, &lpArray[i], lpOther ? &lpOther[i] : nullptr, hFile)) return 0;
  return 1;
}

// List files: version word, count, records. A damaged or refused file leaves the
// vector untouched. Only a file older than this program can lack fields, so only
// then are the records read over copies of the elements present. Every record is
// read by its own Load, whose fix-up (in the game) it has had once read.
template <class T>
int LoadVectorFile(VECTOR_CLASS<T>* lpVec, const char* lpPath, unsigned nMax = UINT_MAX) {
  HANDLE h = OpenDataFile(lpPath);
  if (h == INVALID_HANDLE_VALUE) return 0;
  VECTOR_CLASS<T> tmp;
  int bRead = ReadGuarded(h, [&] {
    if (g_FileVersion < g_CurVersion) tmp = *lpVec;
    LoadListRecords(&tmp, h, nMax);
  });
  CloseDataFile(h);
  if (bRead) lpVec->m_v.swap(tmp.m_v);
  return bRead;
}

// A single-record file, read in place (the record's parts are measured against the
// record while it is read, and fields an older file lacks keep its values). A
// damaged or refused file gives the record back as it was before the load.
template <class T>
int LoadRecordFile(T* lpRecord, const char* lpPath) {
  HANDLE h = OpenDataFile(lpPath);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int bRead = 0;
  try {
    T before(*lpRecord);
    bRead = ReadGuarded(h, [&] { lpRecord->Load(h); });
    if (!bRead) *lpRecord = before;
  } catch (const std::bad_alloc&) {
    bRead = 0;
  }
  CloseDataFile(h);
  return bRead;
}

// With a group the file is written to its temporary, and the group's Commit puts
// it in place.
template <class T>
int SaveVectorFile(VECTOR_CLASS<T>* lpVec, const char* lpPath, DATA_FILE_GROUP* lpGroup = nullptr) {
  HANDLE h;
  if (!CreateDataFile(&h, lpPath, lpGroup)) return 0;
  SaveListRecords(lpVec, h);
  return CloseDataFile(h);
}
