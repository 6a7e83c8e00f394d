// Helpers of the audio tests: chunks of MIDI files and the report log.
#pragma once
#include <windows.h>

#include <string>

#include "base/log.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"

namespace audiotest {

// "MThd" head: length 6, format, track count, division.
inline std::string SmfHead(int nFormat, int nTracks, int nDivision) {
  return "MThd" + kit::Be32(6) + kit::Be16(nFormat) + kit::Be16(nTracks) + kit::Be16(nDivision);
}
inline std::string Track(const std::string& events) { return "MTrk" + kit::Be32((unsigned)events.size()) + events; }

// A fresh report log in its own folder; Text() gives what was written since.
class ReportLogFile {
 public:
  explicit ReportLogFile(const char* lpName) {
    m_strPath = guikit::MakeTempDir(lpName) + "\\Report.txt";
    CreateReportLog(m_strPath.c_str());
  }
  ~ReportLogFile() { g_ReportLogPath[0] = '\0'; }
  std::string Text() const { return guikit::ReadFileBytes(m_strPath); }

 private:
  std::string m_strPath;
};

// Polls the condition for up to nMs milliseconds.
template <class F>
bool WaitFor(F condition, int nMs = 3000) {
  for (int i = 0; i < nMs / 10; ++i) {
    if (condition()) return true;
    Sleep(10);
  }
  return condition();
}

}  // namespace audiotest
