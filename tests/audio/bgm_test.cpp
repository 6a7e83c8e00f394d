// Music manager against recording doubles of Vox.dll and GuruGuruSMF4.dll: slots,
// play, pause, stop and resume rules, and the volume formulas.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "audio/bgm.h"
#include "audio/smfplay.h"
#include "tests/audio/audio_test_util.h"
#include "tests/kit/bytes.h"

namespace {

std::vector<std::string> s_Calls;
bool s_bVoxThere = true;
bool s_bGgsThere = true;
int s_nOpenDeviceResult = 0;
int s_GgsStatus[5] = {};

void Record(const char* lpFormat, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* lpFormat, ...) {
  char buf[512];
  va_list args;
  va_start(args, lpFormat);
  vsnprintf(buf, sizeof(buf), lpFormat, args);
  va_end(args);
  s_Calls.push_back(buf);
}

// A player of the OGG library that writes down every call; loading fails for
// names containing "missing".
class RecordingVox final : public IVoxPlayer {
 public:
  explicit RecordingVox(int nIndex) : m_nIndex(nIndex) {}
  bool Load(const char* lpPath) override {
    Record("v%d.Load %s", m_nIndex, lpPath);
    return strstr(lpPath, "missing") == nullptr;
  }
  void Play() override { Record("v%d.Play", m_nIndex); }
  void Stop() override { Record("v%d.Stop", m_nIndex); }
  void Reset() override { Record("v%d.Reset", m_nIndex); }
  void SetLoop(int nCount) override { Record("v%d.SetLoop %d", m_nIndex, nCount); }
  void SetVolume(float fVolume) override { Record("v%d.SetVolume %.7g", m_nIndex, fVolume); }
  void Release() override {
    Record("v%d.Release", m_nIndex);
    delete this;
  }
  void SetPosition(float fSeconds) override { Record("v%d.SetPosition %g", m_nIndex, fSeconds); }
  void Reserved5() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  void Reserved10() override {}
  void Reserved11() override {}

 private:
  ~RecordingVox() = default;
  int m_nIndex;
};

int s_nVoxMade = 0;
IVoxPlayer* CreateVox() { return new RecordingVox(s_nVoxMade++); }

int WINAPI GgsOpenDevice(int nDevice, HWND) {
  Record("g.OpenDevice %d", nDevice);
  return s_nOpenDeviceResult;
}
void WINAPI GgsCloseDevice() { Record("g.CloseDevice"); }
int WINAPI GgsAddListFromFileA(const char* lpName, int nOption, int nId) {
  Record("g.AddList %s %d %d", lpName, nOption, nId);
  return strstr(lpName, "missing") ? 3 : 0;
}
void WINAPI GgsSetMasterVolume(int n) { Record("g.SetMasterVolume %d", n); }
int WINAPI GgsPlay(int nOption, int nId, int nSeek, int nFadeIn, int nKeyShift) {
  Record("g.Play %d %d %d %d %d", nOption, nId, nSeek, nFadeIn, nKeyShift);
  return 0;
}
int WINAPI GgsStop(int nFadeOut) {
  Record("g.Stop %d", nFadeOut);
  return 0;
}
int WINAPI GgsPause() {
  Record("g.Pause");
  return 0;
}
void WINAPI GgsGetPlayerStatus(int* lpStatus, int nSize) {
  Record("g.Status %d", nSize);
  memcpy(lpStatus, s_GgsStatus, sizeof(s_GgsStatus));
}

template <class T>
FARPROC Proc(T lpfn) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(lpfn));
}

