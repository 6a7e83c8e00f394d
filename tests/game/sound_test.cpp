// Sound effects on the null sound device: loading, the buffer rings, volumes and
// the refused formats.
#include "game/engine/sound.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {

// 8-bit mono PCM at 22050 Hz: a quiet square wave of nMs milliseconds.
std::string Pcm8(int nMs) {
  std::string data;
  for (int i = 0; i < 22050 * nMs / 1000; ++i) data.push_back((char)((i / 25) % 2 ? 0x90 : 0x70));
  return data;
}

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("game_sound");
    m_hWnd = CreateWindowA("STATIC", "se", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(DSInit(m_hWnd, 22050, 8, 1)) << "no sound device: the entries' Wine home gives a null one (tools/wine-run.sh)";
  }
  void TearDown() override {
    DSRelease();
    g_SeTable.Clear();
    DestroyWindow(m_hWnd);
  }
  std::string Write(const char* lpName, const std::string& bytes) {
    std::string path = m_strDir + "\\" + lpName;
    kit::WriteFixture(path, bytes);
    return path;
  }
  static bool Playing(SeEntry& e, int nIndex) {
    DWORD dwStatus = 0;
    return SUCCEEDED(e.m_lpBuffers[nIndex]->GetStatus(&dwStatus)) && (dwStatus & DSBSTATUS_PLAYING);
  }
  std::string m_strDir;
  HWND m_hWnd = nullptr;
};

// An effect requested again restarts on the next buffer of its ring.
TEST_F(SoundTest, RingsPlayInTurn) {
  std::string path = Write("a.wav", kit::Wave(1, 16, 1, 22050, 8, Pcm8(2000)));
  for (int nCount : {1, 2, 3}) {
    SeEntry e;
    ASSERT_TRUE(DSDuplicateSe(&e, path.c_str(), nCount, 0));
    EXPECT_EQ(nCount, e.m_nBufferCount);
    EXPECT_STREQ(path.c_str(), e.m_szName);
    std::vector<int> positions;
    for (int i = 0; i < 4; ++i) {
      positions.push_back(e.m_nRingPos);
      DSPlaySe(&e, 0);
    }
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(i % nCount);
    EXPECT_EQ(expected, positions) << nCount;
    if (nCount == 2) {
      EXPECT_TRUE(Playing(e, 0) && Playing(e, 1)) << "two plays overlap";
    }
    if (nCount == 1) {
      EXPECT_TRUE(Playing(e, 0));
    }
    e.Release();
  }
}

// The start-up table: 18 system sounds, then database sounds 1, 2, ...; every
// effect loads once, a file that cannot be loaded stays silent.
TEST_F(SoundTest, LoadTableOfTheProject) {
  std::string good = Write("good.wav", kit::Wave(1, 16, 1, 22050, 8, Pcm8(100)));
  cSystem savedSystem = g_System;
  cDatabase savedDatabase = g_Database;
  g_System.m_vSoundEffect.Resize(18);
  for (int i = 0; i < 18; ++i) g_System.m_vSoundEffect[i] = i == 3 ? m_strDir + "\\missing.wav" : good;
  g_Database.m_Sounds.Resize(3);
  g_Database.m_Sounds[0].m_strPath = m_strDir + "\\zero.wav";
  g_Database.m_Sounds[1].m_strPath = good;
  g_Database.m_Sounds[2].m_strPath = Write("db2.wav", kit::Wave(1, 16, 1, 22050, 8, Pcm8(50)));
  VECTOR_CLASS<SeNameEntry> names;
  FillSeNameTable(&names);
  ASSERT_EQ(20, names.Size());
  EXPECT_STREQ(good.c_str(), names[17].m_szName) << "system sound 17 is entry 17";
  EXPECT_STREQ(good.c_str(), names[18].m_szName) << "database sound 1 is entry 18";
  EXPECT_STREQ((m_strDir + "\\db2.wav").c_str(), names[19].m_szName);
  for (const SeNameEntry& n : names) {
    EXPECT_EQ(1, n.m_nCount);
    EXPECT_EQ(0, n.m_nVolume);
  }
  g_SeTable.Clear();
  g_SeTable.Resize(names.Size());
  EXPECT_EQ(1, DSLoadSeTable(&g_SeTable, &names, VolumeStepToDb(5)));
  for (int i = 0; i < names.Size(); ++i) {
    SeEntry& e = g_SeTable[i];
    if (i == 3) {
      EXPECT_EQ(nullptr, e.m_lpBuffers);
      DSPlaySe(&e, 0);  // silent, no harm
      continue;
    }
    ASSERT_NE(nullptr, e.m_lpBuffers) << i;
    EXPECT_EQ(-500, DSGetVolume(&e, 0)) << i;
  }
  // Loaded entries are not loaded again.
  IDirectSoundBuffer* lpFirst = g_SeTable[0].m_lpBuffers[0];
  DSLoadSeTable(&g_SeTable, &names, 0);
  EXPECT_EQ(lpFirst, g_SeTable[0].m_lpBuffers[0]);

  // Cursor sounds: one per moved axis asked for.
  int nBefore = g_SeTable[0].m_nRingPos;
  struct Case {
    int nDir, nAxes, nPlays;
  } cases[] = {{1, 1, 1}, {4, 1, 0}, {8, 2, 1}, {2 | 8, 3, 2}, {2 | 8, 1, 1}, {0, 3, 0}};
  g_SeTable[0].Release();
  ASSERT_TRUE(DSDuplicateSe(&g_SeTable[0], good.c_str(), 5, 0));
  for (const Case& c : cases) {
    nBefore = g_SeTable[0].m_nRingPos;
    PlayCursorSe(c.nDir, c.nAxes, 0);
    EXPECT_EQ((nBefore + c.nPlays) % 5, g_SeTable[0].m_nRingPos) << c.nDir << " axes " << c.nAxes;
  }
  PlayCursorSe(1, 1, 20);  // beyond the table: nothing
  g_System = savedSystem;
  g_Database = savedDatabase;
}

