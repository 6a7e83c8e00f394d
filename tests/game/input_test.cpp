// Input: the fixed layout and the key-configuration table on a scripted key and
// joystick source, presses noted from the window's key messages, the direction
// repeat in time and the one-shot buttons, the file.
#include <set>

#include "framework/timing.h"
#include "game/engine/input.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

// The scripted source: keys held, joysticks that answer and their readings.
std::set<int> s_Keys;
JOYINFOEX s_Joy[8];
bool s_JoyPresent[8];
int s_nJoyReads = 0;

SHORT WINAPI ScriptKeyState(int nVirtKey) { return s_Keys.count(nVirtKey) ? (SHORT)0x8000 : 0; }

MMRESULT WINAPI ScriptJoyRead(UINT uJoyId, JOYINFOEX* lpInfo) {
  ++s_nJoyReads;
  if (uJoyId >= 8 || !s_JoyPresent[uJoyId]) return JOYERR_UNPLUGGED;
  *lpInfo = s_Joy[uJoyId];
  return JOYERR_NOERROR;
}

JOYINFOEX Centre() {
  JOYINFOEX j = {};
  j.dwXpos = j.dwYpos = 32767;
  return j;
}

class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    SetInputSource(ScriptKeyState, ScriptJoyRead);
    s_Keys.clear();
    for (int i = 0; i < 8; ++i) {
      s_Joy[i] = Centre();
      s_JoyPresent[i] = false;
    }
    s_nJoyReads = 0;
    m_Saved = g_KeyConfig;
    DefaultKeyConfig(&g_KeyConfig);
    m_Input.Reset();
    m_Input.SetRepeat(18, 6);
  }
  void TearDown() override {
    SetInputSource(nullptr, nullptr);
    g_KeyConfig = m_Saved;
  }
  INPUT_CLASS m_Input;
  KEY_CONFIG m_Saved;
};

// The fixed layout: a joystick direction hides the arrow keys, a joystick button
// every key button.
TEST_F(InputTest, FixedLayout) {
  struct Case {
    std::set<int> keys;
    bool bJoy;
    DWORD dwX, dwY, dwButtons;
    WORD nDir, nButtons;
    int nCode;
  } cases[] = {
      {{}, false, 0, 0, 0, 0, 0, 5},
      {{VK_LEFT, VK_UP}, false, 0, 0, 0, 1 | 4, 0, 1},
      {{VK_RIGHT, VK_DOWN, 'Z', 'F'}, false, 0, 0, 0, 2 | 8, 1 | 128, 9},
      {{VK_LEFT, VK_RIGHT}, false, 0, 0, 0, 1 | 2, 0, 5},
      {{VK_RIGHT}, true, 0, 32767, 0, 1, 0, 4},  // joystick left hides the right arrow
      {{VK_RIGHT, 'X'}, true, 32767, 65535, 4, 8, 4, 8},
      {{VK_UP, 'X', 'C'}, true, 10000, 55535, 0, 1 | 8, 2 | 4, 7},
      {{'V', 'A', 'S', 'D'}, false, 0, 0, 0, 0, 8 | 16 | 32 | 64, 5},
  };
  for (const Case& c : cases) {
    s_Keys = c.keys;
    s_JoyPresent[0] = c.bJoy;
    s_Joy[0].dwXpos = c.bJoy ? c.dwX : 32767;
    s_Joy[0].dwYpos = c.bJoy ? c.dwY : 32767;
    s_Joy[0].dwButtons = c.dwButtons;
    INPUT_CLASS in;
    in.Reset();
    EXPECT_EQ(1, in.Poll(0, 3, 60));
    EXPECT_EQ(c.nDir, in.m_nDir) << &c - cases;
    EXPECT_EQ(c.nButtons, in.m_nButtons) << &c - cases;
    EXPECT_EQ(c.nCode, in.m_nDirCode) << &c - cases;
  }
  g_KeyConfig.m_bUseTable = 1;
  EXPECT_EQ(0, m_Input.Poll(0, 3, 60)) << "the table is in use";
}

