// Load benchmark: every file of a large project read through the model's loaders,
// in the order the programs load a project, against the least a program could do
// for the same bytes: CreateFile and one ReadFile of each file into one buffer,
// made as large as the largest file once and kept across files and runs (so it
// pays no allocation and no fresh pages, which a loader's records must pay).
//
// The figures that count come from fresh processes (--fresh=editor or
// --fresh=game, driven by bench/fresh_load.py): a process that did nothing before
// but start, on the project an earlier process wrote (--make-project), so that its
// heap, its slabs and its pages are as a program's at its start. It loads once as
// the program's start-up does, step by step, each step timed against its own raw
// read: the editor's load settles the tables, reads the editor's order and
// System.ini; the game's settles the tables, reads its settings and tables with
// its fix-up (g_FixAfterLoad = 1) and its step after every ally. The raw side runs
// before or after the load as the driver asks, so that either side comes first by
// turns; its buffer is touched before either, as one kept across runs is.
//
// Without --fresh the pairs run in this process after it wrote the project: the
// whole project (the editor's order, then every stage of the world map) and each
// step, the loaders and the raw read taking turns. The report lines' benchmark
// (bench/log_bench.h) runs here too. After the runs the ratio of every pair to its
// raw side is printed with its goal. Extra arguments are Google Benchmark's
// (--benchmark_filter=project ...).
#include <windows.h>
#include <shlwapi.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/large_project.h"
#include "bench/log_bench.h"
#include "bench/scene_bench.h"
#include "game/map/charalogic.h"
#include "base/log.h"
#include "model/globals.h"
#include "model/ini.h"
#include "model/loadorder.h"
#include "model/serial.h"
#include "tools/make_sample/sample_project.h"

namespace {

// One loader call of the load sequence, the files it reads, and the reset of what
// it fills to the state a program starts with (so every run loads as a start-up does).
struct LoadStep {
  std::string strName;
  std::vector<std::string> files;
  std::function<void()> reset;
  std::function<int()> load;  // 1 when loaded
};

bool FileExists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

LoadStep StepOf(const LOAD_STEP& step) {
  return {PathFindFileNameA(step.lpFile), LoadStepFiles(step), step.lpfnReset, step.lpfnLoad};
}

// The steps of an order, without the files that a project need not have.
void AddOrder(const std::vector<LOAD_STEP>& order, std::vector<LoadStep>* lpSteps) {
  for (const LOAD_STEP& step : order) {
    if (step.nFailure == LOAD_OPTIONAL && !FileExists(LoadStepFiles(step)[0])) continue;
    lpSteps->push_back(StepOf(step));
  }
}

// The editor's start-up order (model/loadorder.h), then System.ini.
std::vector<LoadStep> EditorSteps() {
  std::vector<LoadStep> steps;
  AddOrder(g_EditorLoadOrder, &steps);
  steps.push_back({"System.ini", {"System.ini"}, [] {}, [] {
                     cSystemIniSettings ini;
                     return LoadSystemIni("System.ini", &ini, &g_System.m_vIni);
                   }});
  return steps;
}

// The editor's order, then every stage of the world map opened in turn.
std::vector<LoadStep> ProjectSteps(const std::vector<std::string>& stagePaths) {
  std::vector<LoadStep> steps = EditorSteps();
  steps.push_back({"stages", stagePaths, [] { g_Stage = cStage(); }, [=] {
                     for (const std::string& strPath : stagePaths)
                       if (!g_Stage.LoadFromFile(strPath.c_str())) return 0;
                     return 1;
                   }});
  return steps;
}

// The game's start-up: its settings, then its tables.
std::vector<LoadStep> GameSteps() {
  std::vector<LoadStep> steps;
  AddOrder(g_GameSettingsLoadOrder, &steps);
  AddOrder(g_GameTablesLoadOrder, &steps);
  return steps;
}

// A program's start-up load: the tables settled and held (a step of no files of
// its own), the program's steps, and the hold let go after the last table.
std::vector<LoadStep> StartUp(const std::vector<LoadStep>& middle) {
  static std::unique_ptr<FILE_SET_LOCK> s_lpHold;
  std::vector<LoadStep> steps;
  steps.push_back({"settle", {}, [] {}, [] { return SettleProjectTables(&s_lpHold); }});
  steps.insert(steps.end(), middle.begin(), middle.end());
  steps.push_back({"let go", {}, [] {}, [] {
                     s_lpHold.reset();
                     return 1;
                   }});
  return steps;
}

void ResetAll(const std::vector<LoadStep>& steps) {
  for (const LoadStep& step : steps) step.reset();
}

int LoadAll(const std::vector<LoadStep>& steps) {
  DATA_FILE_RUN run;  // as RunLoadSteps runs them
  for (const LoadStep& step : steps)
    if (!step.load()) {
      fprintf(stderr, "bench: %s did not load\n", step.strName.c_str());
      return 0;
    }
  return 1;
}

long long FileBytes(const std::string& strPath) {
  WIN32_FILE_ATTRIBUTE_DATA fa;
  if (!GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &fa)) return 0;
  return (long long)fa.nFileSizeHigh << 32 | fa.nFileSizeLow;
}

