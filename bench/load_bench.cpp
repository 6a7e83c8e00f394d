// Load benchmark: every file of a large project read through the model's loaders,
// in the order the editor loads a project and then opens each stage of the world
// map, against the same files read whole into memory by one ReadFile each, the two
// taking turns. Each loader step is measured on its own too, so the steps that
// cost most show. The report lines' benchmark (bench/log_bench.h) runs here too.
// After the runs the ratio of every pair to its raw side is printed with its goal.
//
// The project is written anew at every run into the temporary folder, where it
// stays until the next run. Extra arguments are Google Benchmark's (--benchmark_filter=project ...).
#include <windows.h>
#include <shlwapi.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/large_project.h"
#include "bench/log_bench.h"
#include "bench/scene_bench.h"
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

// The editor's start-up order (model/loadorder.h) without the files that a project
// need not have, then System.ini; after it every stage of the world map.
std::vector<LoadStep> LoadSequence(const std::vector<std::string>& stagePaths) {
  std::vector<LoadStep> steps;
  for (const LOAD_STEP& step : g_EditorLoadOrder) {
    std::vector<std::string> files = LoadStepFiles(step);
    if (step.nFailure == LOAD_OPTIONAL && !FileExists(files[0])) continue;
    steps.push_back({PathFindFileNameA(step.lpFile), files, step.lpfnReset, step.lpfnLoad});
  }
  steps.push_back({"System.ini", {"System.ini"}, [] {}, [] {
                     cSystemIniSettings ini;
                     return LoadSystemIni("System.ini", &ini, &g_System.m_vIni);
                   }});
  steps.push_back({"stages", stagePaths, [] { g_Stage = cStage(); }, [=] {
                     for (const std::string& strPath : stagePaths)
                       if (!g_Stage.LoadFromFile(strPath.c_str())) return 0;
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

// The file in memory by one read, opened as the loaders open their files.
int ReadWhole(const std::string& strPath, std::string* lpBytes) {
  HANDLE h;
  if (!FileOpenRead(&h, strPath.c_str())) return 0;
  LARGE_INTEGER size;
  int bOk = GetFileSizeEx(h, &size);
  if (bOk) {
    lpBytes->resize((size_t)size.QuadPart);
    bOk = FileRead(h, &(*lpBytes)[0], (DWORD)size.QuadPart);
  }
  FileClose(&h);
  return bOk;
}

int ReadAllRaw(const std::vector<LoadStep>& steps) {
  for (const LoadStep& step : steps)
    for (const std::string& strPath : step.files) {
      std::string bytes;
      if (!ReadWhole(strPath, &bytes)) return 0;
      benchmark::DoNotOptimize(bytes.data());
    }
  return 1;
}

long long CountBytes(const std::vector<LoadStep>& steps) {
  long long n = 0;
  for (const LoadStep& step : steps)
    for (const std::string& strPath : step.files) {
      WIN32_FILE_ATTRIBUTE_DATA fa;
      if (GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &fa))
        n += (long long)fa.nFileSizeHigh << 32 | fa.nFileSizeLow;
    }
  return n;
}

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
            if (!TimeMs([&] { return ReadAllRaw(steps); }, &dRawMs)) state.SkipWithError("a file could not be read");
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
const double kLoadGoal = 1.2;

// The console report, then the ratio of every pair that ran with its goal: the
// benchmarks "<pair>/<side>" against "<pair>/raw", and a benchmark that times both
// sides itself in its counters measured_ms and raw_ms.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void SetGoal(const std::string& strPair, double dGoal) { m_Goals[strPair] = dGoal; }
  // A pair measured outside the benchmarks.
  void AddPair(const std::string& strPair, double dMeasuredMs, double dRawMs) {
    if (!m_Pairs.count(strPair)) m_Order.push_back(strPair);
    m_Pairs[strPair] = {dMeasuredMs, dRawMs};
  }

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

}  // namespace

int main(int argc, char** argv) {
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
  std::vector<std::string> stagePaths;
  int bOk = MakeLargeProject(&stagePaths);
  std::vector<LoadStep> steps = LoadSequence(stagePaths);
  // One load before the runs: every loader must succeed, and the files are read
  // once, so that both sides meet the same file cache. It is the process's first,
  // on a heap that has yet to grow, as at a program's start (the runs after it
  // find the blocks the one before gave back), and is timed against the first
  // raw read.
  g_FixAfterLoad = 0;
  ResetAll(steps);
  double dFirstRawMs = 0, dFirstLoadMs = 0;
  std::vector<double> firstRaws, firstLoads;  // the first load, step by step
  bOk = bOk && TimeMs([&] { return ReadAllRaw(steps); }, &dFirstRawMs);
  for (size_t i = 0; bOk && i < steps.size(); ++i) {
    double dMs = 0;
    bOk = TimeMs([&] { return LoadAll({steps[i]}); }, &dMs);
    firstLoads.push_back(dMs);
    dFirstLoadMs += dMs;
  }
  bOk = bOk && !sample::g_bFailed;
  // Each step's raw read alone, after the first load as the later pairs' are.
  for (size_t i = 0; bOk && i < steps.size(); ++i) {
    double dMs = 0;
    bOk = TimeMs([&] { return ReadAllRaw({steps[i]}); }, &dMs);
    firstRaws.push_back(dMs);
  }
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
    reporter.AddPair("project, first load", dFirstLoadMs, dFirstRawMs);
    for (size_t i = 0; i < steps.size(); ++i)
      reporter.AddPair("first: " + steps[i].strName, firstLoads[i], firstRaws[i]);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    PrintSceneTables();
  }
  benchmark::Shutdown();
  return bOk ? 0 : 1;
}
