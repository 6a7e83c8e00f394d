// The outside libraries come only from the program's folder, and our Vox.dll plays
// OGG files on the null sound device of the test machine, refuses damaged ones at
// once, seeks in them without harm, refuses valid files of costly shapes at once or
// plays them within the bounds, plays files larger than the memory bound through
// their handle, held while the piece is loaded, reads a file that changes while
// it plays safely, and its decoder gives every sample of a valid file.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "audio/bgm.h"
#include "audio/outside.h"
#include "audio/vox/oggdecode.h"
#include "audio/vox/oggfile.h"
#include "base/log.h"
#include "tests/audio/audio_test_util.h"
#include "tests/audio/oggmake.h"
#include "tests/kit/bytes.h"
#include "tests/kit/folder_scope.h"
#include "tests/kit/robust.h"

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

// Files that crashed or held a decoder, each minimized where that was quick, and
// valid files refused on purpose.
struct DAMAGED_OGG {
  const char* lpName;   // under the test data
  const char* lpFault;  // what the old decoder did
};

void PrintTo(const DAMAGED_OGG& c, std::ostream* lpOut) { *lpOut << c.lpName; }

const DAMAGED_OGG kDamagedOggs[] = {
    {"damaged_ogg/title-crash-min.ogg", "comment header broken: the set-up's clean-up freed a list never made"},
    {"damaged_ogg/comment-count.ogg", "a comment count too large to allocate: the clean-up went through the missing list"},
    {"damaged_ogg/comment-length.ogg", "a comment length too large to allocate: the clean-up freed entries never made"},
    {"damaged_ogg/comment-count-slow.ogg", "a comment count past the packet: millions of empty comments allocated"},
    {"damaged_ogg/codebook-setup.ogg",
     "the reference decoder unmended: a codebook that failed to build, used at the next set-up"},
    // Made by tools/ogg_fuzz/big_books.py from ogg/mono8k.ogg (16 books, 2,857
    // entries, 8,341 entries x dimension): unused books of 256 entries of dimension
    // 32767, about 20 bytes each. The first goes only beyond the bound of entries x
    // dimension, the second also beyond the bound of books.
    {"ogg/books24.ogg", "24 books: 8.7 s and 782 MB to build them as the stream opened"},
    {"ogg/books240.ogg", "240 books: gigabytes, where the memory could not be had written through"},
    // Unused books that go one beyond a single bound, within the other two (the same
    // files one less are played: kValidOggs).
    {"ogg/books129.ogg", "129 books, 113 of them of 2 entries: played"},
    {"ogg/entries262145.ogg", "a book of 259,288 entries of dimension 1: played"},
    {"ogg/values1048577.ogg", "1,048,577 entries x dimension, from books of 256 x 4063 and 108 x 1: played"},
    {"ogg/chained.ogg", "links of 22,050 and 8,000 Hz: the second played at the first's rate"},
};

std::string DataPath(const std::string& strName) { return std::string(SKARN_TEST_DATA "/") + strName; }

// Loads the file as the music manager loads a piece (reset, load), the cost of
// the load expected within a second of processor time and 100 MB; whether it
// loaded.
bool LoadAtOnce(IVoxPlayer* lpPlayer, const std::string& strPath) {
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPath.c_str())) << strPath;
  lpPlayer->Reset();
  bool bLoaded = false;
  robust::COST cost = robust::Measure([&] { bLoaded = lpPlayer->Load(strPath.c_str()); });
  EXPECT_LT(cost.dProcessorSeconds, 1.0) << strPath << ": processor time of the load";
  EXPECT_LT(cost.dSeconds, 30.0) << strPath << ": wall time of the load";
  EXPECT_LT(cost.nMemoryRise, (SIZE_T)100 << 20) << strPath << ": memory of the load";
  return bLoaded;
}

class VoxDamaged : public testing::TestWithParam<DAMAGED_OGG> {};

TEST_P(VoxDamaged, LoadRefusesItAtOnce) {
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  EXPECT_FALSE(LoadAtOnce(lpPlayer, DataPath(GetParam().lpName))) << GetParam().lpFault;
  // Then, as the music manager goes on: loop, position, play.
  lpPlayer->SetLoop(2147483647);
  lpPlayer->SetPosition(0.0f);
  lpPlayer->Play();  // nothing loaded: nothing happens
  lpPlayer->Stop();
  // The player still takes a valid file afterwards.
  EXPECT_TRUE(lpPlayer->Load(kTone));
  lpPlayer->Release();
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, VoxDamaged, testing::ValuesIn(kDamagedOggs));

// The player loads and plays at once the files whose setup header goes up to each
// bound (the player loads on the caller's thread, as the game's window thread).
TEST(VoxDll, LoadsFilesAtTheBoundsAtOnce) {
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  for (const char* lpName : {"ogg/books128.ogg", "ogg/entries262144.ogg", "ogg/values1048576.ogg"}) {
    EXPECT_TRUE(LoadAtOnce(lpPlayer, DataPath(lpName))) << lpName;
    lpPlayer->Play();
    lpPlayer->Stop();
  }
  lpPlayer->Release();
}

// A decoder open on the bytes, null when they do not open.
std::unique_ptr<cOggDecoder> OpenBytes(const std::string& strBytes) {
  unsigned char* lpBytes = (unsigned char*)malloc(strBytes.size() ? strBytes.size() : 1);
  if (!lpBytes || strBytes.empty()) {
    free(lpBytes);
    return nullptr;
  }
  memcpy(lpBytes, strBytes.data(), strBytes.size());
  std::unique_ptr<cOggDecoder> lpDecoder(new cOggDecoder());
  if (!lpDecoder->Open(lpBytes, strBytes.size())) return nullptr;
  return lpDecoder;
}

// A decoder open on a file of the test data, null when it does not open.
std::unique_ptr<cOggDecoder> OpenDecoder(const std::string& strName) {
  return OpenBytes(guikit::ReadFileBytes(DataPath(strName)));
}

// A decoder open on the file through its handle, as Vox.dll reads it; null when it
// does not open.
std::unique_ptr<cOggDecoder> OpenFile(const std::string& strPath) {
  std::unique_ptr<cOggDecoder> lpDecoder(new cOggDecoder());
  const char* lpReason = nullptr;
  if (!lpDecoder->Open(OpenOggFile(strPath.c_str(), &lpReason))) return nullptr;
  return lpDecoder;
}

// Frames to the end of the stream.
long long ReadToEnd(cOggDecoder* lpDecoder) {
  short buffer[4096 * 2];
  long long nFrames = 0;
  for (int n; (n = lpDecoder->Read(buffer, 4096, 1.0f)) > 0;) nFrames += n;
  return nFrames;
}

