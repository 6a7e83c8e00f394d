#include "base/blocks/small_blocks.h"

#include <windows.h>
#include <immintrin.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

const size_t kSlabBytes = 64 * 1024;
const size_t kRegionBytes = 256 * 1024 * 1024;
const size_t kSlabsPerRegion = kRegionBytes / kSlabBytes;
const size_t kCommitStep = 1024 * 1024;
const int kMaxRegions = 64;
const size_t kFineLargest = 1024;  // 16-byte steps up to here, 128-byte steps above
const int kFineClasses = (int)(kFineLargest / 16);
const int kClasses = kFineClasses + (int)((SMALL_BLOCK_LARGEST - kFineLargest) / 128);

// 1 .. kClasses, for n up to SMALL_BLOCK_LARGEST.
int ClassOf(size_t n) {
  if (n <= kFineLargest) return n ? (int)((n + 15) / 16) : 1;
  return kFineClasses + (int)((n - kFineLargest + 127) / 128);
}

size_t SizeOf(int nClass) {
  return nClass <= kFineClasses ? 16 * (size_t)nClass : kFineLargest + 128 * (size_t)(nClass - kFineClasses);
}

struct CLASS_STATE {
  void* lpFree = nullptr;  // the block freed last; its first word links to the one before
  BYTE* lpNext = nullptr;  // the current slab's first block never given out
  BYTE* lpEnd = nullptr;   // the end of the current slab's whole blocks
};

std::atomic<bool> s_bLocked{false};
CLASS_STATE s_Classes[kClasses + 1];
BYTE* s_Regions[kMaxRegions];
std::atomic<int> s_nRegions{0};                          // published after its s_Regions entry
unsigned char s_SlabClass[kMaxRegions][kSlabsPerRegion];  // 0: not given to a class yet
size_t s_nLastUsed = 0;                                  // the last region's bytes given to slabs
size_t s_nLastCommitted = 0;                             // and committed
bool s_bSpent = false;                                   // no more regions: the C heap serves

// The lock is held for a few instructions (a slab's commit at most); Wine's SRW
// lock wakes its waiters' address at every release, which cost more than the lists.
// A waiter spins a while, then gives way to other threads, then sleeps.
void Lock() {
  for (int nTries = 1; s_bLocked.load(std::memory_order_relaxed) || s_bLocked.exchange(true, std::memory_order_acquire);
       ++nTries) {
    if (nTries < 64)
      _mm_pause();
    else if (nTries < 128)
      SwitchToThread();
    else
      Sleep(1);
  }
}

void Unlock() { s_bLocked.store(false, std::memory_order_release); }

// The region holding the address, or -1.
int RegionOf(uintptr_t nAddr) {
  for (int i = s_nRegions.load(std::memory_order_acquire) - 1; i >= 0; --i)
    if (nAddr - (uintptr_t)s_Regions[i] < kRegionBytes) return i;
  return -1;
}

int ClassAt(uintptr_t nAddr, int nRegion) {
  return s_SlabClass[nRegion][(nAddr - (uintptr_t)s_Regions[nRegion]) / kSlabBytes];
}

// A free list's link is followed only when it lies on a block of the class.
bool IsBlockOf(const void* p, int nClass) {
  uintptr_t nAddr = (uintptr_t)p;
  int nRegion = RegionOf(nAddr);
  if (nRegion < 0 || (nAddr & 15) || ClassAt(nAddr, nRegion) != nClass) return false;
  return (nAddr - (uintptr_t)s_Regions[nRegion]) % kSlabBytes + SizeOf(nClass) <= kSlabBytes;
}

// Under the lock: a new slab for the class, reserving a region or committing its
// next megabyte as needed.
bool NewSlab(CLASS_STATE* lpState, int nClass) {
  if (s_bSpent) return false;
  int n = s_nRegions.load(std::memory_order_relaxed);
  if (n == 0 || s_nLastUsed == kRegionBytes) {
    void* lpRegion = n < kMaxRegions ? VirtualAlloc(nullptr, kRegionBytes, MEM_RESERVE, PAGE_NOACCESS) : nullptr;
    if (!lpRegion) {
      s_bSpent = true;
      return false;
    }
    s_Regions[n] = (BYTE*)lpRegion;
    s_nRegions.store(++n, std::memory_order_release);
    s_nLastUsed = s_nLastCommitted = 0;
  }
  BYTE* lpRegion = s_Regions[n - 1];
  if (s_nLastUsed == s_nLastCommitted) {
    if (!VirtualAlloc(lpRegion + s_nLastCommitted, kCommitStep, MEM_COMMIT, PAGE_READWRITE)) return false;
    s_nLastCommitted += kCommitStep;
  }
  size_t nSize = SizeOf(nClass);
  s_SlabClass[n - 1][s_nLastUsed / kSlabBytes] = (unsigned char)nClass;
  lpState->lpNext = lpRegion + s_nLastUsed;
  lpState->lpEnd = lpState->lpNext + kSlabBytes / nSize * nSize;
  s_nLastUsed += kSlabBytes;
  return true;
}

void* TakeSmall(size_t n) {
  int nClass = ClassOf(n);
  CLASS_STATE* lpState = &s_Classes[nClass];
  Lock();
  void* p = lpState->lpFree;
  if (p) {
    void* lpLink = *(void**)p;
    lpState->lpFree = lpLink && IsBlockOf(lpLink, nClass) ? lpLink : nullptr;
  } else if (lpState->lpNext < lpState->lpEnd || NewSlab(lpState, nClass)) {
    p = lpState->lpNext;
    lpState->lpNext += SizeOf(nClass);
  }
  Unlock();
  return p;
}

// 0 when p is not a block of the slabs.
int GiveBack(void* p) {
  uintptr_t nAddr = (uintptr_t)p;
  int nRegion = RegionOf(nAddr);
  if (nRegion < 0) return 0;
  int nClass = ClassAt(nAddr, nRegion);
  if (!nClass) return 1;  // inside a region but on no slab: no block of ours, kept from the C heap too
  CLASS_STATE* lpState = &s_Classes[nClass];
  Lock();
  *(void**)p = lpState->lpFree;
  lpState->lpFree = p;
  Unlock();
  return 1;
}

void* Take(size_t n) {
  for (;;) {
    void* p = n <= SMALL_BLOCK_LARGEST ? TakeSmall(n) : nullptr;
    if (!p) p = malloc(n ? n : 1);
    if (p) return p;
    std::new_handler lpfnHandler = std::get_new_handler();
    if (!lpfnHandler) throw std::bad_alloc();
    lpfnHandler();
  }
}

void* TakeOrNull(size_t n) noexcept {
  try {
    return Take(n);
  } catch (...) {
    return nullptr;
  }
}

void Give(void* p) noexcept {
  if (p && !GiveBack(p)) free(p);
}

}  // namespace

int SmallBlockHeld(const void* p) {
  uintptr_t nAddr = (uintptr_t)p;
  int nRegion = RegionOf(nAddr);
  return nRegion >= 0 && ClassAt(nAddr, nRegion) != 0;
}

size_t SmallBlockClassSize(size_t n) { return n <= SMALL_BLOCK_LARGEST ? SizeOf(ClassOf(n)) : 0; }

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return TakeOrNull(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return TakeOrNull(n); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
