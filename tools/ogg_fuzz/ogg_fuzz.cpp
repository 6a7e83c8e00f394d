// Fuzzes the OGG player's load path natively: mutated copies of valid seed files go
// through what Vox.dll's Load, SetPosition and its playing thread do (open, seek to
// the start, decode to the end, seek to the middle, decode a little). Each input
// runs in a worker process (which goes on through the inputs until one fails)
// under a limit of processor time; a crash or an input over the limit is written to the output folder. `--decoder stb` drives
// Debian's stb_vorbis the same way, for comparison with the old player.
//
//   ogg_fuzz [--decoder vorbis|stb] [--count N] [--first N] [--limit-ms N] [--out DIR] SEED.ogg...
//   ogg_fuzz [--decoder vorbis|stb] [--limit-ms N] --run FILE...   (each file once: ok, crash or slow)
//   ogg_fuzz [--decoder vorbis|stb] [--limit-ms N] --minimize IN OUT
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
// a seek into the middle. Returns whether Load took the file.
bool DriveVorbis(const Bytes& b) {
  unsigned char* lpCopy = (unsigned char*)malloc(b.size() ? b.size() : 1);
  memcpy(lpCopy, b.data(), b.size());
  cOggDecoder d;
  if (!d.Open(lpCopy, b.size())) return false;
  static short samples[4096 * 2];
  d.SeekFrame(0);
  long long nFrames = 0;
  for (int n; (n = d.Read(samples, 4096, 0.5f)) > 0;) nFrames += n;
  d.SeekFrame(nFrames / 2);
  d.Read(samples, 4096, 1.0f);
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
  stb_vorbis_seek(v, nFrames / 2);
  stb_vorbis_get_samples_short_interleaved(v, nChannels, samples, 4096 * nChannels);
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

enum { OUTCOME_OK, OUTCOME_CRASH, OUTCOME_SLOW };
const int kSlowExit = 42;

// What a worker process shares with the fuzzer: the input in hand and its start in
// the worker's processor time, the slowest input that passed, the inputs loaded.
struct SHARED {
  volatile long long nCurrent;
  volatile double dStartCpuMs;
  volatile double dSlowestMs;
  volatile long long nLoaded;
  volatile double dLastMs;
  volatile int bLastLoaded;
};
SHARED* g_lpShared;
clockid_t g_nWorkerClock;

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
      for (long long i = nFirst; i < nEnd; ++i) {
        Bytes b = fnInput(i);
        g_lpShared->nCurrent = i;
        g_lpShared->dStartCpuMs = NowMs(g_nWorkerClock);
        bool bLoaded = Drive(b);
        double dMs = NowMs(g_nWorkerClock) - g_lpShared->dStartCpuMs;
        g_lpShared->dStartCpuMs = 1e300;
        g_lpShared->dLastMs = dMs;
        g_lpShared->bLastLoaded = bLoaded;
        if (dMs > g_lpShared->dSlowestMs) g_lpShared->dSlowestMs = dMs;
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
    fnFound(nBad, WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == kSlowExit ? OUTCOME_SLOW : OUTCOME_CRASH, fnInput(nBad));
    nFirst = nBad + 1;
  }
}

// One input on its own: OUTCOME_*, with its processor time and whether it loaded.
Bytes g_OneInput;
int g_nOneOutcome;
int RunOne(const Bytes& b, double* lpMs, bool* lpLoaded) {
  g_OneInput = b;
  g_nOneOutcome = OUTCOME_OK;
  g_lpShared->dLastMs = 0;
  g_lpShared->bLastLoaded = 0;
  RunInputs(0, 1, [](long long) { return g_OneInput; }, [](long long, int n, const Bytes&) { g_nOneOutcome = n; });
  *lpMs = g_lpShared->dLastMs;
  *lpLoaded = g_lpShared->bLastLoaded;
  return g_nOneOutcome;
}

const char* const kOutcomeNames[] = {"ok", "crash", "slow"};

// Removes pieces of the input while it still fails the same way.
int Minimize(const char* lpIn, const char* lpOut) {
  Bytes b;
  if (!ReadFile(lpIn, &b)) return 2;
  double ms;
  bool bLoaded;
  int nWant = RunOne(b, &ms, &bLoaded);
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
      if (RunOne(t, &ms, &bLoaded) == nWant)
        b.swap(t);
      else if (RunOne(u, &ms, &bLoaded) == nWant)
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
      bool bLoaded;
      int n = RunOne(b, &ms, &bLoaded);
      printf("%s %s %s %.1f ms\n", lpPath, kOutcomeNames[n], bLoaded ? "loaded" : "refused", ms);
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
  static int nCounts[3] = {};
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
  nCounts[0] = (int)(nCount - nCounts[1] - nCounts[2]);
  double dSlowest = g_lpShared->dSlowestMs;
  long long nLoaded = g_lpShared->nLoaded;
  printf("%s: %lld inputs from %zu seeds, %lld loaded; %d ok, %d crash, %d slow (over %d ms); slowest %.1f ms of processor time; %.0f s\n",
         g_bStb ? "stb_vorbis" : "libvorbis", nCount, vSeeds.size(), nLoaded, nCounts[0], nCounts[1], nCounts[2],
         g_nLimitMs, dSlowest, (NowMs() - t0) / 1000);
  return nCounts[1] + nCounts[2] ? 1 : 0;
}
