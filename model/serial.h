// Records and their data files.
//
// Every persistent record derives from cSerial (or cFlatSerial) and lists its
// fields once, in Serialize, a line a field through SERIAL_FIELDS. The mode picks
// what the one list does: 0 clear, 1 copy, 2 compare, 3 read, 4 write, 5 fix-up
// after a load (strip carriage returns). Modes 6 and above do nothing and return 1.
//
// A data file is a 32-bit little-endian version word (g_CurVersion, 290) followed
// by the fields of the root record, or by a 32-bit count and that many records for
// a list file. No tags, no padding. A field added in version N is read only from
// files of version N or later; a file whose version is above g_CurVersion is refused.
//
// Reading is guarded against damaged files: a short read, or a count or string
// length that cannot fit in the rest of the file, marks the load as failed; the
// value read is then empty or zero and the loaders return 0. A file being read is
// taken in 1 MiB at a time and knows its size from the open, so that a field is
// a copy out of memory, made in place by the field serialisers. Its handle is this
// layer's own, not the system's: only the functions below take it.
// Writing goes to a temporary file beside the target ("<file>.tmp"), gathered in
// memory and handed to the system 256 KiB at a time; the temporary replaces the
// target only when every write succeeded, and a failed save removes it, so a failed
// save never leaves a truncated file nor a stray temporary. A lone file's temporary
// takes the target's name while still open, so that no other program's start
// removes it as one left by a save cut short. The temporary is always a new plain
// file of its folder: a plain leftover at its name is removed first (through its
// handle, model/staletemp.h), and anything else there (a link, a folder) stops the
// save and is kept (TemporaryBlockedText says what it is). A read-only target is
// not written: the save fails before its temporary is made. Files that belong
// together are written as a DATA_FILE_GROUP (model/replace.h): all of them replace
// their targets, or none does.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

enum {
  SERIAL_CLEAR = 0,
  SERIAL_COPY = 1,
  SERIAL_COMPARE = 2,
  SERIAL_READ = 3,
  SERIAL_WRITE = 4,
  SERIAL_FIXUP = 5,
};

// Version words and switches (set by each program's start-up).
extern unsigned g_CurVersion;   // 290
extern unsigned g_FileVersion;  // version word of the data file opened last
extern int g_FileTooNew;        // 1 when the last refused file was newer than g_CurVersion
extern int g_FixAfterLoad;      // 1 in the game: strip carriage returns after every load

// Destinations of fields that only old files hold.
extern int g_ObsoleteFieldSink;
extern std::string g_ObsoleteStringSink;
extern BYTE g_ObsoleteByteSink;

class DATA_FILE_GROUP;

// The head of a data file of this layer, at the address its handle carries (with
// the lowest bit set; the system's handles are multiples of four): the bytes of the
// read window ahead of the read position, so that a number the window holds is
// copied out in place, and the room left in the window of a file being written, so
// that a number is copied in. A file being written holds no bytes to read (lpAt ==
// lpEnd), one being read no room (lpPut == lpPutEnd); every read past the window,
// and every write that does not fit, goes through the layer's functions.
struct DATA_FILE_HEAD {
  const BYTE* lpAt = nullptr;   // reading: next byte of the window
  const BYTE* lpEnd = nullptr;  // reading: end of the bytes the window holds
  BYTE* lpPut = nullptr;        // writing: next free byte of the window
  BYTE* lpPutEnd = nullptr;     // writing: end of the window; lpPut once a write failed
  int nRecordsRead = 0;  // reading: records whose fields are being read (RECORD_READ)
  bool bWriting = false;
  bool bFailed = false;  // a read ran short or met an impossible size; a write failed
};

inline DATA_FILE_HEAD* DataFileHead(HANDLE hFile) {
  uintptr_t n = (uintptr_t)hFile;
  return (n & 3) == 1 ? reinterpret_cast<DATA_FILE_HEAD*>(n - 1) : nullptr;
}

