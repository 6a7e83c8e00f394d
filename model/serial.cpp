#include "model/serial.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "base/log.h"
#include "base/util.h"
#include "model/container.h"
#include "model/ownfile.h"
#include "model/replace.h"
#include "model/staletemp.h"

unsigned g_CurVersion = 290;
unsigned g_FileVersion = 0;
int g_FileTooNew = 0;
int g_FixAfterLoad = 0;
int g_ObsoleteFieldSink = 0;
std::string g_ObsoleteStringSink;
BYTE g_ObsoleteByteSink = 0;

namespace {

// Bytes a data file being read brings in with one system read.
const DWORD kWindowBytes = 1024 * 1024;
// Bytes a data file being written gathers before one system write.
const DWORD kWriteBytes = 256 * 1024;

// The memory of a window: a block of kWindowBytes, the one kept between files
// while a DATA_FILE_RUN lives when it is free (so that a load of many files takes
// it once), else a new one, kept in its turn during a run, let go at its file's
// close outside one; never cleared, since every byte a window uses is read or
// written first. Its size is the window's, at most the block's.
std::atomic<BYTE*> s_lpSpareWindow{nullptr};
std::atomic<int> s_nRuns{0};

class WINDOW_BUFFER {
 public:
  WINDOW_BUFFER() = default;
  WINDOW_BUFFER(const WINDOW_BUFFER&) = delete;
  WINDOW_BUFFER& operator=(const WINDOW_BUFFER&) = delete;
  ~WINDOW_BUFFER() { Release(); }

  bool Take(DWORD n) {
    Release();
    if (n > kWindowBytes) return false;
    m_lpBytes = s_lpSpareWindow.exchange(nullptr);
    if (!m_lpBytes) m_lpBytes = new (std::nothrow) BYTE[kWindowBytes];
    if (!m_lpBytes) return false;
    m_nBytes = n;
    return true;
  }
  BYTE* data() const { return m_lpBytes; }
  size_t size() const { return m_nBytes; }

 private:
  void Release() {
    if (m_lpBytes) delete[] (s_nRuns.load() ? s_lpSpareWindow.exchange(m_lpBytes) : m_lpBytes);
    m_lpBytes = nullptr;
    m_nBytes = 0;
  }

  BYTE* m_lpBytes = nullptr;
  size_t m_nBytes = 0;
};

// A data file opened through this layer, behind its head (serial.h). A file being
// read keeps a window of the bytes ahead of the read position and its size from
// the open, so that a field costs a copy and no system call. Bytes read from
// memory (SmallestStoredSize) are the window itself, with no system handle behind
// it. A file being written gathers its fields in the window (up to the head's
// lpPut) and hands them to the system a window at a time.
struct DATA_FILE {
  DATA_FILE_HEAD head;  // first: the handle's address
  HANDLE hFile = INVALID_HANDLE_VALUE;
  unsigned long long nSize = 0;       // reading: bytes of the file at the open
  unsigned long long nWindowPos = 0;  // reading: offset of the window's first byte
  const BYTE* lpWindow = nullptr;     // reading: the window's first byte
  WINDOW_BUFFER window;
  std::string strPath;  // the file as opened; writing: the file replaced at the close
  std::string strTemp;  // writing: the temporary file
  DATA_FILE_GROUP* lpGroup = nullptr;  // writing: the group that puts the file in place
  size_t nMember = 0;                  // writing: the file's place in its group
  DWORD dwError = 0;                   // writing: the system's error of the write that failed
};

DATA_FILE* AsDataFile(HANDLE hFile) { return reinterpret_cast<DATA_FILE*>(DataFileHead(hFile)); }

HANDLE AsHandle(DATA_FILE* f) { return reinterpret_cast<HANDLE>((uintptr_t)f | 1); }

// Reading: offset of the next byte, and the bytes after it.
unsigned long long ReadPos(const DATA_FILE* f) { return f->nWindowPos + (unsigned long long)(f->head.lpAt - f->lpWindow); }
unsigned long long BytesLeft(const DATA_FILE* f) { return f->nSize - ReadPos(f); }
DWORD WindowHeld(const DATA_FILE* f) { return (DWORD)(f->head.lpEnd - f->head.lpAt); }

// Reading: the window from lpWindow on holds nHeld bytes, the first at file offset nPos.
void SetWindow(DATA_FILE* f, const BYTE* lpWindow, unsigned long long nPos, DWORD nHeld) {
  f->lpWindow = lpWindow;
  f->nWindowPos = nPos;
  f->head.lpAt = lpWindow;
  f->head.lpEnd = lpWindow + nHeld;
}

bool ResizeWindow(DATA_FILE* f, DWORD n) { return f->window.Take(n); }

}  // namespace

