// Files replaced together, and the settle of a replace cut short.
//
// A FILE_SET is the program's own list of files that are replaced together: one
// folder and the bare names in it (the project's tables: ProjectTableSet in
// model/database.h). A DATA_FILE_GROUP writes some of them, each whole to its
// temporary, and its Commit puts them in place: all of them, or none.
//
// One program at a time settles or replaces a set's files, and none while another
// reads them: the hold of model/filesetlock.h.
//
// The Commit writes a note beside the files (kReplaceNote: the decision, the bare
// names of the group's files, for each whether it had old bytes, and a check sum),
// once every temporary is whole. Each target keeps its name throughout: its old
// bytes get a second name ("<file>.Replace.bak", a name no author's file is taken
// for: a Commit finding it taken, by anything, a link to nothing too, is not put in
// place and names it; a hard link, or where links cannot be made a copy made under
// "<file>.Replace.bak.tmp", flushed, then renamed;
// an empty file when it had none) and the temporary is renamed over it in one step. Until the last file is in place
// the note says "roll back"; it is then rewritten once to say "finish", the backups
// go, and the note goes last. A Commit that puts its files back itself first
// rewrites the note to say so ("put back").
//
// SettleFileSet reads a note left by a program cut short. The names come from the
// set, never from the note: an entry that is not a bare name of the set, a second
// entry of one name, more entries than the set has names, an unknown decision, a
// wrong check sum or any damage make the note unreadable; so does a decision the
// files contradict ("finish" with a temporary left or a file missing; "roll back"
// with a file that had old bytes and has neither its temporary nor its backup).
// "Roll back" and "put back": a file whose temporary is still there was never
// touched and keeps its bytes; any other file's backup goes back over it, and a
// file that had no old bytes goes. "Finish": the backups go. An unreadable note
// never leads to a file's loss: while a temporary of the set is left, no file was
// put in place after the last rename, so the backups go back as for "roll back"
// (a file with an empty backup goes), when every file without its temporary has
// its backup or none has one; with no temporary left,
// every file is in place and the backups go. Otherwise every file is kept and the
// settle fails. Before it acts, a settle writes its decision over a note of this
// build's form ("put back", or "finish" where an unreadable note's files are all in
// place), and it removes the note after the leftovers, not while a backup it names
// is left: a settle cut short is finished by the next one. A temporary or backup
// that is not a plain file of the folder (a link, one to nothing too, a folder) is
// never used nor removed: under a note (or a link at the note's name) the settle
// fails, every file kept. Without a note only
// temporaries go: a backup no note names is not the program's. A note of an older
// build (backups "<file>.bak", no flags, no check sum) is settled as one whose
// every file had old bytes. Every file a settle changes is named in the report log.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "model/filesetlock.h"
#include "model/serial.h"
#include "model/staletemp.h"

struct FILE_SET {
  std::string strFolder;           // with its closing backslash
  std::vector<std::string> names;  // bare names, in the order a group writes them
};

// The set of the given paths, which lie in one folder.
FILE_SET FileSetOf(const std::vector<std::string>& paths);

// Data files of one set written together, so that all of them change or none does.
// Each file is written whole to its temporary; Commit then puts the temporaries in
// place only when every one was written, is a file of the set and no target is
// read-only, each old file kept under its backup name until all are in place, and
// puts the old files back when one of them cannot be replaced. Each temporary stays
// open from its write on, and is put in place only while its name still leads to
// that handle (model/ownfile.h). A group given up without its Commit removes its
// temporaries.
class DATA_FILE_GROUP {
 public:
  explicit DATA_FILE_GROUP(const FILE_SET& set);
  DATA_FILE_GROUP(const DATA_FILE_GROUP&) = delete;
  DATA_FILE_GROUP& operator=(const DATA_FILE_GROUP&) = delete;
  ~DATA_FILE_GROUP();

