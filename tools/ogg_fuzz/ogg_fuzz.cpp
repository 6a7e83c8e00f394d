// Fuzzes the OGG player's load path natively: mutated copies of valid seed files go
// through what Vox.dll's Load, SetPosition and its playing thread do (open, seek to
// the start, decode to the end, then seek to a quarter, the half and the end, each
// followed by a little decoding). Each input runs in a worker process (which goes
// on through the inputs until one fails) under a limit of processor time and one
// of memory held by the allocator; a crash or an input over a limit is written to
// the output folder. `--decoder stb` drives Debian's stb_vorbis the same way, for
// comparison with the old player.
//
//   ogg_fuzz [--decoder vorbis|stb] [--count N] [--first N] [--limit-ms N] [--limit-mb N] [--out DIR] SEED.ogg...
//   ogg_fuzz [--decoder vorbis|stb] [--limit-ms N] [--limit-mb N] --run FILE...   (each once: ok, crash, slow or big)
//   ogg_fuzz [--decoder vorbis|stb] [--limit-ms N] [--limit-mb N] --minimize IN OUT
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "audio/vox/oggdecode.h"

#include <stb_vorbis.h>  // declarations and, in this one file, the decoder

namespace {

typedef std::vector<unsigned char> Bytes;

// A crash ends the worker at once, without the slow symbolised report.
extern "C" const char* __asan_default_options() { return "symbolize=0:detect_leaks=0:abort_on_error=1"; }

bool g_bStb = false;
int g_nLimitMs = 1000;
size_t g_nLimitBytes = 100u << 20;

// The allocator's bytes in use, from the sanitizer runtime.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));

double NowMs(clockid_t nClock = CLOCK_MONOTONIC) {
  timespec t;
  clock_gettime(nClock, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

bool ReadFile(const char* lpPath, Bytes* lpOut) {
  FILE* f = fopen(lpPath, "rb");
  if (!f) return false;
  unsigned char buf[65536];
  size_t n;
  lpOut->clear();
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) lpOut->insert(lpOut->end(), buf, buf + n);
  fclose(f);
  return true;
}

bool WriteFile(const std::string& strPath, const Bytes& b) {
  FILE* f = fopen(strPath.c_str(), "wb");
  if (!f) return false;
  bool bOk = fwrite(b.data(), 1, b.size(), f) == b.size();
  return fclose(f) == 0 && bOk;
}

// The load path of the player: Load, SetPosition(0), the playing thread's reads,
// SetPosition to a quarter, the half and the end, each with the reads after it.
// Returns whether Load took the file.
bool DriveVorbis(const Bytes& b) {
  unsigned char* lpCopy = (unsigned char*)malloc(b.size() ? b.size() : 1);
  memcpy(lpCopy, b.data(), b.size());
  cOggDecoder d;
  if (!d.Open(lpCopy, b.size())) return false;
  static short samples[4096 * 2];
  d.SeekFrame(0);
  long long nFrames = 0;
  for (int n; (n = d.Read(samples, 4096, 0.5f)) > 0;) nFrames += n;
  for (long long nAt : {nFrames / 4, nFrames / 2, nFrames}) {
    d.SeekFrame(nAt);
    d.Read(samples, 4096, 1.0f);
  }
  return true;
}

bool DriveStb(const Bytes& b) {
  int nError = 0;
  stb_vorbis* v = stb_vorbis_open_memory(b.data(), (int)b.size(), &nError, nullptr);
  if (!v) return false;
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.sample_rate < 1) {
    stb_vorbis_close(v);
    return false;
  }
  int nChannels = info.channels > 2 ? 2 : info.channels;
  static short samples[4096 * 2];
  stb_vorbis_seek(v, 0);
  unsigned nFrames = 0;
  for (int n; (n = stb_vorbis_get_samples_short_interleaved(v, nChannels, samples, 4096 * nChannels)) > 0;) nFrames += n;
  for (unsigned nAt : {nFrames / 4, nFrames / 2, nFrames}) {
    stb_vorbis_seek(v, nAt);
    stb_vorbis_get_samples_short_interleaved(v, nChannels, samples, 4096 * nChannels);
  }
  stb_vorbis_close(v);
  return true;
}

bool Drive(const Bytes& b) { return g_bStb ? DriveStb(b) : DriveVorbis(b); }

// ---- mutations ---------------------------------------------------------------

unsigned long long g_nRand;
unsigned Rand() {
  g_nRand = g_nRand * 6364136223846793005ULL + 1442695040888963407ULL;
  return (unsigned)(g_nRand >> 33);
}
size_t Pick(size_t n) { return n ? Rand() % n : 0; }

unsigned OggCrc(const unsigned char* p, size_t n) {
  static unsigned table[256];
  if (!table[1])
    for (unsigned i = 0; i < 256; ++i) {
      unsigned r = i << 24;
      for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
      table[i] = r;
    }
  unsigned crc = 0;
  for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
  return crc;
}

// Gives every whole page its right check sum, so that a mutation reaches the decoder
// behind the framing.
void FixCrcs(Bytes* lpBytes) {
  Bytes& b = *lpBytes;
  for (size_t i = 0; i + 27 <= b.size(); ++i) {
    if (memcmp(&b[i], "OggS", 4) != 0) continue;
    size_t nSegs = b[i + 26];
    if (i + 27 + nSegs > b.size()) break;
    size_t nBody = 0;
    for (size_t s = 0; s < nSegs; ++s) nBody += b[i + 27 + s];
    size_t nPage = 27 + nSegs + nBody;
    if (i + nPage > b.size()) break;
    memset(&b[i + 22], 0, 4);
    unsigned crc = OggCrc(&b[i], nPage);
    for (int k = 0; k < 4; ++k) b[i + 22 + k] = (unsigned char)(crc >> (8 * k));
    i += nPage - 1;
  }
}

void Mutate(Bytes* lpBytes) {
  Bytes& b = *lpBytes;
  static const unsigned char kSpecial[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFE, 0x40, 0x20};
  int nSteps = 1 + (int)Pick(Rand() % 4 == 0 ? 16 : 4);
  for (int s = 0; s < nSteps && !b.empty(); ++s) {
    size_t at = Pick(b.size());
    switch (Rand() % 9) {
      case 0: b[at] ^= (unsigned char)(1u << (Rand() % 8)); break;
      case 1: b[at] = kSpecial[Pick(sizeof kSpecial)]; break;
      case 2: b[at] = (unsigned char)Rand(); break;
      case 3: b.resize(at + 1); break;
      case 4: {  // a 32-bit value: counts and lengths in the headers
        static const unsigned kWords[] = {0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x10000, 0xFFFF};
        unsigned w = kWords[Pick(sizeof kWords / sizeof kWords[0])];
        for (int k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = (unsigned char)(w >> (8 * k));
        break;
      }
      case 5: b.erase(b.begin() + at, b.begin() + at + Pick(std::min<size_t>(b.size() - at, 64)) + 1); break;
      case 6: {
        size_t n = Pick(64) + 1;
        b.insert(b.begin() + at, n, (unsigned char)Rand());
        break;
      }
      case 7: {  // a piece copied over another place
        size_t from = Pick(b.size()), n = Pick(std::min<size_t>(b.size() - from, 256)) + 1;
        Bytes piece(b.begin() + from, b.begin() + from + n);
        for (size_t k = 0; k < n && at + k < b.size(); ++k) b[at + k] = piece[k];
        break;
      }
      default: b[at] = (unsigned char)(b[at] + (Rand() % 2 ? 1 : -1)); break;
    }
  }
  if (Rand() % 4 != 0) FixCrcs(lpBytes);
}

// ---- workers -----------------------------------------------------------------

enum { OUTCOME_OK, OUTCOME_CRASH, OUTCOME_SLOW, OUTCOME_BIG };
const int kSlowExit = 42;
const int kBigExit = 43;

// What a worker process shares with the fuzzer: the input in hand and its start in
// the worker's processor time, the slowest input that passed, the inputs loaded,
// the most memory an input that passed held.
struct SHARED {
  volatile long long nCurrent;
  volatile double dStartCpuMs;
  volatile double dSlowestMs;
  volatile long long nLoaded;
  volatile double dLastMs;
  volatile int bLastLoaded;
  volatile size_t nLargestBytes;
  volatile size_t nLastBytes;
};
SHARED* g_lpShared;
clockid_t g_nWorkerClock;

// Ends the worker when the input in hand holds more memory than allowed; its bytes
// are counted from what the worker held before it.
volatile bool g_bCounting;
volatile size_t g_nBaseBytes;
volatile size_t g_nPeakBytes;
void MallocHook(const volatile void*, size_t) {
  if (!g_bCounting) return;
  size_t nNow = __sanitizer_get_current_allocated_bytes();
  size_t nHeld = nNow > g_nBaseBytes ? nNow - g_nBaseBytes : 0;
  if (nHeld > g_nPeakBytes) g_nPeakBytes = nHeld;
  if (nHeld > g_nLimitBytes) _exit(kBigExit);
}
void FreeHook(const volatile void*) {}

// Ends the worker when the input in hand has taken more processor time than allowed.
void* Watchdog(void*) {
  for (;;) {
    usleep(5000);
    if (NowMs(g_nWorkerClock) - g_lpShared->dStartCpuMs > g_nLimitMs) _exit(kSlowExit);
  }
  return nullptr;
}

typedef Bytes (*INPUT_PROC)(long long nIndex);

// Drives the inputs first..end-1 in worker processes, one at a time; a crash or a
// slow input is handed to fnFound and the next worker goes on after it. A worker
// that does not end within a minute of wall time per input is ended.
void RunInputs(long long nFirst, long long nEnd, INPUT_PROC fnInput, void (*fnFound)(long long, int, const Bytes&)) {
  while (nFirst < nEnd) {
    g_lpShared->nCurrent = nFirst;
    g_lpShared->dStartCpuMs = 1e300;
    pid_t pid = fork();
    if (pid == 0) {
      pthread_t thread;
      pthread_getcpuclockid(pthread_self(), &g_nWorkerClock);
      pthread_create(&thread, nullptr, Watchdog, nullptr);
      __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook);
      for (long long i = nFirst; i < nEnd; ++i) {
        Bytes b = fnInput(i);
        g_lpShared->nCurrent = i;
        g_nPeakBytes = 0;
        g_nBaseBytes = __sanitizer_get_current_allocated_bytes();
        g_bCounting = true;
        g_lpShared->dStartCpuMs = NowMs(g_nWorkerClock);
        bool bLoaded = Drive(b);
        double dMs = NowMs(g_nWorkerClock) - g_lpShared->dStartCpuMs;
        g_bCounting = false;
        g_lpShared->dStartCpuMs = 1e300;
        g_lpShared->dLastMs = dMs;
        g_lpShared->nLastBytes = g_nPeakBytes;
        g_lpShared->bLastLoaded = bLoaded;
        if (dMs > g_lpShared->dSlowestMs) g_lpShared->dSlowestMs = dMs;
        if (g_nPeakBytes > g_lpShared->nLargestBytes) g_lpShared->nLargestBytes = g_nPeakBytes;
        g_lpShared->nLoaded += bLoaded;
      }
      g_lpShared->nCurrent = nEnd;
      _exit(0);
    }
    int nStatus = 0;
    long long nSeen = -1;
    double tSeen = NowMs();
    for (;;) {
      if (waitpid(pid, &nStatus, WNOHANG) == pid) break;
      if (g_lpShared->nCurrent != nSeen) {
        nSeen = g_lpShared->nCurrent;
        tSeen = NowMs();
      } else if (NowMs() - tSeen > 60000) {
        kill(pid, SIGKILL);
        waitpid(pid, &nStatus, 0);
        nStatus = kSlowExit << 8;
        break;
      }
      usleep(1000);
    }
    if (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) return;
    long long nBad = g_lpShared->nCurrent;
    int nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    fnFound(nBad, nExit == kSlowExit ? OUTCOME_SLOW : nExit == kBigExit ? OUTCOME_BIG : OUTCOME_CRASH, fnInput(nBad));
    nFirst = nBad + 1;
  }
}

// One input on its own: OUTCOME_*, with its processor time, the most memory it
// held and whether it loaded.
Bytes g_OneInput;
int g_nOneOutcome;
int RunOne(const Bytes& b, double* lpMs, size_t* lpBytes, bool* lpLoaded) {
  g_OneInput = b;
  g_nOneOutcome = OUTCOME_OK;
  g_lpShared->dLastMs = 0;
  g_lpShared->nLastBytes = 0;
  g_lpShared->bLastLoaded = 0;
  RunInputs(0, 1, [](long long) { return g_OneInput; }, [](long long, int n, const Bytes&) { g_nOneOutcome = n; });
  *lpMs = g_lpShared->dLastMs;
  *lpBytes = g_lpShared->nLastBytes;
  *lpLoaded = g_lpShared->bLastLoaded;
  return g_nOneOutcome;
}

const char* const kOutcomeNames[] = {"ok", "crash", "slow", "big"};

// Removes pieces of the input while it still fails the same way.
int Minimize(const char* lpIn, const char* lpOut) {
  Bytes b;
  if (!ReadFile(lpIn, &b)) return 2;
  double ms;
  size_t nBytes;
  bool bLoaded;
  int nWant = RunOne(b, &ms, &nBytes, &bLoaded);
  if (nWant == OUTCOME_OK) {
    fprintf(stderr, "%s does not fail\n", lpIn);
    return 1;
  }
  for (size_t nChunk = b.size() / 2; nChunk >= 1; nChunk /= 2) {
    for (size_t at = 0; at + nChunk <= b.size();) {
      Bytes t(b);
      t.erase(t.begin() + at, t.begin() + at + nChunk);
      Bytes u(t);
      FixCrcs(&u);
      if (RunOne(t, &ms, &nBytes, &bLoaded) == nWant)
        b.swap(t);
      else if (RunOne(u, &ms, &nBytes, &bLoaded) == nWant)
        b.swap(u);
      else
        at += nChunk;
    }
  }
  printf("%s: %s, %zu bytes\n", lpOut, kOutcomeNames[nWant], b.size());
  return WriteFile(lpOut, b) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  g_lpShared = (SHARED*)mmap(nullptr, sizeof(SHARED), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (g_lpShared == MAP_FAILED) return 2;
  long long nCount = 100000, nFirst = 0;
  std::string strOut = "ogg_fuzz_found";
  std::vector<const char*> vFiles;
  bool bRun = false, bMinimize = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--decoder" && i + 1 < argc) g_bStb = std::string(argv[++i]) == "stb";
    else if (a == "--count" && i + 1 < argc) nCount = atoll(argv[++i]);
    else if (a == "--first" && i + 1 < argc) nFirst = atoll(argv[++i]);
    else if (a == "--limit-ms" && i + 1 < argc) g_nLimitMs = atoi(argv[++i]);
    else if (a == "--limit-mb" && i + 1 < argc) g_nLimitBytes = (size_t)atoll(argv[++i]) << 20;
    else if (a == "--out" && i + 1 < argc) strOut = argv[++i];
    else if (a == "--run") bRun = true;
    else if (a == "--minimize") bMinimize = true;
    else vFiles.push_back(argv[i]);
  }
  if (bMinimize) return vFiles.size() == 2 ? Minimize(vFiles[0], vFiles[1]) : 2;
  int nBad = 0;
  if (bRun) {
    for (const char* lpPath : vFiles) {
      Bytes b;
      if (!ReadFile(lpPath, &b)) return 2;
      double ms;
      size_t nBytes;
      bool bLoaded;
      int n = RunOne(b, &ms, &nBytes, &bLoaded);
      printf("%s %s %s %.1f ms %.1f MB\n", lpPath, kOutcomeNames[n], bLoaded ? "loaded" : "refused", ms,
             nBytes / 1048576.0);
      nBad += n != OUTCOME_OK;
    }
    return nBad ? 1 : 0;
  }
  static std::vector<Bytes> vSeeds(vFiles.size());
  for (size_t i = 0; i < vFiles.size(); ++i)
    if (!ReadFile(vFiles[i], &vSeeds[i])) {
      fprintf(stderr, "cannot read %s\n", vFiles[i]);
      return 2;
    }
  if (vSeeds.empty()) return 2;
  mkdir(strOut.c_str(), 0755);
  static std::string strFound = strOut;
  static int nCounts[4] = {};
  double t0 = NowMs();
  RunInputs(nFirst, nFirst + nCount,
            [](long long i) {
              g_nRand = 0x9E3779B97F4A7C15ULL ^ (unsigned long long)i * 0xBF58476D1CE4E5B9ULL;
              Bytes b = vSeeds[i % vSeeds.size()];
              Mutate(&b);
              return b;
            },
            [](long long i, int n, const Bytes& b) {
              ++nCounts[n];
              std::string strPath = strFound + "/" + kOutcomeNames[n] + "-" + std::to_string(i) + ".ogg";
              WriteFile(strPath, b);
              printf("%s\n", strPath.c_str());
              fflush(stdout);
            });
  nCounts[0] = (int)(nCount - nCounts[1] - nCounts[2] - nCounts[3]);
  double dSlowest = g_lpShared->dSlowestMs;
  long long nLoaded = g_lpShared->nLoaded;
  printf("%s: %lld inputs from %zu seeds, %lld loaded; %d ok, %d crash, %d slow (over %d ms), %d big (over %zu MB); "
         "slowest %.1f ms of processor time, largest %.1f MB; %.0f s\n",
         g_bStb ? "stb_vorbis" : "libvorbis", nCount, vSeeds.size(), nLoaded, nCounts[0], nCounts[1], nCounts[2],
         g_nLimitMs, nCounts[3], g_nLimitBytes >> 20, dSlowest, g_lpShared->nLargestBytes / 1048576.0,
         (NowMs() - t0) / 1000);
  return nCounts[1] + nCounts[2] + nCounts[3] ? 1 : 0;
}
