// Sound previews through MCI devices on the null sound device.
#include <cstring>

#include "audio/mcisound.h"
#include "tests/audio/audio_test_util.h"
#include "tests/kit/bytes.h"

namespace {

// 16-bit mono PCM at 22050 Hz, nMs milliseconds of a quiet square wave.
std::string WaveFile(int nMs) {
  unsigned nFrames = 22050u * nMs / 1000;
  std::string data;
  for (unsigned i = 0; i < nFrames; ++i) data += kit::Le16((i / 25) % 2 ? 0x0400 : 0xFC00);
  return kit::Wave(1, 16, 1, 22050, 16, data);
}

MCIERROR Mode(MCIDEVICEID nId, DWORD* lpMode) {
  MCI_STATUS_PARMS status = {};
  status.dwItem = MCI_STATUS_MODE;
  MCIERROR nError = mciSendCommandA(nId, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
  *lpMode = (DWORD)status.dwReturn;
  return nError;
}

bool IsPlaying(const cMciSound& mci, int nDevice) {
  DWORD nMode = 0;
  return mci.m_lpDevices[nDevice].wDeviceID && Mode(mci.m_lpDevices[nDevice].wDeviceID, &nMode) == 0 &&
         nMode == MCI_MODE_PLAY;
}

class MciSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("mci");
    for (const char* lpName : {"w0.wav", "w3.wav", "free.wav", "a.wav", "b.wav"})
      kit::WriteFixture(m_strDir + "\\" + lpName, WaveFile(3000));
    kit::WriteFixture(m_strDir + "\\song.mid",
                      audiotest::SmfHead(0, 1, 96) + audiotest::Track(kit::Bytes({0x00, 0xFF, 0x2F, 0x00})));
    const char* names[] = {"w0.wav", "missing1.wav", "missing2.wav", "w3.wav", "free.wav"};
    for (int i = 0; i < 5; ++i) m_Names[i] = m_strDir + "\\" + names[i];
    for (int i = 0; i < 5; ++i) m_lpList[i] = m_Names[i].c_str();
    m_lpList[5] = nullptr;
  }
  int PlayFile(const std::string& strName) {
    snprintf(m_szPath, sizeof(m_szPath), "%s\\%s", m_strDir.c_str(), strName.c_str());
    return m_Mci.PlayFile(nullptr, EDITOR_PREVIEW_DEVICE, m_szPath, 0);
  }

  std::string m_strDir;
  std::string m_Names[5];
  const char* m_lpList[6];
  char m_szPath[MAX_PATH];
  cMciSound m_Mci;
};

TEST_F(MciSoundTest, WavPreviewOpensAndPlays) {
  m_Mci.Start();
  ASSERT_TRUE(m_Mci.Init("waveaudio", m_lpList));
  ASSERT_EQ(5, m_Mci.m_nCount);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(i == 1 || i == 2, m_Mci.m_lpDevices[i].wDeviceID == 0) << i;

  ASSERT_EQ(1, PlayFile("a.wav"));
  EXPECT_EQ(EDITOR_PREVIEW_DEVICE, m_Mci.m_nCurrent);
  EXPECT_TRUE(IsPlaying(m_Mci, 4));
  EXPECT_FALSE(IsPlaying(m_Mci, 0));

  // A second preview stops the first before loading its own file.
  ASSERT_EQ(1, PlayFile("b.wav"));
  EXPECT_TRUE(IsPlaying(m_Mci, 4));

  m_Mci.Stop(0);
  EXPECT_EQ(-1, m_Mci.m_nCurrent);
  EXPECT_FALSE(IsPlaying(m_Mci, 4));
}

TEST_F(MciSoundTest, RefusesOtherExtensionsAndMissingFiles) {
  m_Mci.Start();
  ASSERT_TRUE(m_Mci.Init("waveaudio", m_lpList));
  for (const char* lpName : {"a.Wav", "a.wAV", "a", "a.mp3", "song.Mid", "missing.wav"}) {
    EXPECT_EQ(0, PlayFile(lpName)) << lpName;
    EXPECT_FALSE(IsPlaying(m_Mci, 4)) << lpName;
  }
  EXPECT_EQ(1, PlayFile("a.WAV"));
  EXPECT_TRUE(IsPlaying(m_Mci, 4));
}

TEST_F(MciSoundTest, MidiPreviewClosesEveryDeviceAndWavStillWorks) {
  m_Mci.Start();
  ASSERT_TRUE(m_Mci.Init("waveaudio", m_lpList));
  ASSERT_EQ(1, PlayFile("a.wav"));
  MCIDEVICEID nOld[5];
  for (int i = 0; i < 5; ++i) nOld[i] = m_Mci.m_lpDevices[i].wDeviceID;
  ASSERT_NE(0, nOld[0]);

  // Wine's sequencer opens the file although there is no MIDI driver here. It gets
  // the lowest free id, the one device 0 gave back when the table was closed.
  EXPECT_EQ(1, PlayFile("song.MID"));
  EXPECT_EQ(m_strDir + "\\song.mid", m_szPath);
  EXPECT_EQ(nOld[0], m_Mci.m_lpDevices[4].wDeviceID);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nOld[i], m_Mci.m_lpDevices[i].wDeviceID) << "records keep their old ids";
  DWORD nMode;
  for (int i : {3, 4}) {
    ASSERT_NE(0, nOld[i]);
    EXPECT_EQ((MCIERROR)MCIERR_INVALID_DEVICE_ID, Mode(nOld[i], &nMode)) << "device " << i << " is closed";
  }

  ASSERT_EQ(1, PlayFile("b.wav"));
  EXPECT_TRUE(IsPlaying(m_Mci, 4));
}

TEST_F(MciSoundTest, DisabledDoesNothingAndSucceeds) {
  EXPECT_TRUE(m_Mci.Init("waveaudio", m_lpList));  // before Start
  EXPECT_EQ(0, m_Mci.m_nCount);
  EXPECT_EQ(1, PlayFile("a.wav"));
  m_Mci.Start();
  EXPECT_EQ(0, PlayFile("a.wav")) << "enabled, but no device table yet";
  ASSERT_TRUE(m_Mci.Init("waveaudio", m_lpList));
  m_Mci.Shutdown();
  EXPECT_EQ(nullptr, m_Mci.m_lpDevices);
  EXPECT_EQ(1, PlayFile("xyz"));
}

}  // namespace
