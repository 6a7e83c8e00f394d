// The report-line benchmark "ReportLines": 1,000 lines through the report log
// against the same bytes written raw, taking turns line by line, so that both meet
// the same disk; its counters measured_ms and raw_ms hold the two times of the
// 1,000 lines (goal: at most 1.5x raw).
#pragma once

// The report log is made anew at lpReport; the raw bytes go to lpRaw.
void RegisterReportLines(const char* lpReport, const char* lpRaw);
