// The lazy vector: its size in a record, deep copies, its place taken and given
// back, and threads that share the places.
#include <atomic>
#include <thread>
#include <vector>

#include "base/lazy_vector.h"
#include "tests/guikit/guikit.h"

namespace {

// A record of three numbers and a list, laid out as an acquired skill's slot.
struct THREE_AND_LIST {
  int a = 0, b = 0, c = 0;
  LAZY_VECTOR_CLASS<int> list;
};

std::vector<int> Elements(const LAZY_VECTOR_CLASS<int>& v) { return std::vector<int>(v.begin(), v.end()); }

TEST(LazyVector, ARecordOfThreeNumbersAndAListHasNoPadding) {
  EXPECT_EQ(4u, sizeof(LAZY_VECTOR_CLASS<int>));
  EXPECT_EQ(16u, sizeof(THREE_AND_LIST));
  LAZY_VECTOR_CLASS<int> v;
  EXPECT_EQ(0, v.Size());
  EXPECT_EQ(v.begin(), v.end());
  EXPECT_EQ(0, v.EraseAt(0));
}

TEST(LazyVector, CopiesAreDeepAndAnEmptyListHoldsNoPlace) {
  LAZY_VECTOR_CLASS<int> a;
  a.PushBack(1);
  a.PushBack(2);
  LAZY_VECTOR_CLASS<int> b(a);
  b[0] = 9;
  EXPECT_EQ(std::vector<int>({1, 2}), Elements(a));
  EXPECT_EQ(std::vector<int>({9, 2}), Elements(b));
  EXPECT_FALSE(a.IsEqual(b));
  b = a;
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_NE(&a.Row(), &b.Row()) << "each list keeps its own vector";

  // Its vector stays where it is while it holds elements; an empty list gives
  // its place back, and the place given back last is the next one taken.
  VECTOR_CLASS<int>* lpRow = &b.Row();
  b.PushBack(3);
  EXPECT_EQ(lpRow, &b.Row());
  b = LAZY_VECTOR_CLASS<int>();
  EXPECT_EQ(0, b.Size());
  LAZY_VECTOR_CLASS<int> c;
  EXPECT_EQ(lpRow, &c.Row());
  EXPECT_EQ(0, c.Size()) << "a place taken again holds a new vector";

  LAZY_VECTOR_CLASS<int> moved(std::move(a));
  EXPECT_EQ(std::vector<int>({1, 2}), Elements(moved));
  c = std::move(moved);
  EXPECT_EQ(std::vector<int>({1, 2}), Elements(c));
  c.Resize(0);
  EXPECT_EQ(0, c.Size());
}

// Threads make lists of their own numbers, copy them, hand every other one to the
// next thread to check and free, and free the rest: no place is given to two
// lists at once.
TEST(LazyVector, ThreadsShareThePlacesWithoutHandingOneTwice) {
  const int kThreads = 4, kRounds = 20000;
  std::vector<std::atomic<LAZY_VECTOR_CLASS<int>*>> slots(kThreads * 64);
  for (auto& slot : slots) slot = nullptr;
  std::atomic<int> nDamaged{0};
  auto check = [&](const LAZY_VECTOR_CLASS<int>& v, int nMark) {
    if (v.Size() != 1 + nMark % 7) ++nDamaged;
    for (int x : v)
      if (x != nMark) {
        ++nDamaged;
        return;
      }
  };
  auto work = [&](int t) {
    std::vector<LAZY_VECTOR_CLASS<int>*> held;
    for (int r = 0; r < kRounds; ++r) {
      int nMark = t * kRounds + r;
      LAZY_VECTOR_CLASS<int> one;
      for (int i = 0; i <= nMark % 7; ++i) one.PushBack(nMark);
      held.push_back(new LAZY_VECTOR_CLASS<int>(one));
      if (held.size() < 32) continue;
      LAZY_VECTOR_CLASS<int>* lpOld = held.front();
      held.erase(held.begin());
      check(*lpOld, t * kRounds + r - 31);
      if (r % 2) {
        if (LAZY_VECTOR_CLASS<int>* lpGot = slots[t * 64 + r % 64].exchange(nullptr)) {
          int nTheirs = lpGot->Size() ? (*lpGot)[0] : -1;
          if (nTheirs < 0 || nTheirs / kRounds != (t + kThreads - 1) % kThreads) ++nDamaged;
          check(*lpGot, nTheirs);
          delete lpGot;
        }
        LAZY_VECTOR_CLASS<int>* lpNull = nullptr;
        if (!slots[(t + 1) % kThreads * 64 + r % 64].compare_exchange_strong(lpNull, lpOld)) delete lpOld;
      } else {
        delete lpOld;
      }
    }
    for (LAZY_VECTOR_CLASS<int>* p : held) delete p;
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(work, t);
  for (std::thread& th : threads) th.join();
  for (auto& slot : slots) delete slot.load();
  EXPECT_EQ(0, nDamaged.load());
}

}  // namespace