// A record of a data file while its fields are read. A record read inside another
// is fixed up with it: only the outermost record of its file runs the fix-up
// after its read, which reaches every record and list it holds, so that each
// record is fixed up once. A handle that is not this layer's has no count: each of
// its records counts as outermost.
class RECORD_READ {
 public:
  explicit RECORD_READ(HANDLE hFile) : m_lpHead(DataFileHead(hFile)) {
    if (m_lpHead) ++m_lpHead->nRecordsRead;
  }
  ~RECORD_READ() {
    if (m_lpHead) --m_lpHead->nRecordsRead;
  }
  RECORD_READ(const RECORD_READ&) = delete;
  RECORD_READ& operator=(const RECORD_READ&) = delete;
  bool Outermost() const { return !m_lpHead || m_lpHead->nRecordsRead == 1; }

 private:
  DATA_FILE_HEAD* m_lpHead;
};

class cSerial {
 public:
  virtual ~cSerial() {}
  virtual int Reserved1(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) { return 1; }
  virtual int Reserved2(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) { return 1; }
  virtual int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) { return 1; }
  virtual int Load(HANDLE hFile);
  virtual int Save(HANDLE hFile);

  void Clear();
  void Copy(cSerial* lpOther);
  bool IsEqual(cSerial* lpOther);
  void FixUp();
  int LoadFromFile(const char* lpPath);  // 1 read; 0 not opened, refused or damaged
  // 1 written; 0 not created or a write failed. With a group the file is written
  // to its temporary, and the group's Commit puts it in place.
  int SaveToFile(const char* lpPath, DATA_FILE_GROUP* lpGroup = nullptr);
};

// A record class that declares kNoText = true holds no string, neither itself
// nor in a record or list it holds (SERIAL_FIELDS refuses to build one that
// does): its fix-up after a load has nothing to do and is left out.
template <class T, class = void>
struct HoldsNoText : std::false_type {};
template <class T>
struct HoldsNoText<T, decltype((void)T::kNoText, void())> : std::integral_constant<bool, T::kNoText> {};

// A record held by the hundred thousand (a character's acquired skills and their
// slots) and never through a cSerial pointer: the same operations over its one
// Serialize, called directly, so that the record holds its fields and no table of
// virtual functions. Its Serialize takes the other record as its own class.
template <class T>
class cFlatSerial {
 public:
  int Load(HANDLE hFile) {
    RECORD_READ reading(hFile);
    int r = Self()->Serialize(SERIAL_READ, nullptr, hFile, g_FileVersion);
    if (g_FixAfterLoad && !HoldsNoText<T>::value && reading.Outermost())
      r = Self()->Serialize(SERIAL_FIXUP, nullptr, INVALID_HANDLE_VALUE, g_CurVersion);
    return r;
  }
  int Save(HANDLE hFile) { return Self()->Serialize(SERIAL_WRITE, nullptr, hFile, g_CurVersion); }
  void Clear() { Self()->Serialize(SERIAL_CLEAR, nullptr, INVALID_HANDLE_VALUE, g_CurVersion); }
  void Copy(T* lpOther) { Self()->Serialize(SERIAL_COPY, lpOther, INVALID_HANDLE_VALUE, g_CurVersion); }
  bool IsEqual(T* lpOther) {
    return Self()->Serialize(SERIAL_COMPARE, lpOther, INVALID_HANDLE_VALUE, g_CurVersion) != 0;
  }
  void FixUp() {
    if (!HoldsNoText<T>::value) Self()->Serialize(SERIAL_FIXUP, nullptr, INVALID_HANDLE_VALUE, g_CurVersion);
  }

 private:
  T* Self() { return static_cast<T*>(this); }
};