DATA_FILE_RUN::DATA_FILE_RUN() { ++s_nRuns; }
DATA_FILE_RUN::~DATA_FILE_RUN() {
  if (--s_nRuns == 0) delete[] s_lpSpareWindow.exchange(nullptr);
}

std::atomic<FIELD_PROC> g_lpfnFieldProc{nullptr};

namespace {

// Tells the observer of fields where the next nCount fields of nBytes each lie in a
// file on disk.
void ReportFields(HANDLE hFile, int bCount, size_t nBytes = 4, size_t nCount = 1) {
  FIELD_PROC lpfn = g_lpfnFieldProc.load(std::memory_order_relaxed);
  if (!lpfn) return;
  DATA_FILE* f = AsDataFile(hFile);
  if (!f || f->hFile == INVALID_HANDLE_VALUE) return;
  for (size_t i = 0; i < nCount; ++i) lpfn(f->strPath.c_str(), ReadPos(f) + i * nBytes, bCount);
}

// Reads exactly n bytes or marks the file damaged: a request beyond the bytes the
// file had at the open fails without reading, and so does a system read that runs
// short. A field whose read fails is left as it was.
bool ReadExact(DATA_FILE* f, void* lpBuf, size_t n) {
  DWORD nHave = WindowHeld(f);
  if (n <= nHave) {
    memcpy(lpBuf, f->head.lpAt, n);
    f->head.lpAt += n;
    return true;
  }
  if (f->head.bWriting || n > BytesLeft(f) || f->hFile == INVALID_HANDLE_VALUE) {
    f->head.bFailed = true;
    return false;
  }
  BYTE* lpWindow = f->window.data();
  unsigned long long nPos = ReadPos(f);
  DWORD nGot = 0;
  if (n < f->window.size()) {
    // The rest of the window moves to its start and the window fills up behind it.
    memmove(lpWindow, f->head.lpAt, nHave);
    DWORD nWant = (DWORD)std::min<unsigned long long>(f->window.size() - nHave, BytesLeft(f) - nHave);
    if (!ReadFile(f->hFile, lpWindow + nHave, nWant, &nGot, nullptr)) nGot = 0;
    SetWindow(f, lpWindow, nPos, nHave + nGot);
    if (nHave + nGot < n) {
      f->head.bFailed = true;
      return false;
    }
    memcpy(lpBuf, lpWindow, n);
    f->head.lpAt += n;
    return true;
  }
  // A long field goes straight from the file into its place.
  memcpy(lpBuf, f->head.lpAt, nHave);
  SetWindow(f, lpWindow, nPos + nHave, 0);
  BYTE* lpDest = static_cast<BYTE*>(lpBuf) + nHave;
  for (size_t nRest = n - nHave; nRest > 0; nRest -= nGot, lpDest += nGot) {
    DWORD nPart = (DWORD)std::min<size_t>(nRest, 0x40000000);
    if (!ReadFile(f->hFile, lpDest, nPart, &nGot, nullptr) || nGot != nPart) {
      f->head.bFailed = true;
      return false;
    }
  }
  SetWindow(f, lpWindow, nPos + n, 0);
  return true;
}

// A number through ReadExact (reported to the observer of fields when it may size
// something).
template <class T>
void ReadNumberThrough(HANDLE hFile, T* lpField) {
  if (sizeof(T) == 4 && std::is_integral<T>::value) ReportFields(hFile, 0);
  ReadBytes(hFile, lpField, sizeof(T));
}

// Hands n bytes to the system, in parts of at most 1 GiB; a failed or short write
// marks the file failed.
bool WriteOut(DATA_FILE* f, const void* lpBuf, size_t n) {
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  for (DWORD nDone = 0; n > 0; n -= nDone, p += nDone) {
    DWORD nPart = (DWORD)std::min<size_t>(n, 0x40000000);
    BOOL bWrote = WriteFile(f->hFile, p, nPart, &nDone, nullptr);
    if (!bWrote || nDone != nPart) {
      // A write that stops short without an error has run out of room.
      f->dwError = bWrote ? ERROR_HANDLE_DISK_FULL : GetLastError();
      f->head.bFailed = true;
      return false;
    }
  }
  return true;
}

// Writing: room for a whole window again; after a failure none, so that nothing
// more is gathered in place.
void EmptyPutWindow(DATA_FILE* f) {
  f->head.lpPut = f->window.data();
  f->head.lpPutEnd = f->head.bFailed ? f->head.lpPut : f->head.lpPut + f->window.size();
}

bool FlushWindow(DATA_FILE* f) {
  size_t n = (size_t)(f->head.lpPut - f->window.data());
  bool bOk = n == 0 || WriteOut(f, f->window.data(), n);
  EmptyPutWindow(f);
  return bOk;
}

// Adds n bytes to a file being written: into the window, which goes to the system
// when full; a field longer than the window goes straight after it. Nothing more is
// written once a write failed.
bool WriteExact(DATA_FILE* f, const void* lpBuf, size_t n) {
  if (!f->head.bWriting || f->head.bFailed) {
    f->head.bFailed = true;
    f->head.lpPutEnd = f->head.lpPut;
    return false;
  }
  if (n > (size_t)(f->head.lpPutEnd - f->head.lpPut)) {
    if (!FlushWindow(f)) return false;
    if (n >= f->window.size()) {
      bool bOk = WriteOut(f, lpBuf, n);
      EmptyPutWindow(f);
      return bOk;
    }
  }
  memcpy(f->head.lpPut, lpBuf, n);
  f->head.lpPut += n;
  return true;
}

// A number: into the window when it has room (a copy of a known size, made in
// place), else through WriteExact.
template <class T>
void WriteNumber(HANDLE hFile, const T* lpField) {
  if (!WriteInPlace(hFile, lpField)) FileWrite(hFile, lpField, sizeof(T));
}

template <class T>
int SerializeScalar(int nMode, T* lpField, T* lpOther, HANDLE hFile) {
  switch (nMode) {
    case SERIAL_CLEAR: *lpField = 0; return 1;
    case SERIAL_COPY: if (lpOther) *lpField = *lpOther; return 1;
    case SERIAL_COMPARE: return !lpOther || *lpField == *lpOther;
    case SERIAL_READ: ReadNumberThrough(hFile, lpField); return 1;
    case SERIAL_WRITE: WriteNumber(hFile, lpField); return 1;
  }
  return 1;
}

// A count or length: in place or through the layer; 0 when its bytes are not there.
bool ReadSize(HANDLE hFile, unsigned* lpSize) {
  if (ReadInPlace(hFile, lpSize)) return true;
  ReportFields(hFile, 1);
  return ReadBytes(hFile, lpSize, 4) != 0;
}

// Eight bytes at a time: the offset of the first byte c among the n at p, or n.
const unsigned long long kOnes = 0x0101010101010101ull;
size_t FindByte(const char* p, size_t n, char c) {
  const unsigned long long nPattern = kOnes * (unsigned char)c;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    unsigned long long w;
    memcpy(&w, p + i, 8);
    w ^= nPattern;
    if ((w - kOnes) & ~w & (kOnes << 7)) break;  // a byte of w is 0
  }
  while (i < n && p[i] != c) ++i;
  return i;
}

