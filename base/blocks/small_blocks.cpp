#include "base/blocks/small_blocks.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "base/crash.h"
#include "base/spin_lock.h"

namespace {

const size_t kSlabBytes = 64 * 1024;
const size_t kRegionBytes = 256 * 1024 * 1024;
const size_t kSlabsPerRegion = kRegionBytes / kSlabBytes;
const size_t kPageBytes = 4096;
const size_t kFirstCommit = 4096;  // a class's first commit; each next one doubles, up to a slab
const int kMaxRegions = 64;
const size_t kFineLargest = 1024;  // 16-byte steps up to here, 128-byte steps above
const int kFineClasses = (int)(kFineLargest / 16);
const int kClasses = kFineClasses + (int)((SMALL_BLOCK_LARGEST - kFineLargest) / 128);

// 1 .. kClasses, for n up to SMALL_BLOCK_LARGEST.
constexpr int ClassOf(size_t n) {
  if (n <= kFineLargest) return n ? (int)((n + 15) / 16) : 1;
  return kFineClasses + (int)((n - kFineLargest + 127) / 128);
}

constexpr size_t SizeOf(int nClass) {
  return nClass <= kFineClasses ? 16 * (size_t)nClass : kFineLargest + 128 * (size_t)(nClass - kFineClasses);
}

// 2^32 / size, rounded up: the block index of an offset in a slab is
// offset * this >> 32, exact for offsets below 2^16 and sizes below 2^14.
struct RECIPROCALS {
  uint32_t n[kClasses + 1];
  constexpr RECIPROCALS() : n() {
    for (int i = 1; i <= kClasses; ++i) n[i] = (uint32_t)(0xFFFFFFFFu / SizeOf(i) + 1);
  }
};
constexpr RECIPROCALS kReciprocals;

struct CLASS_STATE {
  void* lpFree = nullptr;  // the block freed last: its words are the link to the one before and the mark
  BYTE* lpSlab = nullptr;  // the current slab
  BYTE* lpNext = nullptr;  // its first block never given out
  BYTE* lpEnd = nullptr;   // the end of its whole blocks in committed pages
  BYTE* lpCommitted = nullptr;     // the end of its committed pages
  size_t nCommitStep = kFirstCommit;  // the bytes its next commit takes at least
};

// A freed block's second word: its link mixed with its address, so that a write
// to either word, or a copy of another block's words, breaks it. A block given out
// has that word cleared.
const uintptr_t kFreeMark = (uintptr_t)0x5A17C3E9B64D28F1ull;

uintptr_t FreeMarkOf(uintptr_t nBlock, uintptr_t nLink) { return nLink ^ nBlock ^ kFreeMark; }

// What a faulty caller did, for the crash's report line (base/crash.h).
const char kDoubleDelete[] = "解放済みのブロックがもう一度解放されたため";
const char kWrittenAfterDelete[] = "解放後に書き込まれたブロックが見つかったため";
const char kNoBlock[] = "ブロックの先頭でないアドレスが解放されたため";

CLASS_STATE s_Classes[kClasses + 1];
BYTE* s_Regions[kMaxRegions];
std::atomic<int> s_nRegions{0};                          // published after its s_Regions entry
unsigned char s_SlabClass[kMaxRegions][kSlabsPerRegion];  // 0: not given to a class yet
size_t s_nLastUsed = 0;                                  // the last region's bytes given to slabs
bool s_bSpent = false;                                   // no more regions: the C heap serves

// Held for a few instructions, a slab's commit at most.
SPIN_LOCK s_Lock;

// The region holding the address, or -1.
int RegionOf(uintptr_t nAddr) {
  for (int i = s_nRegions.load(std::memory_order_acquire) - 1; i >= 0; --i)
    if (nAddr - (uintptr_t)s_Regions[i] < kRegionBytes) return i;
  return -1;
}

int ClassAt(uintptr_t nAddr, int nRegion) {
  return s_SlabClass[nRegion][(nAddr - (uintptr_t)s_Regions[nRegion]) / kSlabBytes];
}

// Under the lock: 1 when the address, in the region and on a slab of the class, is
// the start of a block that the class has given out: on a block boundary of its
// slab, below the slab's given-out mark.
bool IsGivenOut(uintptr_t nAddr, int nRegion, int nClass) {
  uint32_t nOffset = (uint32_t)((nAddr - (uintptr_t)s_Regions[nRegion]) % kSlabBytes);
  uint32_t nSize = (uint32_t)SizeOf(nClass);
  if ((uint32_t)((uint64_t)nOffset * kReciprocals.n[nClass] >> 32) * nSize != nOffset) return false;
  const CLASS_STATE* lpState = &s_Classes[nClass];
  BYTE* lpSlab = (BYTE*)(nAddr - nOffset);
  return nAddr < (lpSlab == lpState->lpSlab ? (uintptr_t)lpState->lpNext : (uintptr_t)lpSlab + kSlabBytes / nSize * nSize);
}

// Under the lock: a free list's link, 0 or a block of the class given out.
bool IsLinkOf(uintptr_t nLink, int nClass) {
  if (!nLink) return true;
  int nRegion = RegionOf(nLink);
  return nRegion >= 0 && ClassAt(nLink, nRegion) == nClass && IsGivenOut(nLink, nRegion, nClass);
}

// A faulty caller ends the program as a fault does, with what it did: the lock is
// let go first, and nothing here writes or allocates.
[[noreturn]] __attribute__((noinline, cold)) void Fault(const char* lpWhat, const void* p) {
  s_Lock.Unlock();
  const ULONG_PTR args[2] = {(ULONG_PTR)lpWhat, (ULONG_PTR)p};
  for (;;) RaiseException(CRASH_CHECK_FAILED, EXCEPTION_NONCONTINUABLE, 2, args);
}

// Under the lock: commits the next pages of the class's slab, which has a block
// left, at least through that block, and moves the end of its blocks there. A
// slab's pages are committed as its blocks are given out, in steps that double
// for a class that takes more, so that a class of a few blocks holds a page or two.
bool CommitMore(CLASS_STATE* lpState, size_t nSize) {
  BYTE* lpBlocksEnd = lpState->lpSlab + kSlabBytes / nSize * nSize;
  uintptr_t nNeeded = ((uintptr_t)lpState->lpNext + nSize + kPageBytes - 1) & ~(uintptr_t)(kPageBytes - 1);
  BYTE* lpTo = lpState->lpCommitted + lpState->nCommitStep;
  if ((uintptr_t)lpTo < nNeeded) lpTo = (BYTE*)nNeeded;
  if (lpTo > lpState->lpSlab + kSlabBytes) lpTo = lpState->lpSlab + kSlabBytes;
  if (!VirtualAlloc(lpState->lpCommitted, lpTo - lpState->lpCommitted, MEM_COMMIT, PAGE_READWRITE)) return false;
  lpState->lpCommitted = lpTo;
  if (lpState->nCommitStep < kSlabBytes) lpState->nCommitStep *= 2;
  if (lpTo > lpBlocksEnd) lpTo = lpBlocksEnd;
  lpState->lpEnd = lpState->lpSlab + (size_t)(lpTo - lpState->lpSlab) / nSize * nSize;
  return true;
}

// Under the lock: a new slab for the class, reserving a region as needed, with its
// first pages committed.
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
    s_nLastUsed = 0;
  }
  s_SlabClass[n - 1][s_nLastUsed / kSlabBytes] = (unsigned char)nClass;
  lpState->lpSlab = lpState->lpNext = lpState->lpEnd = lpState->lpCommitted = s_Regions[n - 1] + s_nLastUsed;
  s_nLastUsed += kSlabBytes;
  return CommitMore(lpState, SizeOf(nClass));
}

