// Write benchmark: the sixteen files that the database sheet's Apply writes, on the
// large project (bench/large_project.h, made over a copy of the sample so that the
// editor loads it whole), written by the Apply's own code (SaveDatabaseFiles: every
// file to its temporary, flushed, then all put in place) against the least a
// program could do for the same files on the disk: the same bytes, already in
// memory, written by one WriteFile a file and flushed by one FlushFileBuffers a
// file, as the Apply flushes each of its files (a write that is not flushed would
// not be the same result: the Apply's files are on the disk when it returns).
// The two sides take turns, either first in turn; the ratio is of their mean
// times, and the processor time of each side is printed beside them. Then the sheet's 適用 on
// that project as an author meets it: the sheet open on its first page, Apply
// timed. The project stays in the temporary folder until the next run; the sample
// is loaded again afterwards.
#include <windows.h>
#include <shellapi.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/large_project.h"
#include "bench/sample_dir.h"
#include "bench/write_bench.h"
#include "editor/database/propdatabase.h"
#include "editor/project.h"
#include "model/globals.h"

namespace {

const int kTableFiles[] = {PP_COMPATITYPE, PP_PARTYVAL, PP_PICTURE, PP_BACK,  PP_CHARAANIM, PP_EFFECTANIM,
                           PP_SOUND,       PP_BGM,      PP_HELP,    PP_CLASS, PP_FRIEND,    PP_ENEMY,
                           PP_LAND,        PP_SKILL,    PP_SYSTEM,  PP_WORLDMAP};

double s_dApplyWriteMs = 0, s_dRawMs = 0, s_dSheetApplyMs = 0;
double s_dApplyCpuMs = 0, s_dRawCpuMs = 0;  // processor time of this thread, user and kernel
long long s_nBytes = 0;

std::string LargeDir() {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  return std::string(szTemp) + "skarn_bench_write";
}

bool ShellFolderOp(UINT wFunc, const std::string& strFrom, const std::string& strTo) {
  std::string from = strFrom + '\0', to = strTo + '\0';
  SHFILEOPSTRUCTA op = {};
  op.wFunc = wFunc;
  op.pFrom = from.c_str();
  op.pTo = wFunc == FO_COPY ? to.c_str() : nullptr;
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_NOCONFIRMMKDIR;
  return SHFileOperationA(&op) == 0;
}

}  // namespace

bool EnterLargeProject() {
  static int s_nMade = -1;
  std::string dir = LargeDir();
  if (s_nMade < 0) {
    ShellFolderOp(FO_DELETE, dir, "");
    std::vector<std::string> stagePaths;
    s_nMade = ShellFolderOp(FO_COPY, SampleDir(), dir) && SetCurrentDirectoryA(dir.c_str()) &&
              MakeLargeProject(&stagePaths);
    if (!s_nMade) fprintf(stderr, "bench: the large project could not be made in %s\n", dir.c_str());
  }
  return s_nMade && SetCurrentDirectoryA(dir.c_str()) && LoadProject(0) == PROJECT_LOADED;
}

void LeaveLargeProject() {
  if (!SetCurrentDirectoryA(SampleDir().c_str()) || LoadProject(0) != PROJECT_LOADED)
    fprintf(stderr, "bench: the sample project did not load again\n");
}

namespace {

double ThreadCpuMs() {
  FILETIME ftCreate, ftExit, ftKernel, ftUser;
  if (!GetThreadTimes(GetCurrentThread(), &ftCreate, &ftExit, &ftKernel, &ftUser)) return 0;
  ULARGE_INTEGER k, u;
  k.LowPart = ftKernel.dwLowDateTime;
  k.HighPart = ftKernel.dwHighDateTime;
  u.LowPart = ftUser.dwLowDateTime;
  u.HighPart = ftUser.dwHighDateTime;
  return (k.QuadPart + u.QuadPart) / 10000.0;
}

int WriteRaw(const std::vector<std::string>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    HANDLE h = CreateFileA(g_ProjectPaths[kTableFiles[i]], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    DWORD nDone = 0;
    bool bOk = h != INVALID_HANDLE_VALUE && WriteFile(h, bytes[i].data(), (DWORD)bytes[i].size(), &nDone, nullptr) &&
               nDone == bytes[i].size() && FlushFileBuffers(h);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!bOk) return 0;
  }
  return 1;
}