TEST_F(SoundTest, VolumesAreClamped) {
  std::string path = Write("v.wav", kit::Wave(1, 16, 1, 22050, 8, Pcm8(100)));
  SeEntry e;
  ASSERT_TRUE(DSDuplicateSe(&e, path.c_str(), 2, -9800));
  EXPECT_EQ(-9800, DSGetVolume(&e, 1));
  EXPECT_EQ(-10000, DSSetVolume(&e, 0, -500, 1));
  EXPECT_EQ(-10000, DSGetVolume(&e, 0));
  EXPECT_EQ(0, DSSetVolume(&e, 1, 300, 0));
  EXPECT_EQ(0, DSSetVolume(&e, 2, -100, 0)) << "no such buffer";
  EXPECT_EQ(0, DSGetVolume(&e, 2));
  e.Release();
  const int kSteps[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(kSteps[i], VolumeStepToDb(i));
  EXPECT_EQ(0, VolumeStepToDb(99)) << "a step from a damaged options file stays in the table";
  EXPECT_EQ(-10000, VolumeStepToDb(-3));
}

// Only PCM that a sound buffer takes loads; a format block longer than 18 bytes, and
// a data chunk longer than the file or empty, are refused.
TEST_F(SoundTest, FormatsThatAreRefused) {
  guikit::ReportLogFile log("game_sound_log");
  const char* const kPcmOnly = " の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。\n";
  const char* const kBadFormat =
      " の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。\n";
  const char* const kBadFile = " の読み込みに失敗しました…\n不正なファイルです。\n";
  // A data chunk that claims more bytes than the file holds.
  auto Claiming = [](unsigned nBytes) {
    std::string bytes = kit::Wave(1, 16, 1, 22050, 8, Pcm8(10));
    return bytes.replace(40, 4, kit::Le32(nBytes));
  };
  struct Case {
    const char* lpName;
    std::string bytes;
    bool bLoads;
    const char* lpMessage;  // after the path
  } cases[] = {
      {"pcm16.wav", kit::Wave(1, 16, 1, 22050, 8, Pcm8(10)), true, nullptr},
      {"pcm18.wav", kit::Wave(1, 18, 1, 22050, 8, Pcm8(10)), true, nullptr},
      {"pcm20.wav", kit::Wave(1, 20, 1, 22050, 8, Pcm8(10)), false, kBadFormat},
      {"adpcm.wav", kit::Wave(0x11, 16, 1, 22050, 4, Pcm8(10)), false, kPcmOnly},
      {"text.wav", "not a wave file at all", false, kBadFile},
      {"huge.wav", Claiming(0x80000000u), false, kBadFile},
      {"all.wav", Claiming(0xFFFFFFFFu), false, kBadFile},
      {"long.wav", Claiming(22050 / 100 + 1), false, kBadFile},
      {"empty.wav", kit::Wave(1, 16, 1, 22050, 8, ""), false, kBadFile},
      {"mono3.wav", kit::Wave(1, 16, 3, 22050, 8, Pcm8(10)), false, kBadFormat},
      {"bits12.wav", kit::Wave(1, 16, 1, 22050, 12, Pcm8(10)), false, kBadFormat},
      {"rate0.wav", kit::Wave(1, 16, 1, 0, 8, Pcm8(10)), false, kBadFormat},
      {"short.wav", kit::Wave(1, 14, 1, 22050, 8, Pcm8(10)), false, kBadFormat},
  };
  std::string expectedLog;
  for (const Case& c : cases) {
    std::string path = Write(c.lpName, c.bytes);
    WAVE_DATA wave;
    EXPECT_EQ(c.bLoads, DSLoadWave(path.c_str(), &wave)) << c.lpName;
    if (c.bLoads) {
      EXPECT_EQ(22050u / 100, wave.m_nSize) << c.lpName;
    }
    DSFreeWave(&wave);
    if (c.lpMessage) expectedLog += path + c.lpMessage;
    SeEntry e;
    EXPECT_EQ(c.bLoads, DSDuplicateSe(&e, path.c_str(), 1, 0));
    if (c.lpMessage) expectedLog += path + c.lpMessage;
    DSPlaySe(&e, 0);
    e.Release();
  }
  // The log is written in text mode.
  std::string expectedText;
  for (char ch : expectedLog) expectedText += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  EXPECT_EQ(expectedText, log.Text());
}

}  // namespace