// Without a joystick it is read again every 121 polls; the keys work meanwhile.
TEST_F(InputTest, MissingJoystickIsRetriedAfter120Polls) {
  s_Keys = {VK_DOWN};
  std::vector<int> reads;
  for (int i = 0; i < 250; ++i) {
    int n = s_nJoyReads;
    m_Input.Poll(0, 3, 60);
    if (s_nJoyReads != n) reads.push_back(i);
    EXPECT_EQ(8, m_Input.m_nDir);
  }
  EXPECT_EQ((std::vector<int>{0, 121, 242}), reads);
}

// The table layout: keyboard entries, joystick axes and buttons; an entry for a
// joystick that was not read (failed, or beyond the joysticks to read) is never pressed.
TEST_F(InputTest, TableLayout) {
  KEY_CONFIG& k = g_KeyConfig;
  k.m_bUseTable = 1;
  k.m_nJoystickCount = 2;
  k.m_nEntryCount = 8;
  k.m_Entries[0] = {1, 256, 0};   // left: joystick 1, X low
  k.m_Entries[1] = {8, 'L', 0};   // right: key L
  k.m_Entries[2] = {0, 1024, 0};  // up: joystick 0, Y low
  k.m_Entries[3] = {0, 16, 0};    // down: joystick 0 button 16
  k.m_Entries[4] = {0, 1 | 2, 0};  // button 0: joystick 0 buttons 1 or 2
  k.m_Entries[5] = {8, VK_SPACE, 0};
  k.m_Entries[6] = {5, 1, 0};     // joystick 5 is not read
  k.m_Entries[7] = {1, 256, 0};   // a button entry tests buttons only: bit 256
  k.m_Entries[8] = {8, 'Q', 0};   // beyond the entries in use
  s_Keys = {'L', VK_SPACE, 'Q'};
  s_JoyPresent[0] = s_JoyPresent[1] = s_JoyPresent[5] = true;
  s_Joy[0].dwYpos = 0;
  s_Joy[0].dwButtons = 2 | 16;
  s_Joy[1].dwXpos = 0;
  s_Joy[5].dwButtons = 1;
  EXPECT_EQ(1, m_Input.PollAll(1, 60));
  EXPECT_EQ(1 | 2 | 4 | 8, m_Input.m_nDir);
  EXPECT_EQ(5 - 1 + 1 - 3 + 3, m_Input.m_nDirCode);
  EXPECT_EQ(1 | 2, m_Input.m_nButtons);

  s_JoyPresent[1] = false;  // its read fails: its entries are not pressed
  s_Joy[1].dwButtons = 256;
  m_Input.m_bJoyPresent = 1;
  m_Input.m_nJoyRetry = 0;
  s_Keys.clear();
  m_Input.PollAll(1, 60);
  EXPECT_EQ(4 | 8, m_Input.m_nDir);
  EXPECT_EQ(1, m_Input.m_nButtons);

  k.m_bUseTable = 0;
  EXPECT_EQ(0, m_Input.PollAll(1, 60)) << "the fixed layout is in use";
}

// The test clock of the repeat: set by the test.
DWORD s_dwNow = 0;
DWORD TestClock() { return s_dwNow; }

// Frame f at 60 frames per second.
DWORD At60(int f) { return (DWORD)(f * 1000 / 60); }

// A held direction: at once, then after the delay and every interval; the other
// axis keeps its own timing.
TEST_F(InputTest, DirectionRepeat) {
  SetTimingClock(TestClock);
  struct Case {
    int nDelay, nInterval;
    std::vector<int> vFrames;
  } cases[] = {{18, 6, {0, 18, 24, 30, 36}}, {9, 3, {0, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36}}, {6, 2, {0, 6, 8, 10}}};
  for (const Case& c : cases) {
    INPUT_CLASS in;
    in.SetRepeat(c.nDelay, c.nInterval);
    std::vector<int> frames;
    for (int f = 0; f <= 36 && frames.size() < c.vFrames.size(); ++f) {
      s_dwNow = At60(f);
      in.m_nDir = 1;
      in.UpdateDirRepeat();
      if (in.m_nDir & 1) frames.push_back(f);
    }
    EXPECT_EQ(c.vFrames, frames) << "delay " << c.nDelay;
  }
  INPUT_CLASS in;
  in.SetRepeat(18, 6);
  std::vector<WORD> reported;
  for (int f = 0; f <= 30; ++f) {
    s_dwNow = At60(f);
    in.m_nDir = (WORD)(f >= 10 ? 1 | 4 : 1);  // up joins at frame 10
    in.UpdateDirRepeat();
    if (in.m_nDir) reported.push_back((WORD)(f * 16 + in.m_nDir));
  }
  EXPECT_EQ((std::vector<WORD>{0 * 16 + 1, 10 * 16 + 4, 18 * 16 + 1, 24 * 16 + 1, 28 * 16 + 4, 30 * 16 + 1}), reported);
  in.m_nDir = 0;
  in.UpdateDirRepeat();
  in.m_nDir = 1;
  in.UpdateDirRepeat();
  EXPECT_EQ(1, in.m_nDir) << "a new press is reported at once";
  SetTimingClock(nullptr);
}

