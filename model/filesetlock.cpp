#include "model/filesetlock.h"

#include <algorithm>

#include "base/log.h"
#include "model/staletemp.h"

const char kFileSetLock[] = "Replace.lock";

namespace {

thread_local FILE_SET_LOCK* s_lpThreadHolds = nullptr;  // the thread's holds, the last taken first

// A writer's handle may write: under Wine a byte locked exclusively through a handle
// that may not is locked only shared for programs of another server. Readers share
// the file with each other, a writer with none.
const DWORD kReadAccess = GENERIC_READ;
const DWORD kWriteAccess = GENERIC_READ | GENERIC_WRITE;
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

// Whether the name still leads to the opened file: a file removed or replaced by
// another program (an older one removed the hold's file) as this one opened it is
// no hold.
bool StillNamed(HANDLE h, const std::string& strPath) {
  FILE_ID mine = FileIdOf(h);
  return mine.Known() && mine == FileIdAt(strPath);
}

// One try at the hold: the file opened (made only where no name is) and its byte
// locked. A link or a folder at its name is not used (ERROR_BAD_FILE_TYPE), nor an
// entry that no open reaches and no file can be made over (a link to nothing);
// another holder's open or lock is ERROR_SHARING_VIOLATION. INVALID_HANDLE_VALUE
// with the reason in GetLastError.
HANDLE OpenHold(const std::string& strPath, int nHow) {
  DWORD dwAccess = nHow == FILE_SET_READ ? kReadAccess : kWriteAccess;
  DWORD dwShare = nHow == FILE_SET_READ ? kReadersShare : 0;
  bool bOpened = false;  // a try reached a file at the name
  for (int nTry = 0; nTry < 3; ++nTry) {
    if (LeftoverKind(strPath) == LEFTOVER_FOREIGN) {
      SetLastError(ERROR_BAD_FILE_TYPE);
      return INVALID_HANDLE_VALUE;
    }
    HANDLE h = CreateFileA(strPath.c_str(), dwAccess, dwShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND)
      h = CreateFileA(strPath.c_str(), dwAccess, dwShare, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      DWORD dwError = GetLastError();
      if (dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS) continue;
      return h;
    }
    bOpened = true;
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
  // The file is never removed: a name that was not there to open each time and
  // could not be made each time is an entry that leads nowhere. A file changed
  // under this program's hands each time is another's, which holds it.
  SetLastError(bOpened ? ERROR_SHARING_VIOLATION : ERROR_BAD_FILE_TYPE);
  return INVALID_HANDLE_VALUE;
}

// After a try that found the hold taken: by a writer, or by readers only (their
// share of the file and of its byte is open to another reader).
int HeldBy(const std::string& strPath, int nHow) {
  if (nHow == FILE_SET_READ) return FILE_SET_SAVING;
  HANDLE h = CreateFileA(strPath.c_str(), kReadAccess, kReadersShare, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FILE_SET_SAVING;
  int nBusy = LockByte(h, false) ? FILE_SET_READING : FILE_SET_SAVING;
  CloseHandle(h);
  return nBusy;
}

// Proven only by a file that cannot be made there: a hold's file refusing its open
// (a removal pending on Windows, another program's rights) proves nothing. The
// probe's name is this program's own; the file goes with its handle.
bool FolderUnwritable(const std::string& strFolder) {
  std::string strProbe = strFolder + kFileSetLock + "." + std::to_string(GetCurrentProcessId()) + ".probe";
  HANDLE h = CreateFileA(strProbe.c_str(), DELETE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return false;
  }
  return GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT;
}

// A hold's file that refuses its open for as long as its read-only attribute stands.
bool ReadOnlyFile(const std::string& strPath) {
  DWORD dwAttributes = GetFileAttributesA(strPath.c_str());
  return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) &&
         !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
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
    bool bRefused = dwError == ERROR_ACCESS_DENIED || dwError == ERROR_WRITE_PROTECT;
    // A folder that is not there, or in which no file can be made, has nothing to
    // hold: a program there can read the set and change nothing of it.
    if (dwError == ERROR_PATH_NOT_FOUND || (bRefused && FolderUnwritable(strFolder))) {
      ReportLog("DataFile : %s cannot be written; it needs no hold", strFolder.c_str());
      break;
    }
    if (dwError == ERROR_BAD_FILE_TYPE) {
      ReportLog("DataFile : the hold %s is not a file this program leaves (a link, or a folder), left alone",
                m_strPath.c_str());
      m_nBusy = FILE_SET_NO_HOLD;
      return;
    }
    if ((bRefused && ReadOnlyFile(m_strPath)) || (!bRefused && dwError != ERROR_SHARING_VIOLATION)) {
      ReportLog("DataFile : the hold %s cannot be opened (error %lu)", m_strPath.c_str(), dwError);
      m_nBusy = FILE_SET_NO_HOLD;
      return;
    }
    // Held by another program, or refused for a while (on Windows a file whose
    // removal is pending refuses every open): waited for, as for a writer.
    m_nBusy = bRefused ? FILE_SET_SAVING : HeldBy(m_strPath, nHow);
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

// The file stays: the hold is its byte, let go here. A file removed while another
// program opened it (an open still alive in one Wine server keeps its name there,
// and one of another server takes that file) would let two programs hold the set.
FILE_SET_LOCK::~FILE_SET_LOCK() {
  for (FILE_SET_LOCK** pp = &s_lpThreadHolds; *pp; pp = &(*pp)->m_lpOuter)
    if (*pp == this) {
      *pp = m_lpOuter;
      break;
    }
  if (m_hFile == INVALID_HANDLE_VALUE) return;
  UnlockByte(m_hFile);
  CloseHandle(m_hFile);
}
