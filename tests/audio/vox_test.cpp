// The outside libraries come only from the program's folder, and our Vox.dll plays
// OGG files on the null sound device of the test machine, refuses damaged ones at
// once, and its decoder gives every sample of a valid file.
#include <cmath>
#include <cstring>

#include "audio/bgm.h"
#include "audio/outside.h"
#include "audio/vox/oggdecode.h"
#include "tests/audio/audio_test_util.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"

namespace {

const char kTone[] = SKARN_TEST_DATA "/tone.ogg";  // 0.6 s, 440 Hz, mono

std::wstring ProgramFolder() {
  wchar_t szModule[MAX_PATH];
  GetModuleFileNameW(nullptr, szModule, MAX_PATH);
  std::wstring str(szModule);
  return str.substr(0, str.find_last_of(L'\\') + 1);
}

TEST(OutsideLibrary, ComesOnlyFromTheProgramFolder) {
  EXPECT_EQ(ProgramFolder() + L"GuruGuruSMF4.dll", ProgramFolderPath(L"GuruGuruSMF4.dll"));
  // A loadable DLL under the MIDI library's name in the current (project) folder.
  std::string strProject = guikit::MakeTempDir("project_with_dll");
  ASSERT_TRUE(CopyFileW((ProgramFolder() + L"Vox.dll").c_str(),
                        std::wstring(strProject.begin(), strProject.end()).append(L"\\GuruGuruSMF4.dll").c_str(), FALSE));
  {
    kit::CurrentFolderScope in(strProject);
    HMODULE hSearched = LoadLibraryA("GuruGuruSMF4.dll");  // the search path would take it
    EXPECT_NE(nullptr, hSearched);
    if (hSearched) FreeLibrary(hSearched);
    OUTSIDE_LIBRARY_CLASS midi;
    EXPECT_EQ(0, midi.Open("GuruGuruSMF4.dll"));
    EXPECT_EQ(0, cGgsDll::Instance()->IsLoaded());
    cGgsDll::Shutdown();
    OUTSIDE_LIBRARY_CLASS vox;
    EXPECT_EQ(1, vox.Open("Vox.dll"));
    EXPECT_NE(nullptr, vox.Find("CreateVox"));
  }
}

// A player of the Vox.dll beside the tests, the library opened in *lpLib; null
// when the library or its factory is not there.
IVoxPlayer* NewPlayer(OUTSIDE_LIBRARY_CLASS* lpLib) {
  if (lpLib->Open("Vox.dll") != 1) return nullptr;
  VOX_CREATE_PROC lpfnCreate = reinterpret_cast<VOX_CREATE_PROC>(reinterpret_cast<void*>(lpLib->Find("CreateVox")));
  return lpfnCreate ? lpfnCreate() : nullptr;
}

TEST(VoxDll, PlayerLoadsPlaysAndStops) {
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  std::string strNotOgg = kit::WriteFixture(guikit::MakeTempDir("vox") + "\\not.ogg", "OggS but not really");
  EXPECT_FALSE(lpPlayer->Load(strNotOgg.c_str()));
  EXPECT_FALSE(lpPlayer->Load(SKARN_TEST_DATA "/missing.ogg"));
  lpPlayer->Play();  // nothing loaded: nothing happens
  lpPlayer->Stop();

  ASSERT_TRUE(lpPlayer->Load(kTone));
  lpPlayer->SetVolume(0.5f);
  lpPlayer->SetLoop(2147483647);
  lpPlayer->Play();
  Sleep(300);
  lpPlayer->Stop();
  lpPlayer->SetPosition(0.0f);
  lpPlayer->Play();
  lpPlayer->Play();  // already playing
  Sleep(100);
  lpPlayer->Reset();  // stops and forgets the file
  lpPlayer->Play();
  ASSERT_TRUE(lpPlayer->Load(kTone));
  lpPlayer->SetLoop(0);
  lpPlayer->Play();
  Sleep(900);  // past the end of the piece
  lpPlayer->Play();
  lpPlayer->Release();
}

// Damaged files that crashed or held a decoder, each minimized where that was quick.
struct DAMAGED_OGG {
  const char* lpName;
  const char* lpFault;  // what the old decoder did
};

void PrintTo(const DAMAGED_OGG& c, std::ostream* lpOut) { *lpOut << c.lpName; }

const DAMAGED_OGG kDamagedOggs[] = {
    {"title-crash-min.ogg", "comment header broken: the set-up's clean-up freed a list never made"},
    {"comment-count.ogg", "a comment count too large to allocate: the clean-up went through the missing list"},
    {"comment-length.ogg", "a comment length too large to allocate: the clean-up freed entries never made"},
    {"comment-count-slow.ogg", "a comment count past the packet: millions of empty comments allocated"},
    {"codebook-setup.ogg", "the reference decoder unmended: a codebook that failed to build, used at the next set-up"},
};

class VoxDamaged : public testing::TestWithParam<DAMAGED_OGG> {};

// Processor time of this thread in milliseconds: the machine may be busy.
double ThreadCpuMs() {
  FILETIME ftCreate, ftExit, ftKernel, ftUser;
  GetThreadTimes(GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser);
  ULARGE_INTEGER k = {{ftKernel.dwLowDateTime, ftKernel.dwHighDateTime}};
  ULARGE_INTEGER u = {{ftUser.dwLowDateTime, ftUser.dwHighDateTime}};
  return (k.QuadPart + u.QuadPart) / 10000.0;
}

TEST_P(VoxDamaged, LoadRefusesItAtOnce) {
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  std::string strPath = std::string(SKARN_TEST_DATA "/damaged_ogg/") + GetParam().lpName;
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPath.c_str())) << strPath;
  // As the music manager loads a piece: reset, load, loop, position, play.
  lpPlayer->Reset();
  double dStart = ThreadCpuMs();
  DWORD dwStart = GetTickCount();
  EXPECT_FALSE(lpPlayer->Load(strPath.c_str())) << GetParam().lpFault;
  EXPECT_LT(ThreadCpuMs() - dStart, 1000.0) << "processor time of the load";
  EXPECT_LT(GetTickCount() - dwStart, 30000u) << "wall time of the load";
  lpPlayer->SetLoop(2147483647);
  lpPlayer->SetPosition(0.0f);
  lpPlayer->Play();  // nothing loaded: nothing happens
  lpPlayer->Stop();
  // The player still takes a valid file afterwards.
  EXPECT_TRUE(lpPlayer->Load(kTone));
  lpPlayer->Release();
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, VoxDamaged, testing::ValuesIn(kDamagedOggs));

