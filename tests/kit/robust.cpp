#include "tests/kit/robust.h"

#include <psapi.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "base/log.h"
#include "model/serial.h"
#include "tests/kit/bytes.h"

namespace robust {

namespace {

const unsigned kSeed = 17;

// Counts and lengths, and other numbers, that the data-file layer reads, by file,
// from a clean load.
std::map<std::string, std::set<unsigned long long>> s_CountFields, s_NumberFields;

// The input under way, named when the process dies of it or the watchdog ends it.
char s_szCurrent[512];

unsigned Draw(std::mt19937* lpGen, unsigned n) { return n ? (unsigned)((*lpGen)() % n) : 0; }

void PutNumber(std::string* lpBytes, const FIELD& f, unsigned long long nValue) {
  if (f.bVarLen) {
    // The largest quantity of the same length: 7 bits a byte, the last byte ends it.
    for (int i = 0; i < f.nWidth; ++i) (*lpBytes)[f.nOffset + i] = (char)(i + 1 < f.nWidth ? 0xFF : 0x7F);
    return;
  }
  for (int i = 0; i < f.nWidth; ++i) {
    int nShift = 8 * (f.bBigEndian ? f.nWidth - 1 - i : i);
    (*lpBytes)[f.nOffset + i] = (char)(nValue >> nShift);
  }
}

// Values for counts and lengths (huge ones, and some that fit in a file but not in
// the editor's lists), for other numbers, and for version and header words.
const unsigned kCountValues[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x40000000u, 0x01000000u,
                                 0x00100000u, 0x0000FFFFu, 1000, 100, 17};
const unsigned kNumberValues[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x04000000u, 0x00400000u,
                                  0x00100000u, 0xFFFF, 1000, 100, 0xFFFFFF9Cu};
const int kNumbersAtOnce = 8;  // numbers rarely stop a read: several change in one input
const unsigned kHeaderValues[] = {0, 1, 2, 3, 8, 16, 24, 32, 50, 100, 150, 200, 250, 288, 289, 290, 291, 292,
                                  0x7FFFFFFFu, 0xFFFFFFFFu};

template <size_t N>
unsigned Pick(const unsigned (&values)[N], unsigned k) {
  return values[k % N];
}

// Every field of a list in turn, by a stride that spreads the first inputs over
// the file.
const FIELD& Walk(const std::vector<FIELD>& fields, unsigned k) { return fields[(size_t)k * 7919 % fields.size()]; }

const int kDamageKinds = 6;

void NoteField(const char* lpPath, unsigned long long nOffset, int bCount) {
  (bCount ? s_CountFields : s_NumberFields)[Lower(lpPath)].insert(nOffset);
}

// PNG chunks keep valid check sums, so the damage reaches the decoder too.
void FixPngChecksums(std::string* lpBytes) {
  std::string& b = *lpBytes;
  for (size_t n = 8; n + 12 <= b.size();) {
    size_t nLength = kit::ReadBe32(b, n);
    if (nLength > b.size() - n - 12) break;
    uLong nCrc = crc32(0, reinterpret_cast<const Bytef*>(&b[n + 4]), (uInt)(nLength + 4));
    b.replace(n + 8 + nLength, 4, kit::Be32((unsigned)nCrc));
    n += 12 + nLength;
  }
}

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc));
  return pmc;
}

double Seconds() {
  LARGE_INTEGER n, f;
  QueryPerformanceCounter(&n);
  QueryPerformanceFrequency(&f);
  return (double)n.QuadPart / (double)f.QuadPart;
}

void EndWith(const char* lpWhy) {
  fprintf(stderr, "robustness: %s during %s\n", lpWhy, s_szCurrent);
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
}

LONG WINAPI NameTheInput(EXCEPTION_POINTERS*) {
  fprintf(stderr, "robustness: the test process died during %s\n", s_szCurrent);
  fflush(stderr);
  return EXCEPTION_CONTINUE_SEARCH;
}

