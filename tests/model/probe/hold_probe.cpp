// Takes the hold of a set's folder without waiting, as another program would:
//   hold_probe.exe FOLDER write|read [HELD RELEASE]
// and ends with what it found (FILE_SET_FREE when it took the hold, else why not),
// having let the hold go again. Given HELD and RELEASE, it keeps a hold it took
// until the file RELEASE is there (a minute at most), having made the file HELD.
#include <windows.h>

#include <cstring>

#include "model/filesetlock.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return 100;
  FILE_SET_LOCK lock(argv[1], strcmp(argv[2], "read") == 0 ? FILE_SET_READ : FILE_SET_WRITE, 0);
  if (argc == 5 && lock.Held()) {
    HANDLE h = CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 101;
    CloseHandle(h);
    for (DWORD dwStart = GetTickCount(); GetFileAttributesA(argv[4]) == INVALID_FILE_ATTRIBUTES;) {
      if (GetTickCount() - dwStart > 60000) return 102;
      Sleep(20);
    }
  }
  return lock.Busy();
}