// The decoder of Vox.dll on valid files: the length in frames, the channels after
// the mix-down, and a tone's pitch from its zero crossings. A chained file plays
// its links one after the other.
struct VALID_OGG {
  const char* lpName;
  int nChannels;    // after the mix-down
  int nRate;
  long long nFrames;
  int nHz;          // the first channel's pitch (its zero crossings), 0: not checked
};

void PrintTo(const VALID_OGG& c, std::ostream* lpOut) { *lpOut << c.lpName; }

const VALID_OGG kValidOggs[] = {
    {"tone.ogg", 1, 22050, 13230, 440},
    {"ogg/stereo44k.ogg", 2, 44100, 35280, 0},
    {"ogg/six22k.ogg", 2, 22050, 6615, 0},
    {"ogg/mono8k.ogg", 1, 8000, 3200, 0},
    {"ogg/chained.ogg", 1, 22050, 13230 + 3200, 0},  // tone.ogg, then mono8k.ogg
};

class OggDecoderValid : public testing::TestWithParam<VALID_OGG> {};

TEST_P(OggDecoderValid, DecodesEverySample) {
  const VALID_OGG& c = GetParam();
  std::string strBytes = guikit::ReadFileBytes(std::string(SKARN_TEST_DATA "/") + c.lpName);
  ASSERT_FALSE(strBytes.empty());
  unsigned char* lpBytes = (unsigned char*)malloc(strBytes.size());
  ASSERT_NE(nullptr, lpBytes);
  memcpy(lpBytes, strBytes.data(), strBytes.size());
  cOggDecoder decoder;
  ASSERT_TRUE(decoder.Open(lpBytes, strBytes.size()));
  EXPECT_EQ(c.nChannels, decoder.Channels());
  EXPECT_EQ(c.nRate, decoder.Rate());
  std::vector<short> vSamples;
  short buffer[4096 * 2];
  long long nFrames = 0;
  double dPeak = 0;
  for (int n; (n = decoder.Read(buffer, 4096, 1.0f)) > 0;) {
    nFrames += n;
    vSamples.insert(vSamples.end(), buffer, buffer + n * decoder.Channels());
  }
  EXPECT_EQ(c.nFrames, nFrames);
  for (short n : vSamples) dPeak = std::max(dPeak, std::fabs((double)n));
  EXPECT_GT(dPeak, 1000.0) << "the samples are sound, not silence";
  if (c.nHz) {
    int nCrossings = 0;
    for (size_t i = decoder.Channels(); i < vSamples.size(); i += decoder.Channels())
      nCrossings += (vSamples[i - decoder.Channels()] < 0) != (vSamples[i] < 0);
    double dHz = nCrossings / 2.0 / ((double)nFrames / c.nRate);
    EXPECT_NEAR(c.nHz, dHz, c.nHz * 0.05);
  }
  // Back to the start: the same first frames again.
  ASSERT_TRUE(decoder.SeekFrame(0));
  ASSERT_GT(decoder.Read(buffer, 64, 1.0f), 0);
  EXPECT_EQ(0, memcmp(buffer, vSamples.data(), 16 * sizeof(short)));
}

INSTANTIATE_TEST_SUITE_P(Files, OggDecoderValid, testing::ValuesIn(kValidOggs));

TEST(VoxDll, MusicManagerPlaysOggWithTheRealLibraries) {
  guikit::MessageBoxRecorder boxes;
  BgmOggEntry ogg[1] = {};
  BgmMidiEntry midi[1] = {};
  cBgmManager bgm;
  ASSERT_EQ(1, bgm.Init(1, ogg, midi, 1, 1));
  EXPECT_EQ(0, bgm.m_bOutsideMidi);  // no GuruGuruSMF4.dll here: the own player serves MIDI
  EXPECT_EQ(1, bgm.SetSlot(0, kTone, 60));
  EXPECT_EQ(1, bgm.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(0, bgm.m_VoxPlay.m_nCurrent);
  Sleep(300);
  bgm.Stop();
  EXPECT_EQ(-1, bgm.m_VoxPlay.m_nCurrent);
  EXPECT_EQ(1, bgm.Play(0, 0, 0, 0, 1));
  Sleep(100);
  EXPECT_EQ(1, bgm.SetSlot(0, SKARN_TEST_DATA "/missing.ogg", 100));
  EXPECT_EQ(0, bgm.Play(0, 0, 0, 0, 1));
  bgm.Release();
  cGgsDll::Shutdown();
  EXPECT_EQ(nullptr, bgm.m_VoxPlay.m_lpPlayers);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
