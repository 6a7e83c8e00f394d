// Taps on the map of the sample's first stage with slow frames: the test clock
// makes frames of 40 ms, bursts of frames run back to back and one long frame; the
// keys are tapped for 150 ms each, their messages noted as the game window notes
// them; and taps whose messages come late, as on a busy machine. Every tap moves
// the map cursor exactly one cell.
#include <algorithm>
#include <vector>

#include "tests/game/mapplay.h"

namespace {

DWORD s_dwTapNow = 0;
DWORD TapClock() { return s_dwTapNow; }

struct TAP {
  DWORD dwStart;
  int nKey;
};
const DWORD kTapMs = 150;

// Each tap (a TAP or any record with dwStart and nKey) moved the map cursor one
// cell its way: before[k] is the cursor when tap k began, the last entry at the end.
template <class T>
void ExpectOneCellPerTap(const std::vector<T>& taps, const std::vector<std::pair<int, int>>& before) {
  ASSERT_EQ(taps.size() + 1, before.size());
  for (size_t k = 0; k < taps.size(); ++k) {
    int dx = before[k + 1].first - before[k].first, dy = before[k + 1].second - before[k].second;
    int nKey = taps[k].nKey;
    EXPECT_EQ(nKey == VK_RIGHT ? 1 : nKey == VK_LEFT ? -1 : 0, dx) << "tap " << k << " at " << taps[k].dwStart;
    EXPECT_EQ(nKey == VK_DOWN ? 1 : nKey == VK_UP ? -1 : 0, dy) << "tap " << k << " at " << taps[k].dwStart;
  }
}

// Frame times: 40 ms apart, a burst of 20 frames 1 ms apart in the first frame of
// every tap, and one frame of 310 ms from dwLongFrom.
std::vector<DWORD> FrameTimes(const std::vector<TAP>& taps, DWORD dwLongFrom) {
  std::vector<DWORD> v;
  DWORD dwEnd = taps.back().dwStart + 480;
  for (DWORD t = 0; t < dwEnd;) {
    v.push_back(t);
    for (const TAP& tap : taps)
      if (tap.dwStart <= t && t < tap.dwStart + 40)
        for (DWORD i = 1; i <= 20; ++i) v.push_back(t + i);
    t += t == dwLongFrom ? 310 : 40;
  }
  return v;
}

TEST_F(MapPlayTest, EachTapOfSlowFramesMovesTheMapCursorOnce) {
  cMapScene& scene = StartAllyPhase();
  ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  // Pairs of taps that come back: right and left first where there is room.
  int x = Top().m_nCol, y = Top().m_nRow;
  int nH1 = g_Stage.IsInside(x + 1, y) ? VK_RIGHT : VK_LEFT, nH2 = nH1 == VK_RIGHT ? VK_LEFT : VK_RIGHT;
  int nV1 = g_Stage.IsInside(x, y + 1) ? VK_DOWN : VK_UP, nV2 = nV1 == VK_DOWN ? VK_UP : VK_DOWN;
  std::vector<TAP> taps;
  const int kOrder[4] = {nH1, nH2, nV1, nV2};
  for (int k = 0; k < 16; ++k) taps.push_back({(DWORD)(430 + 480 * k), kOrder[k % 4]});
  // Tap 5 (2830 to 2980) falls inside the long frame from 2800 to 3110.
  const DWORD kLongFrom = 2800;
  ASSERT_TRUE(taps[5].dwStart > kLongFrom && taps[5].dwStart + kTapMs < kLongFrom + 310);
  ASSERT_EQ(0u, kLongFrom % 40);
  std::vector<DWORD> frames = FrameTimes(taps, kLongFrom);

  // The game's repeat at 60 frames per second: 18 frames, then every 6.
  INPUT_CLASS saved = g_InputStates[0];
  g_InputStates[0].SetRepeat(18, 6);
  SetTimingClock(TapClock);
  std::vector<std::pair<int, int>> before;  // the cursor just before each tap
  size_t nNextTap = 0;
  DWORD dwPrev = 0;
  for (DWORD t : frames) {
    // The window's key messages since the last frame, in time order.
    struct EVENT {
      DWORD dwAt;
      UINT uMsg;
      int nKey;
    };
    std::vector<EVENT> events;
    std::set<int> held;
    for (const TAP& tap : taps) {
      DWORD dwEnd = tap.dwStart + kTapMs;
      if (tap.dwStart > dwPrev && tap.dwStart <= t) events.push_back({tap.dwStart, WM_KEYDOWN, tap.nKey});
      if (dwEnd > dwPrev && dwEnd <= t) events.push_back({dwEnd, WM_KEYUP, tap.nKey});
      if (tap.dwStart <= t && t < dwEnd) held.insert(tap.nKey);
    }
    std::sort(events.begin(), events.end(), [](const EVENT& a, const EVENT& b) { return a.dwAt < b.dwAt; });
    while (nNextTap < taps.size() && taps[nNextTap].dwStart <= t) {
      before.push_back({Top().m_nCol, Top().m_nRow});
      ++nNextTap;
    }
    for (const EVENT& e : events) NoteKeyMessage(e.uMsg, e.nKey, 0, 0);
    s_dwTapNow = t;
    Frame(held);
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState) << "at " << t;
    dwPrev = t;
  }
  before.push_back({Top().m_nCol, Top().m_nRow});
  SetTimingClock(MapPlayTick);
  g_InputStates[0].SetRepeat(saved.m_nRepeatDelay, saved.m_nRepeatInterval);
  ExpectOneCellPerTap(taps, before);
}

