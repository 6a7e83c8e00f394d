#include "model/replace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <set>

#include "base/log.h"
#include "base/path.h"
#include "model/container.h"
#include "model/ownfile.h"
#include "model/staletemp.h"

const char kReplaceNote[] = "Replace.dat";

namespace {

// A set has at most this many files; a note naming more is damaged.
const unsigned kMaxSetFiles = 17;

// The decision words of a note. An older build's note holds only the decision and
// the names; its backups are "<file>.bak" and every file it names had old bytes.
enum {
  NOTE_OLD_ROLL_BACK = 1,
  NOTE_OLD_FINISH = 2,
  NOTE_ROLL_BACK = 0x11,  // no file is yet known to be in place: put the old ones back
  NOTE_FINISH = 0x12,     // every file is in place: the backups go
  NOTE_PUT_BACK = 0x13,   // the Commit puts the old files back itself
};

const char kBackupSuffix[] = ".Replace.bak";
const char kOldBackupSuffix[] = ".bak";

std::atomic<REPLACE_STEP_PROC> s_lpfnReplaceStep{nullptr};
std::atomic<int> s_bBackupLinks{1};

// Reports a step of a Commit or a settle when it was done; returns bDone.
bool ReportIfDone(bool bDone, const std::string& strPath) {
  REPLACE_STEP_PROC lpfn = s_lpfnReplaceStep.load(std::memory_order_relaxed);
  if (bDone && lpfn) lpfn(strPath.c_str());
  return bDone;
}

// A step of a Commit: reported as ReportIfDone does; when it failed, the report log
// names the step, its path and the system's error.
bool CommitStep(bool bDone, const char* lpStep, const std::string& strPath) {
  DWORD dwError = GetLastError();
  if (!bDone) ReportLog("DataFile : a Commit step failed: %s %s (error %lu)", lpStep, strPath.c_str(), dwError);
  return ReportIfDone(bDone, strPath);
}

std::string BackupPath(const std::string& strPath, const char* lpSuffix = kBackupSuffix) { return strPath + lpSuffix; }
std::string BackupCopyPath(const std::string& strPath, const char* lpSuffix = kBackupSuffix) {
  return DataFileTempPath(BackupPath(strPath, lpSuffix));
}

bool IsPlain(const std::string& strPath) { return LeftoverKind(strPath) == LEFTOVER_PLAIN; }

// A group's temporary beside the file: every one is a whole data file, at least its
// version word, before the note is written. Anything shorter was put there.
bool HasTemporary(const std::string& strPath) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExA(DataFileTempPath(strPath).c_str(), GetFileExInfoStandard, &data) &&
         (data.nFileSizeHigh || data.nFileSizeLow >= sizeof(DWORD));
}

