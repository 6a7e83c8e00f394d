#include "game/engine/input.h"

#include <cstdio>

#include "framework/timing.h"
#include "game/engine/framerate.h"

KEY_CONFIG g_KeyConfig;
VECTOR_CLASS<INPUT_CLASS> g_InputStates{std::vector<INPUT_CLASS>(1)};

namespace {

KEY_STATE_PROC s_lpfnKeyState = nullptr;
JOY_READ_PROC s_lpfnJoyRead = nullptr;

// What the game window's key messages told of each key (window thread): presses not
// yet taken by a poll, whether the key is down from its press message to its release
// message, and when that press was made (the message's own time, however late it
// was handled). Under Wine a key's message and its state for GetAsyncKeyState come
// apart by a frame or more, in either order, so a key counts as held while either
// says so, unless the message is of a press that the key state already showed.
volatile LONG s_KeyPresses[256];
volatile LONG s_KeyMessageDown[256];
volatile LONG s_KeyMessageAt[256];

// A key down by its message alone stops counting this long after its press: a
// release message that never came (the keys went to another window) holds no key
// for ever. Such a key keeps its press going but never repeats: on a busy machine
// the release message of a tap can come long after the tap.
const DWORD kMessageHoldMs = 500;

// A press message made at most this long before a poll saw its key state held is
// of the press that poll saw, however late the message was handled.
const DWORD kLatePressMs = 10000;

// What the polls showed of each key; a key read twice in one poll (two table
// entries) answers the same both times.
struct KEY_SHOWN {
  unsigned nPoll;
  bool bDown;
  bool bKeyState;  // the key state itself showed it held at that poll
  DWORD dwHeldAt;  // when a poll last saw the key state held
  bool bHeldSeen;  // some poll saw it
};
KEY_SHOWN s_KeyShown[256];
unsigned s_nPoll = 0;

// One poll's reading of a key into what the polls showed of it.
void ReadKey(int nVirtKey, KEY_SHOWN* lpShown) {
  int k = nVirtKey & 0xFF;
  KEY_SHOWN& shown = *lpShown;
  shown.nPoll = s_nPoll;
  SHORT n = s_lpfnKeyState ? s_lpfnKeyState(nVirtKey) : GetAsyncKeyState(nVirtKey);
  DWORD dwNow = TimingNow();
  bool bHeld = (n & 0x8000) != 0;
  shown.bKeyState = bHeld;
  if (bHeld) {
    shown.dwHeldAt = dwNow;
    shown.bHeldSeen = true;
  }
  bool bPressed = InterlockedExchange(&s_KeyPresses[k], 0) > 0;
  // The press the key state showed is over once the key state is up: its messages
  // hold nothing and press nothing again. Only a later press is news.
  DWORD dwPressAt = (DWORD)s_KeyMessageAt[k];
  bool bNewPress = !shown.bHeldSeen || shown.dwHeldAt - dwPressAt >= kLatePressMs;
  if (!bHeld && s_KeyMessageDown[k] && bNewPress) bHeld = dwNow - dwPressAt < kMessageHoldMs;
  shown.bDown = bHeld || (bPressed && bNewPress && !shown.bDown);
}

// A key is down while it is held, and for one poll after a press that began and
// ended between two polls. A press message of a key held at a poll is that same
// press, whichever of the two came first. *lpKeyState (when asked) tells whether
// the key state itself shows the key held, not only its messages.
bool KeyDown(int nVirtKey, bool* lpKeyState = nullptr) {
  int k = nVirtKey & 0xFF;
  KEY_SHOWN& shown = s_KeyShown[k];
  if (shown.nPoll != s_nPoll) ReadKey(nVirtKey, &shown);
  if (lpKeyState) *lpKeyState = shown.bKeyState;
  return shown.bDown;
}

// Axis ends of a joystick (0 .. 65535).
const DWORD kAxisLow = 10000;
const DWORD kAxisHigh = 55535;

// Direction bit and code step of left, right, up, down.
struct DIR_STEP {
  WORD nBit;
  int nStep;
};
const DIR_STEP kDirSteps[4] = {{1, -1}, {2, 1}, {4, -3}, {8, 3}};

// Whether a joystick reading pushes direction d (0 left, 1 right, 2 up, 3 down).
bool AxisPushes(const JOYINFOEX& info, int d) {
  switch (d) {
    case 0: return info.dwXpos <= kAxisLow;
    case 1: return info.dwXpos >= kAxisHigh;
    case 2: return info.dwYpos <= kAxisLow;
  }
  return info.dwYpos >= kAxisHigh;
}

// Joystick codes of the axis ends, in the order of kDirSteps.
const WORD kAxisCodes[4] = {256, 512, 1024, 2048};

const int kFixedKeys[4 + 8] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

// Joysticks as read this poll; an unread one presses nothing.
struct JOY_READS {
  JOYINFOEX info[KEY_CONFIG_JOYSTICKS];
  bool bRead[KEY_CONFIG_JOYSTICKS];
};

// *lpKeyState: false for a key held by its messages alone.
bool EntryPressed(const KEY_CONFIG_ENTRY& e, const JOY_READS& joys, bool bAxes, bool* lpKeyState) {
  *lpKeyState = true;
  if (e.m_nDevice == KEY_CONFIG_KEYBOARD) return KeyDown(e.m_nCode, lpKeyState);
  if (e.m_nDevice < 0 || e.m_nDevice >= KEY_CONFIG_JOYSTICKS || !joys.bRead[e.m_nDevice]) return false;
  const JOYINFOEX& info = joys.info[e.m_nDevice];
  if (bAxes)
    for (int d = 0; d < 4; ++d)
      if (e.m_nCode == kAxisCodes[d]) return AxisPushes(info, d);
  return (info.dwButtons & e.m_nCode) != 0;
}

}  // namespace

