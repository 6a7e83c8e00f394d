// A program that a test made fault (SKARN_CRASH, base/crash.h): what its report says,
// and that it left nothing that holds up its next start.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/crash.h"
#include "tests/guikit/launch.h"

namespace crashreport {

// The environment of the programs started in the scope: SKARN_CRASH "where:kind".
struct CrashSwitch {
  explicit CrashSwitch(const std::string& strValue) { SetEnvironmentVariableA("SKARN_CRASH", strValue.c_str()); }
  ~CrashSwitch() { SetEnvironmentVariableA("SKARN_CRASH", nullptr); }
};

inline std::vector<std::string> Lines(const std::string& strText) {
  std::vector<std::string> v;
  for (size_t at = 0; at < strText.size();) {
    size_t end = strText.find("\r\n", at);
    if (end == std::string::npos) end = strText.size();
    v.push_back(strText.substr(at, end - at));
    at = end + 2;
  }
  return v;
}

// What a fault's line says after its thread: its code and its address.
inline std::string FaultClause(DWORD dwCode) {
  char sz[64];
  snprintf(sz, sizeof(sz), "例外 0x%08lX (アドレス ", dwCode);
  return sz;
}

// Empty when the report has a line strThreadLine followed by a thread's id, and its
// line nFromEnd before the last (0: the last) is the crash line for that thread:
// "スレッド <id> で" strClause ... "、プログラムを終了しました"; else what is missing.
inline std::string CrashLinesError(const std::string& strReport, const std::string& strThreadLine,
                                   const std::string& strClause, size_t nFromEnd = 0) {
  std::vector<std::string> v = Lines(strReport);
  std::string strThread;
  for (const std::string& s : v)
    if (!s.compare(0, strThreadLine.size(), strThreadLine)) strThread = s.substr(strThreadLine.size());
  if (strThread.empty()) return "no line " + strThreadLine + "<thread>";
  const std::string strHead = "スレッド " + strThread + " で" + strClause;
  const std::string strTail = "、プログラムを終了しました";
  const std::string strLine = v.size() > nFromEnd ? v[v.size() - 1 - nFromEnd] : std::string();
  if (strLine.compare(0, strHead.size(), strHead) || strLine.size() < strTail.size() ||
      strLine.compare(strLine.size() - strTail.size(), strTail.size(), strTail))
    return "the line " + std::to_string(nFromEnd) + " before the last is not the crash line " + strHead + "..." +
           strTail + ": " + strLine;
  return "";
}

// The same for the thread that SKARN_CRASH names lpWhere, faulted with dwCode.
inline std::string CrashLinesError(const std::string& strReport, const char* lpWhere, DWORD dwCode) {
  return CrashLinesError(strReport, std::string("SKARN_CRASH : ") + lpWhere + " ", FaultClause(dwCode));
}

// Empty once no process of the program runs (its diagnostics process, which ends
// with it, included), within the bound; else how many run on.
inline std::string ProcessesLeft(const char* lpExeName) {
  std::vector<PROCESSENTRY32> v;
  for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 30000; guikit::Pump(25)) {
    v.clear();
    if (launch::ProcessesNamed(lpExeName, &v) && v.empty()) return "";
  }
  return std::to_string(v.size()) + " of " + lpExeName + " run on";
}

}  // namespace crashreport