// While the inputs run: names the input that the process dies of, and ends the
// process when an input grows the working set past the bound (before it takes
// the machine's memory) or runs for four times the time an input may take.
class Watchdog {
 public:
  explicit Watchdog(SIZE_T nLimit) : m_nLimit(nLimit), m_lpfnOld(SetUnhandledExceptionFilter(NameTheInput)) {
    m_hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
  }
  ~Watchdog() {
    SetEvent(m_hStop);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    CloseHandle(m_hStop);
    SetUnhandledExceptionFilter(m_lpfnOld);
  }
  void Start(const std::string& strInput) {
    lstrcpynA(s_szCurrent, strInput.c_str(), sizeof(s_szCurrent));
    m_nStartTick.store(GetTickCount64());
  }

 private:
  static DWORD WINAPI Watch(void* lpThis) {
    Watchdog* w = static_cast<Watchdog*>(lpThis);
    while (WaitForSingleObject(w->m_hStop, 5) == WAIT_TIMEOUT) {
      if (Memory().WorkingSetSize > w->m_nLimit) EndWith("the working set passed its bound");
      if (GetTickCount64() - w->m_nStartTick.load() > 4000 * kInputSeconds) EndWith("an input hung");
    }
    return 0;
  }
  SIZE_T m_nLimit;
  LPTOP_LEVEL_EXCEPTION_FILTER m_lpfnOld;
  std::atomic<ULONGLONG> m_nStartTick{GetTickCount64()};
  HANDLE m_hStop;
  HANDLE m_hThread;
};

// Message boxes of the loaders are answered at once and forgotten.
int AnswerBox(HWND, const char*, const char*, UINT) { return IDOK; }

}  // namespace

std::string Lower(std::string s) {
  CharLowerA(&s[0]);
  return s;
}

std::string ReadBytes(const std::string& strPath) {
  std::string str;
  FILE* fp = fopen(strPath.c_str(), "rb");
  if (!fp) return str;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof(buf), fp)) > 0;) str.append(buf, n);
  fclose(fp);
  return str;
}

INPUT Damage(const TARGET& t, unsigned n, std::mt19937* lpGen) {
  INPUT in;
  in.bytes = t.original;
  unsigned k = n / kDamageKinds;
  const size_t nSize = t.original.size();
  switch (n % kDamageKinds) {
    case 0: {
      // Cut at a length in the k-th bucket: 0 to 8 bytes, then the powers of two.
      std::vector<size_t> buckets = {0, 1, 2, 3, 4, 5, 6, 7, 8};
      for (size_t b = 16; b < nSize; b *= 2) buckets.push_back(b);
      size_t nFrom = buckets[k % buckets.size()];
      size_t nTo = k % buckets.size() + 1 < buckets.size() ? buckets[k % buckets.size() + 1] : nSize;
      size_t nLength = nFrom + (nTo > nFrom + 1 ? Draw(lpGen, (unsigned)(nTo - nFrom)) : 0);
      if (nLength >= nSize) nLength = nSize ? nSize - 1 : 0;
      in.bytes.resize(nLength);
      in.strWhat = "cut to " + std::to_string(nLength);
      break;
    }
    case 1: {
      if (t.counts.empty()) return Damage(t, n + 4, lpGen);
      const FIELD& f = Walk(t.counts, k);
      unsigned nValue = Pick(kCountValues, k + (unsigned)(k / t.counts.size()));
      PutNumber(&in.bytes, f, nValue);
      in.strWhat = "count at " + std::to_string(f.nOffset) + " = " + std::to_string(nValue);
      break;
    }
    case 2: {
      if (t.numbers.empty()) return Damage(t, n + 3, lpGen);
      in.strWhat = "numbers";
      for (int i = 0; i < kNumbersAtOnce; ++i) {
        unsigned j = k * kNumbersAtOnce + i;
        const FIELD& f = Walk(t.numbers, j);
        unsigned nValue = Pick(kNumberValues, j + (unsigned)(j / t.numbers.size()));
        PutNumber(&in.bytes, f, nValue);
        in.strWhat += " " + std::to_string(f.nOffset) + "=" + std::to_string(nValue);
      }
      break;
    }
    case 3: {
      if (t.headers.empty()) return Damage(t, n + 2, lpGen);
      const FIELD& f = t.headers[k % t.headers.size()];
      unsigned nValue = Pick(kHeaderValues, (unsigned)(k / t.headers.size()));
      PutNumber(&in.bytes, f, nValue);
      in.strWhat = "header at " + std::to_string(f.nOffset) + " = " + std::to_string(nValue);
      break;
    }
    case 4: {
      // Every number at once, so that whatever sizes a table meets the value.
      if (t.numbers.empty()) return Damage(t, n + 1, lpGen);
      unsigned nValue = Pick(kNumberValues, k);
      for (const FIELD& f : t.numbers) PutNumber(&in.bytes, f, nValue);
      in.strWhat = "every number = " + std::to_string(nValue);
      break;
    }
    default: {
      in.strWhat = "bytes";
      int nChanges = 1 + (int)Draw(lpGen, 8);
      for (int i = 0; i < nChanges && nSize; ++i) {
        size_t nAt = Draw(lpGen, (unsigned)nSize);
        in.bytes[nAt] = (char)Draw(lpGen, 256);
        in.strWhat += " " + std::to_string(nAt);
      }
      break;
    }
  }
  return in;
}

