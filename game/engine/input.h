// Player input: keyboard and joysticks polled once a frame into an input record,
// as four direction bits (1 left, 2 right, 4 up, 8 down), eight logical buttons
// (bit n = button n: 0 decide, 1 cancel, ...) and a direction code (5 none; -1 left,
// +1 right, -3 up, +3 down, summed). Scenes then filter the record: direction
// auto-repeat and one report per button press.
//
// Besides the keys held at a poll, the presses the game window's key messages
// noted count, so no press is lost however long a frame takes: a key pressed and
// released between two polls shows as held for one poll.
//
// "user_data\KeyConfig.dat" (108 bytes, no version word, read raw) may replace the
// fixed layout (arrow keys, Z X C V A S D F, joystick 0) with a table of twelve
// entries: 0-3 left, right, up, down, then logical buttons 0, 1, ... Each entry
// names a device (8 keyboard, 0-7 a joystick) and a code: a virtual key, or for a
// joystick 256/512 the X axis low/high, 1024/2048 the Y axis low/high, else a mask
// of joystick buttons. The file is only read; no program writes it.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include "base/container.h"

struct KEY_CONFIG_ENTRY {
  int m_nDevice;  // 8 keyboard, 0-7 joystick number
  WORD m_nCode;
  WORD m_nUnused;
};

enum {
  KEY_CONFIG_ENTRIES = 12,
  KEY_CONFIG_KEYBOARD = 8,
  KEY_CONFIG_JOYSTICKS = 8,  // joystick numbers 0-7
};

struct KEY_CONFIG {
  KEY_CONFIG_ENTRY m_Entries[KEY_CONFIG_ENTRIES];
  int m_nEntryCount;     // entries in use
  int m_nJoystickCount;  // joysticks to read
  int m_bUseTable;       // 0 the fixed layout, else the table
};
static_assert(sizeof(KEY_CONFIG) == 108, "the file layout");

extern KEY_CONFIG g_KeyConfig;

// 1 when the file opened; its bytes replace the start of the record (a short file
// leaves the rest as it was). A file whose counts do not fit the table (entries
// beyond twelve, joysticks beyond eight, or negative ones) is refused with 0.
int ReadKeyConfig(const char* lpPath, KEY_CONFIG* lpConfig);
// Keyboard entries: arrows, Z X C V A S D F; 12 entries, 1 joystick, fixed layout.
void DefaultKeyConfig(KEY_CONFIG* lpConfig);

class INPUT_CLASS {
 public:
  WORD m_nDir = 0;         // direction bits
  WORD m_nButtons = 0;     // logical button bits
  WORD m_nDirHistory = 0;  // raw direction bits of the last frames, newest lowest
  WORD m_nDirByMessage = 0;  // direction bits held by a key's messages, not its key state
  int m_nDirCode = 5;
  DWORD m_dwHorzSince = 0;  // clock time (ms) when the horizontal part last changed
  DWORD m_dwVertSince = 0;
  int m_nHorzRepeats = 0;   // repeats reported since then
  int m_nVertRepeats = 0;
  int m_nRepeatDelay = 0;   // frames at the game's frame rate
  int m_nRepeatInterval = 1;
  int m_bLatch = 0;        // a reported button is still held
  WORD m_JoyMasks[8] = {};  // joystick button bits of logical button n
  int m_bJoyPresent = 0;
  int m_nJoyRetry = 0;     // polls left before a failed joystick is read again

  void Reset();  // joystick masks 1, 2, 4, ... 128
  void SetRepeat(int nDelay, int nInterval);
  // Fixed layout: devices bit 0 the joystick, bit 1 the keyboard. 0 (nothing read)
  // when the key configuration selects the table.
  int Poll(int nJoystick, int nDevices, int nRetryBase);
  // Table layout; 0 (nothing read) when the key configuration selects the fixed layout.
  int PollAll(int nTables, int nRetryBase);
  // A changed direction is reported at once, a held one again after the delay and
  // then every interval; horizontal and vertical are timed apart. Delay and interval
  // are counted in time, as long as their frames take at the game's frame rate, so
  // a short tap moves once however long or short the frames in it are. A part held
  // only by a key's messages (its key state already up) does not repeat.
  void UpdateDirRepeat();
  // The masked buttons (0: all) report once per press; after a report all of them
  // stay silent until every masked button is released.
  void TriggerButtons(int nMask);

 private:
  int ReadJoystick(int nJoystick, JOYINFOEX* lpInfo, int nRetryBase);
};

// The controller records; element 0 is the player's.
extern VECTOR_CLASS<INPUT_CLASS> g_InputStates;

// The game window's key messages, noted on the window thread: the first WM_KEYDOWN
// or WM_SYSKEYDOWN of a press counts and holds the key until its WM_KEYUP or
// WM_SYSKEYUP; other messages are ignored. dwAgeMs: how long before the note the
// key event was made. A press message of a press the polls already saw by the key
// state (a message handled late on a busy machine) is no second press.
void NoteKeyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, DWORD dwAgeMs);
// The age of the message the calling thread is handling, from its time
// (GetMessageTime); 0 when that seems to lie ahead.
DWORD KeyMessageAge();

// Where the input comes from: the key state and joystick readers. Tests install a
// scripted source (presses noted by NoteKeyMessage still count); null restores
// GetAsyncKeyState and joyGetPosEx. Either way the keys start afresh: no press
// noted before counts.
typedef SHORT(WINAPI* KEY_STATE_PROC)(int nVirtKey);
typedef MMRESULT(WINAPI* JOY_READ_PROC)(UINT uJoyId, JOYINFOEX* lpInfo);
void SetInputSource(KEY_STATE_PROC lpfnKeyState, JOY_READ_PROC lpfnJoyRead);