DWORD KeyMessageAge() {
  LONG nAge = (LONG)(timeGetTime() - (DWORD)GetMessageTime());
  return nAge > 0 ? (DWORD)nAge : 0;
}

void NoteKeyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, DWORD dwAgeMs) {
  int k = wParam & 0xFF;
  if (uMsg == WM_KEYUP || uMsg == WM_SYSKEYUP) {
    InterlockedExchange(&s_KeyMessageDown[k], 0);
    return;
  }
  // The first message of a press; the key's auto-repeat messages have bit 30 set.
  if ((uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN) && !(lParam & (1L << 30))) {
    InterlockedExchange(&s_KeyMessageAt[k], (LONG)(TimingNow() - dwAgeMs));
    InterlockedExchange(&s_KeyMessageDown[k], 1);
    InterlockedIncrement(&s_KeyPresses[k]);
  }
}

void SetInputSource(KEY_STATE_PROC lpfnKeyState, JOY_READ_PROC lpfnJoyRead) {
  s_lpfnKeyState = lpfnKeyState;
  s_lpfnJoyRead = lpfnJoyRead;
  // What the other source and its clock showed of the keys is no press of this one.
  for (int k = 0; k < 256; ++k) {
    InterlockedExchange(&s_KeyPresses[k], 0);
    InterlockedExchange(&s_KeyMessageDown[k], 0);
    s_KeyShown[k] = {};
  }
}

int ReadKeyConfig(const char* lpPath, KEY_CONFIG* lpConfig) {
  FILE* fp = fopen(lpPath, "rb");
  if (!fp) return 0;
  fread(lpConfig, 1, sizeof(*lpConfig), fp);
  fclose(fp);
  return lpConfig->m_nEntryCount >= 0 && lpConfig->m_nEntryCount <= KEY_CONFIG_ENTRIES &&
         lpConfig->m_nJoystickCount >= 0 && lpConfig->m_nJoystickCount <= KEY_CONFIG_JOYSTICKS;
}

void DefaultKeyConfig(KEY_CONFIG* lpConfig) {
  for (int i = 0; i < KEY_CONFIG_ENTRIES; ++i) lpConfig->m_Entries[i] = {KEY_CONFIG_KEYBOARD, (WORD)kFixedKeys[i], 0};
  lpConfig->m_nEntryCount = KEY_CONFIG_ENTRIES;
  lpConfig->m_nJoystickCount = 1;
  lpConfig->m_bUseTable = 0;
}

void INPUT_CLASS::Reset() {
  for (int n = 0; n < 8; ++n) m_JoyMasks[n] = (WORD)(1 << n);
}

void INPUT_CLASS::SetRepeat(int nDelay, int nInterval) {
  m_nRepeatDelay = nDelay;
  m_nRepeatInterval = nInterval;
}

int INPUT_CLASS::ReadJoystick(int nJoystick, JOYINFOEX* lpInfo, int nRetryBase) {
  if (!m_bJoyPresent && m_nJoyRetry > 0) {
    --m_nJoyRetry;
    return 0;
  }
  *lpInfo = {};
  lpInfo->dwSize = sizeof(*lpInfo);
  lpInfo->dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  MMRESULT r = s_lpfnJoyRead ? s_lpfnJoyRead(nJoystick, lpInfo) : joyGetPosEx(nJoystick, lpInfo);
  if (r == JOYERR_NOERROR) {
    m_bJoyPresent = 1;
    return 1;
  }
  m_bJoyPresent = 0;
  m_nJoyRetry = 2 * nRetryBase;
  return 0;
}