// The repeat counts time, not frames: frames of 40 ms, or a burst of frames run
// back to back, repeat a held direction after 300 ms and then every 100 ms, one
// report per frame at most; a tap of 150 ms is one report whatever the frames.
TEST_F(InputTest, DirectionRepeatInTime) {
  SetTimingClock(TestClock);
  struct Case {
    const char* lpName;
    std::vector<DWORD> vFrameTimes;  // the frames' clock times while the key is held
    std::vector<DWORD> vReported;
  } cases[] = {
      {"frames of 40 ms", {0, 40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 440, 480, 520},
       {0, 320, 400, 520}},
      {"a burst of frames", {0, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60},
       {0}},
      {"a tap of 150 ms in slow frames", {0, 40, 80, 120}, {0}},
      {"a tap of 150 ms in a burst", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 149},
       {0}},
      {"one long frame", {0, 1000, 1001}, {0, 1000}},
  };
  for (const Case& c : cases) {
    INPUT_CLASS in;
    in.SetRepeat(18, 6);
    s_dwNow = 5000;
    in.UpdateDirRepeat();  // nothing held before
    std::vector<DWORD> reported;
    for (DWORD t : c.vFrameTimes) {
      s_dwNow = 10000 + t;
      in.m_nDir = 2;
      in.UpdateDirRepeat();
      if (in.m_nDir) reported.push_back(t);
    }
    EXPECT_EQ(c.vReported, reported) << c.lpName;
  }
  SetTimingClock(nullptr);
}

// Presses the window's key messages noted between two polls: a tap inside one
// frame shows as held for one poll; a press message of a key a poll already saw
// held (even one that comes after the release), and a key's auto-repeat messages,
// change nothing.
TEST_F(InputTest, PressesBetweenPollsAreKept) {
  SetTimingClock(TestClock);
  s_dwNow = 1000;
  auto Down = [](int nKey, bool bRepeat = false) { NoteKeyMessage(WM_KEYDOWN, nKey, bRepeat ? 1L << 30 : 0, 0); };
  auto Up = [](int nKey) { NoteKeyMessage(WM_KEYUP, nKey, 0, 0); };
  auto Poll = [&]() {
    m_Input.Poll(0, 3, 60);
    return std::make_pair((int)m_Input.m_nDir, (int)m_Input.m_nButtons);
  };
  typedef std::pair<int, int> Seen;
  s_Keys.clear();
  EXPECT_EQ(Seen(0, 0), Poll());
  Down(VK_RIGHT);
  Down('Z');
  Up(VK_RIGHT);
  Up('Z');
  EXPECT_EQ(Seen(2, 1), Poll()) << "taps inside one frame";
  EXPECT_EQ(Seen(0, 0), Poll());
  s_Keys = {VK_DOWN};
  EXPECT_EQ(Seen(8, 0), Poll()) << "held before its message came";
  Down(VK_DOWN);
  Down(VK_DOWN, true);
  EXPECT_EQ(Seen(8, 0), Poll());
  s_Keys.clear();
  Up(VK_DOWN);
  EXPECT_EQ(Seen(0, 0), Poll()) << "released: its late message made no second press";
  Down(VK_UP, true);
  EXPECT_EQ(Seen(0, 0), Poll()) << "an auto-repeat message is no press";

  s_Keys = {'Z'};
  EXPECT_EQ(Seen(0, 1), Poll()) << "held before its message came";
  s_Keys.clear();
  Down('Z');
  EXPECT_EQ(Seen(0, 0), Poll()) << "released: its press message, handled late, is no second press";
  Up('Z');
  EXPECT_EQ(Seen(0, 0), Poll());

  Down('X');
  EXPECT_EQ(Seen(0, 2), Poll()) << "the message came before the key state";
  s_Keys = {'X'};
  EXPECT_EQ(Seen(0, 2), Poll()) << "the same press";
  s_Keys.clear();
  Up('X');
  EXPECT_EQ(Seen(0, 0), Poll());

  Down('C');
  EXPECT_EQ(Seen(0, 4), Poll());
  s_dwNow += 600;
  EXPECT_EQ(Seen(0, 0), Poll()) << "a release message that never came holds the key no longer";
  SetTimingClock(nullptr);
}

