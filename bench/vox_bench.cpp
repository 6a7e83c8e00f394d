// Vox.dll's decoding: the real-time factor of the test data's tunes and of the
// costly shapes Load takes (a chain of 2,000 links, 61 links of 64 residues, 16 MB
// of cover art, links whose set-ups differ at the bound of rebuilding), each
// decoded whole by Vox.dll's decoder (cOggDecoder, as its thread decodes) against
// the reference decoder's own file layer reading the same bytes at once, as its
// tools read (the least work for the same samples: no bounds, no mix-down, no
// conversion); and Load of the 2,000-link chain through the real Vox.dll, its time
// and the process's memory, against the reference file layer's open of the file.
// Each line also goes out as "measured/raw | name | measured | yardstick | ratio |
// goal".
#include <windows.h>
#include <psapi.h>

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "audio/voxplayer.h"
#include "audio/vox/oggdecode.h"
#include "tests/audio/oggmake.h"

namespace {

double NowMs() {
  LARGE_INTEGER n, f;
  QueryPerformanceCounter(&n);
  QueryPerformanceFrequency(&f);
  return n.QuadPart * 1000.0 / f.QuadPart;
}

std::string ReadAll(const std::string& strPath) {
  std::string str;
  FILE* fp = fopen(strPath.c_str(), "rb");
  if (!fp) return str;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), fp)) > 0;) str.append(buffer, n);
  fclose(fp);
  return str;
}

// The audio tests' data.
std::string Data(const char* lpName) { return ReadAll(std::string(VOX_BENCH_DATA) + lpName); }

// The link of a tune of the data; a minimal link when it is not there (the
// benchmark then fails on its size).
oggmake::LINK LinkOf(const char* lpName) {
  oggmake::LINK link;
  if (!oggmake::Split(Data(lpName), &link)) link = oggmake::MinimalLink(1);
  return link;
}

struct TUNE {
  const char* lpName;
  std::string strBytes;
};

std::vector<TUNE> Tunes() {
  oggmake::LINK mono = LinkOf("ogg/mono8k.ogg"), minimal = oggmake::MinimalLink(1);
  oggmake::LINK residues = minimal, art = mono, other = minimal;
  residues.strSetup = oggmake::AddToSetup(minimal.strSetup, 2, 1, 63, 1);
  art.strComment = oggmake::Comments(1, 16 << 20);
  // Two set-ups taking turns, each link 16 ms of music: an unused book of 24,000
  // entries keeps the rebuilding just within its bound.
  other.strSetup = oggmake::AddToSetup(minimal.strSetup, 24000, 1, 0, 0);
  std::string strTurns;
  for (int k = 0; k < 64; ++k) strTurns += oggmake::LinkBytes(k % 2 ? other : minimal, 0x63000000u + (uint32_t)k);
  return {
      {"tone.ogg", Data("tone.ogg")},
      {"stereo44k.ogg", Data("ogg/stereo44k.ogg")},
      {"six22k.ogg", Data("ogg/six22k.ogg")},
      {"mono8k.ogg", Data("ogg/mono8k.ogg")},
      {"chained-same-rate.ogg", Data("ogg/chained-same-rate.ogg")},
      {"values1048576.ogg", Data("ogg/values1048576.ogg")},
      {"2,000 links of stereo44k", oggmake::Chain(LinkOf("ogg/stereo44k.ogg"), 2000)},
      {"61 minimal links of 64 residues", oggmake::Chain(residues, 61)},
      {"16 MB of cover art", oggmake::Chain(art, 1)},
      {"set-ups taking turns", strTurns},
  };
}

unsigned char* Copy(const std::string& str) {
  unsigned char* p = (unsigned char*)malloc(str.size());
  if (p) memcpy(p, str.data(), str.size());
  return p;
}

// Vox.dll's decoder over the bytes, to the end; the frames and the rate, -1 when
// it does not open.
long long DecodeVox(const std::string& str, int* lpRate) {
  cOggDecoder decoder;
  if (!decoder.Open(Copy(str), str.size())) return -1;
  *lpRate = decoder.Rate();
  static short buffer[4096 * 2];
  long long nFrames = 0;
  for (int n; (n = decoder.Read(buffer, 4096, 1.0f)) > 0;) nFrames += n;
  return nFrames;
}

// The reference file layer over the bytes, read at once after its open.
struct MEMORY {
  const std::string* lpBytes;
  size_t nAt;
};

size_t MemRead(void* lpDest, size_t nSize, size_t nCount, void* lpSource) {
  MEMORY* m = (MEMORY*)lpSource;
  size_t n = nSize * nCount, nLeft = m->lpBytes->size() - m->nAt;
  if (n > nLeft) n = nLeft;
  memcpy(lpDest, m->lpBytes->data() + m->nAt, n);
  m->nAt += n;
  return nSize ? n / nSize : 0;
}

int MemSeek(void* lpSource, ogg_int64_t nOffset, int nWhence) {
  MEMORY* m = (MEMORY*)lpSource;
  long long nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? (long long)m->nAt : (long long)m->lpBytes->size();
  if (nBase + nOffset < 0 || nBase + nOffset > (long long)m->lpBytes->size()) return -1;
  m->nAt = (size_t)(nBase + nOffset);
  return 0;
}

long MemTell(void* lpSource) { return (long)((MEMORY*)lpSource)->nAt; }