int INPUT_CLASS::Poll(int nJoystick, int nDevices, int nRetryBase) {
  if (g_KeyConfig.m_bUseTable) return 0;
  ++s_nPoll;
  m_nDir = 0;
  m_nDirByMessage = 0;
  m_nButtons = 0;
  m_nDirCode = 5;
  JOYINFOEX info;
  if ((nDevices & 1) && ReadJoystick(nJoystick, &info, nRetryBase)) {
    for (int d = 0; d < 4; ++d)
      if (AxisPushes(info, d)) {
        m_nDir |= kDirSteps[d].nBit;
        m_nDirCode += kDirSteps[d].nStep;
      }
    for (int n = 0; n < 8; ++n)
      if (info.dwButtons & m_JoyMasks[n]) m_nButtons |= (WORD)(1 << n);
  }
  if (!(nDevices & 2)) return 1;
  // A joystick direction hides the arrow keys, a joystick button all key buttons.
  if (m_nDirCode == 5)
    for (int d = 0; d < 4; ++d) {
      bool bKeyState = false;
      if (!KeyDown(kFixedKeys[d], &bKeyState)) continue;
      m_nDir |= kDirSteps[d].nBit;
      m_nDirCode += kDirSteps[d].nStep;
      if (!bKeyState) m_nDirByMessage |= kDirSteps[d].nBit;
    }
  if (m_nButtons == 0)
    for (int n = 0; n < 8; ++n)
      if (KeyDown(kFixedKeys[4 + n])) m_nButtons |= (WORD)(1 << n);
  return 1;
}

int INPUT_CLASS::PollAll(int nTables, int nRetryBase) {
  if (!g_KeyConfig.m_bUseTable) return 0;
  ++s_nPoll;
  JOY_READS joys = {};
  for (int j = 0; j < g_KeyConfig.m_nJoystickCount && j < KEY_CONFIG_JOYSTICKS; ++j)
    joys.bRead[j] = ReadJoystick(j, &joys.info[j], nRetryBase) != 0;
  m_nDirCode = 5;
  m_nDir = 0;
  m_nDirByMessage = 0;
  m_nButtons = 0;
  bool bKeyState = false;
  for (int d = 0; d < 4; ++d) {
    if (!EntryPressed(g_KeyConfig.m_Entries[d], joys, true, &bKeyState)) continue;
    m_nDir |= kDirSteps[d].nBit;
    m_nDirCode += kDirSteps[d].nStep;
    if (!bKeyState) m_nDirByMessage |= kDirSteps[d].nBit;
  }
  for (int j = 4; j < g_KeyConfig.m_nEntryCount && j < KEY_CONFIG_ENTRIES; ++j)
    if (EntryPressed(g_KeyConfig.m_Entries[j], joys, false, &bKeyState)) m_nButtons |= (WORD)(1 << (j - 4));
  return 1;
}

void INPUT_CLASS::UpdateDirRepeat() {
  m_nDirHistory = (WORD)((m_nDirHistory << 4) | m_nDir);
  WORD nPrev = (WORD)((m_nDirHistory >> 4) & 0xF);
  DWORD dwNow = TimingNow();
  // Delay and interval in ms, as long as their frames take at the frame rate.
  int nFps = g_FrameRate > 0 ? g_FrameRate : 60;
  DWORD dwDelay = (DWORD)((m_nRepeatDelay * 1000 + nFps / 2) / nFps);
  DWORD dwInterval = (DWORD)((m_nRepeatInterval * 1000 + nFps / 2) / nFps);
  // Horizontal bits 0-1 with their timing, then vertical bits 2-3.
  struct PART {
    WORD nMask;
    DWORD* lpSince;
    int* lpRepeats;
  } parts[2] = {{3, &m_dwHorzSince, &m_nHorzRepeats}, {12, &m_dwVertSince, &m_nVertRepeats}};
  for (const PART& p : parts) {
    if ((m_nDir & p.nMask) != (nPrev & p.nMask)) {
      *p.lpSince = dwNow;
      *p.lpRepeats = 0;
      continue;
    }
    // Repeat n (from 1) is due at delay + (n - 1) intervals; one report however many fell due.
    // A direction that only a key's message still holds is not really held: no repeat.
    DWORD dwHeld = dwNow - *p.lpSince;
    int nDue = 0;
    if (dwHeld >= dwDelay && m_nRepeatInterval > 0 && !(m_nDir & m_nDirByMessage & p.nMask))
      nDue = dwInterval > 0 ? 1 + (int)((dwHeld - dwDelay) / dwInterval) : *p.lpRepeats + 1;
    if (nDue > *p.lpRepeats)
      *p.lpRepeats = nDue;
    else
      m_nDir &= (WORD)~p.nMask;
  }
}

void INPUT_CLASS::TriggerButtons(int nMask) {
  WORD nMasked = (WORD)(nMask ? nMask & 0xFF : 0xFF);
  WORD nPolled = m_nButtons;
  for (int n = 0; n < 8; ++n) {
    WORD nBit = (WORD)(1 << n);
    if (!(nMasked & nBit)) continue;
    if (m_bLatch) {
      m_nButtons &= (WORD)~nBit;
    } else if (m_nButtons & nBit) {
      m_bLatch = 1;
      return;
    }
  }
  if (nPolled & nMasked)
    m_nButtons &= (WORD)~nMasked;
  else
    m_bLatch = 0;
}
