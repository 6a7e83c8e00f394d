#include "model/serial.h"

#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/util.h"

unsigned g_CurVersion = 290;
unsigned g_FileVersion = 0;
int g_FileTooNew = 0;
int g_FixAfterLoad = 0;
int g_ObsoleteFieldSink = 0;
std::string g_ObsoleteStringSink;
BYTE g_ObsoleteByteSink = 0;

namespace {

// Open data files of this thread: the damage flag of a file being read, and the
// target and temporary path of a file being written.
struct OPEN_DATA_FILE {
  HANDLE hFile;
  bool bWriting;
  bool bFailed;
  std::string strTarget;
  std::string strTemp;
};
thread_local std::vector<OPEN_DATA_FILE> t_OpenFiles;

OPEN_DATA_FILE* FindOpen(HANDLE hFile) {
  for (OPEN_DATA_FILE& f : t_OpenFiles)
    if (f.hFile == hFile) return &f;
  return nullptr;
}

void MarkFailed(HANDLE hFile) {
  if (OPEN_DATA_FILE* f = FindOpen(hFile)) f->bFailed = true;
}

void ForgetOpen(HANDLE hFile) {
  for (size_t i = 0; i < t_OpenFiles.size(); ++i)
    if (t_OpenFiles[i].hFile == hFile) {
      t_OpenFiles.erase(t_OpenFiles.begin() + i);
      return;
    }
}

unsigned long long BytesLeft(HANDLE hFile) {
  LARGE_INTEGER size, pos, zero;
  zero.QuadPart = 0;
  if (!GetFileSizeEx(hFile, &size) || !SetFilePointerEx(hFile, zero, &pos, FILE_CURRENT)) return 0;
  return size.QuadPart > pos.QuadPart ? (unsigned long long)(size.QuadPart - pos.QuadPart) : 0;
}

// Reads exactly n bytes or marks the file damaged. A short read of a field leaves
// the field as it was.
bool ReadExact(HANDLE hFile, void* lpBuf, DWORD n) {
  if (n == 0) return true;
  char small[16];
  void* lpDest = n <= sizeof(small) ? small : lpBuf;
  DWORD got = 0;
  if (!ReadFile(hFile, lpDest, n, &got, nullptr) || got != n) {
    MarkFailed(hFile);
    return false;
  }
  if (lpDest == small) memcpy(lpBuf, small, n);
  return true;
}

template <class T>
int SerializeScalar(int nMode, T* lpField, T* lpOther, HANDLE hFile) {
  switch (nMode) {
    case SERIAL_CLEAR: *lpField = 0; return 1;
    case SERIAL_COPY: if (lpOther) *lpField = *lpOther; return 1;
    case SERIAL_COMPARE: return !lpOther || *lpField == *lpOther;
    case SERIAL_READ: FileRead(hFile, lpField, sizeof(T)); return 1;
    case SERIAL_WRITE: FileWrite(hFile, lpField, sizeof(T)); return 1;
  }
  return 1;
}

template <class T>
int SerializeScalarArray(int nMode, T* lpArray, T* lpOther, int n, HANDLE hFile) {
  for (int i = 0; i < n; ++i)
    if (!SerializeScalar(nMode, &lpArray[i], lpOther ? &lpOther[i] : nullptr, hFile)) return 0;
  return 1;
}

}  // namespace

int cSerial::Load(HANDLE hFile) {
  int r = Serialize(SERIAL_READ, nullptr, hFile, g_FileVersion);
  if (g_FixAfterLoad) r = Serialize(SERIAL_FIXUP, nullptr, INVALID_HANDLE_VALUE, g_CurVersion);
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
  Load(h);
  int bDamaged = DataFileDamaged(h);
  CloseDataFile(h);
  return bDamaged ? 0 : 1;
}

int cSerial::SaveToFile(const char* lpPath) {
  HANDLE h;
  if (!CreateDataFile(&h, lpPath)) return 0;
  Save(h);
  return CloseDataFile(h);
}

