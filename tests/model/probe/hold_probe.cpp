// Takes the hold of a set's folder without waiting, as another program would:
//   hold_probe.exe FOLDER write|read
// and ends with what it found (FILE_SET_FREE when it took the hold, else why not),
// having let the hold go again.
#include <cstring>

#include "model/filesetlock.h"

int main(int argc, char** argv) {
  if (argc != 3) return 100;
  FILE_SET_LOCK lock(argv[1], strcmp(argv[2], "read") == 0 ? FILE_SET_READ : FILE_SET_WRITE, 0);
  return lock.Busy();
}
