#include "audio/vox/oggfile.h"

#include <windows.h>

#include <string.h>

#include <new>

#include "base/entry.h"

namespace {

// Reads go through a buffer of kBufferBytes, as the decoder asks for a few
// kilobytes at a time; a seek empties it, so that the bytes after a seek are
// the file's as it is then.
class cOggFile final : public cOggSource {
 public:
  explicit cOggFile(HANDLE hFile) : m_hFile(hFile) {}
  ~cOggFile() override { CloseHandle(m_hFile); }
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
    LARGE_INTEGER size;
    long long nTo = 0;
    if (!GetFileSizeEx(m_hFile, &size) || !SeekTarget(m_nPos, size.QuadPart, nOffset, nWhence, &nTo)) return false;
    m_nPos = nTo;
    return true;
  }

  long long Tell() const override { return m_nPos; }

 private:
  static const DWORD kBufferBytes = 65536;

  // The buffer filled from the position on; the position stays within the
  // offsets, however far the file grows.
  bool Fill() {
    LARGE_INTEGER at;
    at.QuadPart = m_nPos;
    DWORD nWant = kMaxOffset - m_nPos < kBufferBytes ? (DWORD)(kMaxOffset - m_nPos) : kBufferBytes;
    DWORD nGot = 0;
    m_nHeld = m_nTaken = 0;
    if (nWant && (!SetFilePointerEx(m_hFile, at, nullptr, FILE_BEGIN) ||
                  !ReadFile(m_hFile, m_Buffer, nWant, &nGot, nullptr) || nGot > nWant))
      return false;
    m_nHeld = nGot;
    return true;
  }

  HANDLE m_hFile;
  long long m_nPos = 0;
  unsigned char m_Buffer[kBufferBytes];
  size_t m_nHeld = 0;   // bytes in the buffer, from the file at m_nPos - m_nTaken on
  size_t m_nTaken = 0;  // of them, given to reads
};

}  // namespace

cOggSource* OpenOggFile(const char* lpPath) {
  HANDLE h = OpenEntry(lpPath, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  ENTRY_INFO info;
  LARGE_INTEGER size = {};
  cOggSource* lpSource = nullptr;
  if (GetFileType(h) == FILE_TYPE_DISK && EntryInfoOf(h, &info) &&
      !(info.dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) && GetFileSizeEx(h, &size) &&
      size.QuadPart > 0 && size.QuadPart <= cOggSource::kMaxOffset)
    lpSource = new (std::nothrow) cOggFile(h);
  if (!lpSource) CloseHandle(h);
  return lpSource;
}