int SerializeInt(int nMode, int* lpField, int* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeInt(int nMode, unsigned* lpField, unsigned* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeDouble(int nMode, double* lpField, double* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeShort(int nMode, short* lpField, short* lpOther, HANDLE hFile) {
  return SerializeScalar(nMode, lpField, lpOther, hFile);
}
int SerializeByte(int nMode, BYTE* lpField, BYTE* lpOther, HANDLE hFile) {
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
    case SERIAL_FIXUP: StripCarriageReturns(lpField); return 1;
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
  unsigned nVersion = 0;
  DWORD got = 0;
  if (!ReadFile(h, &nVersion, 4, &got, nullptr) || got != 4) {
    // Too short to hold a version word: not a data file.
    FileClose(&h);
    return INVALID_HANDLE_VALUE;
  }
  g_FileVersion = nVersion;
  if (g_FileVersion > g_CurVersion) {
    g_FileTooNew = 1;
    FileClose(&h);
    return INVALID_HANDLE_VALUE;
  }
  g_FileTooNew = 0;
  t_OpenFiles.push_back({h, false, false, std::string(), std::string()});
  return h;
}

int CreateDataFile(HANDLE* lpOut, const char* lpPath) {
  *lpOut = INVALID_HANDLE_VALUE;
  if (!lpPath || !lpPath[0]) return 0;
  std::string strTemp = std::string(lpPath) + ".tmp";
  HANDLE h;
  if (!FileCreateTruncate(&h, strTemp.c_str())) return 0;
  t_OpenFiles.push_back({h, true, false, lpPath, strTemp});
  FileWrite(h, &g_CurVersion, 4);
  *lpOut = h;
  return 1;
}

int CloseDataFile(HANDLE hFile) {
  OPEN_DATA_FILE* f = FindOpen(hFile);
  if (!f) {
    FileClose(&hFile);
    return 1;
  }
  OPEN_DATA_FILE info = *f;
  ForgetOpen(hFile);
  if (!info.bWriting) {
    FileClose(&hFile);
    return info.bFailed ? 0 : 1;
  }
  bool bOk = !info.bFailed && FlushFileBuffers(hFile);
  bOk = CloseHandle(hFile) && bOk;
  if (bOk) bOk = MoveFileExA(info.strTemp.c_str(), info.strTarget.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!bOk) DeleteFileA(info.strTemp.c_str());
  return bOk ? 1 : 0;
}

int DataFileDamaged(HANDLE hFile) {
  OPEN_DATA_FILE* f = FindOpen(hFile);
  return f && !f->bWriting && f->bFailed;
}

void MarkDataFileDamaged(HANDLE hFile) { MarkFailed(hFile); }

int FileOpenRead(HANDLE* lpOut, const char* lpPath) {
  *lpOut = CreateFileA(lpPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return *lpOut != INVALID_HANDLE_VALUE;
}

int FileOpenWrite(HANDLE* lpOut, const char* lpPath) {
  *lpOut = CreateFileA(lpPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return *lpOut != INVALID_HANDLE_VALUE;
}

int FileCreateTruncate(HANDLE* lpOut, const char* lpPath) {
  *lpOut = CreateFileA(lpPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (*lpOut == INVALID_HANDLE_VALUE) return 0;
  if (SetFilePointer(*lpOut, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !SetEndOfFile(*lpOut)) {
    FileClose(lpOut);
    return 0;
  }
  return 1;
}

int FileRead(HANDLE hFile, void* lpBuf, DWORD n) { return ReadExact(hFile, lpBuf, n) ? 1 : 0; }

int FileReadAt(HANDLE* lpFile, void* lpBuf, DWORD n) { return FileRead(*lpFile, lpBuf, n); }

int FileWrite(HANDLE hFile, const void* lpBuf, DWORD n) {
  DWORD done = 0;
  BOOL bOk = WriteFile(hFile, lpBuf, n, &done, nullptr) && done == n;
  if (!bOk) MarkFailed(hFile);
  return bOk;
}

int FileSeekBegin(HANDLE hFile) { return SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER; }

int FileSeekEnd(HANDLE hFile) { return SetFilePointer(hFile, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER; }

void FileClose(HANDLE* lpFile) {
  if (*lpFile != INVALID_HANDLE_VALUE) CloseHandle(*lpFile);
  *lpFile = INVALID_HANDLE_VALUE;
}

unsigned ReadCount(HANDLE hFile, unsigned nMinBytes) {
  unsigned n = 0;
  if (!FileRead(hFile, &n, 4)) return 0;
  if (nMinBytes == 0) nMinBytes = 1;
  if ((unsigned long long)n * nMinBytes > BytesLeft(hFile)) {
    MarkFailed(hFile);
    return 0;
  }
  return n;
}

int ReadString(std::string* lpStr, HANDLE hFile) {
  unsigned n = 0;
  if (!FileRead(hFile, &n, 4)) {
    lpStr->clear();
    return 1;
  }
  if (n <= 1) {
    // 1 is the empty string; 0 never comes from a writer and reads as empty too.
    lpStr->clear();
    return 1;
  }
  if (n > BytesLeft(hFile)) {
    MarkFailed(hFile);
    lpStr->clear();
    return 1;
  }
  std::vector<char> buf(n);
  if (!FileRead(hFile, buf.data(), n)) {
    lpStr->clear();
    return 1;
  }
  lpStr->assign(buf.data(), strnlen(buf.data(), n));
  return 1;
}

int WriteString(std::string* lpStr, HANDLE hFile) {
  unsigned n = (unsigned)CutStringAtNul(lpStr) + 1;
  FileWrite(hFile, &n, 4);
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
