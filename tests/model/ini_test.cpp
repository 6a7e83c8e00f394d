// System.ini: the reader against the key list of the system settings.
#include "base/log.h"
#include "model/globals.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace {


// The eight words in record order.
std::vector<int> Words(const cSystemIniSettings& s) {
  return {s.m_nDirect3D, s.m_nWindowMode, s.m_nColor, s.m_nFrameRate, s.m_nVSync,
          s.m_nShowFps, s.m_nEnglish, s.m_nMidiDirectMusic};
}

// Defaults of the default key list, in record order.
const std::vector<int> kDefaults = {1, 2, 0, 60, 2, 2, 0, 1};

class IniTest : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = guikit::MakeTempDir("ini");
    m_strPath = m_strDir + "\\System.ini";
    CreateReportLog((m_strDir + "\\Report.txt").c_str());
  }
  void TearDown() override { g_ReportLogPath[0] = '\0'; }
  // Reads the text with the start-up sequence; returns the reader's result.
  int Load(const std::string& text, cSystemIniSettings* lpOut) {
    kit::WriteFixture(m_strPath, text);
    return LoadSystemIni(m_strPath.c_str(), lpOut, &m_Sys.m_vIni);
  }
  cSystem m_Sys;
  std::string m_strDir, m_strPath;
};

TEST_F(IniTest, LinesOfAFile) {
  struct {
    const char* lpName;
    std::string text;
    int nResult;
    std::vector<int> vWords;
  } cases[] = {
      {"full file", "WindowMode=0\nColor=16\nVSync=1\nFrameRate=30\nShowFps=0\nEnglish=1\nMidi_DirectMusic=0\nExit\n",
       1, {1, 0, 16, 30, 1, 0, 1, 0}},
      {"any order", "Midi_DirectMusic=0\nFrameRate=45\nWindowMode=1\nExit\n", 1, {1, 1, 0, 45, 2, 2, 0, 0}},
      {"comment after value", "FrameRate=45 // frames\nExit\n", 1, {1, 2, 0, 45, 2, 2, 0, 1}},
      {"comment after slash", "FrameRate=50/max 60\nExit\n", 1, {1, 2, 0, 50, 2, 2, 0, 1}},
      {"blank after equals", "FrameRate= 30\nExit\n", 1, {1, 2, 0, 0, 2, 2, 0, 1}},
      {"blanks and CR in key", " Window\tMode =0\r\nExit\r\n", 1, {1, 0, 0, 60, 2, 2, 0, 1}},
      {"comment lines", "; settings\n// more\n[System]\nColor=32\nExit\n", 1, {1, 2, 32, 60, 2, 2, 0, 1}},
      {"unknown and wrong case", "Fullscreen=1\nwindowmode=0\nColor=16\nExit\n", 1, {1, 2, 16, 60, 2, 2, 0, 1}},
      {"numbers", "WindowMode=-3\nColor=+8\nVSync=abc\nFrameRate=12fps\nExit\n", 1, {1, -3, 8, 12, 0, 2, 0, 1}},
      {"value too big for an int", "FrameRate=99999999999\nExit\n", 1, {1, 2, 0, 2147483647, 2, 2, 0, 1}},
      {"last key wins", "Color=16\nColor=32\nExit\n", 1, {1, 2, 32, 60, 2, 2, 0, 1}},
      {"lines after Exit", "Color=16\nExit\nColor=32\n", 1, {1, 2, 16, 60, 2, 2, 0, 1}},
      {"NUL in a key ends the file", std::string("Color=16\nVS\0ync=1\n", 18), 1, {1, 2, 16, 60, 2, 2, 0, 1}},
      {"Exit without line feed", "WindowMode=1\nExit", 0, kDefaults},
      {"no Exit line", "WindowMode=1\nColor=16\n", 0, kDefaults},
      {"end inside a value", "Color=16\nWindowMode=1", 0, kDefaults},
      {"empty file", "", 0, kDefaults},
  };
  for (auto& c : cases) {
    cSystemIniSettings s;
    EXPECT_EQ(c.nResult, Load(c.text, &s)) << c.lpName;
    EXPECT_EQ(c.vWords, Words(s)) << c.lpName;
  }
}

TEST_F(IniTest, TwoLineFileAndItsEnd) {
  cSystemIniSettings s;
  EXPECT_EQ(1, Load("WindowMode=1\nExit\n", &s));
  EXPECT_EQ(1, s.m_nWindowMode);
  EXPECT_EQ(0, Load("WindowMode=1\nExit", &s));
  EXPECT_EQ(2, s.m_nWindowMode);
  EXPECT_EQ(0, Load("WindowMode=1\n", &s));
  EXPECT_EQ(2, s.m_nWindowMode);
}

