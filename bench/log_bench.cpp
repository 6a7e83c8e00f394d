// Report-line benchmark: each line written through ReportLog, opened at the
// report's end, looked at and written as every line of the programs is, then the
// same bytes (with their CR LF) written raw: one WriteFile and a flush, on a file
// held open.
#include "bench/log_bench.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>

#include "base/log.h"
#include "base/util.h"

namespace {

const int kLines = 1000;

double NowMs() {
  LARGE_INTEGER n, f;
  QueryPerformanceCounter(&n);
  QueryPerformanceFrequency(&f);
  return n.QuadPart * 1000.0 / f.QuadPart;
}

}  // namespace

void RegisterReportLines(const char* lpReport, const char* lpRaw) {
  std::string strReport = lpReport, strRaw = lpRaw;
  benchmark::RegisterBenchmark("ReportLines", [=](benchmark::State& state) {
    HANDLE hRaw = CreateFileA(strRaw.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hRaw == INVALID_HANDLE_VALUE || !CreateReportLog(strReport.c_str())) {
      if (hRaw != INVALID_HANDLE_VALUE) CloseHandle(hRaw);
      state.SkipWithError("the report log or the raw file could not be made");
      return;
    }
    double dReportMs = 0, dRawMs = 0;
    for (auto _ : state)
      for (int i = 0; i < kLines && !state.error_occurred(); ++i) {
        std::string strLine;
        FormatString(&strLine, "ReportLines : line %04d of the benchmark, as long as a line of the start-up", i);
        std::string strBytes = strLine + "\r\n";
        double dStart = NowMs();
        int bReported = ReportLog("%s", strLine.c_str());
        double dReported = NowMs();
        DWORD dw = 0;
        bool bRaw = WriteFile(hRaw, strBytes.data(), (DWORD)strBytes.size(), &dw, nullptr) && dw == strBytes.size() &&
                    FlushFileBuffers(hRaw);
        dRawMs += NowMs() - dReported;
        dReportMs += dReported - dStart;
        if (!bReported || !bRaw) state.SkipWithError("a line was not written");
      }
    CloseReportLog();
    CloseHandle(hRaw);
    state.counters["measured_ms"] = dReportMs / (double)state.iterations();
    state.counters["raw_ms"] = dRawMs / (double)state.iterations();
  })->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}