// Where the fields of a file lie: while a procedure is set, each count, string
// length and 32-bit number read from a file on disk reports the file's path (as it
// was opened), the field's offset and whether it is a count or length. The
// robustness test aims its damage there. nullptr stops the reports.
typedef void (*FIELD_PROC)(const char* lpPath, unsigned long long nOffset, int bCount);
void SetFieldProc(FIELD_PROC lpfnProc);
extern std::atomic<FIELD_PROC> g_lpfnFieldProc;  // set through SetFieldProc only

// A number out of the window: 0 when its bytes are not all there, or when it is a
// 32-bit number that the observer of fields must hear of; the caller then reads it
// through the layer.
template <class T>
__attribute__((always_inline)) inline bool ReadInPlace(HANDLE hFile, T* lpField) {
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  if (!f || (size_t)(f->lpEnd - f->lpAt) < sizeof(T)) return false;
  if (sizeof(T) == 4 && std::is_integral<T>::value && g_lpfnFieldProc.load(std::memory_order_relaxed)) return false;
  memcpy(lpField, f->lpAt, sizeof(T));
  f->lpAt += sizeof(T);
  return true;
}

// A number into the window of a file being written: false when it has no room
// (the caller then writes it through the layer).
template <class T>
__attribute__((always_inline)) inline bool WriteInPlace(HANDLE hFile, const T* lpField) {
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  if (!f || (size_t)(f->lpPutEnd - f->lpPut) < sizeof(T)) return false;
  memcpy(f->lpPut, lpField, sizeof(T));
  f->lpPut += sizeof(T);
  return true;
}

// A count or length, or n bytes, written in place where the window has room, else
// through the layer.
int FileWrite(HANDLE hFile, const void* lpBuf, DWORD n);
__attribute__((always_inline)) inline void WriteCount(HANDLE hFile, unsigned n) {
  if (!WriteInPlace(hFile, &n)) FileWrite(hFile, &n, 4);
}
__attribute__((always_inline)) inline void WriteBytesInPlace(HANDLE hFile, const void* lpBytes, size_t n) {
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  if (f && (size_t)(f->lpPutEnd - f->lpPut) >= n) {
    memcpy(f->lpPut, lpBytes, n);
    f->lpPut += n;
    return;
  }
  FileWrite(hFile, lpBytes, (DWORD)n);
}

// The next n bytes in the window, taken as read; null when the window does not
// hold them all (the caller then reads them through the layer).
inline const BYTE* TakeInPlace(HANDLE hFile, size_t n) {
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  if (!f || (size_t)(f->lpEnd - f->lpAt) < n) return nullptr;
  const BYTE* lpBytes = f->lpAt;
  f->lpAt += n;
  return lpBytes;
}

// The bytes of the window from the read position, left unread: 0 while the
// observer of fields must hear of each number.
inline size_t HeldInPlace(HANDLE hFile, const BYTE** lplpBytes) {
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  if (!f || g_lpfnFieldProc.load(std::memory_order_relaxed)) return 0;
  *lplpBytes = f->lpAt;
  return (size_t)(f->lpEnd - f->lpAt);
}

// The next n bytes in the window, left unread; null when the window does not hold
// them all, or while the observer of fields must hear of each number.
inline const BYTE* PeekInPlace(HANDLE hFile, size_t n) {
  const BYTE* lpBytes = nullptr;
  return HeldInPlace(hFile, &lpBytes) >= n ? lpBytes : nullptr;
}

