#include "model/filesetlock.h"

#include <algorithm>

#include "base/log.h"
#include "model/staletemp.h"

const char kFileSetLock[] = "Replace.lock";

namespace {

thread_local FILE_SET_LOCK* s_lpThreadHolds = nullptr;  // the thread's holds, the last taken first

// Every holder may write and remove the file (a byte locked exclusively needs a
// handle that may write); readers share all of that with each other, a writer none.
const DWORD kHoldAccess = GENERIC_READ | GENERIC_WRITE | DELETE;
const DWORD kReadersShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The hold's first byte locked, exclusively or shared, at once or not at all.
bool LockByte(HANDLE h, bool bExclusive) {
  OVERLAPPED ov = {};
  return LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY | (bExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0), 0, 1, 0, &ov) != FALSE;
}

bool UnlockByte(HANDLE h) {
  OVERLAPPED ov = {};
  return UnlockFileEx(h, 0, 1, 0, &ov) != FALSE;
}

// Whether the name still leads to the opened file: the file its last holder removed
// as this program opened it is no hold.
bool StillNamed(HANDLE h, const std::string& strPath) {
  FILE_ID mine = FileIdOf(h);
  return mine.Known() && mine == FileIdAt(strPath);
}

// One try at the hold: the file opened (made only where no name is) and its byte
// locked. A link or a folder at its name is not used (ERROR_BAD_FILE_TYPE); another
// holder's open or lock is ERROR_SHARING_VIOLATION. INVALID_HANDLE_VALUE with the
// reason in GetLastError.
HANDLE OpenHold(const std::string& strPath, int nHow) {
  DWORD dwShare = nHow == FILE_SET_READ ? kReadersShare : 0;
  for (int nTry = 0; nTry < 3; ++nTry) {
    if (LeftoverKind(strPath) == LEFTOVER_FOREIGN) {
      SetLastError(ERROR_BAD_FILE_TYPE);
      return INVALID_HANDLE_VALUE;
    }
    HANDLE h = CreateFileA(strPath.c_str(), kHoldAccess, dwShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND)
      h = CreateFileA(strPath.c_str(), kHoldAccess, dwShare, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      DWORD dwError = GetLastError();
      if (dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS) continue;
      return h;
    }
    if (!LockByte(h, nHow != FILE_SET_READ)) {
      DWORD dwError = GetLastError();
      CloseHandle(h);
      SetLastError(dwError == ERROR_LOCK_VIOLATION ? ERROR_SHARING_VIOLATION : dwError);
      return INVALID_HANDLE_VALUE;
    }
    if (LeftoverKind(strPath) == LEFTOVER_FOREIGN) {
      CloseHandle(h);
      SetLastError(ERROR_BAD_FILE_TYPE);
      return INVALID_HANDLE_VALUE;
    }
    if (StillNamed(h, strPath)) return h;
    CloseHandle(h);
  }
  // Made and removed by others under this program's hands: they hold it by turns.
  SetLastError(ERROR_SHARING_VIOLATION);
  return INVALID_HANDLE_VALUE;
}

// After a try that found the hold taken: by a writer, or by readers only (their
// share of the file and of its byte is open to another reader).
int HeldBy(const std::string& strPath, int nHow) {
  if (nHow == FILE_SET_READ) return FILE_SET_SAVING;
  HANDLE h = CreateFileA(strPath.c_str(), kHoldAccess, kReadersShare, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FILE_SET_SAVING;
  int nBusy = LockByte(h, false) ? FILE_SET_READING : FILE_SET_SAVING;
  CloseHandle(h);
  return nBusy;
}

const char* BusyWords(int nBusy) { return nBusy == FILE_SET_READING ? "reading" : "saving"; }

}  // namespace

FILE_SET_LOCK::FILE_SET_LOCK(const std::string& strFolder, int nHow, DWORD dwWaitMs)
    : m_strFolder(strFolder), m_strPath(strFolder + kFileSetLock), m_nHow(nHow) {
  for (FILE_SET_LOCK* p = s_lpThreadHolds; p && !m_bNested; p = p->m_lpOuter)
    m_bNested = p->m_nHow == FILE_SET_WRITE && lstrcmpiA(p->m_strFolder.c_str(), strFolder.c_str()) == 0;
  DWORD dwStart = GetTickCount();
  bool bWaitSaid = false;
  while (!m_bNested) {
    m_hFile = OpenHold(m_strPath, nHow);
    DWORD dwError = GetLastError();
    if (m_hFile != INVALID_HANDLE_VALUE) break;
    // A folder that is not there, or that no program may write in, has nothing to hold.
    if (dwError == ERROR_PATH_NOT_FOUND || ((dwError == ERROR_ACCESS_DENIED || dwError == ERROR_WRITE_PROTECT) &&
                                            GetFileAttributesA(m_strPath.c_str()) == INVALID_FILE_ATTRIBUTES)) {
      ReportLog("DataFile : %s cannot be written; it needs no hold", strFolder.c_str());
      break;
    }
    if (dwError == ERROR_BAD_FILE_TYPE) {
      ReportLog("DataFile : the hold %s is not a file this program leaves (a link, or a folder), left alone",
                m_strPath.c_str());
      m_nBusy = FILE_SET_NO_HOLD;
      return;
    }
    if (dwError != ERROR_SHARING_VIOLATION) {
      ReportLog("DataFile : the hold %s cannot be opened (error %lu)", m_strPath.c_str(), dwError);
      m_nBusy = FILE_SET_NO_HOLD;
      return;
    }
    m_nBusy = HeldBy(m_strPath, nHow);
    DWORD dwWaited = GetTickCount() - dwStart;
    if (dwWaited >= dwWaitMs) {
      if (dwWaitMs) ReportLog("DataFile : another program is still %s %s", BusyWords(m_nBusy), strFolder.c_str());
      return;
    }
    if (!bWaitSaid)
      ReportLog("DataFile : another program is %s %s; waiting up to %lu ms", BusyWords(m_nBusy), strFolder.c_str(),
                dwWaitMs);
    bWaitSaid = true;
    Sleep(std::min<DWORD>(20, dwWaitMs - dwWaited));
  }
  m_nBusy = FILE_SET_FREE;
  m_lpOuter = s_lpThreadHolds;
  s_lpThreadHolds = this;
}

FILE_SET_LOCK::~FILE_SET_LOCK() {
  for (FILE_SET_LOCK** pp = &s_lpThreadHolds; *pp; pp = &(*pp)->m_lpOuter)
    if (*pp == this) {
      *pp = m_lpOuter;
      break;
    }
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  // The last holder removes the file through its own handle, while it holds the
  // file alone: a reader first makes sure that no other holds it. Its name was
  // proven a plain file of the folder when it was taken.
  bool bAlone = m_nHow != FILE_SET_READ || (UnlockByte(m_hFile) && LockByte(m_hFile, true));
  FILE_DISPOSITION_INFO disposition = {TRUE};
  if (bAlone) SetFileInformationByHandle(m_hFile, FileDispositionInfo, &disposition, sizeof(disposition));
  CloseHandle(m_hFile);
}