bool HasByte(const char* p, size_t n, char c) { return FindByte(p, n, c) < n; }

// A fixed array is read and written with one copy: its elements lie in the file as
// in memory.
template <class T>
int SerializeScalarArray(int nMode, T* lpArray, T* lpOther, int n, HANDLE hFile) {
  if (n <= 0 || nMode >= SERIAL_FIXUP) return 1;
  if (nMode == SERIAL_READ) {
    if (sizeof(T) == 4 && std::is_integral<T>::value) ReportFields(hFile, 0, sizeof(T), (size_t)n);
    ReadBytes(hFile, lpArray, (size_t)n * sizeof(T));
    return 1;
  }
  if (nMode == SERIAL_WRITE) {
    FileWrite(hFile, lpArray, (DWORD)((size_t)n * sizeof(T)));
    return 1;
  }
  for (int i = 0; i < n; ++i)
    if (!SerializeScalar(nMode, &lpArray[i], lpOther ? &lpOther[i] : nullptr, hFile)) return 0;
  return 1;
}

}  // namespace

int cSerial::Load(HANDLE hFile) {
  RECORD_READ reading(hFile);
  int r = Serialize(SERIAL_READ, nullptr, hFile, g_FileVersion);
  if (g_FixAfterLoad && reading.Outermost()) r = Serialize(SERIAL_FIXUP, nullptr, INVALID_HANDLE_VALUE, g_CurVersion);
  return r;
}