long long CountBytes(const std::vector<LoadStep>& steps) {
  long long n = 0;
  for (const LoadStep& step : steps)
    for (const std::string& strPath : step.files) n += FileBytes(strPath);
  return n;
}

// The raw side: each file opened as the loaders open theirs and read whole by one
// ReadFile into one buffer, as large as the largest file, made once, touched once
// and kept across files and runs.
class RAW_READER {
 public:
  RAW_READER() = default;
  RAW_READER(const RAW_READER&) = delete;
  RAW_READER& operator=(const RAW_READER&) = delete;
  ~RAW_READER() {
    if (m_lpBuffer) VirtualFree(m_lpBuffer, 0, MEM_RELEASE);
  }

  // The buffer for the files of the steps; false when it cannot be made.
  bool Prepare(const std::vector<LoadStep>& steps) {
    size_t nLargest = 1;
    for (const LoadStep& step : steps)
      for (const std::string& strPath : step.files) nLargest = std::max(nLargest, (size_t)FileBytes(strPath));
    if (nLargest <= m_nBytes) return true;
    if (m_lpBuffer) VirtualFree(m_lpBuffer, 0, MEM_RELEASE);
    m_lpBuffer = static_cast<BYTE*>(VirtualAlloc(nullptr, nLargest, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    m_nBytes = m_lpBuffer ? nLargest : 0;
    if (m_lpBuffer) memset(m_lpBuffer, 0, m_nBytes);
    return m_lpBuffer != nullptr;
  }

  size_t Bytes() const { return m_nBytes; }

  int Read(const std::string& strPath) {
    HANDLE h;
    if (!FileOpenRead(&h, strPath.c_str())) return 0;
    LARGE_INTEGER size;
    DWORD nGot = 0;
    int bOk = GetFileSizeEx(h, &size) && (unsigned long long)size.QuadPart <= m_nBytes &&
              ReadFile(h, m_lpBuffer, (DWORD)size.QuadPart, &nGot, nullptr) && nGot == (DWORD)size.QuadPart;
    CloseHandle(h);
    benchmark::DoNotOptimize(m_lpBuffer);
    return bOk;
  }

  int ReadAll(const std::vector<LoadStep>& steps) {
    for (const LoadStep& step : steps)
      for (const std::string& strPath : step.files)
        if (!Read(strPath)) return 0;
    return 1;
  }

 private:
  BYTE* m_lpBuffer = nullptr;
  size_t m_nBytes = 0;
};

RAW_READER s_Raw;

// The milliseconds fn takes; its result.
int TimeMs(const std::function<int()>& fn, double* lpMs) {
  LARGE_INTEGER nFreq, nStart, nEnd;
  QueryPerformanceFrequency(&nFreq);
  QueryPerformanceCounter(&nStart);
  int nResult = fn();
  QueryPerformanceCounter(&nEnd);
  *lpMs = (nEnd.QuadPart - nStart.QuadPart) * 1000.0 / nFreq.QuadPart;
  return nResult;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "<name>": the loaders and the raw read of the same files taking turns, one of
// each an iteration and either first in turn, so that both meet the machine as it
// is at that moment; its counters measured_ms and raw_ms are the two sides'
// medians. Each iteration starts from the state a program starts with; it runs
// for at least dMinSeconds when given.
void RegisterPair(const std::string& strName, const std::vector<LoadStep>& steps, double dMinSeconds = 0) {
  long long nBytes = CountBytes(steps);
  benchmark::internal::Benchmark* lpPair =
      benchmark::RegisterBenchmark(strName.c_str(), [=](benchmark::State& state) {
        std::vector<double> loads, raws;
        for (auto _ : state) {
          ResetAll(steps);
          double dLoadMs = 0, dRawMs = 0;
          auto load = [&] {
            if (!TimeMs([&] { return LoadAll(steps); }, &dLoadMs)) state.SkipWithError("a loader failed");
          };
          auto raw = [&] {
            if (!TimeMs([&] { return s_Raw.ReadAll(steps); }, &dRawMs)) state.SkipWithError("a file could not be read");
          };
          if (loads.size() % 2) {
            raw();
            load();
          } else {
            load();
            raw();
          }
          loads.push_back(dLoadMs);
          raws.push_back(dRawMs);
          state.SetIterationTime((dLoadMs + dRawMs) / 1000.0);
        }
        state.counters["measured_ms"] = Median(loads);
        state.counters["raw_ms"] = Median(raws);
        state.SetBytesProcessed(state.iterations() * nBytes);
      })->Unit(benchmark::kMillisecond)->UseManualTime();
  if (dMinSeconds > 0) lpPair->MinTime(dMinSeconds);
}

// The loads' goal: loaders at most this many times raw.
const double kLoadGoal = 1.5;

// The console report, then the ratio of every pair that ran with its goal: the
// benchmarks "<pair>/<side>" against "<pair>/raw", and a benchmark that times both
// sides itself in its counters measured_ms and raw_ms.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void SetGoal(const std::string& strPair, double dGoal) { m_Goals[strPair] = dGoal; }

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      // With repetitions the mean stands for the pair; otherwise the one run.
      bool bMean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (run.run_type == Run::RT_Aggregate && !bMean) continue;
      std::string strName = run.run_name.function_name;
      if (run.counters.count("measured_ms") && run.counters.count("raw_ms")) {
        if (!m_Pairs.count(strName)) m_Order.push_back(strName);
        m_Pairs[strName] = {run.counters.at("measured_ms"), run.counters.at("raw_ms")};
        continue;
      }
      size_t n = strName.rfind('/');
      if (n == std::string::npos) continue;
      std::string strPair = strName.substr(0, n);
      if (!m_Pairs.count(strPair)) m_Order.push_back(strPair);
      Pair& pair = m_Pairs[strPair];
      (strName.substr(n + 1) == "raw" ? pair.dRawMs : pair.dMeasuredMs) = run.GetAdjustedRealTime();
    }
  }

