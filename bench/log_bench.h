// The report-line benchmark "ReportLines": 1,000 lines an iteration through the
// report log against the same bytes written with WriteFile to a kept handle,
// taking turns ten lines at a time; its counters measured_ms and raw_ms hold each side's
// median line times 1,000 (goal: at most 1.5x raw), and it prints the line
// "measured/raw | ReportLines | <measured per line> | <raw per line> | <ratio> | 1.5x".
#pragma once

// The report log is made anew at lpReport; the raw bytes go to lpRaw.
void RegisterReportLines(const char* lpReport, const char* lpRaw);