SHORT WINAPI NoKeyHeld(int) { return 0; }

// A new input source starts with no key: a press noted before it (a tap, or a
// press whose release never came) presses nothing, and a key its polls saw held
// under the old source does not hide the new source's first tap.
TEST_F(InputTest, ANewSourceStartsWithNoKey) {
  SetTimingClock(TestClock);
  s_dwNow = 1000;
  s_Keys = {'X'};
  m_Input.Poll(0, 3, 60);
  EXPECT_EQ(2, m_Input.m_nButtons) << "the old source's key";
  NoteKeyMessage(WM_KEYDOWN, 'Z', 0, 0);
  NoteKeyMessage(WM_KEYUP, 'Z', 0, 0);
  NoteKeyMessage(WM_KEYDOWN, VK_LEFT, 0, 0);
  SetInputSource(NoKeyHeld, ScriptJoyRead);
  m_Input.Poll(0, 3, 60);
  EXPECT_EQ(0, m_Input.m_nDir) << "a press without its release, noted before";
  EXPECT_EQ(0, m_Input.m_nButtons) << "a tap noted before";
  NoteKeyMessage(WM_KEYDOWN, 'X', 0, 0);
  NoteKeyMessage(WM_KEYUP, 'X', 0, 0);
  m_Input.Poll(0, 3, 60);
  EXPECT_EQ(2, m_Input.m_nButtons) << "the new source's first tap of a key the old one held";
  SetTimingClock(nullptr);
}

// A direction repeats only while its key is really held, and a press is one step
// however late its messages are handled: a key that only its press message holds
// (its key state up at the polls, or up again after a tap) is one step however late
// its release message comes; a press message handled after the polls saw the key
// state up again (its time the press's) is no second step. Frames of 10 ms; repeat
// after 300 ms, then every 100 ms. The key is pressed at 0.
TEST_F(InputTest, OnlyAReallyHeldKeyRepeats) {
  SetTimingClock(TestClock);
  struct Case {
    const char* lpName;
    DWORD dwStateFrom, dwStateTo;  // the key state shows the key held in [from, to)
    DWORD dwDownMessage;           // when the press message is handled
    DWORD dwUpMessage;             // when the release message comes
    std::vector<DWORD> vReported;
  } cases[] = {
      {"key state up at the next poll, release message 350 ms later", 0, 0, 0, 350, {0}},
      {"a tap of 120 ms whose release message comes 350 ms late", 0, 120, 0, 470, {0}},
      {"a tap of 120 ms whose key state comes 40 ms after its message", 40, 160, 0, 480, {0}},
      {"a tap of 80 ms whose press message is handled 150 ms late", 0, 80, 150, 160, {0}},
      {"a tap of 80 ms whose messages are handled 400 ms late", 0, 80, 400, 400, {0}},
      {"held 600 ms", 0, 600, 0, 600, {0, 300, 400, 500}},
      {"held 600 ms, its key state 60 ms behind its message", 60, 600, 0, 600, {0, 300, 400, 500}},
      {"held 1 s, its press message handled 150 ms late", 0, 1000, 150, 1000, {0, 300, 400, 500, 600, 700, 800, 900}},
  };
  DWORD dwBase = 2000000;
  for (const Case& c : cases) {
    dwBase += 100000;
    s_Keys.clear();
    s_dwNow = dwBase - 20;
    m_Input.Poll(0, 3, 60);
    m_Input.UpdateDirRepeat();
    std::vector<DWORD> reported;
    for (DWORD t = 0; t <= 1200; t += 10) {
      s_dwNow = dwBase + t;
      if (t == c.dwDownMessage) NoteKeyMessage(WM_KEYDOWN, VK_RIGHT, 0, t);
      if (t == c.dwUpMessage) NoteKeyMessage(WM_KEYUP, VK_RIGHT, 0, 0);
      s_Keys.clear();
      if (t >= c.dwStateFrom && t < c.dwStateTo) s_Keys.insert(VK_RIGHT);
      m_Input.Poll(0, 3, 60);
      m_Input.UpdateDirRepeat();
      if (m_Input.m_nDir & 2) reported.push_back(t);
    }
    EXPECT_EQ(c.vReported, reported) << c.lpName;
  }
  SetTimingClock(nullptr);
}