// Damaged files that load, where a seek after the start paged in a page whose
// bytes the decoder's later reads had moved: SetPosition or the play after it
// wrote past the stream's buffer. Most end their stream on the header page, so a
// pass from the start gives few frames or none; the seeks go by the frames the
// stream declares.
class VoxSeekDamaged : public testing::TestWithParam<const char*> {};

TEST_P(VoxSeekDamaged, SetPositionAndPlayDoNoHarm) {
  std::string strName = std::string("damaged_ogg/") + GetParam();
  std::unique_ptr<cOggDecoder> lpDecoder = OpenDecoder(strName);
  ASSERT_NE(nullptr, lpDecoder) << "the file loads";
  long long nFrames = lpDecoder->Frames();
  ASSERT_GT(nFrames, 0);
  EXPECT_LE(ReadToEnd(lpDecoder.get()), nFrames);
  double dSeconds = (double)nFrames / lpDecoder->Rate();
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  std::string strPath = std::string(SKARN_TEST_DATA "/") + strName;
  for (double dAt : {0.25, 0.5, 1.0}) {
    lpPlayer->Reset();
    ASSERT_TRUE(lpPlayer->Load(strPath.c_str()));
    lpPlayer->SetLoop(1);
    lpPlayer->SetPosition((float)(dSeconds * dAt));
    lpPlayer->Play();  // the thread decodes its first buffers before it looks at the stop
    lpPlayer->Stop();
    lpDecoder = OpenDecoder(strName);
    ASSERT_NE(nullptr, lpDecoder);
    lpDecoder->SeekFrame((long long)(nFrames * dAt));
    ReadToEnd(lpDecoder.get());
  }
  lpPlayer->Release();
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, VoxSeekDamaged,
                         testing::Values("seek-crash-a.ogg", "seek-crash-b.ogg", "seek-crash-c.ogg", "seek-crash-d.ogg",
                                         "seek-crash-e.ogg", "seek-crash-f.ogg", "seek-crash-g.ogg"));

// After a failed seek the decoder leaves the stream alone: reads give nothing and
// seeks fail, also the rewind to the start.
TEST(OggDecoder, LeavesTheStreamAloneAfterAFailure) {
  std::unique_ptr<cOggDecoder> lpDecoder = OpenDecoder("damaged_ogg/seek-crash-a.ogg");
  ASSERT_NE(nullptr, lpDecoder);
  long long nFrames = lpDecoder->Frames();
  EXPECT_LE(ReadToEnd(lpDecoder.get()), nFrames);
  ASSERT_FALSE(lpDecoder->SeekFrame(nFrames / 4)) << "the damaged granule positions fail the seek";
  short buffer[4096];
  EXPECT_EQ(0, lpDecoder->Read(buffer, 4096, 1.0f));
  EXPECT_EQ(0, lpDecoder->Read(buffer, 4096, 1.0f));
  EXPECT_FALSE(lpDecoder->SeekFrame(0));
  EXPECT_EQ(0, lpDecoder->Read(buffer, 4096, 1.0f));
}

// The reference decoder itself on a stream whose codebook fails to build: every
// read fails, also the second, which set up the stream again over the half-built
// books of the first.
TEST(OggDecoder, DamagedSetupFailsEveryRead) {
  OggVorbis_File file;
  ASSERT_EQ(0, ov_fopen(SKARN_TEST_DATA "/damaged_ogg/codebook-setup.ogg", &file));
  float** lplpPcm = nullptr;
  int nLink = 0;
  EXPECT_LT(ov_read_float(&file, &lplpPcm, 4096, &nLink), 0);
  EXPECT_LT(ov_read_float(&file, &lplpPcm, 4096, &nLink), 0);
  ov_clear(&file);
}

// A sample decoded far beyond full scale is clamped before it becomes an integer,
// so it comes out at full scale on its own side.
TEST(OggDecoder, ClampsHugeSamplesToTheirSide) {
  std::unique_ptr<cOggDecoder> lpDecoder = OpenDecoder("damaged_ogg/huge-sample.ogg");
  ASSERT_NE(nullptr, lpDecoder);
  short buffer[4096 * 2];
  long long nHigh = 0, nLow = 0;
  for (int n; (n = lpDecoder->Read(buffer, 4096, 1.0f)) > 0;)
    for (int i = 0; i < n * lpDecoder->Channels(); ++i) {
      nHigh += buffer[i] == 32767;
      nLow += buffer[i] == -32768;
    }
  EXPECT_GT(nHigh, 1000) << "huge positive samples";
  EXPECT_GT(nLow, 1000) << "huge negative samples";
}

// The conversion of a decoded sample: clamped before it becomes an integer, so a
// NaN (no file of a floor-1 stream decodes to one) comes out silent, and values
// beyond full scale or infinite at full scale on their own side.
TEST(OggDecoder, ConvertsNaNToSilenceAndClampsTheRest) {
  const struct {
    float f;
    short n;
  } kCases[] = {
      {std::nanf(""), 0}, {-std::nanf(""), 0}, {INFINITY, 32767}, {-INFINITY, -32768},
      {1e30f, 32767},     {-1e30f, -32768},    {1.5f, 32767},     {-1.5f, -32768},
      {1.0f, 32767},      {-1.0f, -32767},     {0.5f, 16383},     {0.0f, 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.n, cOggDecoder::ToShort(c.f)) << c.f;
}

// The decoder of Vox.dll on valid files: the length in frames, the channels after
// the mix-down, a tone's pitch from its zero crossings, and seeks into the first
// page and the middle. A chained file plays its links one after the other.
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
    {"ogg/chained-same-rate.ogg", 1, 22050, 2 * 13230, 440},  // tone.ogg twice, as two links
    // ogg/mono8k.ogg with unused books up to each bound of the setup header.
    {"ogg/books128.ogg", 1, 8000, 3200, 0},
    {"ogg/entries262144.ogg", 1, 8000, 3200, 0},
    {"ogg/values1048576.ogg", 1, 8000, 3200, 0},
};

class OggDecoderValid : public testing::TestWithParam<VALID_OGG> {};