// Field serialisers: mode, field, the other record's field (or null), file.
// All return 1, except compare, which returns 0 when the values differ. A number
// read out of the window, written into it or cleared is made in place; the other
// modes go through the layer.
int SerializeNumberThrough(int nMode, int* lpField, int* lpOther, HANDLE hFile);
int SerializeNumberThrough(int nMode, unsigned* lpField, unsigned* lpOther, HANDLE hFile);
int SerializeNumberThrough(int nMode, double* lpField, double* lpOther, HANDLE hFile);
int SerializeNumberThrough(int nMode, short* lpField, short* lpOther, HANDLE hFile);
int SerializeNumberThrough(int nMode, BYTE* lpField, BYTE* lpOther, HANDLE hFile);
template <class T>
__attribute__((always_inline)) inline int SerializeNumber(int nMode, T* lpField, T* lpOther, HANDLE hFile) {
  if (nMode == SERIAL_READ && ReadInPlace(hFile, lpField)) return 1;
  if (nMode == SERIAL_WRITE && WriteInPlace(hFile, lpField)) return 1;
  if (nMode == SERIAL_CLEAR) {
    *lpField = 0;
    return 1;
  }
  if (nMode >= SERIAL_FIXUP) return 1;  // a number has nothing to fix up
  return SerializeNumberThrough(nMode, lpField, lpOther, hFile);
}
__attribute__((always_inline)) inline int SerializeInt(int nMode, int* lpField, int* lpOther, HANDLE hFile) {
  return SerializeNumber(nMode, lpField, lpOther, hFile);
}
__attribute__((always_inline)) inline int SerializeInt(int nMode, unsigned* lpField, unsigned* lpOther, HANDLE hFile) {
  return SerializeNumber(nMode, lpField, lpOther, hFile);
}
__attribute__((always_inline)) inline int SerializeDouble(int nMode, double* lpField, double* lpOther, HANDLE hFile) {
  return SerializeNumber(nMode, lpField, lpOther, hFile);
}
__attribute__((always_inline)) inline int SerializeShort(int nMode, short* lpField, short* lpOther, HANDLE hFile) {
  return SerializeNumber(nMode, lpField, lpOther, hFile);
}
__attribute__((always_inline)) inline int SerializeByte(int nMode, BYTE* lpField, BYTE* lpOther, HANDLE hFile) {
  return SerializeNumber(nMode, lpField, lpOther, hFile);
}
int SerializeIntArray(int nMode, int* lpArray, int* lpOther, int n, HANDLE hFile);
int SerializeDoubleArray(int nMode, double* lpArray, double* lpOther, int n, HANDLE hFile);
int SerializeString(int nMode, std::string* lpField, std::string* lpOther, HANDLE hFile);

// A record field or array element is a whole T, so its own Load and Save are
// called directly.
template <class T>
int SerializeRecord(int nMode, T* lpRecord, T* lpOther, HANDLE hFile) {
  switch (nMode) {
    case SERIAL_CLEAR: lpRecord->Clear(); return 1;
    case SERIAL_COPY: if (lpOther) lpRecord->Copy(lpOther); return 1;
    case SERIAL_COMPARE: return lpOther ? lpRecord->IsEqual(lpOther) : 1;
    case SERIAL_READ: lpRecord->T::Load(hFile); return 1;
    case SERIAL_WRITE: lpRecord->T::Save(hFile); return 1;
    case SERIAL_FIXUP:
      if (!HoldsNoText<T>::value) lpRecord->FixUp();
      return 1;
  }
  return 1;
}

template <class T>
int SerializeRecordArray(int nMode, T* lpArray, T* lpOther, int n, HANDLE hFile) {
  for (int i = 0; i < n; ++i)
    if (!SerializeRecord(nMode, &lpArray[i], lpOther ? &lpOther[i] : nullptr, hFile)) return 0;
  return 1;
}

// The other record of a Serialize call as the caller's own class, or null.
template <class T>
T* OtherAs(cSerial* lpOther) {
  return lpOther ? dynamic_cast<T*>(lpOther) : nullptr;
}

template <class T>
class VECTOR_CLASS;
template <class T>
class LAZY_VECTOR_CLASS;

// File versions that hold a field: nFirst to nLast, both included.
struct FILE_VERSIONS {
  unsigned nFirst = 0;
  unsigned nLast = 0xFFFFFFFFu;
  bool Hold(unsigned nVersion) const { return nVersion >= nFirst && nVersion <= nLast; }
};
inline FILE_VERSIONS Since(unsigned nVersion) { return {nVersion, 0xFFFFFFFFu}; }  // added in nVersion
inline FILE_VERSIONS Before(unsigned nVersion) { return {0, nVersion - 1}; }       // dropped in nVersion
inline FILE_VERSIONS Only(unsigned nVersion) { return {nVersion, nVersion}; }
inline FILE_VERSIONS Between(unsigned nFirst, unsigned nLast) { return {nFirst, nLast}; }

