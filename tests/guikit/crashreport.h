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

// Empty when the report names the thread of lpWhere as the switch faults it and its
// last line is the crash line for that thread with the fault's code; else what is
// missing.
inline std::string CrashLinesError(const std::string& strReport, const char* lpWhere, DWORD dwCode) {
  std::vector<std::string> v = Lines(strReport);
  const std::string strSwitch = std::string("SKARN_CRASH : ") + lpWhere + " ";
  std::string strThread;
  for (const std::string& s : v)
    if (!s.compare(0, strSwitch.size(), strSwitch)) strThread = s.substr(strSwitch.size());
  if (strThread.empty()) return "no line " + strSwitch + "<thread>";
  char szHead[96];
  snprintf(szHead, sizeof(szHead), "スレッド %s で例外 0x%08lX (アドレス ", strThread.c_str(), dwCode);
  const std::string strTail = ") が起きたため、プログラムを終了しました";
  const std::string& strLast = v.empty() ? std::string() : v.back();
  if (strLast.compare(0, strlen(szHead), szHead) || strLast.size() < strTail.size() ||
      strLast.compare(strLast.size() - strTail.size(), strTail.size(), strTail))
    return std::string("the last line is not the crash line ") + szHead + "..." + strTail + ": " + strLast;
  return "";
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