  void PrintRatios() {
    if (m_Order.empty()) return;
    printf("\n%-24s %14s %14s %10s %10s\n", "measured / raw", "measured ms", "raw ms", "ratio", "goal");
    for (const std::string& strName : m_Order) {
      const Pair& p = m_Pairs[strName];
      double dGoal = m_Goals.count(strName) ? m_Goals[strName] : kLoadGoal;
      if (p.dMeasuredMs > 0 && p.dRawMs > 0)
        printf("%-24s %14.2f %14.2f %10.2f %9.1fx\n", strName.c_str(), p.dMeasuredMs, p.dRawMs,
               p.dMeasuredMs / p.dRawMs, dGoal);
    }
    // The whole project's line for tools/bench.sh's table.
    const Pair& p = m_Pairs["project"];
    if (p.dMeasuredMs > 0 && p.dRawMs > 0)
      printf("measured/raw | project, later loads in one process | %.2f ms | %.2f ms | %.2f | %.1f\n", p.dMeasuredMs,
             p.dRawMs, p.dMeasuredMs / p.dRawMs, kLoadGoal);
    fflush(stdout);
  }

 private:
  struct Pair {
    double dMeasuredMs = 0;
    double dRawMs = 0;
  };
  std::map<std::string, Pair> m_Pairs;
  std::map<std::string, double> m_Goals;
  std::vector<std::string> m_Order;
};

// The game's settings as its start-up sets them before the first file, or the
// editor's.
void SetProgram(bool bGame) {
  g_CurVersion = 290;
  g_FileTooNew = 0;
  g_FixAfterLoad = bGame ? 1 : 0;
  g_KeepPlacedEnemyIndex = bGame ? 1 : 0;
  SetFriendLoadProc(bGame ? FinishFriendLoad : nullptr);
}