// One run of a record's Serialize. Each call names one field of T (or of a base B
// of T) by its member pointer, with the file versions that hold it (all when left
// out), and applies the run's mode to the field and to the same field of the other
// record. A compare stops at the first field that differs; Result is the run's
// result.
//
// A read of a file of this layer (while no observer of fields listens) copies
// numbers and int arrays straight out of the read window, with one test of the
// window a field; a fix-up passes over them. Neither can make a field differ, so
// only the field's versions are asked.
template <class T>
class SERIAL_FIELDS {
 public:
  SERIAL_FIELDS(int nMode, T* lpThis, cSerial* lpOther, HANDLE hFile, unsigned nVersion)
      : m_nMode(nMode), m_lpThis(lpThis), m_lpOther(OtherAs<T>(lpOther)), m_hFile(hFile), m_nVersion(nVersion),
        m_lpHead(HeadToReadIn(nMode, hFile)) {}
  SERIAL_FIELDS(int nMode, T* lpThis, T* lpOther, HANDLE hFile, unsigned nVersion)
      : m_nMode(nMode), m_lpThis(lpThis), m_lpOther(lpOther), m_hFile(hFile), m_nVersion(nVersion),
        m_lpHead(HeadToReadIn(nMode, hFile)) {}
  int Result() const { return m_bSame; }