// "TableWrite/apply" and "TableWrite/raw" in one run each, so that both meet the
// same project and file cache.
void TableWrite(benchmark::State& state) {
  if (!EnterLargeProject()) {
    state.SkipWithError("the large project did not load");
    return;
  }
  VECTOR_CLASS<std::string> failed;
  SaveDatabaseFiles(&failed);
  std::vector<std::string> bytes;
  s_nBytes = 0;
  for (int n : kTableFiles) {
    bytes.push_back(std::string());
    HANDLE h = CreateFileA(g_ProjectPaths[n], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size = {};
    DWORD nGot = 0;
    if (h != INVALID_HANDLE_VALUE && GetFileSizeEx(h, &size)) {
      bytes.back().resize((size_t)size.QuadPart);
      ReadFile(h, &bytes.back()[0], (DWORD)size.QuadPart, &nGot, nullptr);
    }
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    s_nBytes += nGot;
  }
  double dApply = 0, dRaw = 0, dApplyCpu = 0, dRawCpu = 0;
  int nRuns = 0;
  // Adds fn's time and processor time to *lpMs and *lpCpuMs; its result.
  auto timed = [](const std::function<int()>& fn, double* lpMs, double* lpCpuMs) {
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    double dCpu0 = ThreadCpuMs();
    QueryPerformanceCounter(&t0);
    int nResult = fn();
    QueryPerformanceCounter(&t1);
    *lpCpuMs += ThreadCpuMs() - dCpu0;
    *lpMs += (t1.QuadPart - t0.QuadPart) * 1000.0 / f.QuadPart;
    return nResult;
  };
  auto apply = [&] { return timed([&] { return SaveDatabaseFiles(&failed); }, &dApply, &dApplyCpu); };
  auto raw = [&] { return timed([&] { return WriteRaw(bytes); }, &dRaw, &dRawCpu); };
  for (auto _ : state) {
    // Either side first, in turn.
    int bOk = nRuns % 2 ? raw() && apply() : apply() && raw();
    if (failed.Size() || !bOk) {
      state.SkipWithError("a file was not written");
      break;
    }
    ++nRuns;
  }
  if (nRuns) {
    s_dApplyWriteMs = dApply / nRuns;
    s_dRawMs = dRaw / nRuns;
    s_dApplyCpuMs = dApplyCpu / nRuns;
    s_dRawCpuMs = dRawCpu / nRuns;
  }
  LeaveLargeProject();
}

BENCHMARK(TableWrite)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sheet on its first page, then 適用: every page's apply and the sixteen files.
void SheetApply(benchmark::State& state) {
  if (!EnterLargeProject()) {
    state.SkipWithError("the large project did not load");
    return;
  }
  double dSum = 0;
  int nRuns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PROP_DATABASE* lpSheet = new PROP_DATABASE(1, nullptr, nullptr, nullptr);
    bool bOpen = lpSheet->MakePages() && lpSheet->OpenSheet();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    state.ResumeTiming();
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    int bApplied = bOpen && lpSheet->Apply();
    QueryPerformanceCounter(&t1);
    state.PauseTiming();
    delete lpSheet;
    state.ResumeTiming();
    if (!bApplied) {
      state.SkipWithError("Apply failed");
      break;
    }
    dSum += (t1.QuadPart - t0.QuadPart) * 1000.0 / f.QuadPart;
    ++nRuns;
  }
  if (nRuns) s_dSheetApplyMs = dSum / nRuns;
  LeaveLargeProject();
}

BENCHMARK(SheetApply)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

void PrintWriteTable() {
  if (s_dRawMs > 0) {
    printf("\n%-24s %10s %10s %8s   (goal: at most 2x raw)\n", "tables written / raw", "apply ms", "raw ms", "ratio");
    printf("%-24s %10.1f %10.1f %8.2f   (%d files, %.1f MB)\n", "16 Apply files", s_dApplyWriteMs, s_dRawMs,
           s_dApplyWriteMs / s_dRawMs, (int)(sizeof(kTableFiles) / sizeof(kTableFiles[0])), s_nBytes / 1048576.0);
    printf("%-24s %10.1f %10.1f %8.2f\n", "  processor time", s_dApplyCpuMs, s_dRawCpuMs,
           s_dRawCpuMs > 0 ? s_dApplyCpuMs / s_dRawCpuMs : 0.0);
    printf("measured/raw | TableWrite | %.1f ms | %.1f ms | %.2f | 2.0\n", s_dApplyWriteMs, s_dRawMs,
           s_dApplyWriteMs / s_dRawMs);
  }
  if (s_dSheetApplyMs > 0) printf("%-24s %10.1f\n", "sheet Apply, large", s_dSheetApplyMs);
  fflush(stdout);
}
