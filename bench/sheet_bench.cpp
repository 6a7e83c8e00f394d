// Database sheet benchmark: the editor's database sheet opened in process on the
// sample project, as the editor opens it: the page objects made, the sheet window
// with its first page, then every other page made by its first selection. Each
// step is timed on its own; after the runs one table prints the mean of every
// step, the open (what the author waits for) and the whole sheet with all its
// pages. The pictures and sounds the pages show come from the sample's files.
// Then the same sheet on the large project (every table at 999 rows): each page's
// first show and its second, side by side.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/sample_dir.h"
#include "bench/write_bench.h"
#include "editor/database/propdatabase.h"
#include "editor/database/skillcsv.h"
#include "editor/project.h"
#include "model/globals.h"

namespace {

const int kRounds = 5;

struct STEP_ROW {
  std::string strName;
  double dMs = 0;
  int nRuns = 0;
};
std::vector<STEP_ROW> s_Rows;
std::vector<STEP_ROW> s_FirstShows, s_SecondShows;  // the large project, per page

double NowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return c.QuadPart * 1000.0 / f.QuadPart;
}

void AddTime(std::vector<STEP_ROW>* lpRows, size_t nRow, const std::string& strName, double dMs) {
  if (lpRows->size() <= nRow) lpRows->resize(nRow + 1);
  (*lpRows)[nRow].strName = strName;
  (*lpRows)[nRow].dMs += dMs;
  ++(*lpRows)[nRow].nRuns;
}

void AddTime(size_t nRow, const std::string& strName, double dMs) { AddTime(&s_Rows, nRow, strName, dMs); }

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// One opening of the sheet, each step into its row; false when a step failed.
bool OpenSheetOnce() {
  double t = NowMs();
  PROP_DATABASE* lpSheet = new PROP_DATABASE(1, nullptr, nullptr, nullptr);
  bool bOk = lpSheet->MakePages();
  AddTime(0, "page objects", NowMs() - t);
  t = NowMs();
  bOk = bOk && lpSheet->OpenSheet();
  Pump();
  AddTime(1, "sheet and first page", NowMs() - t);
  if (bOk) {
    for (int i = 1; i < DB_PAGE_COUNT; ++i) {
      t = NowMs();
      SendMessageA(lpSheet->m_hSheetWnd, PSM_SETCURSEL, i, 0);
      Pump();
      char szName[32];
      snprintf(szName, sizeof(szName), "page %d", i + 1);
      AddTime(1 + i, szName, NowMs() - t);
    }
  }
  t = NowMs();
  delete lpSheet;
  Pump();
  AddTime(DB_PAGE_COUNT + 1, "close", NowMs() - t);
  return bOk;
}

void DatabaseSheet(benchmark::State& state) {
  for (auto _ : state) {
    if (!OpenSheetOnce()) {
      state.SkipWithError("the database sheet did not open");
      return;
    }
  }
}

BENCHMARK(DatabaseSheet)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

// Selects page nPage and times it into row nPage of lpRows.
void ShowPage(PROP_DATABASE* lpSheet, int nPage, std::vector<STEP_ROW>* lpRows) {
  double t = NowMs();
  SendMessageA(lpSheet->m_hSheetWnd, PSM_SETCURSEL, nPage, 0);
  Pump();
  char szName[32];
  snprintf(szName, sizeof(szName), "page %d", nPage + 1);
  AddTime(lpRows, nPage, szName, NowMs() - t);
}

// The sheet on the large project: every page shown once, then every page again.
void DatabaseSheetLarge(benchmark::State& state) {
  if (!EnterLargeProject()) {
    state.SkipWithError("the large project did not load");
    return;
  }
  for (auto _ : state) {
    PROP_DATABASE* lpSheet = new PROP_DATABASE(1, nullptr, nullptr, nullptr);
    double t = NowMs();
    bool bOk = lpSheet->MakePages() && lpSheet->OpenSheet();
    Pump();
    AddTime(&s_FirstShows, 0, "page 1", NowMs() - t);
    for (int i = 1; bOk && i < DB_PAGE_COUNT; ++i) ShowPage(lpSheet, i, &s_FirstShows);
    for (int i = 0; bOk && i < DB_PAGE_COUNT; ++i) ShowPage(lpSheet, i, &s_SecondShows);
    delete lpSheet;
    Pump();
    if (!bOk) {
      state.SkipWithError("the database sheet did not open");
      break;
    }
  }
  LeaveLargeProject();
}

BENCHMARK(DatabaseSheetLarge)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintSheetTable() {
  if (s_Rows.empty()) return;
  printf("\n%-24s %10s\n", "sheet step", "ms");
  double dOpen = 0, dAll = 0;
  for (size_t i = 0; i < s_Rows.size(); ++i) {
    const STEP_ROW& r = s_Rows[i];
    double dMean = r.nRuns ? r.dMs / r.nRuns : 0;
    printf("%-24s %10.1f\n", r.strName.c_str(), dMean);
    if (i < 2) dOpen += dMean;
    if (i + 1 < s_Rows.size()) dAll += dMean;
  }
  printf("%-24s %10.1f   (goal: at most 500 ms)\n", "open", dOpen);
  printf("%-24s %10.1f\n", "all pages", dAll);
  fflush(stdout);
}

// Page 1's first show includes opening the sheet.
void PrintLargeTable() {
  if (s_FirstShows.empty()) return;
  printf("\n%-24s %10s %10s\n", "large project", "first ms", "again ms");
  for (size_t i = 0; i < s_FirstShows.size(); ++i) {
    const STEP_ROW& r = s_FirstShows[i];
    double dAgain = i < s_SecondShows.size() && s_SecondShows[i].nRuns ? s_SecondShows[i].dMs / s_SecondShows[i].nRuns : 0;
    printf("%-24s %10.1f %10.1f\n", r.strName.c_str(), r.nRuns ? r.dMs / r.nRuns : 0, dAgain);
  }
  fflush(stdout);
}

int BoxToStderr(HWND, const char* lpText, const char* lpCaption, UINT) {
  fprintf(stderr, "bench: box %s: %s\n", lpCaption, lpText);
  return IDOK;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SetMessageBoxProc(&BoxToStderr);
  if (!SetCurrentDirectoryA(SampleDir().c_str())) {
    fprintf(stderr, "bench: no sample project at %s\n", SampleDir().c_str());
    return 1;
  }
  InitCommonControls();
  g_CurVersion = 290;
  g_FixAfterLoad = 0;
  if (!g_SkillCsvColumns.Size()) BuildSkillCsvColumns(&g_SkillCsvColumns);
  if (LoadProject(0) != PROJECT_LOADED) {
    fprintf(stderr, "bench: the sample project did not load\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  PrintSheetTable();
  PrintLargeTable();
  PrintWriteTable();
  benchmark::Shutdown();
  return 0;
}