  __attribute__((always_inline)) void Int(int T::*lpMember, FILE_VERSIONS v = {}) { Number(lpMember, v); }
  __attribute__((always_inline)) void Short(short T::*lpMember, FILE_VERSIONS v = {}) { Number(lpMember, v); }
  __attribute__((always_inline)) void Byte(BYTE T::*lpMember, FILE_VERSIONS v = {}) { Number(lpMember, v); }
  __attribute__((always_inline)) void Double(double T::*lpMember, FILE_VERSIONS v = {}) { Number(lpMember, v); }
  void String(std::string T::*lpMember, FILE_VERSIONS v = {}) {
    static_assert(!HoldsNoText<T>::value, "a record that holds no text has a string");
    if (Holds(v)) Take(SerializeString(m_nMode, Mine(lpMember), Theirs(lpMember), m_hFile));
  }
  template <size_t N, class B>
  void Ints(int (B::*lpMember)[N], FILE_VERSIONS v = {}) {
    IntSlice(lpMember, 0, (int)N, v);
  }
  // Elements nFirst to nFirst + nCount - 1 of an int array.
  template <size_t N, class B>
  void IntSlice(int (B::*lpMember)[N], int nFirst, int nCount, FILE_VERSIONS v = {}) {
    if (FromWindow(*Mine(lpMember) + nFirst, (size_t)nCount * sizeof(int), v)) return;
    int* lpOther = m_lpOther ? TheirFirst(lpMember) + nFirst : nullptr;
    if (Holds(v)) Take(SerializeIntArray(m_nMode, *Mine(lpMember) + nFirst, lpOther, nCount, m_hFile));
  }
  // A two-dimensional int array, stored row after row.
  template <size_t N, size_t M, class B>
  void Ints(int (B::*lpMember)[N][M], FILE_VERSIONS v = {}) {
    int* lpOther = Theirs(lpMember) ? &(*Theirs(lpMember))[0][0] : nullptr;
    if (Holds(v)) Take(SerializeIntArray(m_nMode, &(*Mine(lpMember))[0][0], lpOther, (int)(N * M), m_hFile));
  }
  template <size_t N, class B>
  void Doubles(double (B::*lpMember)[N], FILE_VERSIONS v = {}) {
    if (Holds(v)) Take(SerializeDoubleArray(m_nMode, *Mine(lpMember), TheirFirst(lpMember), (int)N, m_hFile));
  }
  template <class R, class B>
  void Record(R B::*lpMember, FILE_VERSIONS v = {}) {
    static_assert(TextFreeIn<R>(), "a record that holds no text holds one that does");
    if (Holds(v)) Take(SerializeRecord(m_nMode, Mine(lpMember), Theirs(lpMember), m_hFile));
  }
  template <class R, size_t N, class B>
  void Records(R (B::*lpMember)[N], FILE_VERSIONS v = {}) {
    static_assert(TextFreeIn<R>(), "a record that holds no text holds one that does");
    if (Holds(v)) Take(SerializeRecordArray(m_nMode, *Mine(lpMember), TheirFirst(lpMember), (int)N, m_hFile));
  }
  // A file that holds more than nMax elements is refused.
  template <class E, class B>
  void Vector(VECTOR_CLASS<E> B::*lpMember, FILE_VERSIONS v = {}, unsigned nMax = 0xFFFFFFFFu) {
    static_assert(TextFreeIn<E>(), "a record that holds no text holds a list that may");
    if (Holds(v)) Take(SerializeVector(m_nMode, Mine(lpMember), Theirs(lpMember), m_hFile, nMax));
  }
  template <class E, class B>
  void Vector(LAZY_VECTOR_CLASS<E> B::*lpMember, FILE_VERSIONS v = {}, unsigned nMax = 0xFFFFFFFFu) {
    static_assert(TextFreeIn<E>(), "a record that holds no text holds a list that may");
    if (Holds(v)) Take(SerializeVector(m_nMode, Mine(lpMember), Theirs(lpMember), m_hFile, nMax));
  }
  template <size_t N, class B>
  void Vectors(VECTOR_CLASS<int> (B::*lpMember)[N], FILE_VERSIONS v = {}) {
    if (Holds(v)) Take(SerializeVectorArray(m_nMode, *Mine(lpMember), TheirFirst(lpMember), (int)N, m_hFile));
  }
  // A list that only old files hold: read into the record, never copied or
  // compared; fixed up with the record whatever the version, since its records
  // were read inside it.
  template <class E, class B>
  void OldVector(VECTOR_CLASS<E> B::*lpMember, FILE_VERSIONS v) {
    if (Holds(v) || (m_bSame && m_nMode == SERIAL_FIXUP))
      SerializeVector(m_nMode, Mine(lpMember), (VECTOR_CLASS<E>*)nullptr, m_hFile);
  }
  // A pointer of the running program. Its 4-byte slot in the file is read into
  // g_ObsoleteFieldSink and written as 0; a loaded pointer is null.
  template <class P, class B>
  void Pointer(P* B::*lpMember, FILE_VERSIONS v = {}) {
    if (!Holds(v)) return;
    P** lpField = Mine(lpMember);
    P** lpOther = Theirs(lpMember);
    switch (m_nMode) {
      case SERIAL_CLEAR: *lpField = nullptr; break;
      case SERIAL_COPY: if (lpOther) *lpField = *lpOther; break;
      case SERIAL_COMPARE: Take(!lpOther || *lpField == *lpOther); break;
      case SERIAL_READ: *lpField = nullptr; break;
    }
    SkipInts(1, v);
  }
  // Fields nothing uses any more: read into the obsolete-field sinks, written as zeros.
  void SkipInts(int n, FILE_VERSIONS v = {}) { Skip(&g_ObsoleteFieldSink, n, v); }
  void SkipBytes(int n, FILE_VERSIONS v = {}) { Skip(&g_ObsoleteByteSink, n, v); }
  void SkipString(FILE_VERSIONS v = {}) { Skip(&g_ObsoleteStringSink, 1, v); }

