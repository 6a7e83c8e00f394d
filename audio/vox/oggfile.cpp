#include "audio/vox/oggfile.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>

namespace {

HANDLE OpenForReading(const char* lpPath) {
  return CreateFileA(lpPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads go through a buffer of kBufferBytes, as the decoder asks for a few
// kilobytes at a time; a seek empties it, so that the bytes after a seek are
// the file's as it is then. The first fill after a seek takes kSeekBytes and
// each next one twice as many, as the search for a chain's links seeks to read
// a page or two.
class cOggFile final : public cOggSource {
 public:
  cOggFile(HANDLE hFile, const char* lpPath, const BY_HANDLE_FILE_INFORMATION& info)
      : m_hFile(hFile), m_strPath(lpPath), m_dwVolume(info.dwVolumeSerialNumber),
        m_nIndex(((unsigned long long)info.nFileIndexHigh << 32) | info.nFileIndexLow) {}
  ~cOggFile() override { Rest(); }
  cOggFile(const cOggFile&) = delete;
  cOggFile& operator=(const cOggFile&) = delete;

  bool Read(void* lpDest, size_t nBytes, size_t* lpRead) override {
    *lpRead = 0;
    if (m_nHeld == m_nTaken && !Fill()) return false;
    size_t n = m_nHeld - m_nTaken < nBytes ? m_nHeld - m_nTaken : nBytes;
    memcpy(lpDest, m_Buffer + m_nTaken, n);
    m_nTaken += n;
    m_nPos += (long long)n;
    *lpRead = n;
    return true;
  }

  bool Seek(long long nOffset, int nWhence) override {
    m_nHeld = m_nTaken = 0;
    m_nFill = kSeekBytes;
    LARGE_INTEGER size;
    long long nTo = 0;
    if (!Hold() || !GetFileSizeEx(m_hFile, &size) || !SeekTarget(m_nPos, size.QuadPart, nOffset, nWhence, &nTo))
      return false;
    m_nPos = nTo;
    return true;
  }

  long long Tell() const override { return m_nPos; }

  void Rest() override {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
  }

 private:
  static const DWORD kBufferBytes = 65536;
  static const DWORD kSeekBytes = 4096;

  // The file open again, when it is the one first opened.
  bool Hold() {
    if (m_hFile != INVALID_HANDLE_VALUE) return true;
    HANDLE h = OpenForReading(m_strPath.c_str());
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h, &info) || info.dwVolumeSerialNumber != m_dwVolume ||
        (((unsigned long long)info.nFileIndexHigh << 32) | info.nFileIndexLow) != m_nIndex) {
      CloseHandle(h);
      return false;
    }
    m_hFile = h;
    return true;
  }

  // The buffer filled from the position on; the position stays within the
  // offsets, however far the file grows.
  bool Fill() {
    LARGE_INTEGER at;
    at.QuadPart = m_nPos;
    DWORD nWant = kMaxOffset - m_nPos < m_nFill ? (DWORD)(kMaxOffset - m_nPos) : m_nFill;
    if (m_nFill < kBufferBytes) m_nFill *= 2;
    DWORD nGot = 0;
    m_nHeld = m_nTaken = 0;
    if (nWant && (!Hold() || !SetFilePointerEx(m_hFile, at, nullptr, FILE_BEGIN) ||
                  !ReadFile(m_hFile, m_Buffer, nWant, &nGot, nullptr) || nGot > nWant))
      return false;
    m_nHeld = nGot;
    return true;
  }

  HANDLE m_hFile;
  std::string m_strPath;
  DWORD m_dwVolume;
  unsigned long long m_nIndex;
  long long m_nPos = 0;
  unsigned char m_Buffer[kBufferBytes];
  size_t m_nHeld = 0;   // bytes in the buffer, from the file at m_nPos - m_nTaken on
  size_t m_nTaken = 0;  // of them, given to reads
  DWORD m_nFill = kBufferBytes;  // bytes the next fill reads
};

}  // namespace

cOggSource* OpenOggFile(const char* lpPath, const char** lplpReason, long long nWholeBytes) {
  *lplpReason = "ファイルが開けません (見つからないか、読むことを許されていません)";
  HANDLE h = OpenForReading(lpPath);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD dwAttributes = GetFileAttributesA(lpPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
      *lplpReason = "ファイルではありません (フォルダーかデバイスです)";
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER size = {};
  cOggSource* lpSource = nullptr;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !GetFileSizeEx(h, &size))
    *lplpReason = "ファイルではありません (フォルダーかデバイスです)";
  else if (size.QuadPart == 0)
    *lplpReason = "ファイルが空です";
  else if (size.QuadPart > cOggSource::kMaxOffset)
    *lplpReason = "ファイルが 2 GB を超えます";
  else if (size.QuadPart <= nWholeBytes) {
    DWORD nSize = (DWORD)size.QuadPart, nGot = 0;
    unsigned char* lpBytes = (unsigned char*)malloc(nSize);
    if (lpBytes && ReadFile(h, lpBytes, nSize, &nGot, nullptr) && nGot == nSize) {
      lpSource = cOggSource::FromBytes(lpBytes, nSize);
    } else {
      free(lpBytes);
      *lplpReason = "ファイルが読めません";
    }
    CloseHandle(h);
    return lpSource;
  } else
    lpSource = new (std::nothrow) cOggFile(h, lpPath, info);
  if (!lpSource) CloseHandle(h);
  return lpSource;
}
