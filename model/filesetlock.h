// The hold of a set of files replaced together (model/replace.h).
//
// One program at a time settles or replaces a set's files, and none while another
// reads them: the hold (FILE_SET_LOCK) is a file in the set's folder (kFileSetLock),
// taken alone by a group from its first file to the end of its Commit and by every
// settle, and shared by a program reading the set. It is taken twice over: the file
// is opened without sharing (shared to read), which programs of one Wine server or
// one machine see, and its first byte is locked, exclusively or shared, which every
// program on the folder sees, whatever its server or machine. Every spelling of the
// folder (a short name, another drive letter, a link, another user or machine)
// opens that one file. A program that finds it held waits a few seconds and then
// gives up, saying that another program is saving, or reading, the files; so too
// while the file refuses every open for a time (on Windows, a removal pending). A
// link (to a file, a folder or nothing) or a folder at the hold's name is never used
// nor removed: the set cannot be held. The file holds no bytes and is never removed:
// the hold is its locked byte. Were it removed while another program had it open,
// that program's Wine server would keep its name and one of another server take it
// beside a holder of a file made anew.
#pragma once
#include <windows.h>

#include <string>

// Name of a set's hold, in the set's folder; never a file of the set.
extern const char kFileSetLock[];

// How a set is held.
enum {
  FILE_SET_WRITE,  // settle or replace: no other program holds the set
  FILE_SET_READ,   // read: other programs may read too, none writes
};

// What kept a hold from being taken (FILE_SET_LOCK::Busy, SETTLE_FAILURE::bBusy).
enum {
  FILE_SET_FREE,       // taken
  FILE_SET_SAVING,     // another program settles or replaces the set
  FILE_SET_READING,    // other programs read the set
  FILE_SET_NO_HOLD,    // the hold's file cannot be opened (the report log says why)
};

// Holds a set's folder, waiting up to dwWaitMs for another program (the report log
// says so). A folder in which no file can be made needs no hold: the set can be read
// there and nothing of it changed. A thread that holds a folder to write may take it
// again, to read or to write, with the same spelling.
class FILE_SET_LOCK {
 public:
  static const DWORD kWaitMs = 3000;
  explicit FILE_SET_LOCK(const std::string& strFolder, int nHow = FILE_SET_WRITE, DWORD dwWaitMs = kWaitMs);
  ~FILE_SET_LOCK();
  FILE_SET_LOCK(const FILE_SET_LOCK&) = delete;
  FILE_SET_LOCK& operator=(const FILE_SET_LOCK&) = delete;
  int Held() const { return m_nBusy == FILE_SET_FREE; }
  int Busy() const { return m_nBusy; }  // FILE_SET_...: why it is not held

 private:
  std::string m_strFolder;
  std::string m_strPath;
  int m_nHow;
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
  bool m_bNested = false;  // within this thread's own hold to write
  int m_nBusy = FILE_SET_FREE;
  FILE_SET_LOCK* m_lpOuter = nullptr;  // the thread's hold taken before this one
};