 private:
  // An element a record of T may hold: any, unless T holds no text.
  template <class E>
  static constexpr bool TextFreeIn() {
    return !HoldsNoText<T>::value || HoldsNoText<E>::value || std::is_arithmetic<E>::value;
  }
  bool Holds(FILE_VERSIONS v) const { return m_bSame && v.Hold(m_nVersion); }
  void Take(int bSame) { m_bSame = bSame ? 1 : 0; }
  // True when a read or a fix-up is done with the n bytes at lpField: copied out
  // of the window, or passed over (a field the file's version lacks, a fix-up).
  __attribute__((always_inline)) bool FromWindow(void* lpField, size_t n, FILE_VERSIONS v) {
    if (!m_lpHead) return m_nMode >= SERIAL_FIXUP;
    if (!v.Hold(m_nVersion)) return true;
    if ((size_t)(m_lpHead->lpEnd - m_lpHead->lpAt) < n) return false;
    memcpy(lpField, m_lpHead->lpAt, n);
    m_lpHead->lpAt += n;
    return true;
  }
  template <class M>
  __attribute__((always_inline)) void Number(M T::*lpMember, FILE_VERSIONS v) {
    if (!FromWindow(Mine(lpMember), sizeof(M), v)) NumberThrough(lpMember, v);
  }
  template <class M>
  __attribute__((noinline)) void NumberThrough(M T::*lpMember, FILE_VERSIONS v) {
    if (Holds(v)) Take(SerializeNumber(m_nMode, Mine(lpMember), Theirs(lpMember), m_hFile));
  }
  static DATA_FILE_HEAD* HeadToReadIn(int nMode, HANDLE hFile) {
    return nMode == SERIAL_READ && !g_lpfnFieldProc.load(std::memory_order_relaxed) ? DataFileHead(hFile) : nullptr;
  }
  template <class M, class B>
  M* Mine(M B::*lpMember) {
    return &(m_lpThis->*lpMember);
  }
  template <class M, class B>
  M* Theirs(M B::*lpMember) {
    return m_lpOther ? &(m_lpOther->*lpMember) : nullptr;
  }
  template <class M, size_t N, class B>
  M* TheirFirst(M (B::*lpMember)[N]) {
    return m_lpOther ? m_lpOther->*lpMember : nullptr;
  }
  template <class M>
  void Skip(M* lpSink, int n, FILE_VERSIONS v) {
    if (!Holds(v)) return;
    M zero{};
    for (int i = 0; i < n; ++i) {
      if (m_nMode == SERIAL_READ) SerializeAny(lpSink);
      if (m_nMode == SERIAL_WRITE) SerializeAny(&zero);
    }
  }
  void SerializeAny(int* lpField) { SerializeInt(m_nMode, lpField, nullptr, m_hFile); }
  void SerializeAny(BYTE* lpField) { SerializeByte(m_nMode, lpField, nullptr, m_hFile); }
  void SerializeAny(std::string* lpField) { SerializeString(m_nMode, lpField, nullptr, m_hFile); }

  int m_nMode;
  T* m_lpThis;
  T* m_lpOther;
  HANDLE m_hFile;
  unsigned m_nVersion;
  DATA_FILE_HEAD* m_lpHead;  // a read's file of this layer; null otherwise
  int m_bSame = 1;
};

// Data-file layer.
HANDLE OpenDataFile(const char* lpPath);              // after the version word, or INVALID_HANDLE_VALUE
// Version word written; 0 when not created. A file of a group replaces its target
// only at the group's Commit.
int CreateDataFile(HANDLE* lpOut, const char* lpPath, DATA_FILE_GROUP* lpGroup = nullptr);
int CloseDataFile(HANDLE hFile);  // a written file replaces its target here: 1 committed, 0 failed
// While one lives, the window's block of a file closed is kept for the next file
// (a load of many files takes it once); the last one to go lets it go. Outside
// them a file's block goes at its close.
struct DATA_FILE_RUN {
  DATA_FILE_RUN();
  DATA_FILE_RUN(const DATA_FILE_RUN&) = delete;
  DATA_FILE_RUN& operator=(const DATA_FILE_RUN&) = delete;
  ~DATA_FILE_RUN();
};