  // 1 when every file replaced its target, and each target is its file after the
  // last one was put in place. 0 when a file was not written or could not be put in
  // place: the paths of the files that failed are added to *lpFailed
  // when given, every target keeps its old bytes and no temporary is left, except
  // for the files added to *lpNotPutBack: their new bytes stayed in place and their
  // old bytes are in their backups; the note then stays too, saying "roll back", so
  // the next group of the set, or the next settle, puts them back. The group is
  // empty afterwards. A target that another program changed after it was put in
  // place is added to *lpFailed and left as that program left it. A name the group
  // makes (a backup, the note) found taken is added to *lpFailed in place of its
  // files and kept, what stands there noted for SaveBlockedText. A backup the
  // group could not remove keeps the note, which the next settle follows.
  int Commit(std::vector<std::string>* lpFailed = nullptr, std::vector<std::string>* lpNotPutBack = nullptr);
  // After a Commit that failed: FILE_SET_SAVING or FILE_SET_READING when another
  // program held the set, FILE_SET_NO_HOLD when its hold could not be opened, so
  // that no file was tried; else FILE_SET_FREE.
  int WasBusy() const { return m_bBusy; }

 private:
  friend int CreateDataFile(HANDLE* lpOut, const char* lpPath, DATA_FILE_GROUP* lpGroup);
  friend int CloseDataFile(HANDLE hFile);
  struct MEMBER {
    std::string strPath;
    bool bInSet = false;    // a file of the group's set
    bool bWritten = false;  // its temporary is whole and waits for the Commit
    bool bHadOld = false;   // the target existed and has a backup while the group is put in place
    HANDLE hTemp = INVALID_HANDLE_VALUE;  // the temporary, open from its write to the end of the Commit
  };
  // 1 when the file may be written; *lpMember is its place in the group.
  int Join(const char* lpPath, size_t* lpMember);
  void Written(size_t nMember, HANDLE hTemp);
  int PutInPlace(MEMBER* m);
  bool PutBack(MEMBER* m);
  bool ChangedByAnother(std::vector<std::string>* lpFailed) const;
  void CloseTemporaries(bool bRemove);

  DATA_FILE_RUN m_Run;  // its files, written one after another, take one window
  FILE_SET m_Set;
  std::vector<MEMBER> m_Members;
  std::unique_ptr<FILE_SET_LOCK> m_lpLock;  // from the first file to the end of the Commit
  bool m_bSettled = true;                   // no replace cut short was left beside the files
  int m_bBusy = 0;
  std::vector<std::string> m_NotPutBack;  // files such a replace could not put back
  std::vector<std::string> m_Foreign;     // what stands at such a replace's names, not its own
};

// Name of a set's note, in the set's folder.
extern const char kReplaceNote[];
// A line of a message for a file that could not be put back: the file and its backup.
std::string NotPutBackLine(const std::string& strPath);

// Why a settle did not leave one whole set.
struct SETTLE_FAILURE {
  std::vector<std::string> notPutBack;  // files whose old bytes are still in their backups
  int bNoteUnreadable = 0;              // the note could not be read and every file was kept:
  std::vector<std::string> withTemporary;  // then the files never replaced, their temporaries beside
  std::vector<std::string> withBackup;     // the files replaced, their old bytes in their backups
  std::vector<std::string> withoutOld;     // and the files put in place that had none (empty backups)
  std::string strBackupSuffix;             // which end with this
  std::vector<std::string> foreign;  // temporaries or backups that are not plain files: every file kept
  int bBusy = 0;                     // FILE_SET_...: the set's hold could not be taken
};

// The message for a settle that failed: why, and what the author can do so that
// the files become one whole set.
std::string SettleFailureText(const FILE_SET& set, const SETTLE_FAILURE& failure);

// A replace of the set cut short is finished or rolled back (see the top of this
// file), under the set's lock. With bLeftovers, temporaries and backups of every file
// of the set are removed afterwards, and a file that only its backup holds gets its
// name back; else only those of the files a note named. 1 when the files are one set
// again; 0 with the reason in *lpFailure, the note kept.
int SettleFileSet(const FILE_SET& set, int bLeftovers, SETTLE_FAILURE* lpFailure);

// Each step of a Commit that changes the disk while the note is there (the note
// written or rewritten, a backup's copy made, a backup made, a file renamed over
// its target, a backup or the note removed) and each of a settle (a file put back,
// a leftover or the note removed) is reported after it is done, with the path it
// made or removed, while a procedure is set: the tests take the folder there as a
// program cut short would leave it. nullptr stops the reports.
typedef void (*REPLACE_STEP_PROC)(const char* lpPath);
void SetReplaceStepProc(REPLACE_STEP_PROC lpfnProc);

// 0 makes every backup a copy, as on a disk without hard links (tests); 1 again links.
void SetBackupLinks(int bLinks);