TEST_F(IniTest, MissingFileGivesDefaults) {
  cSystemIniSettings s;
  s.m_nColor = 99;
  std::string strMissing = m_strDir + "\\Nothing.ini";
  EXPECT_EQ(0, LoadSystemIni(strMissing.c_str(), &s, &m_Sys.m_vIni));
  EXPECT_EQ(kDefaults, Words(s));
  EXPECT_EQ(0, ReadSystemIni(strMissing.c_str(), &s, &m_Sys.m_vIni));
}

TEST_F(IniTest, KeyListDecidesKeysAndPlaces) {
  // Distinct defaults show which list position feeds which word.
  for (int i = 0; i < 7; ++i) m_Sys.m_vIni[i].m_nDefault = 10 + i;
  cSystemIniSettings s;
  s.m_nDirect3D = 0;
  SetSystemIniDefaults(&s, &m_Sys.m_vIni);
  EXPECT_EQ((std::vector<int>{1, 10, 11, 13, 12, 14, 15, 16}), Words(s));

  // A renamed key: the new text is read, the old one ignored.
  m_Sys.m_vIni[0].m_strKey = "Mode";
  EXPECT_EQ(1, Load("WindowMode=7\nMode=3\nExit\n", &s));
  EXPECT_EQ(3, s.m_nWindowMode);

  // The first equal key in list order takes the value; positions past 6 fill nothing.
  m_Sys.m_vIni[2].m_strKey = "Mode";
  cIni extra;
  extra.Set("Extra", 5);
  m_Sys.m_vIni.PushBack(extra);
  EXPECT_EQ(1, Load("Mode=4\nExtra=9\nExit\n", &s));
  EXPECT_EQ((std::vector<int>{1, 4, 11, 13, 12, 14, 15, 16}), Words(s));
}

TEST_F(IniTest, ShortKeyListIsReported) {
  m_Sys.m_vIni.Resize(5);
  cSystemIniSettings s;
  SetSystemIniDefaults(&s, &m_Sys.m_vIni);
  EXPECT_NE(std::string::npos, guikit::ReadFileBytes(m_strDir + "\\Report.txt").find("err V[5] ( 5 ,"));
  // The reader itself only matches the keys the list has.
  EXPECT_EQ(1, Load("WindowMode=0\nEnglish=1\nExit\n", &s));
  EXPECT_EQ(0, s.m_nWindowMode);
}

TEST_F(IniTest, LongLinesDoNotOverflow) {
  std::string strLongKey(SYSTEM_INI_MAX_TOKEN + 1, 'K');
  std::string strLongValue(SYSTEM_INI_MAX_TOKEN + 1, '7');
  std::string strHuge(1 << 20, 'x');
  struct {
    const char* lpName;
    std::string text;
    int nResult;
  } cases[] = {
      {"longest key", std::string(SYSTEM_INI_MAX_TOKEN, 'K') + "=1\nColor=16\nExit\n", 1},
      {"longest value", "Color=" + std::string(SYSTEM_INI_MAX_TOKEN - 2, '0') + "16\nExit\n", 1},
      {"key one byte longer", strLongKey + "=1\nExit\n", 0},
      {"value one byte longer", "Color=" + strLongValue + "\nExit\n", 0},
      {"line of a megabyte", strHuge + "\nExit\n", 0},
      {"long key of blanks", std::string(1 << 16, ' ') + "Color=16\nExit\n", 1},
  };
  for (auto& c : cases) {
    cSystemIniSettings s;
    EXPECT_EQ(c.nResult, Load(c.text, &s)) << c.lpName;
    EXPECT_EQ(c.nResult ? 16 : 0, s.m_nColor) << c.lpName;
  }
}

TEST_F(IniTest, ReadingStopsAfter10000Lines) {
  std::string strJunk;
  for (int i = 0; i < 9999; ++i) strJunk += "x\n";
  cSystemIniSettings s;
  // The 10000th line is still read, the 10001st no longer; no Exit is needed.
  EXPECT_EQ(1, Load(strJunk + "Color=16\n", &s));
  EXPECT_EQ(16, s.m_nColor);
  EXPECT_EQ(1, Load(strJunk + "x\nColor=16\n", &s));
  EXPECT_EQ(0, s.m_nColor);
  // A value line counts as one line.
  EXPECT_EQ(1, Load(strJunk + "Color=16 WindowMode=1\n", &s));
  EXPECT_EQ(16, s.m_nColor);
  EXPECT_EQ(2, s.m_nWindowMode);
}

TEST(IniText, FailureMessageIsShiftJis) {
  EXPECT_STREQ(
      "\x53\x79\x73\x74\x65\x6d\x2e\x69\x6e\x69\x20\x82\xcc\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x82\xc9\x8e\xb8\x94\x73"
      "\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x49\x0a\x53\x79\x73\x74\x65\x6d\x2e\x69\x6e\x69\x20\x82\xcc\x83\x6f\x81"
      "\x5b\x83\x57\x83\x87\x83\x93\x82\xaa\x8c\xc3\x82\xa2\x89\xc2\x94\x5c\x90\xab\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
      "\x82\xb7\x81\x42",
      g_lpSystemIniFailedMessage);
}

}  // namespace