// Taps of 120 ms on a busy machine: the window's messages come late. Every other
// tap's press message arrives when its key state is already up again; the others
// show the key held for 120 ms; each release message comes 350 ms after the key
// went up. Frames of 20 ms. Every tap moves the map cursor exactly one cell.
TEST_F(MapPlayTest, TapsWithLateReleaseMessagesMoveTheMapCursorOnce) {
  cMapScene& scene = StartAllyPhase();
  ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  int x = Top().m_nCol, y = Top().m_nRow;
  int nH1 = g_Stage.IsInside(x + 1, y) ? VK_RIGHT : VK_LEFT, nH2 = nH1 == VK_RIGHT ? VK_LEFT : VK_RIGHT;
  int nV1 = g_Stage.IsInside(x, y + 1) ? VK_DOWN : VK_UP, nV2 = nV1 == VK_DOWN ? VK_UP : VK_DOWN;
  const int kOrder[4] = {nH1, nH2, nV1, nV2};
  struct LATE_TAP {
    DWORD dwStart, dwStateUp, dwUpMessage;
    int nKey;
  };
  std::vector<LATE_TAP> taps;
  for (int k = 0; k < 8; ++k) {
    DWORD dwStart = 200 + 800 * k, dwStateUp = k % 2 ? dwStart + 120 : dwStart;
    taps.push_back({dwStart, dwStateUp, (k % 2 ? dwStart + 120 : dwStart) + 350, kOrder[k % 4]});
  }
  INPUT_CLASS saved = g_InputStates[0];
  g_InputStates[0].SetRepeat(18, 6);
  SetTimingClock(TapClock);
  std::vector<std::pair<int, int>> before;
  size_t nNextTap = 0;
  DWORD dwPrev = 0;
  for (DWORD t = 20; t <= taps.back().dwStart + 800; t += 20) {
    std::set<int> held;
    while (nNextTap < taps.size() && taps[nNextTap].dwStart <= t) {
      before.push_back({Top().m_nCol, Top().m_nRow});
      ++nNextTap;
    }
    for (const LATE_TAP& tap : taps) {
      if (tap.dwStart > dwPrev && tap.dwStart <= t) NoteKeyMessage(WM_KEYDOWN, tap.nKey, 0, 0);
      if (tap.dwUpMessage > dwPrev && tap.dwUpMessage <= t) NoteKeyMessage(WM_KEYUP, tap.nKey, 0, 0);
      if (tap.dwStart <= t && t < tap.dwStateUp) held.insert(tap.nKey);
    }
    s_dwTapNow = t + 1000000;
    Frame(held);
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState) << "at " << t;
    dwPrev = t;
  }
  before.push_back({Top().m_nCol, Top().m_nRow});
  SetTimingClock(MapPlayTick);
  g_InputStates[0].SetRepeat(saved.m_nRepeatDelay, saved.m_nRepeatInterval);
  ExpectOneCellPerTap(taps, before);
}

