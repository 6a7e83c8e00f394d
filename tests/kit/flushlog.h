// The files the test run's programs flushed to the disk (FlushFileBuffers), as
// tools/flush_log.c, preloaded by tools/test-entry.sh, writes them down: the Unix
// path of each file at its flush, a line each, in SKARN_FLUSH_LOG.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/guikit/guikit.h"

namespace kit {

class FlushLog {
 public:
  // Flushes from now on.
  FlushLog() {
    char sz[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("SKARN_FLUSH_LOG", sz, sizeof(sz));
    if (!n || n >= sizeof(sz)) return;
    m_strPath = "Z:" + std::string(sz);
    for (char& c : m_strPath)
      if (c == '/') c = '\\';
    m_nFrom = guikit::ReadFileBytes(m_strPath).size();
  }
  // Whether the run writes its flushes down (it runs through tools/test-entry.sh).
  bool Kept() const { return !m_strPath.empty(); }
  // The files flushed since, in the folder strFolder or below it: each path from
  // that folder on ("database\Bgm.dat.tmp"), in the order of their flushes. The
  // folder is known by its own name, which the test's folders keep apart.
  std::vector<std::string> FlushedIn(const std::string& strFolder) const {
    std::string strMark = "/" + strFolder.substr(strFolder.find_last_of("\\/") + 1) + "/";
    std::string strLog = guikit::ReadFileBytes(m_strPath).substr(m_nFrom);
    std::vector<std::string> files;
    for (size_t nAt = 0, nEnd; nAt < strLog.size(); nAt = nEnd + 1) {
      nEnd = strLog.find('\n', nAt);
      if (nEnd == std::string::npos) nEnd = strLog.size();
      std::string strLine = strLog.substr(nAt, nEnd - nAt);
      size_t nMark = strLine.rfind(strMark);
      if (nMark == std::string::npos) continue;
      std::string strFile = strLine.substr(nMark + strMark.size());
      for (char& c : strFile)
        if (c == '/') c = '\\';
      files.push_back(strFile);
    }
    return files;
  }

 private:
  std::string m_strPath;
  size_t m_nFrom = 0;
};

}  // namespace kit
