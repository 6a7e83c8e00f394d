/* Preloaded into a test run by tools/test-entry.sh (SKARN_CRASH_EXIT=NAME): the
   program NAME dies by SIGSEGV in its last Unix step, after the Windows side has
   ended, as Wine's clean-up now and then does on a busy machine. A process forked
   from it keeps its normal end. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Whether the first word of the process's command line ends with the name. */
static int runs_name(pid_t pid, const char* name) {
  char path[64], line[4096];
  snprintf(path, sizeof(path), "/proc/%d/cmdline", (int)pid);
  int fd = open(path, O_RDONLY);
  if (fd < 0) return 0;
  ssize_t n = read(fd, line, sizeof(line) - 1);
  close(fd);
  if (n <= 0) return 0;
  line[n] = '\0';
  size_t len = strlen(line), want = strlen(name);
  return len >= want && strcmp(line + len - want, name) == 0;
}

void _exit(int status) {
  const char* name = getenv("SKARN_CRASH_EXIT");
  if (name && *name && runs_name(getpid(), name) && !runs_name(getppid(), name)) {
    /* Wine has its own handler and blocks signals by now. */
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGSEGV);
    signal(SIGSEGV, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
    raise(SIGSEGV);
  }
  void (*next)(int) = (void (*)(int))dlsym(RTLD_NEXT, "_exit");
  next(status);
  for (;;) {
  }
}