// One start-up load in this fresh process, each step against its raw read, the
// raw side first with bRawFirst. Prints "fresh | <program> | step | <name> |
// <load ms> | <raw ms or ->" a step, "fresh | <program> | total | <load ms> | <raw
// ms> | <MB>" and the raw buffer's first touch, "fresh | <program> | pages | <ms> |
// <MB>"; 0 when a file did not load or read.
int FreshLoad(bool bGame, bool bRawFirst) {
  const char* lpProgram = bGame ? "game" : "editor";
  SetProgram(bGame);
  std::vector<LoadStep> steps = StartUp(bGame ? GameSteps() : EditorSteps());
  // The raw buffer's first touch, timed: what fresh pages cost this process, a
  // floor under any load that makes records of that size.
  double dPagesMs = 0;
  if (!TimeMs([&] { return s_Raw.Prepare(steps) ? 1 : 0; }, &dPagesMs)) return 0;
  std::vector<double> loads(steps.size()), raws(steps.size());
  auto raw = [&] {
    for (size_t i = 0; i < steps.size(); ++i)
      if (!TimeMs([&] { return s_Raw.ReadAll({steps[i]}); }, &raws[i])) return 0;
    return 1;
  };
  auto load = [&] {
    for (size_t i = 0; i < steps.size(); ++i)
      if (!TimeMs([&] { return LoadAll({steps[i]}); }, &loads[i])) return 0;
    return 1;
  };
  int bOk = bRawFirst ? raw() && load() : load() && raw();
  if (!bOk || sample::g_bFailed) return 0;
  double dLoad = 0, dRaw = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    // A step of no files of its own has no raw side.
    std::string strRaw = "-";
    if (!steps[i].files.empty()) FormatString(&strRaw, "%.3f", raws[i]);
    printf("fresh | %s | step | %s | %.3f | %s\n", lpProgram, steps[i].strName.c_str(), loads[i], strRaw.c_str());
    dLoad += loads[i];
    dRaw += raws[i];
  }
  printf("fresh | %s | total | %.3f | %.3f | %.1f\n", lpProgram, dLoad, dRaw, CountBytes(steps) / 1048576.0);
  printf("fresh | %s | pages | %.3f | %.1f\n", lpProgram, dPagesMs, s_Raw.Bytes() / 1048576.0);
  fflush(stdout);
  return 1;
}

// The benchmark's own arguments, taken out of argv: --make-project, --fresh=editor,
// --fresh=game and --raw-first.
struct BENCH_ARGS {
  bool bMake = false;
  std::string strFresh;
  bool bRawFirst = false;
};

BENCH_ARGS TakeOwnArgs(int* lpArgc, char** argv) {
  BENCH_ARGS args;
  int nOut = 1;
  for (int i = 1; i < *lpArgc; ++i) {
    std::string strArg = argv[i];
    if (strArg == "--make-project")
      args.bMake = true;
    else if (strArg.rfind("--fresh=", 0) == 0)
      args.strFresh = strArg.substr(8);
    else if (strArg == "--raw-first")
      args.bRawFirst = true;
    else
      argv[nOut++] = argv[i];
  }
  *lpArgc = nOut;
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  BENCH_ARGS args = TakeOwnArgs(&argc, argv);
  if (!args.strFresh.empty() && args.strFresh != "editor" && args.strFresh != "game") {
    fprintf(stderr, "bench: --fresh=editor or --fresh=game\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SetMessageBoxProc(sample::BoxToStderr);

  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  std::string strDir = std::string(szTemp) + "skarn_bench";
  CreateDirectoryA(strDir.c_str(), nullptr);
  if (!SetCurrentDirectoryA(strDir.c_str())) {
    fprintf(stderr, "bench: cannot enter %s\n", strDir.c_str());
    return 1;
  }
  if (!args.strFresh.empty()) {
    if (FreshLoad(args.strFresh == "game", args.bRawFirst)) return 0;
    fprintf(stderr, "bench: the %s's load of %s failed (made by --make-project?)\n", args.strFresh.c_str(),
            strDir.c_str());
    return 1;
  }
  SetProgram(false);
  std::vector<std::string> stagePaths;
  int bOk = MakeLargeProject(&stagePaths);
  if (args.bMake) return bOk ? 0 : 1;
  std::vector<LoadStep> steps = ProjectSteps(stagePaths);
  // One load before the runs: every loader must succeed, and the files are read
  // once, so that both sides meet the same file cache.
  ResetAll(steps);
  bOk = bOk && s_Raw.Prepare(steps) && LoadAll(steps) && s_Raw.ReadAll(steps) && !sample::g_bFailed;
  if (bOk) {
    size_t nFiles = 0;
    for (const LoadStep& step : steps) nFiles += step.files.size();
    std::string strInfo;
    FormatString(&strInfo, "%d files read, %.1f MB, %d stages", (int)nFiles, CountBytes(steps) / 1048576.0,
                 (int)steps.back().files.size());
    benchmark::AddCustomContext("project", strInfo);
    // The first loads after it still grow the heap: the whole project's pair runs
    // long enough for the later loads to outweigh them.
    RegisterPair("project", steps, 3.0);
    for (const LoadStep& step : steps) RegisterPair(step.strName, {step});
    RegisterReportLines("bench_report.txt", "bench_raw.txt");
    RatioReporter reporter;
    reporter.SetGoal("ReportLines", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    PrintSceneTables();
  }
  benchmark::Shutdown();
  return bOk ? 0 : 1;
}