int cSerial::Save(HANDLE hFile) { return Serialize(SERIAL_WRITE, nullptr, hFile, g_CurVersion); }

void cSerial::Clear() { Serialize(SERIAL_CLEAR, nullptr, INVALID_HANDLE_VALUE, g_CurVersion); }

void cSerial::Copy(cSerial* lpOther) { Serialize(SERIAL_COPY, lpOther, INVALID_HANDLE_VALUE, g_CurVersion); }

bool cSerial::IsEqual(cSerial* lpOther) {
  return Serialize(SERIAL_COMPARE, lpOther, INVALID_HANDLE_VALUE, g_CurVersion) != 0;
}

void cSerial::FixUp() { Serialize(SERIAL_FIXUP, nullptr, INVALID_HANDLE_VALUE, g_CurVersion); }

int cSerial::LoadFromFile(const char* lpPath) {
  HANDLE h = OpenDataFile(lpPath);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int bRead = ReadGuarded(h, [&] { Load(h); });
  CloseDataFile(h);
  return bRead;
}

int cSerial::SaveToFile(const char* lpPath, DATA_FILE_GROUP* lpGroup) {
  HANDLE h;
  if (!CreateDataFile(&h, lpPath, lpGroup)) return 0;
  Save(h);
  return CloseDataFile(h);
}