// A file another program holds open without letting it be removed cannot be
// replaced; nor could a second name of it be removed. Only a look: the handle
// changes nothing.
bool MayReplace(const std::string& strPath) {
  HANDLE h = CreateFileA(strPath.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// A new file at strTo with the bytes of strFrom, flushed; its handle in *lpOut.
bool CopyFlushed(const std::string& strFrom, const std::string& strTo, HANDLE* lpOut) {
  HANDLE hFrom;
  if (!FileOpenRead(&hFrom, strFrom.c_str())) return false;
  bool bCopied = CopyToNew(hFrom, strTo, lpOut) != 0;
  DWORD dwError = GetLastError();
  CloseHandle(hFrom);
  SetLastError(dwError);
  return bCopied;
}

// The old bytes under their second name, the file keeping its own: a hard link, or
// where the disk has none a copy, which takes the backup's name only once whole.
// A hard link is a new name: it never follows nor writes over what stands there.
bool MakeBackup(const std::string& strPath) {
  std::string strBackup = BackupPath(strPath), strCopy = BackupCopyPath(strPath);
  if (s_bBackupLinks.load(std::memory_order_relaxed) && CreateHardLinkA(strBackup.c_str(), strPath.c_str(), nullptr))
    return true;
  HANDLE hCopy;
  if (!CommitStep(CopyFlushed(strPath, strCopy, &hCopy), "copy the old bytes to", strCopy)) return false;
  // What a swapped rename left at the backup's name stays: a settle names it and
  // keeps every file.
  if (PlaceOwnFile(hCopy, strCopy, strBackup, 0) == OWN_PLACED) return CloseHandle(hCopy) != FALSE;
  DWORD dwError = GetLastError();
  RemoveOwnFile(hCopy, strCopy);
  SetLastError(dwError);
  return false;
}

// A file that had no old bytes gets an empty backup: no data file is empty, so a
// settle that cannot read the note still knows it was put in place, and goes at a
// roll back. Made new: nothing standing at the name is followed or written over.
bool MarkNoOldBytes(const std::string& strPath) {
  HANDLE h = CreateFileA(BackupPath(strPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  return h != INVALID_HANDLE_VALUE && CloseHandle(h);
}

bool HadOldBytes(const std::string& strBackup) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return !GetFileAttributesExA(strBackup.c_str(), GetFileExInfoStandard, &data) || data.nFileSizeHigh ||
         data.nFileSizeLow;
}

// A group's note: what a settle must do, the bare names of the group's files, for
// each whether it had old bytes (kept in its backup while the group is put in
// place), and a check sum of all that.
class cReplaceNote : public cSerial {
 public:
  int m_nDecision = NOTE_ROLL_BACK;
  VECTOR_CLASS<std::string> m_Names;
  VECTOR_CLASS<int> m_HadOld;
  int m_nSum = 0;

  bool IsOldForm() const { return m_nDecision == NOTE_OLD_ROLL_BACK || m_nDecision == NOTE_OLD_FINISH; }
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override {
    SERIAL_FIELDS<cReplaceNote> f(nMode, this, lpOther, hFile, nVersion);
    f.Int(&cReplaceNote::m_nDecision);
    f.Vector(&cReplaceNote::m_Names, {}, kMaxSetFiles);
    if (IsOldForm()) return f.Result();
    f.Vector(&cReplaceNote::m_HadOld, {}, kMaxSetFiles);
    f.Int(&cReplaceNote::m_nSum);
    return f.Result();
  }
  int Sum() const {
    unsigned nHash = 2166136261u;
    auto mix = [&](unsigned char c) { nHash = (nHash ^ c) * 16777619u; };
    for (int i = 0; i < 4; ++i) mix((unsigned char)(m_nDecision >> (8 * i)));
    for (const std::string& strName : m_Names) {
      for (char c : strName) mix((unsigned char)c);
      mix(0);
    }
    for (int bOld : m_HadOld) mix((unsigned char)bOld);
    return (int)nHash;
  }
};

// A note as a settle acts on it.
struct NOTE {
  int nDecision = NOTE_ROLL_BACK;
  std::vector<std::string> names;
  std::vector<int> hadOld;
  const char* lpBackupSuffix = kBackupSuffix;
};

bool IsSetName(const FILE_SET& set, const std::string& strName) {
  for (const std::string& s : set.names)
    if (s == strName) return true;
  return false;
}

// 1 when the note was read to its end, is whole by its check sum, and names only
// files of the set, each once.
bool ReadNote(const std::string& strNote, const FILE_SET& set, NOTE* lpNote) {
  cReplaceNote note;
  HANDLE h = OpenDataFile(strNote.c_str());
  if (h == INVALID_HANDLE_VALUE) return false;
  bool bRead = ReadGuarded(h, [&] { note.Load(h); }) && DataBytesLeft(h) == 0;
  CloseDataFile(h);
  if (!bRead || note.m_Names.Size() == 0) return false;
  std::set<std::string> seen;
  for (const std::string& strName : note.m_Names)
    if (!IsSetName(set, strName) || !seen.insert(strName).second) return false;
  lpNote->names = note.m_Names.m_v;
  if (note.IsOldForm()) {
    lpNote->nDecision = note.m_nDecision == NOTE_OLD_ROLL_BACK ? NOTE_ROLL_BACK : NOTE_FINISH;
    lpNote->hadOld.assign(note.m_Names.Size(), 1);
    lpNote->lpBackupSuffix = kOldBackupSuffix;
    return true;
  }
  if (note.m_nDecision != NOTE_ROLL_BACK && note.m_nDecision != NOTE_FINISH && note.m_nDecision != NOTE_PUT_BACK)
    return false;
  if (note.m_HadOld.Size() != note.m_Names.Size() || note.m_nSum != note.Sum()) return false;
  for (int bOld : note.m_HadOld)
    if (bOld != 0 && bOld != 1) return false;
  lpNote->nDecision = note.m_nDecision;
  lpNote->hadOld = note.m_HadOld.m_v;
  return true;
}

// What the folder says against the note's decision, or "": "finish" while a
// temporary is left or a file is missing; "roll back" while a file that had old
// bytes has neither its temporary nor its backup.
std::string Contradiction(const FILE_SET& set, const NOTE& note) {
  for (size_t i = 0; i < note.names.size(); ++i) {
    std::string strPath = set.strFolder + note.names[i];
    bool bTemp = HasTemporary(strPath);
    if (note.nDecision == NOTE_FINISH && bTemp) return DataFileTempPath(strPath) + " is left";
    if (note.nDecision == NOTE_FINISH && !ExistsAt(strPath.c_str())) return strPath + " is missing";
    if (note.nDecision == NOTE_ROLL_BACK && !bTemp && !ExistsAt(BackupPath(strPath, note.lpBackupSuffix).c_str()))
      return strPath + " has neither its temporary nor its backup";
  }
  return "";
}

// Every file of the note that was put in place gets its old bytes back from its
// backup, or goes when it had none; a file whose temporary is left was never
// touched. Files that could not be put back are added to *lpNotPutBack.
void RollBack(const FILE_SET& set, const NOTE& note, std::vector<std::string>* lpNotPutBack) {
  for (size_t i = 0; i < note.names.size(); ++i) {
    std::string strPath = set.strFolder + note.names[i], strBackup = BackupPath(strPath, note.lpBackupSuffix);
    if (HasTemporary(strPath)) continue;
    if (!note.hadOld[i]) {
      if (!ExistsAt(strPath.c_str())) continue;
      if (ReportIfDone(RemoveLeftover(strPath), strPath)) {
        ReportLog("DataFile : %s removed: it had no old bytes", strPath.c_str());
        continue;
      }
    } else if (!ExistsAt(strBackup.c_str())) {
      continue;  // put back already
    } else if (ReportIfDone(MoveLeftover(strBackup, strPath, 1), strPath)) {
      ReportLog("DataFile : %s put back from %s", strPath.c_str(), strBackup.c_str());
      continue;
    }
    ReportLog("DataFile : %s not put back, its old bytes are in %s", strPath.c_str(), strBackup.c_str());
    lpNotPutBack->push_back(strPath);
  }
}

// A link to nothing there is named and kept too. True when nothing is left at the
// name.
bool RemoveNamed(const std::string& strPath) {
  if (!EntryAt(strPath.c_str())) return true;
  if (!ReportIfDone(RemoveLeftover(strPath), strPath)) return false;
  ReportLog("DataFile : %s removed", strPath.c_str());
  return true;
}

// A settle's decision written over the note in this build's form, before the settle
// acts on it, so that a settle cut short is followed by the next one step for step:
// "put back" once files are being put back (a file put back has neither temporary
// nor backup), "finish" once the backups go. True when written.
bool RewriteNote(const std::string& strNote, const NOTE& note, int nDecision) {
  cReplaceNote rewritten;
  rewritten.m_nDecision = nDecision;
  rewritten.m_Names.m_v = note.names;
  rewritten.m_HadOld.m_v = note.hadOld;
  rewritten.m_nSum = rewritten.Sum();
  return CommitStep(rewritten.SaveToFile(strNote.c_str()) != 0, "rewrite the note", strNote);
}

// The temporaries and backups a settle acts on that are not plain files of the
// folder (links, folders): with any, the settle keeps every file.
std::vector<std::string> ForeignLeftovers(const FILE_SET& set, const char* lpBackupSuffix) {
  std::vector<std::string> foreign;
  for (const std::string& strName : set.names) {
    std::string strPath = set.strFolder + strName;
    for (const std::string& strLeft :
         {DataFileTempPath(strPath), BackupPath(strPath, lpBackupSuffix), BackupCopyPath(strPath, lpBackupSuffix)})
      if (LeftoverKind(strLeft) == LEFTOVER_FOREIGN) foreign.push_back(strLeft);
  }
  return foreign;
}

}  // namespace

FILE_SET FileSetOf(const std::vector<std::string>& paths) {
  FILE_SET set;
  if (!paths.empty()) set.strFolder = PathFolderStr(paths[0]);
  for (std::string strName : paths) {
    PathToFileNameStr(&strName);
    set.names.push_back(strName);
  }
  return set;
}

std::string NotPutBackLine(const std::string& strPath) {
  return strPath + "（元の内容: " + BackupPath(strPath) + "）";
}

DATA_FILE_GROUP::DATA_FILE_GROUP(const FILE_SET& set) : m_Set(set) {}

DATA_FILE_GROUP::~DATA_FILE_GROUP() { CloseTemporaries(true); }

// Each temporary's handle is closed; with bRemove a temporary not put in place goes
// too, when its name still leads to it.
void DATA_FILE_GROUP::CloseTemporaries(bool bRemove) {
  for (MEMBER& m : m_Members) {
    if (m.hTemp == INVALID_HANDLE_VALUE) continue;
    if (bRemove && m.bWritten)
      RemoveOwnFile(m.hTemp, DataFileTempPath(m.strPath));
    else
      CloseHandle(m.hTemp);
    m.hTemp = INVALID_HANDLE_VALUE;
  }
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
    m_Foreign = failure.foreign;
  }
  MEMBER m;
  m.strPath = lpPath;
  for (const std::string& strName : m_Set.names) m.bInSet = m.bInSet || m.strPath == m_Set.strFolder + strName;
  m_Members.push_back(m);
  *lpMember = m_Members.size() - 1;
  return m_bSettled && m.bInSet;
}

void DATA_FILE_GROUP::Written(size_t nMember, HANDLE hTemp) {
  m_Members[nMember].bWritten = true;
  m_Members[nMember].hTemp = hTemp;
}

// The old file gets its backup name beside its own, then the temporary is renamed
// over it: the target is there, old or new, at every moment. 1 when the file is in
// place. 0 when the target is still the old file (only the backup went): the rename
// failed, or the temporary's name no longer led to its handle. -1 when the rename
// put what another program swapped in at the temporary's name in the target's place
// and that could not be put right (the old bytes are in the backup); otherwise
// the old file went back over it, or it went when there was none.
int DATA_FILE_GROUP::PutInPlace(MEMBER* m) {
  const std::string& strPath = m->strPath;
  std::string strTemp = DataFileTempPath(strPath), strBackup = BackupPath(strPath);
  if (m->bHadOld && !MayReplace(strPath)) {
    DWORD dwError = GetLastError();
    ReportLog("DataFile : %s cannot be replaced: another program holds it open (error %lu)", strPath.c_str(), dwError);
    NoteSaveRefused(strPath, strPath, dwError);
    return 0;
  }
  if (!CommitStep(m->bHadOld ? MakeBackup(strPath) : MarkNoOldBytes(strPath), "make the backup", strBackup))
    return 0;
  int nPlaced = PlaceOwnFile(m->hTemp, strTemp, strPath, m->bHadOld);
  // A temporary no longer its own is noted already; else the rename was refused.
  if (nPlaced == OWN_REFUSED && GetLastError() != ERROR_BAD_FILE_TYPE) NoteSaveRefused(strPath, strPath, GetLastError());
  if (CommitStep(nPlaced == OWN_PLACED, "rename in", strPath)) {
    m->bWritten = false;
    return 1;
  }
  if (nPlaced != OWN_SWAPPED) {
    CommitStep(RemoveLeftover(strBackup) != 0, "remove the backup", strBackup);
    return 0;
  }
  // A link is never removed by its name (under Wine that removes what it leads to):
  // the backup, or the empty one of a file that had none, is renamed over it.
  m->bWritten = false;
  bool bRight = MoveLeftover(strBackup, strPath, 1) && (m->bHadOld || RemoveLeftover(strPath));
  if (CommitStep(bRight, "put right", strPath)) return 0;
  ReportLog("DataFile : %s not put back, its old bytes are in %s", strPath.c_str(), strBackup.c_str());
  return -1;
}

// The old file from its backup over the new one, or the new one removed when there
// was none, then its empty backup. False while any of them is left.
bool DATA_FILE_GROUP::PutBack(MEMBER* m) {
  const std::string& strPath = m->strPath;
  std::string strBackup = BackupPath(strPath);
  HANDLE hNew = m->hTemp;
  m->hTemp = INVALID_HANDLE_VALUE;
  if (!m->bHadOld) {
    if (!CommitStep(RemoveOwnFile(hNew, strPath) != 0, "remove the new", strPath)) {
      ReportLog("DataFile : %s not removed", strPath.c_str());
      return false;
    }
    return CommitStep(RemoveLeftover(strBackup) != 0, "remove the empty backup", strBackup);
  }
  // The new file's handle goes first: a file held open is not replaced.
  CloseHandle(hNew);
  if (!CommitStep(MoveLeftover(strBackup, strPath, 1) != 0, "put back", strPath)) {
    ReportLog("DataFile : %s not put back, its old bytes are in %s", strPath.c_str(), strBackup.c_str());
    return false;
  }
  return true;
}

// After the last file was put in place: the targets that are no longer the files
// put there are added to *lpFailed; true when there are any.
bool DATA_FILE_GROUP::ChangedByAnother(std::vector<std::string>* lpFailed) const {
  size_t nBefore = lpFailed->size();
  for (const MEMBER& m : m_Members) {
    if (NameLeadsTo(m.strPath, m.hTemp)) continue;
    ReportLog("DataFile : %s is not the file put in place: another program changed it (error %lu)", m.strPath.c_str(),
              GetLastError());
    lpFailed->push_back(m.strPath);
  }
  return lpFailed->size() > nBefore;
}

int DATA_FILE_GROUP::Commit(std::vector<std::string>* lpFailed, std::vector<std::string>* lpNotPutBack) {
  std::vector<std::string> failed, notBack;
  notBack.swap(m_NotPutBack);
  int nPut = 1;  // the last PutInPlace's result
  // A replace before that left what it cannot use at its names kept every file from
  // being written: those names are what failed. The note's name is looked at anew.
  NoteNameTaken(m_Set.strFolder + kReplaceNote);
  for (const std::string& strForeign : m_Foreign) {
    NoteNameTaken(strForeign);
    failed.push_back(strForeign);
  }
  for (MEMBER& m : m_Members) {
    m.bHadOld = IsFileAt(m.strPath.c_str());
    if (m_Foreign.empty() && (!m.bWritten || !m.bInSet || !m_bSettled || IsReadOnly(m.strPath.c_str())))
      failed.push_back(m.strPath);
  }
  // Unsettled, the replace before keeps its note and its temporaries.
  bool bSettled = m_bSettled;
  if (failed.empty() && !m_Members.empty()) {
    std::string strNote = m_Set.strFolder + kReplaceNote;
    cReplaceNote note;
    for (const MEMBER& m : m_Members) {
      // A backup's name taken by an entry no note names (a file, a link, one to
      // nothing too) is not the program's: it stays, and the group is not put in place.
      for (const std::string& strTaken : {BackupPath(m.strPath), BackupCopyPath(m.strPath)}) {
        if (!EntryAt(strTaken.c_str())) continue;
        NoteNameTaken(strTaken);
        failed.push_back(strTaken);
      }
      std::string strName = m.strPath;
      PathToFileNameStr(&strName);
      note.m_Names.PushBack(strName);
      note.m_HadOld.PushBack(m.bHadOld ? 1 : 0);
    }
    note.m_nSum = note.Sum();
    if (failed.empty() && !CommitStep(note.SaveToFile(strNote.c_str()), "write the note", strNote)) {
      failed.push_back(strNote);
    } else if (failed.empty()) {
      size_t nPlaced = 0;
      while (nPlaced < m_Members.size() && (nPut = PutInPlace(&m_Members[nPlaced])) == 1) ++nPlaced;
      if (nPut < 0) {
        // Its old bytes wait in its backup under the note, as for a file not put back.
        bSettled = false;
        notBack.push_back(m_Members[nPlaced].strPath);
      } else if (nPlaced < m_Members.size()) {
        const std::string& strPath = m_Members[nPlaced].strPath;
        failed.push_back(strPath);
        // A backup (or its copy) its removal left keeps the note, which names it.
        if (EntryAt(BackupPath(strPath).c_str()) || EntryAt(BackupCopyPath(strPath).c_str())) bSettled = false;
      } else if (!ChangedByAnother(&failed)) {
        // The point of no return: from here a settle finishes the replace.
        note.m_nDecision = NOTE_FINISH;
        note.m_nSum = note.Sum();
        if (!CommitStep(note.SaveToFile(strNote.c_str()), "rewrite the note", strNote)) failed.push_back(strNote);
      }
      // From here the files put back have neither temporary nor backup: the note
      // says so first.
      if ((!failed.empty() || nPut < 0) && nPlaced > 0) {
        note.m_nDecision = NOTE_PUT_BACK;
        note.m_nSum = note.Sum();
        CommitStep(note.SaveToFile(strNote.c_str()), "rewrite the note", strNote);
      }
      bool bDone = failed.empty() && nPut > 0;
      if (bDone) {
        // A backup left keeps the note, which says to finish.
        for (const MEMBER& m : m_Members)
          if (!CommitStep(RemoveLeftover(BackupPath(m.strPath)) != 0, "remove the backup", BackupPath(m.strPath)))
            bSettled = false;
      }
      while (!bDone && nPlaced > 0) {
        MEMBER& m = m_Members[--nPlaced];
        // A target another program changed, under a hold it did not see, is left as
        // that program left it, and not said to be new.
        if (!NameLeadsTo(m.strPath, m.hTemp)) {
          if (std::find(failed.begin(), failed.end(), m.strPath) == failed.end()) failed.push_back(m.strPath);
          continue;
        }
        if (PutBack(&m)) continue;
        bSettled = false;
        if (m.bHadOld) (ExistsAt(BackupPath(m.strPath).c_str()) ? notBack : failed).push_back(m.strPath);
      }
      // A file not put back, or a backup left, keeps the note.
      if (bSettled) CommitStep(RemoveLeftover(strNote) != 0, "remove the note", strNote);
    }
  }
  CloseTemporaries(bSettled);
  m_Members.clear();
  m_Foreign.clear();
  m_bSettled = true;
  m_lpLock.reset();
  if (lpFailed) lpFailed->insert(lpFailed->end(), failed.begin(), failed.end());
  if (lpNotPutBack) lpNotPutBack->insert(lpNotPutBack->end(), notBack.begin(), notBack.end());
  return failed.empty() && nPut >= 0 ? 1 : 0;
}

int SettleFileSet(const FILE_SET& set, int bLeftovers, SETTLE_FAILURE* lpFailure) {
  FILE_SET_LOCK lock(set.strFolder);
  if (!lock.Held()) {
    lpFailure->bBusy = lock.Busy();
    return 0;
  }
  std::string strNote = set.strFolder + kReplaceNote;
  std::vector<std::string> temps, backups;  // whose temporaries, and backups, go afterwards
  if (bLeftovers) temps = set.names;
  NOTE note;
  bool bNoteLast = false;  // the note says what the settle does, and goes after the leftovers
  if (EntryAt(strNote.c_str())) {
    bool bRead = IsPlain(strNote) && ReadNote(strNote, set, &note);
    std::vector<std::string> foreign = ForeignLeftovers(set, note.lpBackupSuffix);
    if (!IsPlain(strNote)) foreign.push_back(strNote);
    if (!foreign.empty()) {
      for (const std::string& strPath : foreign)
        ReportLog("DataFile : %s is not a file this program leaves (a link, or a folder): every file kept", strPath.c_str());
      lpFailure->foreign = foreign;
      return 0;
    }
    std::string strAgainst = bRead ? Contradiction(set, note) : "";
    if (!strAgainst.empty()) ReportLog("DataFile : %s does not agree with the files: %s", strNote.c_str(), strAgainst.c_str());
    std::vector<std::string> notBack;
    if (bRead && strAgainst.empty()) {
      // An older build's note keeps its form, and goes before its leftovers.
      if (note.lpBackupSuffix == kBackupSuffix)
        bNoteLast = note.nDecision != NOTE_ROLL_BACK || RewriteNote(strNote, note, NOTE_PUT_BACK);
      if (note.nDecision != NOTE_FINISH) RollBack(set, note, &notBack);
      if (notBack.empty())
        ReportLog(note.nDecision != NOTE_FINISH
                      ? "DataFile : a replace of %d files cut short was rolled back: every file has its old bytes"
                      : "DataFile : a replace of %d files cut short was finished: every file has its new bytes",
                  (int)note.names.size());
      backups = note.names;
      if (!bLeftovers) temps = note.names;
    } else {
      // Which files had old bytes is unknown; the backups are of the note's form, or
      // this build's when it could not be read.
      const char* lpSuffix = note.lpBackupSuffix;
      note = NOTE();
      note.lpBackupSuffix = lpSuffix;
      note.names = set.names;
      std::vector<std::string> untouched, inPlace, bare;  // with a temporary; with a backup; with neither
      auto sort = [&](const char* lpBackupSuffix) {
        untouched.clear(), inPlace.clear(), bare.clear();
        for (const std::string& strName : set.names) {
          std::string strPath = set.strFolder + strName;
          if (HasTemporary(strPath)) untouched.push_back(strPath);
          else if (ExistsAt(BackupPath(strPath, lpBackupSuffix).c_str())) inPlace.push_back(strPath);
          else bare.push_back(strPath);
        }
      };
      sort(lpSuffix);
      // An older build's backups, or an author's files of that name: which is unknown.
      bool bOlderBackups = false;
      for (const std::string& strName : set.names)
        bOlderBackups = bOlderBackups || (!bRead && ExistsAt(BackupPath(set.strFolder + strName, kOldBackupSuffix).c_str()));
      if (bOlderBackups && inPlace.empty()) sort(lpSuffix = kOldBackupSuffix);
      // A file without its backup counts as one that had old bytes: it is kept.
      for (const std::string& strName : set.names)
        note.hadOld.push_back(HadOldBytes(BackupPath(set.strFolder + strName, lpSuffix)));
      if (!bOlderBackups && !untouched.empty() && (inPlace.empty() || bare.empty())) {
        // A temporary left: the replace had not put its last file in place, and
        // every file it had put in place has its backup.
        ReportLog("DataFile : %s unreadable; a temporary is left, so every backup goes back", strNote.c_str());
        bNoteLast = lpSuffix == kBackupSuffix && RewriteNote(strNote, note, NOTE_PUT_BACK);
        RollBack(set, note, &notBack);
        if (notBack.empty()) ReportLog("DataFile : a replace cut short was rolled back: every file has its old bytes");
      } else if (!bOlderBackups && untouched.empty() && inPlace.empty()) {
        ReportLog("DataFile : %s unreadable, with no backup or temporary beside it", strNote.c_str());
      } else if (untouched.empty() && std::all_of(inPlace.begin(), inPlace.end(), [](const std::string& s) { return ExistsAt(s.c_str()); })) {
        // Every temporary of a replace, of this build or an older one, is whole before
        // its note is written: with none left, every file was put in place. Only this
        // build's backups go; a "<file>.bak" may as well be the author's.
        ReportLog("DataFile : %s unreadable; no temporary is left, so every file has its new bytes and the backups go",
                  strNote.c_str());
        note.lpBackupSuffix = kBackupSuffix;
        bNoteLast = RewriteNote(strNote, note, NOTE_FINISH);
        for (const std::string& strName : set.names)
          if (ExistsAt(BackupPath(set.strFolder + strName, kOldBackupSuffix).c_str()))
            ReportLog("DataFile : %s kept: an older build's backup, or the author's own file",
                      BackupPath(set.strFolder + strName, kOldBackupSuffix).c_str());
      } else {
        ReportLog(untouched.empty()
                      ? "DataFile : %s unreadable, with no temporary left and a file missing: every file kept"
                      : "DataFile : %s unreadable, with a temporary left and backups that cannot tell which files are new: every file kept",
                  strNote.c_str());
        lpFailure->bNoteUnreadable = 1;
        lpFailure->withTemporary = untouched;
        for (size_t i = 0; i < set.names.size(); ++i)
          if (std::find(inPlace.begin(), inPlace.end(), set.strFolder + set.names[i]) != inPlace.end())
            (note.hadOld[i] ? lpFailure->withBackup : lpFailure->withoutOld).push_back(set.strFolder + set.names[i]);
        lpFailure->strBackupSuffix = lpSuffix;
        return 0;
      }
      temps = backups = set.names;
    }
    if (!notBack.empty()) {
      lpFailure->notPutBack = notBack;
      return 0;
    }
    if (!bNoteLast) RemoveNamed(strNote);
  }
  // What is left beside the files: their temporaries, and the backups and backups'
  // copies of the files a note named (a backup and its file can be one file under
  // two names). A backup no note names is not the program's: it is kept. A note
  // that says what the settle did goes last, and stays while a backup it names is
  // left, so that no backup outlives its note.
  bool bLeftAll = true;
  for (const std::string& strName : temps) RemoveNamed(DataFileTempPath(set.strFolder + strName));
  for (const std::string& strName : backups)
    for (const std::string& strLeft : {BackupPath(set.strFolder + strName, note.lpBackupSuffix),
                                       BackupCopyPath(set.strFolder + strName, note.lpBackupSuffix)})
      bLeftAll = RemoveNamed(strLeft) && bLeftAll;
  if (bNoteLast && bLeftAll) RemoveNamed(strNote);
  RemoveNamed(DataFileTempPath(strNote));
  return 1;
}

namespace {

std::string PathList(const std::vector<std::string>& paths) {
  std::string str;
  for (const std::string& strPath : paths) str += "\n  " + strPath;
  return str;
}

}  // namespace

std::string SettleFailureText(const FILE_SET& set, const SETTLE_FAILURE& failure) {
  if (failure.bBusy == FILE_SET_READING)
    return "別のプログラムがプロジェクトのデータ（" + set.strFolder +
           "）を読み込んでいます。\n読み込みが終わってから、もう一度起動してください。";
  if (failure.bBusy == FILE_SET_NO_HOLD)
    return "プロジェクトのデータ（" + set.strFolder + "）の " + set.strFolder + kFileSetLock +
           " を開けないため、データを読み込めません。\n" + kFileSetLock + " がファイルであることを確かめてください。";
  if (failure.bBusy)
    return "別のプログラムがプロジェクトのデータ（" + set.strFolder +
           "）を保存しています。\n保存が終わってから、もう一度起動してください。";
  std::string strNote = set.strFolder + kReplaceNote;
  std::string strText = "保存の途中で終了したデータを元に戻せませんでした！";
  if (!failure.foreign.empty())
    return strText + "\n次のものは、このプログラムが保存の途中で残すファイルではありません（リンクかフォルダです）。" +
           "どのファイルも変更していません。" + PathList(failure.foreign) +
           "\nこれらをプロジェクトのフォルダから取り除いてから、もう一度起動してください。";
  if (failure.bNoteUnreadable) {
    // Every temporary is whole before the note is written: with one left, the old
    // set is the whole one.
    const std::string& strSuffix = failure.strBackupSuffix;
    strText += "\n" + strNote +
               " を読み込めないか、ファイルの状態と合わないため、どのファイルが保存し終えたものか分かりません。" +
               "どのファイルも変更していません。\nすべてを元の内容に戻すには、次のようにしてください。";
    if (!failure.withBackup.empty())
      strText += "\n次の各ファイルを、" + strSuffix + " を付けた名前のファイル（元の内容）で上書きする:" +
                 PathList(failure.withBackup);
    if (!failure.withoutOld.empty())
      strText += "\n次の各ファイル（元はなかったもの）と、その " + strSuffix + " を付けた名前のファイルを削除する:" +
                 PathList(failure.withoutOld);
    if (!failure.withTemporary.empty())
      strText += "\n次の各ファイルの .tmp を付けた名前のファイルを削除する（ファイル自体は元の内容です）:" +
                 PathList(failure.withTemporary);
    return strText + "\n最後に " + strNote + " を削除する。";
  }
  for (const std::string& strPath : failure.notPutBack) strText += "\n" + NotPutBackLine(strPath);
  return strText + "\nこれらのファイルを開いているプログラムを終了してから、もう一度起動してください。";
}

void SetReplaceStepProc(REPLACE_STEP_PROC lpfnProc) { s_lpfnReplaceStep.store(lpfnProc, std::memory_order_relaxed); }

void SetBackupLinks(int bLinks) { s_bBackupLinks.store(bLinks, std::memory_order_relaxed); }
