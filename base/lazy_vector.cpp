#include "base/lazy_vector.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "base/spin_lock.h"

std::atomic<unsigned char*> g_lpListPlaces{nullptr};

namespace {

const size_t kPlaceBytes = LIST_PLACE_BYTES;
const size_t kRangeBytes = (size_t)1 << 30;  // 2^25 places of address space, reserved once
const size_t kFirstCommit = 4096;            // the first commit of places; each next one doubles,
const size_t kLargestCommit = 64 * 1024;     // up to this

SPIN_LOCK s_Lock;  // held for a commit at most; guards the rest
unsigned s_nFree = 0;       // the place given back last: its first word is the one before it
unsigned s_nNext = 1;       // the first place never given out (place 0 names no list)
unsigned s_nCommitted = 0;  // the places in committed pages
size_t s_nCommitStep = kFirstCommit;
bool s_bSpent = false;      // no range, or every place of it committed

BYTE* Range() { return g_lpListPlaces.load(std::memory_order_acquire); }

// Under the lock: room for place s_nNext, reserving the range at the first call.
// A place is never given back to the system: a list's place is taken again.
bool Grow() {
  if (s_bSpent) return false;
  if (!Range()) {
    void* lpRange = VirtualAlloc(nullptr, kRangeBytes, MEM_RESERVE, PAGE_NOACCESS);
    if (!lpRange) {
      s_bSpent = true;
      return false;
    }
    g_lpListPlaces.store(static_cast<BYTE*>(lpRange), std::memory_order_release);
  }
  size_t nFrom = (size_t)s_nCommitted * kPlaceBytes;
  if (nFrom + s_nCommitStep > kRangeBytes) {
    s_bSpent = true;
    return false;
  }
  // A commit the system refuses now may be granted later.
  if (!VirtualAlloc(Range() + nFrom, s_nCommitStep, MEM_COMMIT, PAGE_READWRITE)) return false;
  s_nCommitted += (unsigned)(s_nCommitStep / kPlaceBytes);
  if (s_nCommitStep < kLargestCommit) s_nCommitStep *= 2;
  return true;
}

}  // namespace

unsigned TakeListPlace() {
  s_Lock.Lock();
  unsigned n = s_nFree;
  if (n)
    memcpy(&s_nFree, Range() + (size_t)n * kPlaceBytes, sizeof(s_nFree));
  else if (s_nNext < s_nCommitted || Grow())
    n = s_nNext++;
  s_Lock.Unlock();
  return n;
}

void GiveListPlace(unsigned n) {
  s_Lock.Lock();
  memcpy(Range() + (size_t)n * kPlaceBytes, &s_nFree, sizeof(s_nFree));
  s_nFree = n;
  s_Lock.Unlock();
}
