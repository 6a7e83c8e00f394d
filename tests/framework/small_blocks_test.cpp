// The programs' operator new and delete: classes, reuse, threads (a faulty caller:
// crash_test.cpp).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "base/blocks/small_blocks.h"
#include "tests/guikit/guikit.h"

namespace {

TEST(SmallBlocks, EachSizeHasAClassAndLargerBlocksComeFromTheCHeap) {
  struct Case {
    size_t n;
    size_t nClass;  // 0: the C heap
  } cases[] = {{0, 16},       {1, 16},       {16, 16},      {17, 32},      {1023, 1024}, {1024, 1024},
               {1025, 1152},  {1152, 1152},  {1153, 1280},  {8191, 8192},  {8192, 8192}, {8193, 0},
               {100000, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.nClass, SmallBlockClassSize(c.n)) << c.n;
    std::vector<char*> blocks;
    for (int i = 0; i < 3; ++i) {
      char* p = new char[c.n];
      memset(p, 0x5A, c.n);  // the whole block is writable
      EXPECT_EQ(0u, (uintptr_t)p % 16) << c.n;
      EXPECT_EQ(c.nClass != 0, SmallBlockHeld(p) != 0) << c.n;
      blocks.push_back(p);
    }
    // Blocks of a class do not overlap.
    for (size_t i = 0; c.nClass && i < blocks.size(); ++i)
      for (size_t j = 0; j < blocks.size(); ++j)
        if (i != j) {
          EXPECT_TRUE(blocks[i] + c.nClass <= blocks[j] || blocks[j] + c.nClass <= blocks[i]) << c.n;
        }
    for (char* p : blocks) delete[] p;
  }
  int x = 0;
  EXPECT_FALSE(SmallBlockHeld(&x));
  EXPECT_FALSE(SmallBlockHeld(nullptr));
}

TEST(SmallBlocks, AFreedBlockIsTheNextOfItsClassOnly) {
  // Addresses are kept as numbers: the blocks they name are freed.
  void* a = ::operator new(40);
  uintptr_t nFreed = (uintptr_t)a;
  ::operator delete(a);
  void* lpOther = ::operator new(100);  // another class
  EXPECT_NE(nFreed, (uintptr_t)lpOther);
  void* b = ::operator new(48);  // the same class as 40
  EXPECT_EQ(nFreed, (uintptr_t)b);
  ::operator delete(b);
  ::operator delete(lpOther);
  // Sized and nothrow forms free into the same lists.
  void* c = ::operator new(48, std::nothrow);
  EXPECT_EQ(nFreed, (uintptr_t)c);
  ::operator delete(c, (size_t)48);
  void* d = ::operator new[](33);
  EXPECT_EQ(nFreed, (uintptr_t)d);
  ::operator delete[](d);
}

TEST(SmallBlocks, ASlabsPagesAreCommittedAsItsBlocksAreGivenOut) {
  const size_t kSize = 6900;  // a class of 6912 that no other code of the test program takes
  const size_t kSlab = 64 * 1024;
  // The slab's bytes committed from its start.
  auto Committed = [&](const BYTE* lpSlab) {
    MEMORY_BASIC_INFORMATION info = {};
    VirtualQuery(lpSlab, &info, sizeof(info));
    return info.State == MEM_COMMIT ? std::min<size_t>(info.RegionSize, kSlab) : 0;
  };
  std::vector<BYTE*> blocks = {(BYTE*)::operator new(kSize)};
  BYTE* lpSlab = (BYTE*)((uintptr_t)blocks[0] & ~(uintptr_t)(kSlab - 1));
  ASSERT_EQ(lpSlab, blocks[0]) << "the class's first block opens its slab";
  EXPECT_EQ(8192u, Committed(lpSlab)) << "the pages of its first block";
  while (blocks.size() < kSlab / 6912) blocks.push_back((BYTE*)::operator new(kSize));
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(lpSlab, (BYTE*)((uintptr_t)blocks[i] & ~(uintptr_t)(kSlab - 1))) << i;
    memset(blocks[i], 0x5A, 6912);  // the whole block is writable
  }
  EXPECT_GE(Committed(lpSlab), blocks.size() * 6912);
  for (BYTE* p : blocks) ::operator delete(p);
}

// Threads take blocks, fill them with their own mark, hand half of them to the
// next thread to free and free the rest: no block is given to two holders at once.
TEST(SmallBlocks, ThreadsShareTheListsWithoutHandingABlockTwice) {
  const int kThreads = 4, kRounds = 20000;
  std::unique_ptr<std::atomic<unsigned char*>[]> slots(new std::atomic<unsigned char*>[kThreads * 64]);
  for (int i = 0; i < kThreads * 64; ++i) slots[i] = nullptr;
  std::atomic<int> nDamaged{0};
  auto check = [&](unsigned char* p, size_t n, unsigned char nMark) {
    for (size_t i = 0; i < n; ++i)
      if (p[i] != nMark) {
        ++nDamaged;
        return;
      }
  };
  auto work = [&](int t) {
    unsigned nSeed = 12345u + t;
    std::vector<std::pair<unsigned char*, size_t>> held;
    for (int r = 0; r < kRounds; ++r) {
      nSeed = nSeed * 1103515245u + 12345u;
      size_t n = 1 + (nSeed >> 8) % (r % 16 ? 300 : 9000);
      unsigned char nMark = (unsigned char)(t * 61 + n % 61);
      unsigned char* p = new unsigned char[n];
      memset(p, nMark, n);
      held.push_back({p, n});
      if (held.size() < 32) continue;
      auto [lpOld, nOld] = held.front();
      held.erase(held.begin());
      check(lpOld, nOld, (unsigned char)(t * 61 + nOld % 61));
      // Every other block goes to the next thread, which frees it; what the thread
      // before left here is freed now.
      if (r % 2) {
        memset(lpOld, 0xFF, nOld);  // no thread's mark
        if (unsigned char* lpGot = slots[t * 64 + r % 64].exchange(nullptr)) delete[] lpGot;
        unsigned char* lpNull = nullptr;
        if (!slots[(t + 1) % kThreads * 64 + r % 64].compare_exchange_strong(lpNull, lpOld)) delete[] lpOld;
      } else {
        delete[] lpOld;
      }
    }
    for (auto [p, n] : held) {
      check(p, n, (unsigned char)(t * 61 + n % 61));
      delete[] p;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
  for (std::thread& th : threads) th.join();
  for (int i = 0; i < kThreads * 64; ++i) delete[] slots[i].load();
  EXPECT_EQ(0, nDamaged.load());
}

}  // namespace