void FindPngFields(TARGET* lpTarget) {
  const std::string& b = lpTarget->original;
  for (size_t n = 8; n + 8 <= b.size();) {
    lpTarget->counts.push_back({n, 4, true, false});
    unsigned nLength = kit::ReadBe32(b, n);
    if (b.compare(n + 4, 4, "IHDR") == 0) {
      lpTarget->counts.push_back({n + 8, 4, true, false});   // width
      lpTarget->counts.push_back({n + 12, 4, true, false});  // height
      for (int i = 0; i < 5; ++i) lpTarget->headers.push_back({n + 16 + i, 1, true, false});
    }
    n += 12 + (size_t)nLength;
  }
}

void FindBmpFields(TARGET* lpTarget) {
  for (size_t n : {2, 10, 14, 18, 22, 34, 46}) lpTarget->counts.push_back({n, 4, false, false});
  for (size_t n : {26, 28}) lpTarget->headers.push_back({n, 2, false, false});
  lpTarget->headers.push_back({30, 4, false, false});  // compression
}

void NoteFields(const std::function<void()>& load) {
  SetFieldProc(NoteField);
  load();
  SetFieldProc(nullptr);
}

TARGET DataFileTarget(const std::string& strFile, bool bVersionWord) {
  TARGET t{strFile, ReadBytes(strFile), {}, {}, {}};
  for (unsigned long long n : s_CountFields[Lower(strFile)]) t.counts.push_back({(size_t)n, 4, false, false});
  for (unsigned long long n : s_NumberFields[Lower(strFile)]) t.numbers.push_back({(size_t)n, 4, false, false});
  if (bVersionWord) t.headers.push_back({0, 4, false, false});
  return t;
}

std::string BadIndexLog::NewLine() {
  std::string strNew;
  if (FILE* fp = fopen(m_strLog.c_str(), "rb")) {
    fseek(fp, m_nRead, SEEK_SET);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof(buf), fp)) > 0;) strNew.append(buf, n);
    fclose(fp);
  }
  m_nRead += (long)strNew.size();
  size_t n = strNew.find("err ");
  return n == std::string::npos ? "" : strNew.substr(n, strNew.find('\n', n) - n);
}

namespace {

double ThreadSeconds() {
  FILETIME ftCreate, ftExit, ftKernel, ftUser;
  if (!GetThreadTimes(GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser)) return 0;
  auto Ticks = [](const FILETIME& ft) { return (double)((ULONGLONG)ft.dwHighDateTime << 32 | ft.dwLowDateTime); };
  return (Ticks(ftKernel) + Ticks(ftUser)) / 1e7;
}

struct SAMPLER {
  HANDLE hStop;
  std::atomic<SIZE_T> nHighest;
};

DWORD WINAPI SampleMemory(void* lpParam) {
  SAMPLER* s = static_cast<SAMPLER*>(lpParam);
  do {
    SIZE_T n = Memory().WorkingSetSize;
    if (n > s->nHighest.load()) s->nHighest.store(n);
  } while (WaitForSingleObject(s->hStop, 1) == WAIT_TIMEOUT);
  return 0;
}

}  // namespace