FARPROC Lookup(const char* lpLibrary, const char* lpEntry) {
  if (!strcmp(lpLibrary, "Vox.dll")) {
    if (!s_bVoxThere) return nullptr;
    if (!lpEntry) return Proc(Lookup);
    return !strcmp(lpEntry, "CreateVox") ? Proc(CreateVox) : nullptr;
  }
  if (!strcmp(lpLibrary, "GuruGuruSMF4.dll") && s_bGgsThere) {
    if (!lpEntry) return Proc(Lookup);
    struct {
      const char* lpName;
      FARPROC lpfn;
    } table[] = {
        {"GGS4OpenDevice", Proc(GgsOpenDevice)},       {"GGS4CloseDevice", Proc(GgsCloseDevice)},
        {"GGS4AddListFromFileA", Proc(GgsAddListFromFileA)}, {"GGS4SetMasterVolume", Proc(GgsSetMasterVolume)},
        {"GGS4Play", Proc(GgsPlay)},                   {"GGS4Stop", Proc(GgsStop)},
        {"GGS4Pause", Proc(GgsPause)},                 {"GGS4GetPlayerStatus", Proc(GgsGetPlayerStatus)},
    };
    for (auto& e : table)
      if (!strcmp(e.lpName, lpEntry)) return e.lpfn;
  }
  return nullptr;
}

typedef std::vector<std::string> Calls;

class BgmTest : public testing::Test {
 protected:
  void SetUp() override {
    s_Calls.clear();
    s_bVoxThere = s_bGgsThere = true;
    s_nOpenDeviceResult = 0;
    memset(s_GgsStatus, 0, sizeof(s_GgsStatus));
    s_nVoxMade = 0;
    cGgsDll::Shutdown();  // a wrapper left by an earlier manager would keep its old lookup
    SetOutsideLookupProc(Lookup);
    memset(m_Ogg, 0, sizeof(m_Ogg));
    memset(m_Midi, 0, sizeof(m_Midi));
  }
  void TearDown() override {
    m_Bgm.Release();
    cGgsDll::Shutdown();
    SetOutsideLookupProc(nullptr);
  }
  // Manager with n channels and 5 slots; the calls of Init are dropped.
  int Init(int nChannels, int bDirectMusic = 1) {
    int r = m_Bgm.Init(nChannels, m_Ogg, m_Midi, 5, bDirectMusic);
    s_Calls.clear();
    return r;
  }
  Calls Take() {
    Calls calls;
    calls.swap(s_Calls);
    return calls;
  }

  BgmOggEntry m_Ogg[5];
  BgmMidiEntry m_Midi[5];
  cBgmManager m_Bgm;
};

TEST_F(BgmTest, InitOpensTheMidiDeviceAndOnePlayerPerChannel) {
  struct Case {
    bool bGgs;
    int nOpenResult;
    int bDirectMusic;
    Calls calls;
    int bOutside;
  } cases[] = {
      {true, 0, 1, {"g.OpenDevice -1100"}, 1},
      {true, 0, 0, {"g.OpenDevice -1"}, 1},
      {true, 5, 1, {"g.OpenDevice -1100"}, 0},  // device refused: own player
      {false, 0, 1, {}, 0},                     // library missing: own player, no message
  };
  for (const Case& c : cases) {
    guikit::MessageBoxRecorder boxes;
    s_bGgsThere = c.bGgs;
    s_nOpenDeviceResult = c.nOpenResult;
    s_nVoxMade = 0;
    s_Calls.clear();
    EXPECT_EQ(1, m_Bgm.Init(2, m_Ogg, m_Midi, 5, c.bDirectMusic));
    EXPECT_EQ(c.calls, Take());
    EXPECT_EQ(c.bOutside, m_Bgm.m_bOutsideMidi);
    EXPECT_EQ(2, s_nVoxMade);
    EXPECT_EQ(c.bOutside ? 0 : 2, m_Bgm.m_SmfPlayers.Size());
    EXPECT_EQ(5, m_Bgm.m_SlotTypes.Size());
    EXPECT_EQ((std::vector<int>{0, 0}), m_Bgm.m_ChannelStates.m_v);
    EXPECT_EQ(-1, m_Bgm.m_nCurrentSlot);
    EXPECT_TRUE(boxes.Boxes().empty());
    m_Bgm.Release();
    Calls released = Take();
    EXPECT_EQ(c.bOutside ? Calls({"v0.Release", "v1.Release", "g.CloseDevice"}) : Calls({"v0.Release", "v1.Release"}),
              released);
    cGgsDll::Shutdown();
  }
}