bool OpenReference(const std::string& str, MEMORY* lpMemory, OggVorbis_File* lpFile) {
  *lpMemory = {&str, 0};
  ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
  return ov_open_callbacks(lpMemory, lpFile, nullptr, 0, callbacks) == 0;
}

long long DecodeReference(const std::string& str) {
  MEMORY memory;
  OggVorbis_File file;
  if (!OpenReference(str, &memory, &file)) return -1;
  float** lplpPcm = nullptr;
  int nLink = 0;
  long long nFrames = 0;
  for (long n; (n = ov_read_float(&file, &lplpPcm, 4096, &nLink)) != 0;)
    if (n > 0) nFrames += n;
  ov_clear(&file);
  return nFrames;
}

void Line(const std::string& strName, double dMeasured, double dYardstick, const char* lpGoal) {
  printf("measured/raw | %s | %.2f | %.2f | %.3f | %s\n", strName.c_str(), dMeasured, dYardstick,
         dYardstick > 0 ? dMeasured / dYardstick : 0.0, lpGoal);
  fflush(stdout);
}

void BM_VoxDecode(benchmark::State& state) {
  static const std::vector<TUNE> vTunes = Tunes();
  const TUNE& t = vTunes[state.range(0)];
  state.SetLabel(t.lpName);
  if (t.strBytes.size() < 1000) {
    state.SkipWithError("the test data is not there");
    return;
  }
  double dVoxMs = 0, dReferenceMs = 0, dMusicMs = 0;
  for (auto _ : state) {
    int nRate = 0;
    double dStart = NowMs();
    long long nFrames = DecodeVox(t.strBytes, &nRate);
    double dVox = NowMs();
    long long nReference = DecodeReference(t.strBytes);
    dReferenceMs += NowMs() - dVox;
    dVoxMs += dVox - dStart;
    if (nFrames < 0 || nReference < 0) {
      state.SkipWithError("the tune does not open");
      return;
    }
    dMusicMs += 1000.0 * (double)nFrames / nRate;
  }
  double n = (double)state.iterations();
  state.counters["measured_ms"] = dVoxMs / n;
  state.counters["raw_ms"] = dReferenceMs / n;
  state.counters["real_time_factor"] = dMusicMs / dVoxMs;
  Line(std::string("vox decode ") + t.lpName, dVoxMs / n, dReferenceMs / n, "<= 1.5");
  Line(std::string("vox decode against its music ") + t.lpName, dVoxMs / n, dMusicMs / n, "<= 0.1");
}
BENCHMARK(BM_VoxDecode)->DenseRange(0, 9)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process's private bytes (the peak working set is already high from the
// decoding benchmarks before).
SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&pmc, sizeof(pmc));
  return pmc.PrivateUsage;
}

// Load of the 2,000-link chain through the real Vox.dll (its file written to the
// temporary folder), then its play's first buffers.
void BM_VoxLoadChain(benchmark::State& state) {
  char szDir[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  std::string strPath = std::string(szDir) + "vox_bench_chain.ogg";
  std::string strBytes = oggmake::Chain(LinkOf("ogg/stereo44k.ogg"), 2000);
  FILE* fp = fopen(strPath.c_str(), "wb");
  bool bWritten = fp && fwrite(strBytes.data(), 1, strBytes.size(), fp) == strBytes.size();
  if (fp) fclose(fp);
  HMODULE hVox = LoadLibraryA("Vox.dll");
  VOX_CREATE_PROC lpfnCreate = hVox ? (VOX_CREATE_PROC)(void*)GetProcAddress(hVox, "CreateVox") : nullptr;
  IVoxPlayer* lpPlayer = lpfnCreate ? lpfnCreate() : nullptr;
  if (!bWritten || !lpPlayer) {
    state.SkipWithError("the chain or Vox.dll is not there");
    return;
  }
  double dLoadMs = 0, dOpenMs = 0;
  SIZE_T nRise = 0;
  for (auto _ : state) {
    SIZE_T nBefore = PrivateBytes();
    double dStart = NowMs();
    bool bLoaded = lpPlayer->Load(strPath.c_str());
    double dLoaded = NowMs();
    dLoadMs += dLoaded - dStart;
    SIZE_T nLoaded = PrivateBytes();
    lpPlayer->Play();
    Sleep(200);
    SIZE_T nPlaying = PrivateBytes();
    lpPlayer->Stop();
    lpPlayer->Reset();
    for (SIZE_T n : {nLoaded, nPlaying})
      if (n > nBefore && n - nBefore > nRise) nRise = n - nBefore;
    std::string strFile = ReadAll(strPath);
    double dRead = NowMs();
    MEMORY memory;
    OggVorbis_File file;
    bool bOpen = OpenReference(strFile, &memory, &file);
    dOpenMs += NowMs() - dRead;
    if (bOpen) ov_clear(&file);
    if (!bLoaded || !bOpen) {
      state.SkipWithError("the chain does not load");
      break;
    }
  }
  lpPlayer->Release();
  FreeLibrary(hVox);
  DeleteFileA(strPath.c_str());
  double n = (double)state.iterations();
  state.counters["measured_ms"] = dLoadMs / n;
  state.counters["raw_ms"] = dOpenMs / n;
  state.counters["memory_mb"] = (double)nRise / (1 << 20);
  Line("vox load 2,000 links", dLoadMs / n, dOpenMs / n, "load < 1,000 ms");
  Line("vox load 2,000 links, private MB loaded and playing against 100", (double)nRise / (1 << 20), 100.0, "< 1");
}
BENCHMARK(BM_VoxLoadChain)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