// A file being written is made under this name beside it.
std::string DataFileTempPath(const std::string& strPath);
int IsReadOnly(const char* lpPath);  // 1 for a file that must not be written over

// 1 when a read of this file ran short or met an impossible size.
inline int DataFileDamaged(HANDLE hFile) {
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  return f && !f->bWriting && f->bFailed;
}
void MarkDataFileDamaged(HANDLE hFile);  // a record found values it cannot hold: refuse the file
unsigned long long DataBytesLeft(HANDLE hFile);  // bytes of a file being read after the read position
// Reads n bytes (a whole array at once); 0 and the file damaged when they are not there.
int ReadBytes(HANDLE hFile, void* lpBuf, size_t n);

// The bytes that lpfnRead takes to read one record from all-zero bytes. Every count
// and length is 0 there, so this is the smallest size the record can have in a file
// of the version g_FileVersion holds.
unsigned SmallestStoredSize(void (*lpfnRead)(HANDLE hFile));

int FileOpenRead(HANDLE* lpOut, const char* lpPath);
// A new file, never one that stands at the name already (nor what a link there
// leads to); opened to read and with DELETE access too: a data file takes its name
// while open, and its bytes can be copied back from it.
int FileCreateNew(HANDLE* lpOut, const char* lpPath);
int FileRead(HANDLE hFile, void* lpBuf, DWORD n);
int FileReadAt(HANDLE* lpFile, void* lpBuf, DWORD n);
// On a data file the bytes are gathered and reach the disk at the latest at its
// close, whose result tells whether they all did.
int FileWrite(HANDLE hFile, const void* lpBuf, DWORD n);
int FileSeekBegin(HANDLE hFile);
int FileSeekEnd(HANDLE hFile);
void FileClose(HANDLE* lpFile);

// Reads a stored count of elements of at least nMinBytes each; a count that the
// rest of the file cannot hold marks the file damaged and gives 0.
unsigned ReadCountThrough(HANDLE hFile, unsigned nMinBytes);  // the count read through the layer
unsigned HeldCount(HANDLE hFile, unsigned n, unsigned nMinBytes);  // n, or 0 and the file damaged
__attribute__((always_inline)) inline unsigned ReadCount(HANDLE hFile, unsigned nMinBytes) {
  unsigned n;
  if (!ReadInPlace(hFile, &n)) return ReadCountThrough(hFile, nMinBytes);
  return n ? HeldCount(hFile, n, nMinBytes) : 0;
}
// The same for records, whose smallest size lpfnSmallest gives (asked only for a
// count above 0); a count above nMax is refused too.
unsigned HeldRecordCount(HANDLE hFile, unsigned n, unsigned (*lpfnSmallest)(), unsigned nMax);
__attribute__((always_inline)) inline unsigned ReadRecordCount(HANDLE hFile, unsigned (*lpfnSmallest)(), unsigned nMax) {
  unsigned n = ReadCount(hFile, 1);
  return n ? HeldRecordCount(hFile, n, lpfnSmallest, nMax) : 0;
}

// Strings in files: a 32-bit length that counts the closing NUL, then that many bytes
// (none for an empty string).
int ReadString(std::string* lpStr, HANDLE hFile);
int WriteString(std::string* lpStr, HANDLE hFile);

// Runs a load. One that runs out of memory counts as a damaged file, so that the
// caller leaves its target as it was and shows the file's load error. 1 when the
// file was read whole.
template <class LOAD>
int ReadGuarded(HANDLE hFile, LOAD load) {
  try {
    load();
  } catch (const std::bad_alloc&) {
    MarkDataFileDamaged(hFile);
  }
  return !DataFileDamaged(hFile);
}

// Reports a data file that failed to load (report log, debug log, error box).
void ShowLoadError(const char* lpPath);