// Taps on a busy machine: frames come late and then run back to back, and the
// window handles the key messages late (a message's own time is its press's). Four
// kinds of tap, each twice: 80 ms in frames of 20 ms, its press message handled 40
// ms after the key state is up again; 250 ms with one frame 5 ms into it and the
// next only at 240 ms, then ten 1 ms apart; 80 ms with the first frame only at 250
// ms; 80 ms with one frame 5 ms into it and the next at 200 ms, then one every ms,
// its messages handled in between. Every tap moves the map cursor exactly one cell.
TEST_F(MapPlayTest, TapsWithLateFramesAndLateMessagesMoveTheMapCursorOnce) {
  cMapScene& scene = StartAllyPhase();
  ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState);
  int x = Top().m_nCol, y = Top().m_nRow;
  int nH1 = g_Stage.IsInside(x + 1, y) ? VK_RIGHT : VK_LEFT, nH2 = nH1 == VK_RIGHT ? VK_LEFT : VK_RIGHT;
  int nV1 = g_Stage.IsInside(x, y + 1) ? VK_DOWN : VK_UP, nV2 = nV1 == VK_DOWN ? VK_UP : VK_DOWN;
  const int kOrder[4] = {nH1, nH2, nV1, nV2};
  struct KIND {
    DWORD dwHeld, dwDownMessage, dwUpMessage;  // ms after the press
    std::vector<DWORD> vFrames;                 // ms after the press, up to 300
  };
  auto Frames = [](std::vector<DWORD> v, DWORD dwFrom, DWORD dwStep) {
    for (DWORD t = dwFrom; t < 300; t += dwStep) v.push_back(t);
    return v;
  };
  const KIND kKinds[4] = {
      {80, 120, 130, Frames({}, 5, 20)},
      {250, 2, 255, Frames({5, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249}, 260, 20)},
      {80, 120, 130, Frames({}, 250, 20)},
      {80, 150, 160, Frames({5}, 200, 1)},
  };
  struct LATE_TAP {
    DWORD dwStart;
    int nKey;
    const KIND* lpKind;
  };
  std::vector<LATE_TAP> taps;
  std::vector<DWORD> frames;
  for (int k = 0; k < 8; ++k) {
    DWORD dwStart = 400 + 600 * k;
    taps.push_back({dwStart, kOrder[k % 4], &kKinds[k % 4]});
    for (DWORD t = dwStart - 300; t < dwStart; t += 20) frames.push_back(t);
    for (DWORD t : kKinds[k % 4].vFrames) frames.push_back(dwStart + t);
  }
  INPUT_CLASS saved = g_InputStates[0];
  g_InputStates[0].SetRepeat(18, 6);
  SetTimingClock(TapClock);
  std::vector<std::pair<int, int>> before;
  size_t nNextTap = 0;
  DWORD dwPrev = 0;
  for (DWORD t : frames) {
    s_dwTapNow = t + 2000000;
    std::set<int> held;
    while (nNextTap < taps.size() && taps[nNextTap].dwStart <= t) {
      before.push_back({Top().m_nCol, Top().m_nRow});
      ++nNextTap;
    }
    for (const LATE_TAP& tap : taps) {
      DWORD dwDown = tap.dwStart + tap.lpKind->dwDownMessage, dwUp = tap.dwStart + tap.lpKind->dwUpMessage;
      if (dwDown > dwPrev && dwDown <= t) NoteKeyMessage(WM_KEYDOWN, tap.nKey, 0, t - tap.dwStart);
      if (dwUp > dwPrev && dwUp <= t) NoteKeyMessage(WM_KEYUP, tap.nKey, 0, 0);
      if (tap.dwStart <= t && t < tap.dwStart + tap.lpKind->dwHeld) held.insert(tap.nKey);
    }
    Frame(held);
    ASSERT_EQ(MAP_STATE_ALLY_PHASE, scene.m_nState) << "at " << t;
    dwPrev = t;
  }
  before.push_back({Top().m_nCol, Top().m_nRow});
  SetTimingClock(MapPlayTick);
  g_InputStates[0].SetRepeat(saved.m_nRepeatDelay, saved.m_nRepeatInterval);
  ExpectOneCellPerTap(taps, before);
}

}  // namespace
