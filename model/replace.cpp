#include "model/replace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <set>

#include "base/log.h"
#include "base/path.h"
#include "model/container.h"

const char kReplaceNote[] = "Replace.dat";

namespace {

// A set has at most this many files; a note naming more is damaged.
const unsigned kMaxSetFiles = 17;

enum { NOTE_ROLL_BACK = 1, NOTE_FINISH = 2 };

std::atomic<REPLACE_STEP_PROC> s_lpfnReplaceStep{nullptr};
std::atomic<int> s_bBackupLinks{1};

// Reports a step of a Commit or a settle when it was done; returns bDone.
bool ReportIfDone(bool bDone, const std::string& strPath) {
  REPLACE_STEP_PROC lpfn = s_lpfnReplaceStep.load(std::memory_order_relaxed);
  if (bDone && lpfn) lpfn(strPath.c_str());
  return bDone;
}

std::string BackupPath(const std::string& strPath) { return strPath + ".bak"; }
std::string BackupCopyPath(const std::string& strPath) { return DataFileTempPath(BackupPath(strPath)); }

bool Exists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A file another program holds open without letting it be removed cannot be
// replaced; nor could a second name of it be removed.
bool MayReplace(const std::string& strPath) {
  HANDLE h = CreateFileA(strPath.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// A copy whose bytes have reached the disk.
bool CopyFlushed(const std::string& strFrom, const std::string& strTo) {
  if (!CopyFileA(strFrom.c_str(), strTo.c_str(), FALSE)) return false;
  HANDLE h = CreateFileA(strTo.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool bFlushed = FlushFileBuffers(h) != FALSE;
  return CloseHandle(h) && bFlushed;
}

// The old bytes under their second name, the file keeping its own: a hard link, or
// where the disk has none a copy, which takes the backup's name only once whole.
bool MakeBackup(const std::string& strPath) {
  std::string strBackup = BackupPath(strPath), strCopy = BackupCopyPath(strPath);
  if (s_bBackupLinks.load(std::memory_order_relaxed) && CreateHardLinkA(strBackup.c_str(), strPath.c_str(), nullptr))
    return true;
  if (ReportIfDone(CopyFlushed(strPath, strCopy), strCopy) && MoveFileExA(strCopy.c_str(), strBackup.c_str(), 0))
    return true;
  DeleteFileA(strCopy.c_str());
  return false;
}

std::string FolderOf(const std::string& strPath) {
  char folder[MAX_PATH];
  lstrcpynA(folder, strPath.c_str(), MAX_PATH);
  PathToFolder(folder);
  return folder;
}

// A group's note: what a settle must do, and the bare names of the group's files.
class cReplaceNote : public cSerial {
 public:
  int m_nDecision = NOTE_ROLL_BACK;
  VECTOR_CLASS<std::string> m_Names;

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cReplaceNote> f(nMode, this, lpOther, hFile, nVersion);
    f.Int(&cReplaceNote::m_nDecision);
    f.Vector(&cReplaceNote::m_Names, {}, kMaxSetFiles);
    return f.Result();
  }
};

bool IsSetName(const FILE_SET& set, const std::string& strName) {
  for (const std::string& s : set.names)
    if (s == strName) return true;
  return false;
}

// 1 when the note was read to its end and names only files of the set, each once.
bool ReadNote(const std::string& strNote, const FILE_SET& set, cReplaceNote* lpNote) {
  HANDLE h = OpenDataFile(strNote.c_str());
  if (h == INVALID_HANDLE_VALUE) return false;
  bool bRead = ReadGuarded(h, [&] { lpNote->Load(h); }) && DataBytesLeft(h) == 0;
  CloseDataFile(h);
  if (!bRead || lpNote->m_Names.Size() == 0) return false;
  if (lpNote->m_nDecision != NOTE_ROLL_BACK && lpNote->m_nDecision != NOTE_FINISH) return false;
  std::set<std::string> seen;
  for (const std::string& strName : lpNote->m_Names)
    if (!IsSetName(set, strName) || !seen.insert(strName).second) return false;
  return true;
}

// Every file of the names that was put in place gets its old bytes back from its
// backup; a file whose temporary is left was never touched. Files that could not
// be put back are added to *lpNotPutBack.
void RollBack(const FILE_SET& set, const std::vector<std::string>& names, std::vector<std::string>* lpNotPutBack) {
  for (const std::string& strName : names) {
    std::string strPath = set.strFolder + strName, strBackup = BackupPath(strPath);
    if (Exists(DataFileTempPath(strPath)) || !Exists(strBackup)) continue;
    if (ReportIfDone(MoveFileExA(strBackup.c_str(), strPath.c_str(), MOVEFILE_REPLACE_EXISTING), strPath)) {
      ReportLog("DataFile : %s put back from %s", strPath.c_str(), strBackup.c_str());
      continue;
    }
    ReportLog("DataFile : %s not put back, its old bytes are in %s", strPath.c_str(), strBackup.c_str());
    lpNotPutBack->push_back(strPath);
  }
}

bool AnyBeside(const FILE_SET& set, std::string (*lpfnName)(const std::string&)) {
  for (const std::string& strName : set.names)
    if (Exists(lpfnName(set.strFolder + strName))) return true;
  return false;
}

void RemoveNamed(const std::string& strPath) {
  if (Exists(strPath) && ReportIfDone(DeleteFileA(strPath.c_str()), strPath)) ReportLog("DataFile : %s removed", strPath.c_str());
}

}  // namespace

FILE_SET FileSetOf(const std::vector<std::string>& paths) {
  FILE_SET set;
  if (!paths.empty()) set.strFolder = FolderOf(paths[0]);
  for (std::string strName : paths) {
    PathToFileNameStr(&strName);
    set.names.push_back(strName);
  }
  return set;
}

namespace {

thread_local FILE_SET_LOCK* s_lpThreadHolds = nullptr;  // the thread's holds, the last taken first

// One try at the hold's file, shared to read, else alone. It is made only where no
// name is, so never through a link left there. INVALID_HANDLE_VALUE with the reason
// in GetLastError.
HANDLE OpenHold(const std::string& strPath, int nHow) {
  DWORD dwShare = nHow == FILE_SET_READ ? FILE_SHARE_READ : 0;
  for (int nTry = 0; nTry < 3; ++nTry) {
    HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, dwShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND) return h;
    h = CreateFileA(strPath.c_str(), GENERIC_READ, dwShare, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return h;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// After a try that found the file held: who holds it.
int HeldBy(const std::string& strPath, int nHow) {
  if (nHow == FILE_SET_READ) return FILE_SET_SAVING;
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FILE_SET_SAVING;
  CloseHandle(h);
  return FILE_SET_READING;
}

// The hold's file is removed only when the open file itself proves to be a plain
// file of its folder: a link left under its name would take its target with it.
bool IsPlainFileOfFolder(HANDLE hFile, const std::string& strFolder, const char* lpName) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(hFile, &info) || info.nNumberOfLinks != 1 ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return false;
  HANDLE hFolder = CreateFileA(strFolder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (hFolder == INVALID_HANDLE_VALUE) return false;
  char szFolder[MAX_PATH * 2], szFile[MAX_PATH * 2];
  DWORD nFolder = GetFinalPathNameByHandleA(hFolder, szFolder, sizeof(szFolder), 0);
  CloseHandle(hFolder);
  DWORD nFile = GetFinalPathNameByHandleA(hFile, szFile, sizeof(szFile), 0);
  if (!nFolder || nFolder >= sizeof(szFolder) || !nFile || nFile >= sizeof(szFile)) return false;
  std::string strExpected = szFolder;
  if (strExpected.back() != '\\') strExpected += '\\';
  return lstrcmpiA((strExpected + lpName).c_str(), szFile) == 0;
}

const char* BusyWords(int nBusy) { return nBusy == FILE_SET_READING ? "reading" : "saving"; }

}  // namespace

const char kFileSetLock[] = "Replace.lock";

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
  bool bPlain = IsPlainFileOfFolder(m_hFile, m_strFolder, kFileSetLock);
  CloseHandle(m_hFile);
  // Another program that holds it keeps it: no hold shares its removal.
  if (bPlain) DeleteFileA(m_strPath.c_str());
}

std::string NotPutBackLine(const std::string& strPath) {
  return strPath + "（元の内容: " + BackupPath(strPath) + "）";
}

DATA_FILE_GROUP::DATA_FILE_GROUP(const FILE_SET& set) : m_Set(set) {}

DATA_FILE_GROUP::~DATA_FILE_GROUP() {
  for (MEMBER& m : m_Members)
    if (m.bWritten) DeleteFileA(DataFileTempPath(m.strPath).c_str());
}

// Before the first temporary is made, the set is held and a replace cut short
// beside it is settled: its temporaries and backups are its own. A file is written
// only while the set is held and settled, and only when it is one of the set's.
int DATA_FILE_GROUP::Join(const char* lpPath, size_t* lpMember) {
  if (m_Members.empty()) {
    m_lpLock.reset(new (std::nothrow) FILE_SET_LOCK(m_Set.strFolder));
    SETTLE_FAILURE failure;
    m_bBusy = m_lpLock ? m_lpLock->Busy() : FILE_SET_NO_HOLD;
    m_bSettled = !m_bBusy && SettleFileSet(m_Set, 0, &failure);
    m_NotPutBack = failure.notPutBack;
  }
  MEMBER m;
  m.strPath = lpPath;
  for (const std::string& strName : m_Set.names) m.bInSet = m.bInSet || m.strPath == m_Set.strFolder + strName;
  m_Members.push_back(m);
  *lpMember = m_Members.size() - 1;
  return m_bSettled && m.bInSet;
}

void DATA_FILE_GROUP::Written(size_t nMember) { m_Members[nMember].bWritten = true; }

// The old file gets its backup name beside its own, then the temporary is renamed
// over it: the target is there, old or new, at every moment. When the rename fails
// the target is still the old file and only the backup goes.
bool DATA_FILE_GROUP::PutInPlace(MEMBER* m) {
  const std::string& strPath = m->strPath;
  if (m->bHadOld && !(MayReplace(strPath) && ReportIfDone(MakeBackup(strPath), BackupPath(strPath)))) return false;
  if (ReportIfDone(MoveFileExA(DataFileTempPath(strPath).c_str(), strPath.c_str(),
                               m->bHadOld ? MOVEFILE_REPLACE_EXISTING : 0),
                   strPath)) {
    m->bWritten = false;
    return true;
  }
  if (m->bHadOld) ReportIfDone(DeleteFileA(BackupPath(strPath).c_str()), BackupPath(strPath));
  return false;
}

// The old file from its backup over the new one, or the new one removed when there
// was none.
bool DATA_FILE_GROUP::PutBack(const MEMBER& m) {
  const char* lpPath = m.strPath.c_str();
  std::string strBackup = BackupPath(lpPath);
  if (!m.bHadOld && !ReportIfDone(DeleteFileA(lpPath), m.strPath)) {
    ReportLog("DataFile : %s not removed", lpPath);
    return false;
  }
  if (m.bHadOld && !ReportIfDone(MoveFileExA(strBackup.c_str(), lpPath, MOVEFILE_REPLACE_EXISTING), m.strPath)) {
    ReportLog("DataFile : %s not put back, its old bytes are in %s", lpPath, strBackup.c_str());
    return false;
  }
  return true;
}

int DATA_FILE_GROUP::Commit(std::vector<std::string>* lpFailed, std::vector<std::string>* lpNotPutBack) {
  std::vector<std::string> failed, notBack;
  notBack.swap(m_NotPutBack);
  for (MEMBER& m : m_Members) {
    DWORD dwAttr = GetFileAttributesA(m.strPath.c_str());
    m.bHadOld = dwAttr != INVALID_FILE_ATTRIBUTES && !(dwAttr & FILE_ATTRIBUTE_DIRECTORY);
    if (!m.bWritten || !m.bInSet || !m_bSettled || IsReadOnly(m.strPath.c_str())) failed.push_back(m.strPath);
  }
  // Unsettled, the replace before keeps its note and its temporaries.
  bool bSettled = m_bSettled;
  if (failed.empty() && !m_Members.empty()) {
    std::string strNote = m_Set.strFolder + kReplaceNote;
    cReplaceNote note;
    for (const MEMBER& m : m_Members) {
      // A backup name taken by a file of its own would stop the backup.
      DeleteFileA(BackupPath(m.strPath).c_str());
      DeleteFileA(BackupCopyPath(m.strPath).c_str());
      std::string strName = m.strPath;
      PathToFileNameStr(&strName);
      note.m_Names.PushBack(strName);
    }
    if (!ReportIfDone(note.SaveToFile(strNote.c_str()), strNote)) {
      failed.push_back(strNote);
    } else {
      size_t nPlaced = 0;
      while (nPlaced < m_Members.size() && PutInPlace(&m_Members[nPlaced])) ++nPlaced;
      if (nPlaced < m_Members.size()) {
        failed.push_back(m_Members[nPlaced].strPath);
      } else {
        // The point of no return: from here a settle finishes the replace.
        note.m_nDecision = NOTE_FINISH;
        if (!ReportIfDone(note.SaveToFile(strNote.c_str()), strNote)) failed.push_back(strNote);
      }
      if (failed.empty()) {
        for (const MEMBER& m : m_Members)
          if (m.bHadOld) ReportIfDone(DeleteFileA(BackupPath(m.strPath).c_str()), BackupPath(m.strPath));
      }
      while (!failed.empty() && nPlaced > 0) {
        const MEMBER& m = m_Members[--nPlaced];
        if (PutBack(m)) continue;
        bSettled = false;
        if (m.bHadOld) notBack.push_back(m.strPath);
      }
      // A file not put back keeps the note, which says to roll back.
      if (bSettled) ReportIfDone(DeleteFileA(strNote.c_str()), strNote);
    }
  }
  if (bSettled)
    for (MEMBER& m : m_Members)
      if (m.bWritten) DeleteFileA(DataFileTempPath(m.strPath).c_str());
  m_Members.clear();
  m_bSettled = true;
  m_lpLock.reset();
  if (lpFailed) lpFailed->insert(lpFailed->end(), failed.begin(), failed.end());
  if (lpNotPutBack) lpNotPutBack->insert(lpNotPutBack->end(), notBack.begin(), notBack.end());
  return failed.empty() ? 1 : 0;
}

int SettleFileSet(const FILE_SET& set, int bLeftovers, SETTLE_FAILURE* lpFailure) {
  FILE_SET_LOCK lock(set.strFolder);
  if (!lock.Held()) {
    lpFailure->bBusy = lock.Busy();
    return 0;
  }
  std::string strNote = set.strFolder + kReplaceNote;
  std::vector<std::string> names;  // whose temporaries and backups go afterwards
  if (bLeftovers) names = set.names;
  if (Exists(strNote)) {
    cReplaceNote note;
    std::vector<std::string> notBack;
    if (ReadNote(strNote, set, &note)) {
      if (note.m_nDecision == NOTE_ROLL_BACK) RollBack(set, note.m_Names.m_v, &notBack);
      if (notBack.empty())
        ReportLog(note.m_nDecision == NOTE_ROLL_BACK
                      ? "DataFile : a replace of %d files cut short was rolled back: every file has its old bytes"
                      : "DataFile : a replace of %d files cut short was finished: every file has its new bytes",
                  note.m_Names.Size());
      if (!bLeftovers) names = note.m_Names.m_v;
    } else if (AnyBeside(set, DataFileTempPath)) {
      // A temporary left: the replace had not put its last file in place.
      ReportLog("DataFile : %s unreadable; a temporary is left, so every backup goes back", strNote.c_str());
      RollBack(set, set.names, &notBack);
      if (notBack.empty())
        ReportLog("DataFile : a replace cut short was rolled back: every file has its old bytes");
      names = set.names;
    } else if (AnyBeside(set, BackupPath)) {
      ReportLog("DataFile : %s unreadable and no temporary left: which files are whole is unknown, every file kept",
                strNote.c_str());
      lpFailure->bNoteUnreadable = 1;
      return 0;
    } else {
      ReportLog("DataFile : %s unreadable, with no backup or temporary beside it", strNote.c_str());
    }
    if (!notBack.empty()) {
      lpFailure->notPutBack = notBack;
      return 0;
    }
    RemoveNamed(strNote);
  }
  // What is left beside the files: their temporaries, backups and backups' copies
  // (a backup and its file can be one file under two names); a file that only its
  // backup holds, left by an older writer, gets its name back.
  for (const std::string& strName : names) {
    std::string strPath = set.strFolder + strName, strBackup = BackupPath(strPath);
    if (!Exists(strPath) && Exists(strBackup) && ReportIfDone(MoveFileExA(strBackup.c_str(), strPath.c_str(), 0), strPath))
      ReportLog("DataFile : %s put back from %s", strPath.c_str(), strBackup.c_str());
    for (const std::string& strLeft : {DataFileTempPath(strPath), strBackup, BackupCopyPath(strPath)})
      RemoveNamed(strLeft);
  }
  RemoveNamed(DataFileTempPath(strNote));
  return 1;
}

void SetReplaceStepProc(REPLACE_STEP_PROC lpfnProc) { s_lpfnReplaceStep.store(lpfnProc, std::memory_order_relaxed); }

void SetBackupLinks(int bLinks) { s_bBackupLinks.store(bLinks, std::memory_order_relaxed); }