TEST_F(BgmTest, WithoutTheOggLibraryThereIsNoMusic) {
  guikit::MessageBoxRecorder boxes;
  s_bVoxThere = false;
  EXPECT_EQ(0, Init(1));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("oggの初期化に失敗！", boxes.Boxes()[0].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
  EXPECT_EQ(0, m_Bgm.m_bEnabled);
  // Every call does nothing and reports success.
  EXPECT_EQ(1, m_Bgm.SetSlot(0, "bgm\\a.ogg", 100));
  EXPECT_EQ(1, m_Bgm.Play(0, 0, 1, 0, 1));
  m_Bgm.Stop();
  EXPECT_EQ(Calls(), Take());
  EXPECT_EQ(1u, boxes.Boxes().size());
}

TEST_F(BgmTest, SetSlotSortsNamesByExtension) {
  ASSERT_EQ(1, Init(1));
  struct Case {
    const char* lpName;
    int nResult;
    int nType;
    const char* lpOgg;  // expected entries; the old ones are "old.ogg" 7 and "old.mid" 7
    int nOggVolume;
    const char* lpMidi;
    int nMidiVolume;
  } cases[] = {
      {"bgm\\a.ogg", 1, 1, "bgm\\a.ogg", 80, "old.mid", 7},
      {"bgm\\a.OGG", 1, 1, "bgm\\a.OGG", 80, "old.mid", 7},
      {"bgm\\a.mid", 1, 2, "old.ogg", 7, "bgm\\a.mid", 80},
      {"bgm\\a.MID", 1, 2, "old.ogg", 7, "bgm\\a.mid", 80},
      {"bgm\\a.Mid", 0, 0, "bgm\\a.Mid", 80, "bgm\\a.Mid", 80},
      {"bgm\\a.wav", 0, 0, "bgm\\a.wav", 80, "bgm\\a.wav", 80},
      {"bgm\\noext", 0, 0, "", 0, "", 0},
      {"bgm.d\\noext", 0, 0, "bgm.d\\noext", 80, "bgm.d\\noext", 80},
  };
  for (const Case& c : cases) {
    strcpy(m_Ogg[3].m_szName, "old.ogg");
    m_Ogg[3].m_nVolume = 7;
    strcpy(m_Midi[3].m_szName, "old.mid");
    m_Midi[3].m_nVolume = 7;
    m_Bgm.m_SlotTypes[3] = 1;
    EXPECT_EQ(c.nResult, m_Bgm.SetSlot(3, c.lpName, 80)) << c.lpName;
    EXPECT_EQ(c.nType, m_Bgm.m_SlotTypes[3]) << c.lpName;
    EXPECT_STREQ(c.lpOgg, m_Ogg[3].m_szName) << c.lpName;
    EXPECT_EQ(c.nOggVolume, m_Ogg[3].m_nVolume) << c.lpName;
    EXPECT_STREQ(c.lpMidi, m_Midi[3].m_szName) << c.lpName;
    EXPECT_EQ(c.nMidiVolume, m_Midi[3].m_nVolume) << c.lpName;
  }
  // A name that does not fit the table is refused, not cut.
  std::string strLong = "bgm\\" + std::string(300, 'x') + ".ogg";
  EXPECT_EQ(0, m_Bgm.SetSlot(3, strLong.c_str(), 80));
  EXPECT_STREQ("", m_Ogg[3].m_szName);
  EXPECT_EQ(Calls(), Take());
}

TEST_F(BgmTest, PlayCallsTheLibrariesInOrder) {
  ASSERT_EQ(1, Init(2));
  struct Case {
    const char* lpStep;
    const char* lpName;  // null: the slot keeps what it has
    int nVolume;
    int nChannel, nSlot, bLoop, bPauseOther, bForce;
    int nResult;
    Calls calls;
    int nState;  // of the channel afterwards
  } cases[] = {
      {"ogg at 99 %, looping", "bgm\\a.ogg", 99, 0, 0, 1, 0, 0, 1,
       {"v0.Reset", "v0.Load bgm\\a.ogg", "v0.SetVolume 0.99", "v0.SetLoop 2147483647", "v0.Play", "g.Status 20",
        "g.Stop 0"},
       1},
      {"same slot, no force", nullptr, 0, 0, 0, 1, 0, 0, 1, {}, 1},
      {"ogg type 1 stops MIDI even with pause-other", "bgm\\b.ogg", 100, 1, 1, 0, 1, 0, 1,
       {"v0.Stop", "v1.Reset", "v1.Load bgm\\b.ogg", "v1.SetLoop 0", "v1.Play", "g.Status 20", "g.Stop 0"},
       1},
      {"midi at 50 % pauses the song and stops the ogg", "bgm\\c.MID", 50, 0, 2, 1, 0, 0, 1,
       {"g.Status 20", "g.Pause", "g.AddList bgm\\c.mid 0 0", "g.SetMasterVolume -64", "g.Play 1 0 0 0 0",
        "v1.Stop"},
       2},
      {"either type, ogg found, pause-other pauses MIDI", "bgm\\d.wav", 100, 1, 3, 0, 1, 0, 1,
       {"v1.Reset", "v1.Load bgm\\d.wav", "v1.SetLoop 0", "v1.Play", "g.Status 20", "g.Pause"},
       1},
      {"either type, ogg missing, falls to MIDI under the same name", "bgm\\missing.wav", 100, 0, 4, 0, 0, 0, 0,
       {"v1.Stop", "v0.Reset", "v0.Load bgm\\missing.wav", "g.Status 20", "g.Pause", "g.Status 20", "g.Stop 0"},
       0},
      {"after a failure any slot starts", "bgm\\c.mid", 10, 1, 2, 0, 0, 0, 1,
       {"g.Status 20", "g.Pause", "g.AddList bgm\\c.mid 0 1", "g.SetMasterVolume -115", "g.Play 0 1 0 0 0"},
       2},
      {"midi file the library refuses", "bgm\\missing.mid", 100, 1, 0, 0, 0, 0, 0,
       {"g.Status 20", "g.Pause", "g.AddList bgm\\missing.mid 0 1", "g.Status 20", "g.Stop 0"}, 0},
  };
  for (const Case& c : cases) {
    if (c.lpName) m_Bgm.SetSlot(c.nSlot, c.lpName, c.nVolume);
    Take();
    EXPECT_EQ(c.nResult, m_Bgm.Play(c.nChannel, c.nSlot, c.bLoop, c.bPauseOther, c.bForce)) << c.lpStep;
    EXPECT_EQ(c.calls, Take()) << c.lpStep;
    EXPECT_EQ(c.nState, m_Bgm.m_ChannelStates[c.nChannel]) << c.lpStep;
    EXPECT_EQ(c.nResult ? c.nSlot : -1, m_Bgm.m_nCurrentSlot) << c.lpStep;
  }
}

TEST_F(BgmTest, StopKeepsTheSlotSoOnlyForceStartsItAgain) {
  ASSERT_EQ(1, Init(1));
  m_Bgm.SetSlot(0, "bgm\\a.ogg", 100);
  ASSERT_EQ(1, m_Bgm.Play(0, 0, 1, 0, 0));
  Take();
  m_Bgm.Stop();
  EXPECT_EQ(Calls({"g.Status 20", "g.Stop 0", "v0.Stop"}), Take());
  EXPECT_EQ(1, m_Bgm.Play(0, 0, 1, 0, 0));
  EXPECT_EQ(Calls(), Take());
  EXPECT_EQ(1, m_Bgm.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(Calls({"v0.Reset", "v0.Load bgm\\a.ogg", "v0.SetLoop 2147483647", "v0.Play", "g.Status 20", "g.Stop 0"}),
            Take());
}

TEST_F(BgmTest, OutsideMidiRemembersTheSongItPausesOrStops) {
  ASSERT_EQ(1, Init(2));
  m_Bgm.SetSlot(0, "bgm\\a.mid", 50);
  m_Bgm.SetSlot(1, "bgm\\b.mid", 100);
  ASSERT_EQ(1, m_Bgm.Play(1, 0, 1, 0, 0));
  EXPECT_EQ(1, m_Bgm.m_GgsPlay.m_nSongId);
  EXPECT_EQ(-64, m_Bgm.m_GgsPlay.m_nMasterVolume);
  // Not playing: nothing is remembered.
  ASSERT_EQ(1, m_Bgm.Play(0, 1, 1, 0, 0));
  EXPECT_EQ(0, m_Bgm.m_GgsPlay.m_nSavedPosition);
  // Playing at position 1234: the next start remembers song, position and volume.
  s_GgsStatus[0] = 1;
  s_GgsStatus[2] = 1234;
  m_Bgm.m_GgsPlay.m_nSongId = 1;
  m_Bgm.m_GgsPlay.m_nMasterVolume = -64;
  ASSERT_EQ(1, m_Bgm.Play(0, 1, 1, 0, 1));
  EXPECT_EQ(1, m_Bgm.m_GgsPlay.m_nSavedSongId);
  EXPECT_EQ(1234, m_Bgm.m_GgsPlay.m_nSavedPosition);
  EXPECT_EQ(-64, m_Bgm.m_GgsPlay.m_nSavedVolume);
  EXPECT_EQ(0, m_Bgm.m_GgsPlay.m_nMasterVolume);
}

TEST(BgmVolume, MasterVolumeFormula) {
  struct Case {
    int nPercent, nVolume;
  } cases[] = {{100, 0}, {50, -64}, {10, -115}, {0, -127}, {1, -126}, {99, -2}, {120, 25}};
  for (const Case& c : cases) EXPECT_EQ(c.nVolume, GgsMasterVolume(c.nPercent)) << c.nPercent;
}

TEST_F(BgmTest, ResumePicksUpByTheChannelState) {
  ASSERT_EQ(1, Init(2));
  m_Bgm.SetSlot(0, "bgm\\a.ogg", 100);
  m_Bgm.SetSlot(1, "bgm\\b.mid", 100);
  m_Bgm.SetSlot(2, "bgm\\c.ogg", 100);
  ASSERT_EQ(1, m_Bgm.Play(0, 0, 1, 0, 0));  // channel 0: OGG
  ASSERT_EQ(1, m_Bgm.Play(1, 1, 1, 0, 0));  // channel 1: MIDI, song 1
  m_Bgm.m_GgsPlay.m_nSavedSongId = 1;
  m_Bgm.m_GgsPlay.m_nSavedPosition = 777;
  m_Bgm.m_GgsPlay.m_nSavedVolume = -20;
  Take();
  struct Case {
    const char* lpStep;
    int nChannel, nSlot, bLoop, bPauseOther, bForce, nMode;
    Calls calls;
  } cases[] = {
      {"ogg from where it stopped", 0, 0, 1, 1, 0, 1,
       {"v0.SetLoop 2147483647", "v0.Play", "g.Status 20", "g.Pause"}},
      {"current slot, no force", 0, 0, 1, 0, 0, 1, {}},
      {"midi from the remembered place", 1, 1, 0, 0, 0, 1,
       {"g.SetMasterVolume -20", "g.Play 0 1 777 1000 0", "v0.Stop"}},
      {"ogg from the start", 0, 2, 0, 0, 0, 0,
       {"v0.SetLoop 0", "v0.SetPosition 0", "v0.Play", "g.Status 20", "g.Stop 0"}},
      {"midi from the start", 1, 1, 1, 0, 1, 0, {"g.Play 1 1 0 0 0", "v0.Stop"}},
      // Other modes take the pause-other flag as the resume value: 2 starts nothing.
      {"other mode, resume value 2", 0, 0, 0, 2, 1, 2, {"v0.SetLoop 0", "g.Status 20", "g.Pause"}},
      {"the current player is left alone", 0, 0, 0, 1, 1, 2, {"g.Status 20", "g.Pause"}},
  };
  for (const Case& c : cases) {
    m_Bgm.Resume(c.nChannel, c.nSlot, c.bLoop, c.bPauseOther, c.bForce, c.nMode);
    EXPECT_EQ(c.calls, Take()) << c.lpStep;
  }
  // A channel that started nothing silences everything.
  m_Bgm.m_ChannelStates[1] = 0;
  m_Bgm.Resume(1, 4, 0, 1, 0, 0);
  EXPECT_EQ(-1, m_Bgm.m_nCurrentSlot);
  EXPECT_EQ(Calls({"v0.Stop", "g.Status 20", "g.Pause"}), Take());
}

// The own MIDI player stands in when the outside library is missing.
class BgmOwnMidiTest : public BgmTest {
 protected:
  void SetUp() override {
    BgmTest::SetUp();
    s_bGgsThere = false;
    m_strFolder = guikit::MakeTempDir("bgm_midi");
    std::string file =
        audiotest::SmfHead(0, 1, 96) +
        audiotest::Track(kit::Bytes({0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}));
    m_strSong = kit::WriteFixture(m_strFolder + "\\song.mid", file);
  }
  std::string m_strFolder, m_strSong;
};

TEST_F(BgmOwnMidiTest, OwnPlayerStartsPausesAndIsReplaced) {
  ASSERT_EQ(1, Init(2));
  ASSERT_EQ(0, m_Bgm.m_bOutsideMidi);
  m_Bgm.SetSlot(0, m_strSong.c_str(), 40);
  m_Bgm.SetSlot(1, "bgm\\a.ogg", 100);
  m_Bgm.SetSlot(3, (m_strFolder + "\\missing.mid").c_str(), 100);

  ASSERT_EQ(1, m_Bgm.Play(1, 0, 1, 0, 0));
  cSmfPlay* lpPlayer = m_Bgm.m_SmfPlayers[1];
  ASSERT_NE(nullptr, lpPlayer);
  EXPECT_EQ(SMF_PLAYING, lpPlayer->m_nState);
  EXPECT_EQ(1, lpPlayer->m_bLoop);
  EXPECT_EQ(2, m_Bgm.m_ChannelStates[1]);

  // OGG of the "either" type with pause-other pauses the MIDI piece...
  m_Bgm.SetSlot(1, "bgm\\a.wav", 100);
  ASSERT_EQ(1, m_Bgm.Play(0, 1, 0, 1, 0));
  EXPECT_EQ(SMF_PAUSED, lpPlayer->m_nState);
  // ...and an OGG-only slot stops it.
  m_Bgm.SetSlot(4, "bgm\\b.ogg", 100);
  ASSERT_EQ(1, m_Bgm.Play(0, 4, 0, 1, 0));
  EXPECT_EQ(SMF_STOPPED, lpPlayer->m_nState);

  // A new MIDI piece on the other channel replaces the player: at most one exists.
  ASSERT_EQ(1, m_Bgm.Play(0, 0, 0, 0, 1));
  EXPECT_EQ(nullptr, m_Bgm.m_SmfPlayers[1]);
  ASSERT_NE(nullptr, m_Bgm.m_SmfPlayers[0]);
  EXPECT_EQ(0, m_Bgm.m_SmfPlayers[0]->m_bLoop);

  // A file that does not load: failure, and the failed player waits for the next call.
  EXPECT_EQ(0, m_Bgm.Play(0, 3, 0, 0, 0));
  ASSERT_NE(nullptr, m_Bgm.m_SmfPlayers[0]);
  EXPECT_EQ(nullptr, m_Bgm.m_SmfPlayers[0]->m_lpImage);
  EXPECT_EQ(-1, m_Bgm.m_nCurrentSlot);

  // The own player takes only the extension "mid".
  EXPECT_EQ(0, m_Bgm.SmfPlay(0, "bgm\\x.wav", 0));
  EXPECT_EQ((std::vector<cSmfPlay*>{nullptr, nullptr}), m_Bgm.m_SmfPlayers.m_v);

  m_Bgm.Release();
  EXPECT_EQ(0, m_Bgm.m_SmfPlayers.Size());
}

TEST_F(BgmOwnMidiTest, ResumeOfOwnMidiIsNotSupported) {
  ASSERT_EQ(1, Init(1));
  m_Bgm.SetSlot(0, m_strSong.c_str(), 100);
  ASSERT_EQ(1, m_Bgm.Play(0, 0, 0, 0, 0));
  m_Bgm.Stop();
  EXPECT_EQ(SMF_STOPPED, m_Bgm.m_SmfPlayers[0]->m_nState);
  Take();
  m_Bgm.Resume(0, 0, 0, 0, 1, 1);
  EXPECT_EQ(SMF_STOPPED, m_Bgm.m_SmfPlayers[0]->m_nState);
  EXPECT_EQ(Calls(), Take());  // no OGG player is current
}

}  // namespace