TEST_P(OggDecoderValid, DecodesEverySample) {
  const VALID_OGG& c = GetParam();
  std::unique_ptr<cOggDecoder> lpDecoder = OpenDecoder(c.lpName);
  ASSERT_NE(nullptr, lpDecoder);
  cOggDecoder& decoder = *lpDecoder;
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
  // Into the first page and to the middle: the frames from there.
  for (long long nAt : {100LL, nFrames / 2}) {
    ASSERT_TRUE(decoder.SeekFrame(nAt)) << nAt;
    ASSERT_EQ(64, decoder.Read(buffer, 64, 1.0f)) << nAt;
    for (int i = 0; i < 64 * decoder.Channels(); ++i)
      ASSERT_EQ(vSamples[nAt * decoder.Channels() + i], buffer[i]) << nAt << " " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OggDecoderValid, testing::ValuesIn(kValidOggs));

// Valid files of costly shapes, made by the test from a one-link file of the test
// data, each with the same shape larger: refused at Load within its bounds, or
// loaded and played within them, through the player and through its decoder.
struct COSTLY_OGG {
  const char* lpName;
  const char* lpSource;       // the one-link file of the test data, null: a minimal link
  int nBooks;                 // of the minimal link
  int nLinks;                 // copies of it, chained
  uint32_t nEntries, nDim;    // an unused book added to its setup header, 0: none
  int nResidues;              // residues added that classify by that book
  int nClasses;               // of each of those residues
  size_t nComments;           // comments as its comment header, 0: its own
  size_t nCommentBytes;       // of each of them
  size_t nOtherStreams;       // streams begun before its own
  size_t nBigPacket;          // bytes of an audio packet before its audio, 0: none
  bool bLoads;                // else refused at Load
  const char* lpFault;        // what the player did before
};

void PrintTo(const COSTLY_OGG& c, std::ostream* lpOut) { *lpOut << c.lpName; }

const char kMono[] = "ogg/mono8k.ogg";  // 16 books, 2,857 entries, 8,341 values, one residue

const COSTLY_OGG kCostlyOggs[] = {
    // mono8k.ogg's entries and a book of 259,287 take the bound of 262,144.
    {"64 residues of 63 classes by a book of 259,287 x 3", kMono, 0, 1, 259287, 3, 63, 63, 0, 0, 0, 0, false,
     "Load 1.3-1.9 s, peak 916 MB: each residue's decode map of 250,047 rows"},
    {"3 residues of 63 classes by a book of 259,287 x 3", kMono, 0, 1, 259287, 3, 2, 63, 0, 0, 0, 0, false, "played"},
    {"2 residues of 63 classes by a book of 259,287 x 3", kMono, 0, 1, 259287, 3, 1, 63, 0, 0, 0, 0, true, "played"},
    {"64 residues of 64 classes by a book of 4,096 x 2", kMono, 0, 1, 4096, 2, 63, 64, 0, 0, 0, 0, true, "played"},
    {"7,000 links", kMono, 0, 7000, 0, 0, 0, 0, 0, 0, 0, 0, false,
     "Load: a stack overflow, the link search recursing per link"},
    {"20,000 links", kMono, 0, 20000, 0, 0, 0, 0, 0, 0, 0, 0, false, "a stack overflow; past the bound of links"},
    {"4,096 links", kMono, 0, 4096, 0, 0, 0, 0, 0, 0, 0, 0, true, "a stack overflow"},
    {"4,097 links", kMono, 0, 4097, 0, 0, 0, 0, 0, 0, 0, 0, false, "one past the bound of links"},
    {"250 links", kMono, 0, 250, 0, 0, 0, 0, 0, 0, 0, 0, true, "played"},
    {"40,000 links, 113 MB", kMono, 0, 40000, 0, 0, 0, 0, 0, 0, 0, 0, false, "the file read whole: 113 MB held"},
    {"20,000 minimal links", nullptr, 1, 20000, 0, 0, 0, 0, 0, 0, 0, 0, false, "about 13 KB held a link"},
    {"1,024 minimal links", nullptr, 1, 1024, 0, 0, 0, 0, 0, 0, 0, 0, true, "played"},
    {"1,024 minimal links of 128 books", nullptr, 128, 1024, 0, 0, 0, 0, 0, 0, 0, 0, true, "played"},
    {"1,024 minimal links of 64 residues", nullptr, 1, 1024, 2, 1, 63, 1, 0, 0, 0, 0, true,
     "refused: 3 KB a residue held for each link"},
    {"61 minimal links of 64 residues", nullptr, 1, 61, 2, 1, 63, 1, 0, 0, 0, 0, true, "played"},
    {"1,000 minimal links of a book of 262,142 entries", nullptr, 1, 1000, 262142, 1, 0, 0, 0, 0, 0, 0, true,
     "refused: each link's books kept"},
    {"8 minimal links of a book of 262,142 entries", nullptr, 1, 8, 262142, 1, 0, 0, 0, 0, 0, 0, true, "played"},
    {"1,000 links of an unused book of 131,072 entries", kMono, 0, 1000, 131072, 1, 0, 0, 0, 0, 0, 0, true,
     "Load 157 MB, playing 1,656 MB: each link's books kept"},
    {"4,000 links of an unused book of 131,072 entries", kMono, 0, 4000, 131072, 1, 0, 0, 0, 0, 0, 0, true, "6.5 GB"},
    {"7 links of an unused book of 131,072 entries", kMono, 0, 7, 131072, 1, 0, 0, 0, 0, 0, 0, true, "played"},
    {"1,000 links of a book of 259,288 entries", "ogg/entries262144.ogg", 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, true,
     "playing peaks at 2.5 GB"},
    {"3 links of a book of 259,288 entries", "ogg/entries262144.ogg", 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, true, "played"},
    {"2 links of books of 1,048,576 values", "ogg/values1048576.ogg", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, true, "played"},
    {"3 links of books of 1,048,576 values", "ogg/values1048576.ogg", 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, true,
     "refused: the links' values together past a bound"},
    {"10 MB of empty comments", kMono, 0, 1, 0, 0, 0, 0, 10 << 18, 0, 0, 0, true, "Load 1.2-1.4 s, 180 MB"},
    {"40 MB of empty comments", kMono, 0, 1, 0, 0, 0, 0, 40 << 18, 0, 0, 0, true, "Load 18.8 s, 668 MB"},
    {"7 MB of empty comments", kMono, 0, 1, 0, 0, 0, 0, 7 << 18, 0, 0, 0, true, "the comments allocated"},
    {"65,537 empty comments", kMono, 0, 1, 0, 0, 0, 0, 65537, 0, 0, 0, true, "refused: past the count of comments"},
    {"65,536 empty comments", kMono, 0, 1, 0, 0, 0, 0, 65536, 0, 0, 0, true, "played"},
    {"2 links of 40,000 empty comments", kMono, 0, 2, 0, 0, 0, 0, 40000, 0, 0, 0, true,
     "refused: the links' comments together past the count"},
    {"a comment of 5 MB", kMono, 0, 1, 0, 0, 0, 0, 1, 5 << 20, 0, 0, true, "refused: past the bytes of comments"},
    {"16 MB of cover art", kMono, 0, 1, 0, 0, 0, 0, 1, 16 << 20, 0, 0, true, "refused: past the bytes of comments"},
    {"a comment of 1 MB", kMono, 0, 1, 0, 0, 0, 0, 1, 1 << 20, 0, 0, true, "played"},
    {"5 links of a comment of 1 MB", kMono, 0, 5, 0, 0, 0, 0, 1, 1 << 20, 0, 0, true,
     "refused: the links' comments together past the bytes"},
    {"3 links of a comment of 1 MB", kMono, 0, 3, 0, 0, 0, 0, 1, 1 << 20, 0, 0, true, "played"},
    {"a comment of 120 MB", kMono, 0, 1, 0, 0, 0, 0, 1, 120 << 20, 0, 0, true, "the file read whole: 120 MB held"},
    {"2,000 links of a stereo tune of 44.1 kHz", "ogg/stereo44k.ogg", 0, 2000, 0, 0, 0, 0, 0, 0, 0, 0, true,
     "refused: the links' values together past a bound"},
    {"an audio packet of 40 MB", kMono, 0, 1, 0, 0, 0, 0, 0, 0, 0, 40 << 20, true,
     "its pages assembled a page at a time: seconds"},
    {"an audio packet of 104 MB", kMono, 0, 1, 0, 0, 0, 0, 0, 0, 0, 104 << 20, true,
     "the file read whole: 104 MB held"},
    {"a link of 100,000 streams", kMono, 0, 1, 0, 0, 0, 0, 0, 0, 99999, 0, false,
     "each stream looked up among those before it"},
    {"a link of 64 streams", kMono, 0, 1, 0, 0, 0, 0, 0, 0, 63, 0, true, "played"},
};

// The link of the row's shape; false when the source does not take it.
bool CostlyLink(const COSTLY_OGG& c, oggmake::LINK* lpLink) {
  if (!c.lpSource)
    *lpLink = oggmake::MinimalLink(c.nBooks);
  else if (!oggmake::Split(guikit::ReadFileBytes(DataPath(c.lpSource)), lpLink))
    return false;
  if (c.nEntries) lpLink->strSetup = oggmake::AddToSetup(lpLink->strSetup, c.nEntries, c.nDim, c.nResidues, c.nClasses);
  if (c.nComments) lpLink->strComment = oggmake::Comments(c.nComments, c.nCommentBytes);
  lpLink->nOtherStreams = c.nOtherStreams;
  lpLink->nBigPacket = c.nBigPacket;
  return !lpLink->strSetup.empty();
}

// The player looping its piece of dSeconds, moved to the middle and the end as
// it plays, within 100 MB more; then released.
void PlayLoopedAndMovedThenRelease(IVoxPlayer* lpPlayer, double dSeconds) {
  robust::COST play = robust::Measure([&] {
    lpPlayer->SetLoop(2147483647);
    lpPlayer->Play();
    Sleep(100);
    lpPlayer->SetPosition((float)(dSeconds / 2));
    Sleep(100);
    lpPlayer->SetPosition((float)dSeconds);
    Sleep(100);
    lpPlayer->Stop();
  });
  EXPECT_LT(play.nMemoryRise, (SIZE_T)100 << 20) << "memory of the play";
  lpPlayer->Release();
}

// A file the test made, removed when the scope ends.
struct RemovedAfter {
  explicit RemovedAfter(const std::string& strPath) : m_strPath(strPath) {}
  ~RemovedAfter() { EXPECT_TRUE(DeleteFileA(m_strPath.c_str())) << m_strPath; }
  RemovedAfter(const RemovedAfter&) = delete;
  RemovedAfter& operator=(const RemovedAfter&) = delete;
  std::string m_strPath;
};

class VoxCostly : public testing::TestWithParam<COSTLY_OGG> {};

TEST_P(VoxCostly, IsRefusedAtLoadOrPlaysWithinTheBounds) {
  const COSTLY_OGG& c = GetParam();
  oggmake::LINK link;
  ASSERT_TRUE(CostlyLink(c, &link)) << "the source takes the shape";
  RemovedAfter file(
      kit::WriteFixture(guikit::MakeTempDir("vox_costly") + "\\costly.ogg", oggmake::Chain(link, c.nLinks)));
  const std::string& strPath = file.m_strPath;
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  ASSERT_EQ(c.bLoads, LoadAtOnce(lpPlayer, strPath)) << c.lpFault;
  if (!c.bLoads) {
    lpPlayer->Release();
    return;
  }
  std::unique_ptr<cOggDecoder> lpOne = c.nLinks == 1 ? OpenFile(strPath) : OpenBytes(oggmake::Chain(link, 1));
  ASSERT_NE(nullptr, lpOne) << "one link alone";
  long long nLinkFrames = ReadToEnd(lpOne.get());
  double dSeconds = (double)(nLinkFrames * c.nLinks) / lpOne->Rate();
  PlayLoopedAndMovedThenRelease(lpPlayer, dSeconds);
  // Its decoder on this thread: opened, decoded to the end, after seeks to a
  // quarter, the half and the end, and again from the start as a loop goes round.
  std::unique_ptr<cOggDecoder> lpDecoder;
  long long nFrames = 0, nAgain = 0;
  robust::COST decode = robust::Measure([&] {
    lpDecoder = OpenFile(strPath);
    if (!lpDecoder) return;
    nFrames = ReadToEnd(lpDecoder.get());
    for (double dAt : {0.25, 0.5, 1.0}) {
      EXPECT_TRUE(lpDecoder->SeekFrame((long long)(nFrames * dAt))) << dAt;
      ReadToEnd(lpDecoder.get());
    }
    EXPECT_TRUE(lpDecoder->SeekFrame(0));
    nAgain = ReadToEnd(lpDecoder.get());
  });
  ASSERT_NE(nullptr, lpDecoder);
  EXPECT_EQ(nLinkFrames * c.nLinks, nFrames);
  EXPECT_EQ(nFrames, nAgain);
  // Its passes read the whole file again and decode its music three times: a
  // second, 20 ms a MB of file and 10 ms a second of music beyond leave a slow
  // machine room while a cost past the file's size and its music shows.
  double dBound = 1.0 + 0.02 * (double)(guikit::ReadFileBytes(strPath).size() >> 20) + 0.01 * dSeconds;
  EXPECT_LT(decode.dProcessorSeconds, dBound) << "processor time of the play";
  EXPECT_LT(decode.nMemoryRise, (SIZE_T)100 << 20) << "memory of the play";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VoxCostly, testing::ValuesIn(kCostlyOggs));

// The frames of a link's first audio page in a long stream of it: the first copy
// after the headers (its first packet gives none), and each copy after another
// (its first packet overlaps the last one's), from the packets' block sizes;
// false when the page does not end with a whole packet.
bool CopyFrames(const oggmake::LINK& link, long long* lpFirst, long long* lpEach) {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_info_init(&info);
  vorbis_comment_init(&comment);
  std::string strHeaders[3] = {link.strId, link.strComment, link.strSetup};
  bool bOk = !link.vAudio.empty();
  for (int i = 0; i < 3 && bOk; ++i) {
    ogg_packet packet = {};
    packet.packet = (unsigned char*)&strHeaders[i][0];
    packet.bytes = (long)strHeaders[i].size();
    packet.b_o_s = i == 0;
    packet.packetno = i;
    bOk = vorbis_synthesis_headerin(&info, &comment, &packet) == 0;
  }
  std::vector<long> vSizes;
  if (bOk) {
    const oggmake::PAGE& page = link.vAudio[0];
    std::string strPacket;
    size_t nAt = 0;
    for (unsigned char c : page.strLacing) {
      strPacket += page.strBody.substr(nAt, c);
      nAt += c;
      if (c == 255) continue;
      ogg_packet packet = {};
      packet.packet = (unsigned char*)&strPacket[0];
      packet.bytes = (long)strPacket.size();
      vSizes.push_back(vorbis_packet_blocksize(&info, &packet));
      strPacket.clear();
    }
    bOk = strPacket.empty() && vSizes.size() > 1;
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  *lpFirst = *lpEach = 0;
  for (size_t i = 0; bOk && i < vSizes.size(); ++i) {
    if (vSizes[i] <= 0) return false;
    long long n = (vSizes[i ? i - 1 : vSizes.size() - 1] + vSizes[i]) / 4;
    if (i) *lpFirst += n;
    *lpEach += n;
  }
  return bOk;
}

// tone.ogg's audio page copied into one long stream (LongStream) of more bytes than
// a bound, written to a file a page at a time; its frames.
struct LONG_TONE {
  long long nFrames = 0, nFirst = 0, nEach = 0;
  size_t nCopies = 0;
};

bool WriteLongTone(const std::string& strPath, long long nBytes, LONG_TONE* lpTone) {
  oggmake::LINK link;
  if (!oggmake::Split(guikit::ReadFileBytes(kTone), &link) || !CopyFrames(link, &lpTone->nFirst, &lpTone->nEach))
    return false;
  size_t nPage = oggmake::PageBytes(link.vAudio[0], 0, 0).size();
  lpTone->nCopies = (size_t)(nBytes / (long long)nPage) + 1;
  lpTone->nFrames = lpTone->nFirst + (long long)(lpTone->nCopies - 1) * lpTone->nEach;
  FILE* fp = fopen(strPath.c_str(), "wb");
  if (!fp) return false;
  static char buffer[1 << 20];
  setvbuf(fp, buffer, _IOFBF, sizeof(buffer));
  bool bWritten = true;
  oggmake::LongStream(link, 0x5A000000u, lpTone->nCopies, (uint64_t)lpTone->nFirst, (uint64_t)lpTone->nEach,
                      [&](const std::string& str) {
                        bWritten = bWritten && fwrite(str.data(), 1, str.size(), fp) == str.size();
                      });
  return fclose(fp) == 0 && bWritten;
}

// A valid tune larger than the memory bound, and one of hundreds of megabytes:
// loaded within a second and 100 MB, played and moved to the middle and the end
// as it loops, and its decoder on this thread reads it through the file to its
// last frame, the same frames at the same place of two copies of the page, and
// the first frames again from the start as a loop goes round.
class VoxLargeFile : public testing::TestWithParam<int> {};

TEST_P(VoxLargeFile, LoadsAndPlaysThroughTheFile) {
  long long nBytes = (long long)GetParam() << 20;
  std::string strPath = guikit::MakeTempDir("vox_large") + "\\long.ogg";
  LONG_TONE tone;
  ASSERT_TRUE(WriteLongTone(strPath, nBytes, &tone));
  RemovedAfter file(strPath);
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  ASSERT_TRUE(LoadAtOnce(lpPlayer, strPath));
  double dSeconds = (double)tone.nFrames / 22050;
  PlayLoopedAndMovedThenRelease(lpPlayer, dSeconds);

  std::unique_ptr<cOggDecoder> lpDecoder;
  short first[64], at[64], again[64];
  long long nTail = -1;
  robust::COST decode = robust::Measure([&] {
    lpDecoder = OpenFile(strPath);
    if (!lpDecoder) return;
    EXPECT_EQ(64, lpDecoder->Read(first, 64, 1.0f));
    // A steady copy near the start, and the same place of a copy in the middle.
    long long nNear = tone.nFirst + tone.nEach + 1234;
    EXPECT_TRUE(lpDecoder->SeekFrame(nNear));
    EXPECT_EQ(64, lpDecoder->Read(at, 64, 1.0f));
    EXPECT_TRUE(lpDecoder->SeekFrame(nNear + (long long)(tone.nCopies / 2) * tone.nEach));
    EXPECT_EQ(64, lpDecoder->Read(again, 64, 1.0f));
    EXPECT_EQ(0, memcmp(at, again, sizeof(at))) << "the same place of another copy";
    EXPECT_TRUE(lpDecoder->SeekFrame(tone.nFrames - 30000));
    nTail = ReadToEnd(lpDecoder.get());
    EXPECT_TRUE(lpDecoder->SeekFrame(0));
    EXPECT_EQ(64, lpDecoder->Read(again, 64, 1.0f));
    EXPECT_EQ(0, memcmp(first, again, sizeof(first))) << "the start again";
  });
  ASSERT_NE(nullptr, lpDecoder);
  EXPECT_EQ(30000, nTail) << "frames after a seek to 30,000 before the end";
  EXPECT_LT(decode.dProcessorSeconds, 1.0) << "processor time of the play";
  EXPECT_LT(decode.nMemoryRise, (SIZE_T)100 << 20) << "memory of the play";
}

// Above the memory bound, and far above it (past 256 MB).
INSTANTIATE_TEST_SUITE_P(Megabytes, VoxLargeFile, testing::Values(110, 270));

// Whether the file is open elsewhere: an open that shares nothing fails then.
bool IsHeld(const std::string& strPath) {
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

// Sets the file's size through a handle of its own, as another program would:
// cut short, or grown by zeros.
bool Resize(const std::string& strPath, long long nSize) {
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER at;
  at.QuadPart = nSize;
  bool bDone = SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
  CloseHandle(h);
  return bDone;
}

// A long tune whose file another program changes while it is open: cut in its
// audio, cut within its headers, emptied, or grown by zeros. The player goes on
// playing, moved and looping, and stops; its decoder on this thread reads to an
// end and seeks without harm: never more frames than the tune has, and a grown
// file gives every frame it had.
struct CHANGED_FILE {
  const char* lpWhat;
  double dKeep;     // of the file's bytes
  long long nGrow;  // bytes of zeros added
};

void PrintTo(const CHANGED_FILE& c, std::ostream* lpOut) { *lpOut << c.lpWhat; }

class VoxChangedFile : public testing::TestWithParam<CHANGED_FILE> {};

TEST_P(VoxChangedFile, PlaysOnAndStopsSafely) {
  const CHANGED_FILE& c = GetParam();
  std::string strPath = guikit::MakeTempDir("vox_changed") + "\\long.ogg";
  LONG_TONE tone;
  ASSERT_TRUE(WriteLongTone(strPath, kWholeBytes + (1 << 20), &tone));  // read as it plays
  RemovedAfter file(strPath);
  long long nSize = (long long)guikit::ReadFileBytes(strPath).size();
  long long nNewSize = c.nGrow ? nSize + c.nGrow : (long long)(nSize * c.dKeep);
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  ASSERT_TRUE(lpPlayer->Load(strPath.c_str()));
  lpPlayer->SetLoop(2147483647);
  lpPlayer->Play();
  ASSERT_TRUE(Resize(strPath, nNewSize));
  double dSeconds = (double)tone.nFrames / 22050;
  lpPlayer->SetPosition((float)(dSeconds * 0.75));
  Sleep(100);
  lpPlayer->SetPosition((float)dSeconds);
  Sleep(100);
  lpPlayer->Stop();
  lpPlayer->Release();

  ASSERT_TRUE(WriteLongTone(strPath, kWholeBytes + (1 << 20), &tone));
  std::unique_ptr<cOggDecoder> lpDecoder = OpenFile(strPath);
  ASSERT_NE(nullptr, lpDecoder);
  short buffer[64];
  EXPECT_EQ(64, lpDecoder->Read(buffer, 64, 1.0f));
  ASSERT_TRUE(Resize(strPath, nNewSize));
  for (double dAt : {0.75, 0.25, 1.0, 0.0}) {
    long long nAt = (long long)(tone.nFrames * dAt);
    bool bSeeked = lpDecoder->SeekFrame(nAt);
    long long nRead = ReadToEnd(lpDecoder.get());
    EXPECT_LE(nRead, tone.nFrames - nAt) << dAt;
    if (c.nGrow) {
      EXPECT_TRUE(bSeeked) << dAt;
      EXPECT_EQ(tone.nFrames - nAt, nRead) << dAt;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, VoxChangedFile,
                         testing::Values(CHANGED_FILE{"cut in its audio", 0.5, 0},
                                         CHANGED_FILE{"cut within its headers", 0.001, 0},
                                         CHANGED_FILE{"emptied", 0.0, 0}, CHANGED_FILE{"grown", 0.0, 1 << 20}));

// The player holds its tune only while it reads it, so an author's tool may
// replace the tune (write a temporary, rename it over the tune: refused under
// Wine for a file that is open) or remove it while the piece is loaded, plays or
// has stopped; the next Load reads the new file. A file put in the tune's place
// while it is open in a decoder is not read as the tune: the stream stops.
TEST(VoxDll, LetsAnAuthorReplaceOrRemoveTheTune) {
  std::string strDir = guikit::MakeTempDir("vox_held");
  std::string strTone = strDir + "\\tone.ogg", strTemp = strDir + "\\tone.tmp";
  std::string strDamaged = guikit::ReadFileBytes(DataPath("damaged_ogg/codebook-setup.ogg"));
  OUTSIDE_LIBRARY_CLASS lib;
  IVoxPlayer* lpPlayer = NewPlayer(&lib);
  ASSERT_NE(nullptr, lpPlayer);
  VOX_REASON_PROC lpfnReason = reinterpret_cast<VOX_REASON_PROC>(reinterpret_cast<void*>(lib.Find("VoxLoadReason")));
  ASSERT_NE(nullptr, lpfnReason);
  const struct {
    const char* lpWhat;
    bool bPlaying, bStopped, bRemove;
  } kCases[] = {
      {"loaded", false, false, false},    {"playing", true, false, false}, {"stopped", true, true, false},
      {"playing, removed", true, false, true}, {"stopped, removed", true, true, true},
  };
  for (const auto& c : kCases) {
    kit::WriteFixture(strTone, guikit::ReadFileBytes(kTone));
    ASSERT_TRUE(lpPlayer->Load(strTone.c_str())) << c.lpWhat;
    EXPECT_STREQ("", lpfnReason(lpPlayer)) << c.lpWhat;
    if (c.bPlaying) {
      lpPlayer->SetLoop(2147483647);
      lpPlayer->Play();
      Sleep(50);
    }
    if (c.bStopped) lpPlayer->Stop();
    EXPECT_FALSE(IsHeld(strTone)) << c.lpWhat;
    if (c.bRemove) {
      EXPECT_TRUE(DeleteFileA(strTone.c_str())) << c.lpWhat;
    } else {
      kit::WriteFixture(strTemp, strDamaged);
      EXPECT_TRUE(MoveFileExA(strTemp.c_str(), strTone.c_str(), MOVEFILE_REPLACE_EXISTING))
          << c.lpWhat << ": " << GetLastError();
    }
    lpPlayer->SetPosition(0.3f);
    lpPlayer->Play();
    Sleep(50);
    lpPlayer->Stop();
    EXPECT_FALSE(lpPlayer->Load(strTone.c_str())) << c.lpWhat << ": the new file is read";
    EXPECT_STRNE("", lpfnReason(lpPlayer)) << c.lpWhat;
    EXPECT_FALSE(IsHeld(strTone)) << c.lpWhat;
  }
  lpPlayer->Release();
  LONG_TONE tone;
  ASSERT_TRUE(WriteLongTone(strTone, kWholeBytes + 1, &tone)) << "a tune read as it plays";
  std::unique_ptr<cOggDecoder> lpDecoder = OpenFile(strTone);
  ASSERT_NE(nullptr, lpDecoder);
  short buffer[64];
  EXPECT_EQ(64, lpDecoder->Read(buffer, 64, 1.0f));
  lpDecoder->Rest();
  kit::WriteFixture(strTemp, guikit::ReadFileBytes(kTone));
  ASSERT_TRUE(MoveFileExA(strTemp.c_str(), strTone.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(lpDecoder->SeekFrame(0)) << "another file at the tune's name";
  EXPECT_EQ(0, lpDecoder->Read(buffer, 64, 1.0f));
  lpDecoder.reset();
  EXPECT_TRUE(DeleteFileA(strTone.c_str()));
}

// The file source on a file of ten bytes, read as it is asked for: seeks within it, refused before its start
// and past its end, where the position stays; reads of what it has; the same after
// another program cuts it short and grows it, a read from past the new end giving
// nothing. No source for a folder, an empty file or a missing one.
TEST(OggFile, SeeksAndReadsWithinWhatTheFileHas) {
  std::string strDir = guikit::MakeTempDir("vox_source");
  std::string strPath = kit::WriteFixture(strDir + "\\ten.bin", "0123456789");
  const char* lpReason = nullptr;
  std::unique_ptr<cOggSource> lpFile(OpenOggFile(strPath.c_str(), &lpReason, 0));
  ASSERT_NE(nullptr, lpFile);
  const struct {
    long long nSize;  // the file's size set before the seek, 0: as it is
    long long nOffset;
    int nWhence;
    bool bMoves;
    long long nAt;       // the position after it
    int nRead;           // the bytes a read of 100 then gives, -1: no read
    const char* lpRead;  // and what they are
  } kSeeks[] = {
      {0, 10, SEEK_SET, true, 10, 0, ""},
      {0, 11, SEEK_SET, false, 10, 0, ""},
      {0, -1, SEEK_SET, false, 10, 0, ""},
      {0, -3, SEEK_END, true, 7, 3, "789"},
      {0, 1, SEEK_END, false, 10, 0, ""},
      {0, -11, SEEK_END, false, 10, 0, ""},
      {0, -8, SEEK_CUR, true, 2, 8, "23456789"},
      {0, 1, SEEK_CUR, false, 10, 0, ""},
      {0, -11, SEEK_CUR, false, 10, 0, ""},
      {0, -9223372036854775807LL - 1, SEEK_CUR, false, 10, 0, ""},
      {0, 9223372036854775807LL, SEEK_SET, false, 10, 0, ""},
      {0, 0, 3, false, 10, 0, ""},
      // Cut short: a read at 3 gives the rest; past the new end a seek fails,
      // from it too, and a read from the old position gives nothing.
      {0, 3, SEEK_SET, true, 3, -1, ""},
      {5, 0, SEEK_CUR, true, 3, 2, "34"},
      {0, 6, SEEK_SET, false, 5, 0, ""},
      {0, 0, SEEK_END, true, 5, 0, ""},
      {0, 4, SEEK_SET, true, 4, -1, ""},
      {2, 0, SEEK_CUR, false, 4, 0, ""},
      {0, -2, SEEK_END, true, 0, 2, "01"},
      // Grown by zeros: the new bytes are there to seek to and read.
      {20, 15, SEEK_SET, true, 15, 5, "\0\0\0\0\0"},
  };
  for (const auto& c : kSeeks) {
    std::string strCase = std::to_string(c.nOffset) + " from " + std::to_string(c.nWhence) + " at " +
                          std::to_string(lpFile->Tell());
    if (c.nSize) {
      ASSERT_TRUE(Resize(strPath, c.nSize)) << strCase;
    }
    long long nBefore = lpFile->Tell();
    EXPECT_EQ(c.bMoves, lpFile->Seek(c.nOffset, c.nWhence)) << strCase;
    EXPECT_EQ(c.bMoves ? c.nAt : nBefore, lpFile->Tell()) << strCase;
    if (c.nRead < 0) continue;
    char buffer[100];
    size_t nRead = 1000;
    EXPECT_TRUE(lpFile->Read(buffer, sizeof(buffer), &nRead)) << strCase;
    ASSERT_EQ((size_t)c.nRead, nRead) << strCase;
    EXPECT_EQ(0, memcmp(c.lpRead, buffer, nRead)) << strCase;
  }
  lpFile.reset();
  EXPECT_FALSE(IsHeld(strPath));
  std::string strEmpty = kit::WriteFixture(strDir + "\\empty.ogg", "");
  guikit::MakeTempDir("vox_reasons\\folder.ogg");
  for (const std::string& strNone : {strDir, strEmpty, strDir + "\\missing.ogg"})
    EXPECT_EQ(nullptr, std::unique_ptr<cOggSource>(OpenOggFile(strNone.c_str(), &lpReason))) << strNone;
}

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


// The frames the reference decoder's own tools give for the bytes: its file layer
// opened on them and read to the end at once, as oggdec reads; -1 when it does
// not open.
long long ReferenceFrames(const std::string& strBytes, const std::string& strDir) {
  std::string strPath = kit::WriteFixture(strDir + "\\reference.ogg", strBytes);
  OggVorbis_File file;
  if (ov_fopen(strPath.c_str(), &file) != 0) return -1;
  long long nFrames = 0;
  float** lplpPcm = nullptr;
  int nLink = 0;
  for (long n; (n = ov_read_float(&file, &lplpPcm, 4096, &nLink)) != 0;)
    if (n > 0) nFrames += n;
  ov_clear(&file);
  DeleteFileA(strPath.c_str());
  return nFrames;
}

// The links of the test data's tunes one after another, each its own stream.
std::string ChainOf(std::initializer_list<const char*> names) {
  std::string strOut;
  uint32_t nSerial = 0x61000000u;
  for (const char* lpName : names) {
    oggmake::LINK link;
    if (!oggmake::Split(guikit::ReadFileBytes(DataPath(lpName)), &link)) return "";
    strOut += oggmake::LinkBytes(link, nSerial++);
  }
  return strOut;
}

// Tunes as encoders and joining tools write them give the frames the reference
// decoder's tools give (which leave out the audio packets on the header page), in
// a pass from the start and after a rewind: a tune whose first audio packets
// share the header page, chains of one tune and of several,
// and a chain whose links differ in channels, each link put out in the output's
// two channels: a mono link on both, a link of six mixed down.
TEST(OggDecoder, GivesTheFramesOfTheReferenceTools) {
  std::string strDir = guikit::MakeTempDir("vox_frames");
  oggmake::LINK stereo, tone;
  ASSERT_TRUE(oggmake::Split(guikit::ReadFileBytes(DataPath("ogg/stereo44k.ogg")), &stereo));
  ASSERT_TRUE(oggmake::Split(guikit::ReadFileBytes(kTone), &tone));
  // The tone's audio page four times (the first on the header page), as a longer
  // tune's pages follow one another.
  long long nFirst = 0, nEach = 0;
  ASSERT_TRUE(CopyFrames(tone, &nFirst, &nEach));
  oggmake::LINK longer = tone;
  longer.vAudio.clear();
  for (int k = 0; k < 4; ++k) {
    oggmake::PAGE page = tone.vAudio[0];
    page.strHead[5] = (char)(k == 3 ? 4 : 0);
    oggmake::PutLE(&page.strHead, 6, (uint64_t)(nFirst + k * nEach), 8);
    longer.vAudio.push_back(page);
  }
  const struct {
    const char* lpWhat;
    std::string strBytes;
    int nChannels;
    long long nFrames;  // 0: as the reference gives
    bool bMixed;        // a mono link, then a link of six
  } kCases[] = {
      {"audio on the header page", oggmake::SharedHeaderPage(longer, 7), 1, 0, false},
      // Links of one audio page each: the reference's file layer, read at once
      // after its open, loses the first link's page to the open's seek.
      {"34 links of one tune", oggmake::Chain(stereo, 34), 2, 34 * 35280, false},
      {"mono, six channels, mono", ChainOf({"tone.ogg", "ogg/six22k.ogg", "tone.ogg"}), 2, 2 * 13230 + 6615, true},
  };
  for (const auto& c : kCases) {
    ASSERT_FALSE(c.strBytes.empty()) << c.lpWhat;
    long long nReference = c.nFrames ? c.nFrames : ReferenceFrames(c.strBytes, strDir);
    ASSERT_GT(nReference, 0) << c.lpWhat;
    std::unique_ptr<cOggDecoder> lpDecoder = OpenBytes(c.strBytes);
    ASSERT_NE(nullptr, lpDecoder) << c.lpWhat;
    EXPECT_EQ(c.nChannels, lpDecoder->Channels()) << c.lpWhat;
    std::vector<short> vSamples;
    short buffer[4096 * 2];
    for (int n; (n = lpDecoder->Read(buffer, 4096, 1.0f)) > 0;)
      vSamples.insert(vSamples.end(), buffer, buffer + n * lpDecoder->Channels());
    EXPECT_EQ(nReference, (long long)vSamples.size() / c.nChannels) << c.lpWhat << ": a pass from the start";
    ASSERT_TRUE(lpDecoder->SeekFrame(0)) << c.lpWhat;
    EXPECT_EQ(nReference, ReadToEnd(lpDecoder.get())) << c.lpWhat << ": after a rewind";
    if (c.bMixed) {
      // The mono tone on both sides; the six channels' left and right apart.
      for (size_t i = 0; i < 13230 * 2; i += 2) ASSERT_EQ(vSamples[i], vSamples[i + 1]) << c.lpWhat << " " << i;
      int nApart = 0;
      for (size_t i = 13230 * 2; i < (13230 + 6615) * 2; i += 2) nApart += vSamples[i] != vSamples[i + 1];
      EXPECT_GT(nApart, 1000) << c.lpWhat << ": the second link in stereo";
    }
  }
}

// A file made of the link repeated, its links alternating between the link and
// the link with an unused book added.
std::string Alternating(const oggmake::LINK& link, uint32_t nEntries, int nLinks) {
  oggmake::LINK other = link;
  other.strSetup = oggmake::AddToSetup(link.strSetup, nEntries, 1, 0, 0);
  std::string strOut;
  for (int k = 0; k < nLinks; ++k) strOut += oggmake::LinkBytes(k % 2 ? other : link, 0x62000000u + (uint32_t)k);
  return strOut;
}

// A tune Load refuses is named in the report line of the music manager with the
// reason (which bound, which link), and the player tells it through its
// library's second entry; a played tune leaves no reason.
TEST(VoxDll, RefusalsSayWhy) {
  std::string strDir = guikit::MakeTempDir("vox_reasons");
  oggmake::LINK minimal = oggmake::MinimalLink(1);
  std::string strEmpty = kit::WriteFixture(strDir + "\\empty.ogg", "");
  guikit::MakeTempDir("vox_reasons\\folder.ogg");
  const struct {
    const char* lpName;
    std::string strBytes;  // written to the name, empty: the name as it is
    const char* lpReason;  // a part of the reason, null: played
  } kCases[] = {
      {"chained.ogg", guikit::ReadFileBytes(DataPath("ogg/chained.ogg")),
       "リンク 2 のサンプリングレート 8000 Hz が最初のリンクの 22050 Hz と違います"},
      {"books129.ogg", guikit::ReadFileBytes(DataPath("ogg/books129.ogg")), "リンク 1 のセットアップヘッダー"},
      {"second.ogg", ChainOf({"tone.ogg", "ogg/books129.ogg"}), "リンク 2 のセットアップヘッダー"},
      {"links.ogg", oggmake::Chain(minimal, 4097), "リンクが 4,096 を超えます"},
      {"rebuilt.ogg", Alternating(minimal, 262142, 64), "セットアップの組み立て"},
      {"rebuilt-once.ogg", oggmake::Chain(minimal, 64), nullptr},
      {"floor0.ogg", oggmake::Chain(oggmake::MinimalLink(1, 255, 1000000), 1),
       "リンク 1 のフロア 0 (次数 255 x 1 チャンネル x 1000000 Hz) はデコードの上限を超えます"},
      {"floor0-low.ogg", oggmake::Chain(oggmake::MinimalLink(1, 7, 1000000), 1), nullptr},
      {"rate.ogg", oggmake::Chain(oggmake::MinimalLink(1, 0, 9000000), 1),
       "リンク 1 の 1 チャンネル x 9000000 Hz はデコードの上限 (毎秒 8000000 サンプル) を超えます"},
      {"missing.ogg", "", "ファイルが開けません"},
      {"empty.ogg", "", "ファイルが空です"},
      {"folder.ogg", "", "ファイルではありません"},
      {"tone.ogg", guikit::ReadFileBytes(kTone), nullptr},
  };
  std::string strReport = strDir + "\\Report.txt";
  char szOldReport[MAX_PATH];
  strcpy(szOldReport, g_ReportLogPath);
  ASSERT_EQ(1, CreateReportLog(strReport.c_str()));
  guikit::MessageBoxRecorder boxes;
  BgmOggEntry ogg[1] = {};
  BgmMidiEntry midi[1] = {};
  cBgmManager bgm;
  ASSERT_EQ(1, bgm.Init(1, ogg, midi, 1, 1));
  ASSERT_NE(nullptr, bgm.m_VoxPlay.m_lpfnReason);
  for (const auto& c : kCases) {
    std::string strPath = strDir + "\\" + c.lpName;
    if (!c.strBytes.empty()) kit::WriteFixture(strPath, c.strBytes);
    std::string strBefore = guikit::ReadFileBytes(strReport);
    EXPECT_EQ(1, bgm.SetSlot(0, strPath.c_str(), 100));
    EXPECT_EQ(c.lpReason ? 0 : 1, bgm.Play(0, 0, 0, 0, 1)) << c.lpName;
    std::string strLine = guikit::ReadFileBytes(strReport).substr(strBefore.size());
    const char* lpReason = bgm.m_VoxPlay.m_lpfnReason(bgm.m_VoxPlay.m_lpPlayers[0]);
    if (!c.lpReason) {
      EXPECT_EQ("", strLine) << c.lpName;
      EXPECT_STREQ("", lpReason) << c.lpName;
      continue;
    }
    EXPECT_EQ(0u, strLine.find("Ogg " + strPath + " Load ")) << strLine;
    EXPECT_NE(std::string::npos, strLine.find(c.lpReason)) << c.lpName << ": " << strLine;
    EXPECT_NE(nullptr, strstr(lpReason, c.lpReason)) << c.lpName;
  }
  bgm.Release();
  cGgsDll::Shutdown();
  strcpy(g_ReportLogPath, szOldReport);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