// Under the lock: room for the class's next block, in its slab or a new one.
bool Grow(CLASS_STATE* lpState, int nClass) {
  size_t nSize = SizeOf(nClass);
  if (lpState->lpSlab && lpState->lpNext + nSize <= lpState->lpSlab + kSlabBytes / nSize * nSize)
    return CommitMore(lpState, nSize);
  return NewSlab(lpState, nClass);
}

void* TakeSmall(size_t n) {
  int nClass = ClassOf(n);
  CLASS_STATE* lpState = &s_Classes[nClass];
  s_Lock.Lock();
  void* p = lpState->lpFree;
  if (p) {
    uintptr_t* lpWords = (uintptr_t*)p;
    uintptr_t nLink = lpWords[0];
    if (lpWords[1] != FreeMarkOf((uintptr_t)p, nLink) || !IsLinkOf(nLink, nClass)) {
      lpState->lpFree = nullptr;  // the rest of the list is not followed, also by the crash's own lines
      Fault(kWrittenAfterDelete, p);
    }
    lpState->lpFree = (void*)nLink;
    lpWords[1] = 0;
  } else if (lpState->lpNext < lpState->lpEnd || Grow(lpState, nClass)) {
    p = lpState->lpNext;
    lpState->lpNext += SizeOf(nClass);
  }
  s_Lock.Unlock();
  return p;
}

// 0 when p is not a block of the slabs.
int GiveBack(void* p) {
  uintptr_t nAddr = (uintptr_t)p;
  int nRegion = RegionOf(nAddr);
  if (nRegion < 0) return 0;
  int nClass = ClassAt(nAddr, nRegion);
  CLASS_STATE* lpState = &s_Classes[nClass];
  s_Lock.Lock();
  if (!nClass || !IsGivenOut(nAddr, nRegion, nClass)) Fault(kNoBlock, p);
  uintptr_t* lpWords = (uintptr_t*)p;
  if (lpWords[1] == FreeMarkOf(nAddr, lpWords[0])) Fault(kDoubleDelete, p);
  uintptr_t nLink = (uintptr_t)lpState->lpFree;
  lpWords[0] = nLink;
  lpWords[1] = FreeMarkOf(nAddr, nLink);
  lpState->lpFree = p;
  s_Lock.Unlock();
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
