// A lock held for a few instructions at a time (an allocator's lists): a waiter
// spins a while, then gives way to other threads, then sleeps. Wine's SRW lock
// wakes its waiters' address at every release, which costs more than such work.
// A global one is ready before any constructor runs, for an operator new called
// by one.
#pragma once
#include <windows.h>

#include <atomic>

class SPIN_LOCK {
 public:
  constexpr SPIN_LOCK() = default;
  SPIN_LOCK(const SPIN_LOCK&) = delete;
  SPIN_LOCK& operator=(const SPIN_LOCK&) = delete;

  void Lock() {
    for (int nTries = 1;
         m_bLocked.load(std::memory_order_relaxed) || m_bLocked.exchange(true, std::memory_order_acquire); ++nTries) {
      if (nTries < 64)
        YieldProcessor();
      else if (nTries < 128)
        SwitchToThread();
      else
        Sleep(1);
    }
  }
  void Unlock() { m_bLocked.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_bLocked{false};
};
