/* Preloaded into every test run by tools/test-entry.sh: each fsync or fdatasync
   that succeeds appends the Unix path of its file, a line each, to the file
   SKARN_FLUSH_LOG names, so that a test sees which files a program flushed to the
   disk. Wine's FlushFileBuffers ends in fsync in the program's own process. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void note_flush(int fd) {
  const char* log = getenv("SKARN_FLUSH_LOG");
  if (!log || !*log) return;
  char link[64], path[4096];
  snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof(path) - 1);
  if (n <= 0) return;
  path[n++] = '\n';
  int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (out < 0) return;
  /* One write a line: lines of processes flushing at once do not mix. */
  ssize_t written = write(out, path, (size_t)n);
  (void)written;
  close(out);
}

int fsync(int fd) {
  int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  int result = next(fd);
  if (result == 0) note_flush(fd);
  return result;
}

int fdatasync(int fd) {
  int (*next)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  int result = next(fd);
  if (result == 0) note_flush(fd);
  return result;
}