int SerializeNumberThrough(int nMode, int* lpField, int* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeNumberThrough(int nMode, unsigned* lpField, unsigned* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeNumberThrough(int nMode, double* lpField, double* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeNumberThrough(int nMode, short* lpField, short* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeNumberThrough(int nMode, BYTE* lpField, BYTE* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeIntArray(int nMode, int* lpArray, int* lpOther, int n, HANDLE hFile) {
  return SerializeScalarArray(nMode, lpArray, lpOther, n, hFile);
}
int SerializeDoubleArray(int nMode, double* lpArray, double* lpOther, int n, HANDLE hFile) {
  return SerializeScalarArray(nMode, lpArray, lpOther, n, hFile);
}

int SerializeString(int nMode, std::string* lpField, std::string* lpOther, HANDLE hFile) {
  switch (nMode) {
    case SERIAL_CLEAR: lpField->clear(); return 1;
    case SERIAL_COPY: if (lpOther) CopyString(lpField, *lpOther); return 1;
    case SERIAL_COMPARE: return !lpOther || !StringDiffers(*lpField, *lpOther);
    case SERIAL_READ: ReadString(lpField, hFile); return 1;
    case SERIAL_WRITE: WriteString(lpField, hFile); return 1;
    case SERIAL_FIXUP:
      // Most strings hold none: those are only looked at.
      if (HasByte(lpField->data(), lpField->size(), '\r')) StripCarriageReturns(lpField);
      return 1;
  }
  return 1;
}

HANDLE OpenDataFile(const char* lpPath) {
  char path[MAX_PATH];
  if (!lpPath || !lpPath[0]) lpPath = "err";
  if (strlen(lpPath) >= sizeof(path)) return INVALID_HANDLE_VALUE;
  strcpy(path, lpPath);
  HANDLE h;
  if (!FileOpenRead(&h, path)) return INVALID_HANDLE_VALUE;
  LARGE_INTEGER size;
  DATA_FILE* f = nullptr;
  if (GetFileSizeEx(h, &size) && size.QuadPart >= 4) {
    f = new (std::nothrow) DATA_FILE;
    if (f && !ResizeWindow(f, (DWORD)std::min<long long>(size.QuadPart, kWindowBytes))) {
      delete f;
      f = nullptr;
    }
  }
  DWORD nGot = 0;
  if (!f || !ReadFile(h, f->window.data(), (DWORD)f->window.size(), &nGot, nullptr) || nGot < 4) {
    // Too short to hold a version word: not a data file.
    delete f;
    FileClose(&h);
    return INVALID_HANDLE_VALUE;
  }
  f->hFile = h;
  f->strPath = path;
  f->nSize = (unsigned long long)size.QuadPart;
  SetWindow(f, f->window.data(), 0, nGot);
  unsigned nVersion;
  ReadExact(f, &nVersion, 4);
  g_FileVersion = nVersion;
  if (g_FileVersion > g_CurVersion) {
    g_FileTooNew = 1;
    CloseDataFile(AsHandle(f));
    return INVALID_HANDLE_VALUE;
  }
  g_FileTooNew = 0;
  return AsHandle(f);
}

int CreateDataFile(HANDLE* lpOut, const char* lpPath, DATA_FILE_GROUP* lpGroup) {
  *lpOut = INVALID_HANDLE_VALUE;
  if (!lpPath || !lpPath[0]) return 0;
  size_t nMember = 0;
  if (lpGroup && !lpGroup->Join(lpPath, &nMember)) return 0;
  if (IsReadOnly(lpPath)) {
    NoteSaveRefused(lpPath, lpPath, ERROR_FILE_READ_ONLY);
    return 0;
  }
  DATA_FILE* f = new (std::nothrow) DATA_FILE;
  if (!f) return 0;
  f->head.bWriting = true;
  f->lpGroup = lpGroup;
  f->nMember = nMember;
  f->strPath = lpPath;
  f->strTemp = DataFileTempPath(f->strPath);
  if (!ResizeWindow(f, kWriteBytes) || !ClearTemporaryName(f->strTemp)) {
    delete f;
    return 0;
  }
  if (!FileCreateNew(&f->hFile, f->strTemp.c_str())) {
    NoteSaveRefused(f->strPath, f->strTemp, GetLastError());
    delete f;
    return 0;
  }
  EmptyPutWindow(f);
  *lpOut = AsHandle(f);
  FileWrite(*lpOut, &g_CurVersion, 4);
  return 1;
}

namespace {

// A lone file takes its name while still open: until then no other program can
// remove its temporary as one left by a save cut short. When the rename put what
// another program swapped in at the temporary's name in the file's place, a copy
// of the saved bytes made anew under the temporary's name is renamed over it (a
// link is never removed by its name: under Wine that removes what it leads to);
// its old bytes are gone and the save still fails. A failed save's temporary goes
// while its name leads to it.
bool PutLoneFileInPlace(DATA_FILE* f) {
  int nPlaced = PlaceOwnFile(f->hFile, f->strTemp, f->strPath, 1);
  if (nPlaced == OWN_PLACED) return CloseHandle(f->hFile) != 0;
  // A temporary no longer its own is noted already; else the rename was refused.
  DWORD dwError = GetLastError();
  if (nPlaced == OWN_REFUSED && dwError != ERROR_BAD_FILE_TYPE) NoteSaveRefused(f->strPath, f->strPath, dwError);
  HANDLE hAgain;
  if (nPlaced == OWN_SWAPPED && CopyToNew(f->hFile, f->strTemp, &hAgain)) {
    if (PlaceOwnFile(hAgain, f->strTemp, f->strPath, 1) == OWN_PLACED)
      ReportLog("DataFile : %s written again over what was put at its temporary's name", f->strPath.c_str());
    RemoveOwnFile(hAgain, f->strTemp);
  }
  RemoveOwnFile(f->hFile, f->strTemp);
  return false;
}

}  // namespace

int CloseDataFile(HANDLE hFile) {
  DATA_FILE* f = AsDataFile(hFile);
  if (!f) {
    FileClose(&hFile);
    return 1;
  }
  bool bOk = !f->head.bFailed;
  if (!f->head.bWriting) {
    FileClose(&f->hFile);
  } else {
    bOk = bOk && FlushWindow(f);
    if (bOk && !FlushFileBuffers(f->hFile)) {
      f->dwError = GetLastError();
      bOk = false;
    }
    if (!bOk) {
      if (f->dwError) NoteSaveRefused(f->strPath, f->strTemp, f->dwError);
      RemoveOwnFile(f->hFile, f->strTemp);
    }
    else if (f->lpGroup)
      f->lpGroup->Written(f->nMember, f->hFile);  // open until the group's Commit puts it in place
    else
      bOk = PutLoneFileInPlace(f);
  }
  delete f;
  return bOk ? 1 : 0;
}

void MarkDataFileDamaged(HANDLE hFile) {
  if (DATA_FILE_HEAD* f = DataFileHead(hFile)) {
    f->bFailed = true;
    f->lpPutEnd = f->lpPut;
  }
}

unsigned long long DataBytesLeft(HANDLE hFile) {
  if (DATA_FILE* f = AsDataFile(hFile)) return f->head.bWriting ? 0 : BytesLeft(f);
  LARGE_INTEGER size, pos, zero;
  zero.QuadPart = 0;
  if (!GetFileSizeEx(hFile, &size) || !SetFilePointerEx(hFile, zero, &pos, FILE_CURRENT)) return 0;
  return size.QuadPart > pos.QuadPart ? (unsigned long long)(size.QuadPart - pos.QuadPart) : 0;
}

unsigned SmallestStoredSize(void (*lpfnRead)(HANDLE hFile)) {
  // Every count and length reads as 0 from zeros, so no list or text adds bytes.
  static const BYTE s_Zeros[kWindowBytes] = {};
  DATA_FILE f;
  f.nSize = kWindowBytes;
  SetWindow(&f, s_Zeros, 0, kWindowBytes);
  lpfnRead(AsHandle(&f));
  return (unsigned)ReadPos(&f);
}

std::string DataFileTempPath(const std::string& strPath) { return strPath + ".tmp"; }

int IsReadOnly(const char* lpPath) {
  DWORD dwAttr = GetFileAttributesA(lpPath);
  return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
}

int FileOpenRead(HANDLE* lpOut, const char* lpPath) {
  *lpOut = CreateFileA(lpPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return *lpOut != INVALID_HANDLE_VALUE;
}

int FileCreateNew(HANDLE* lpOut, const char* lpPath) {
  *lpOut = CreateFileA(lpPath, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return *lpOut != INVALID_HANDLE_VALUE;
}

int FileRead(HANDLE hFile, void* lpBuf, DWORD n) { return ReadBytes(hFile, lpBuf, n); }

int ReadBytes(HANDLE hFile, void* lpBuf, size_t n) {
  if (DATA_FILE* f = AsDataFile(hFile)) return ReadExact(f, lpBuf, n) ? 1 : 0;
  DWORD nGot = 0;
  return n <= 0xFFFFFFFFu && ReadFile(hFile, lpBuf, (DWORD)n, &nGot, nullptr) && nGot == n;
}

int FileReadAt(HANDLE* lpFile, void* lpBuf, DWORD n) { return FileRead(*lpFile, lpBuf, n); }

int FileWrite(HANDLE hFile, const void* lpBuf, DWORD n) {
  if (DATA_FILE* f = AsDataFile(hFile)) return WriteExact(f, lpBuf, n) ? 1 : 0;
  DWORD done = 0;
  return WriteFile(hFile, lpBuf, n, &done, nullptr) && done == n;
}

int FileSeekBegin(HANDLE hFile) { return SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER; }

int FileSeekEnd(HANDLE hFile) { return SetFilePointer(hFile, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER; }

void FileClose(HANDLE* lpFile) {
  if (*lpFile != INVALID_HANDLE_VALUE) CloseHandle(*lpFile);
  *lpFile = INVALID_HANDLE_VALUE;
}

void SetFieldProc(FIELD_PROC lpfnProc) { g_lpfnFieldProc.store(lpfnProc, std::memory_order_relaxed); }

unsigned ReadCountThrough(HANDLE hFile, unsigned nMinBytes) {
  unsigned n = 0;
  return ReadSize(hFile, &n) ? HeldCount(hFile, n, nMinBytes) : 0;
}

unsigned HeldCount(HANDLE hFile, unsigned n, unsigned nMinBytes) {
  if (nMinBytes == 0) nMinBytes = 1;
  if ((unsigned long long)n * nMinBytes > DataBytesLeft(hFile)) {
    MarkDataFileDamaged(hFile);
    return 0;
  }
  return n;
}

unsigned HeldRecordCount(HANDLE hFile, unsigned n, unsigned (*lpfnSmallest)(), unsigned nMax) {
  if (n > nMax || (unsigned long long)n * lpfnSmallest() > DataBytesLeft(hFile)) {
    MarkDataFileDamaged(hFile);
    return 0;
  }
  return n;
}

int ReadString(std::string* lpStr, HANDLE hFile) {
  // A string that the window holds whole after its length is copied out once, up
  // to its first NUL: bytes of the window are bytes of the file.
  DATA_FILE_HEAD* f = DataFileHead(hFile);
  size_t nHeld = f ? (size_t)(f->lpEnd - f->lpAt) : 0;
  unsigned n = 0;
  if (nHeld >= 4 && !g_lpfnFieldProc.load(std::memory_order_relaxed)) {
    memcpy(&n, f->lpAt, 4);
    const char* lpText = reinterpret_cast<const char*>(f->lpAt + 4);
    if (n <= 1) {
      lpStr->clear();
      f->lpAt += 4;
      return 1;
    }
    if (n <= nHeld - 4) {
      lpStr->assign(lpText, FindByte(lpText, n, '\0'));
      f->lpAt += 4 + (size_t)n;
      return 1;
    }
  }
  if (!ReadSize(hFile, &n) || n <= 1) {
    // 1 is the empty string; 0 never comes from a writer and reads as empty too.
    lpStr->clear();
    return 1;
  }
  if (n > DataBytesLeft(hFile)) {
    MarkDataFileDamaged(hFile);
    lpStr->clear();
    return 1;
  }
  // Bytes the window holds are copied out once, up to the first NUL.
  if (const BYTE* lpBytes = TakeInPlace(hFile, n)) {
    const char* lpText = reinterpret_cast<const char*>(lpBytes);
    lpStr->assign(lpText, FindByte(lpText, n, '\0'));
    return 1;
  }
  lpStr->resize(n);
  if (!ReadBytes(hFile, &(*lpStr)[0], n)) {
    lpStr->clear();
    return 1;
  }
  lpStr->resize(FindByte(lpStr->data(), n, '\0'));
  return 1;
}

int WriteString(std::string* lpStr, HANDLE hFile) {
  unsigned n = (unsigned)CutStringAtNul(lpStr) + 1;
  WriteCount(hFile, n);
  if (n != 1) FileWrite(hFile, lpStr->c_str(), n);
  return 1;
}

void ShowLoadError(const char* lpPath) {
  // The path goes in as an argument, so a '%' in a file name is shown as it is.
  std::string strText;
  if (g_FileTooNew)
    FormatString(&strText, "%s の読み込みに失敗しました！\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。",
                 lpPath ? lpPath : "");
  else
    FormatString(&strText,
                 "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
                 lpPath ? lpPath : "");
  ReportLogError("%s", strText.c_str());
}