// A press reports once; then every masked button stays silent until all are
// released. Buttons outside the mask report while held.
TEST_F(InputTest, TriggerButtons) {
  struct Frame {
    WORD nHeld;
    WORD nReported;
  };
  struct Case {
    int nMask;
    std::vector<Frame> frames;
  } cases[] = {
      {0, {{1, 1}, {1, 0}, {1, 0}, {0, 0}, {1, 1}}},
      {0, {{1, 1}, {1 | 2, 0}, {2, 0}, {0, 0}, {2, 2}}},
      {0, {{1 | 2, 1 | 2}, {1 | 2, 0}, {0, 0}}},
      {0xF3, {{4 | 1, 4 | 1}, {4 | 1, 4}, {4, 4}, {4 | 2, 4 | 2}}},
      {0x03, {{16, 16}, {16 | 2, 16 | 2}, {16 | 2, 16}, {16, 16}, {0, 0}, {2, 2}}},
  };
  for (const Case& c : cases) {
    INPUT_CLASS in;
    int n = 0;
    for (const Frame& f : c.frames) {
      in.m_nButtons = f.nHeld;
      in.TriggerButtons(c.nMask);
      EXPECT_EQ(f.nReported, in.m_nButtons) << "mask " << c.nMask << " frame " << n++;
    }
  }
}

TEST_F(InputTest, KeyConfigFile) {
  std::string dir = guikit::MakeTempDir("game_keyconfig");
  KEY_CONFIG k = {};
  EXPECT_EQ(0, ReadKeyConfig((dir + "\\none.dat").c_str(), &k));

  // The defaults select the fixed layout: arrows, Z X C V A S D F.
  DefaultKeyConfig(&k);
  std::string bytes;
  for (int nKey : {37, 39, 38, 40, 90, 88, 67, 86, 65, 83, 68, 70}) bytes += kit::Le32(8) + kit::Le16(nKey) + kit::Le16(0);
  bytes += kit::Ints({12, 1, 0});
  EXPECT_EQ(bytes, std::string((const char*)&k, sizeof(k)));

  // A file is read raw; a short one leaves the rest as it was.
  std::string path = dir + "\\KeyConfig.dat";
  std::string table = bytes.substr(0, 96) + kit::Ints({6, 2, 1});
  kit::WriteFixture(path, table);
  KEY_CONFIG read = {};
  EXPECT_EQ(1, ReadKeyConfig(path.c_str(), &read));
  EXPECT_EQ(table, std::string((const char*)&read, sizeof(read)));
  kit::WriteFixture(path, kit::Le32(0) + kit::Le16('Q'));
  EXPECT_EQ(1, ReadKeyConfig(path.c_str(), &read));
  EXPECT_EQ(0, read.m_Entries[0].m_nDevice);
  EXPECT_EQ('Q', read.m_Entries[0].m_nCode);
  EXPECT_EQ(6, read.m_nEntryCount);

  // Counts the table cannot hold refuse the file.
  for (auto counts : {std::make_pair(13, 1), std::make_pair(-1, 1), std::make_pair(12, 9), std::make_pair(12, -2),
                      std::make_pair(0x7FFFFFFF, 1)}) {
    kit::WriteFixture(path, bytes.substr(0, 96) + kit::Ints({counts.first, counts.second, 1}));
    EXPECT_EQ(0, ReadKeyConfig(path.c_str(), &read)) << counts.first << " " << counts.second;
  }
  kit::WriteFixture(path, bytes.substr(0, 96) + kit::Ints({0, 8, 1}));
  EXPECT_EQ(1, ReadKeyConfig(path.c_str(), &read));
}

}  // namespace