COST Measure(const std::function<void()>& fn) {
  PROCESS_MEMORY_COUNTERS before = Memory();
  SAMPLER sampler;
  sampler.hStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  sampler.nHighest.store(before.WorkingSetSize);
  HANDLE hThread = CreateThread(nullptr, 0, SampleMemory, &sampler, 0, nullptr);
  double dStart = Seconds(), dStartProcessor = ThreadSeconds();
  fn();
  COST cost = {ThreadSeconds() - dStartProcessor, Seconds() - dStart, 0};
  SetEvent(sampler.hStop);
  WaitForSingleObject(hThread, INFINITE);
  CloseHandle(hThread);
  CloseHandle(sampler.hStop);
  PROCESS_MEMORY_COUNTERS after = Memory();
  SIZE_T nHighest = sampler.nHighest.load();
  if (after.PeakWorkingSetSize > before.PeakWorkingSetSize) nHighest = std::max(nHighest, after.PeakWorkingSetSize);
  cost.nMemoryRise = nHighest > before.WorkingSetSize ? nHighest - before.WorkingSetSize : 0;
  return cost;
}

void RunKinds(const std::vector<KIND>& kinds, BadIndexLog* lpLog) {
  for (const KIND& kind : kinds)
    for (const TARGET& t : kind.targets) ASSERT_FALSE(t.original.empty()) << t.strFile;
  const char* lpSeconds = getenv("SKARN_ROBUST_SECONDS");
  double dLongRun = lpSeconds ? atof(lpSeconds) : 0.0;
  const SIZE_T nMemoryLimit = std::max(Memory().PeakWorkingSetSize, Memory().WorkingSetSize + kMemoryBound);
  SetMessageBoxProc(AnswerBox);
  Watchdog watchdog(nMemoryLimit);

  for (const KIND& kind : kinds) {
    std::mt19937 gen(kSeed);
    double dStart = Seconds(), dSlowest = 0;
    unsigned nDone = 0;
    for (unsigned n = 0;; ++n) {
      if (dLongRun > 0 ? Seconds() - dStart > dLongRun / kinds.size() : n >= kind.nInputs) break;
      const TARGET& t = kind.targets[n % kind.targets.size()];
      unsigned nOfTarget = (unsigned)(n / kind.targets.size());
      INPUT in = Damage(t, nOfTarget, &gen);
      const LOADER& loader = kind.loaders[nOfTarget / kDamageKinds % kind.loaders.size()];
      if (kind.bPng && n % 2) FixPngChecksums(&in.bytes);
      std::string strInput = std::string(kind.lpName) + " #" + std::to_string(n) + " (" + loader.lpName +
                             "): " + t.strFile + ", " + in.strWhat;
      watchdog.Start(strInput);
      kit::WriteFixture(t.strFile, in.bytes);
      double dInput = Seconds();
      loader.load(t);
      dInput = Seconds() - dInput;
      dSlowest = std::max(dSlowest, dInput);
      kit::WriteFixture(t.strFile, t.original);
      ++nDone;
      EXPECT_LT(dInput, kInputSeconds) << strInput;
      std::string strBadIndex = lpLog->NewLine();
      EXPECT_EQ("", strBadIndex) << strInput;
      EXPECT_LE(Memory().PeakWorkingSetSize, nMemoryLimit) << strInput;
      if (dInput >= kInputSeconds || !strBadIndex.empty() || Memory().PeakWorkingSetSize > nMemoryLimit) break;
    }
    printf("[ robust   ] %s: %u inputs, %.1f s, slowest %.3f s\n", kind.lpName, nDone, Seconds() - dStart, dSlowest);
  }
  SetMessageBoxProc(nullptr);
}

}  // namespace robust
