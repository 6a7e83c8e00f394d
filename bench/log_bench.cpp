// Report-line benchmark: each line written through ReportLog as every line of the
// programs is (formatted, then written at once with WriteFile through the log's
// kept handle), against its yardstick, the least a program could do for the same
// file: the same bytes (the line and its CR LF) written with one WriteFile to one
// handle kept open. Neither side flushes, as the log flushes nothing: a line that
// WriteFile took is the system's and outlives a crash of the program, and a flush
// on the raw side alone would time the disk, not the log. The raw handle is opened
// as the log's is (write access, its maker's alone). The two take turns ten lines
// at a time (the clock's tick is a tenth of a microsecond under Wine, a line a few
// ticks), either first in turn, into files of one folder, so both meet the machine
// as it is; each side's median line is compared, as a busy machine's pre-emptions
// land on either side.
#include "bench/log_bench.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/util.h"

namespace {

const int kLines = 1000;
const int kTurn = 10;  // lines a side writes in its turn
const double kGoal = 1.5;

double NowUs() {
  LARGE_INTEGER n, f;
  QueryPerformanceCounter(&n);
  QueryPerformanceFrequency(&f);
  return n.QuadPart * 1e6 / f.QuadPart;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Mean(const std::vector<double>& v) {
  double d = 0;
  for (double x : v) d += x;
  return v.empty() ? 0 : d / (double)v.size();
}

}  // namespace

void RegisterReportLines(const char* lpReport, const char* lpRaw) {
  std::string strReport = lpReport, strRaw = lpRaw;
  benchmark::RegisterBenchmark("ReportLines", [=](benchmark::State& state) {
    HANDLE hRaw = CreateFileA(strRaw.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hRaw == INVALID_HANDLE_VALUE || !CreateReportLog(strReport.c_str())) {
      if (hRaw != INVALID_HANDLE_VALUE) CloseHandle(hRaw);
      state.SkipWithError("the report log or the raw file could not be made");
      return;
    }
    std::vector<double> reported, raws;
    for (auto _ : state)
      for (int nTurn = 0; nTurn < kLines / kTurn && !state.error_occurred(); ++nTurn) {
        std::string strLines[kTurn], strBytes[kTurn];
        for (int i = 0; i < kTurn; ++i) {
          FormatString(&strLines[i], "ReportLines : line %04d of the benchmark, as long as a line of the start-up",
                       nTurn * kTurn + i);
          strBytes[i] = strLines[i] + "\r\n";
        }
        bool bDone = true;
        auto report = [&] {
          double dStart = NowUs();
          for (int i = 0; i < kTurn; ++i) bDone = ReportLog("%s", strLines[i].c_str()) && bDone;
          reported.push_back((NowUs() - dStart) / kTurn);
        };
        auto raw = [&] {
          double dStart = NowUs();
          for (int i = 0; i < kTurn; ++i) {
            DWORD dw = 0;
            bDone = WriteFile(hRaw, strBytes[i].data(), (DWORD)strBytes[i].size(), &dw, nullptr) &&
                    dw == strBytes[i].size() && bDone;
          }
          raws.push_back((NowUs() - dStart) / kTurn);
        };
        if (nTurn % 2) {
          raw();
          report();
        } else {
          report();
          raw();
        }
        if (!bDone) state.SkipWithError("a line was not written");
      }
    CloseReportLog();
    CloseHandle(hRaw);
    double dReportUs = Median(reported), dRawUs = Median(raws);
    state.counters["measured_ms"] = dReportUs * kLines / 1000.0;
    state.counters["raw_ms"] = dRawUs * kLines / 1000.0;
    state.counters["measured_mean_us"] = Mean(reported);
    state.counters["raw_mean_us"] = Mean(raws);
    if (dRawUs > 0)
      printf("measured/raw | ReportLines | %.3f us | %.3f us | %.2f | %.1fx\n", dReportUs, dRawUs, dReportUs / dRawUs,
             kGoal);
    fflush(stdout);
  })->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}
