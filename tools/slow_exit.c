/* Preloaded into a test run by tools/test-entry.sh (SKARN_SLOW_EXIT): the Unix side
   of each exit takes a second and a half, as on a busy machine. */
#include <unistd.h>

__attribute__((destructor)) static void skarn_slow_exit(void) { usleep(1500000); }
