// The editor made to fault (SKARN_CRASH), by a plain fault, a stack overflow,
// std::terminate, abort and a fault inside the report log while it holds the
// report: it ends with the crash's exit code and its report line, leaves no
// process behind, and the next start on the same project reaches the stage window
// without a box. The editor carries its application manifest.
#include "base/crash.h"
#include "editor/app.h"
#include "tests/editor/launch.h"
#include "tests/guikit/crashreport.h"
#include "tests/guikit/manifest.h"

namespace {

struct CRASH_CASE {
  const char* lpName;
  const char* lpKind;
  std::string strClause;  // what the crash line says after its thread
};

const CRASH_CASE kCrashCases[] = {
    {"Fault", "fault", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
    {"StackOverflow", "overflow", crashreport::FaultClause(EXCEPTION_STACK_OVERFLOW)},
    {"Terminate", "terminate", "std::terminate が呼ばれたため、"},
    {"Abort", "abort", "abort が呼ばれたため、"},
    {"FaultInsideTheReport", "locked", crashreport::FaultClause(EXCEPTION_ACCESS_VIOLATION)},
};

class EditorCrash : public testing::TestWithParam<CRASH_CASE> {};

TEST_P(EditorCrash, OnTheWindowThreadEndsTheEditorAndTheNextStartGoesOn) {
  const CRASH_CASE& c = GetParam();
  std::string dir = launch::SampleProject(std::string("editor_crash_") + c.lpKind);
  {
    std::unique_ptr<launch::Editor> editor;
    {
      crashreport::CrashSwitch crash(std::string("window:") + c.lpKind);
      editor.reset(new launch::Editor(dir));
    }
    ASSERT_NE(nullptr, editor->pi.hProcess);
    EXPECT_EQ((DWORD)CRASH_EXIT_CODE, editor->WaitExit()) << guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  }
  EXPECT_EQ("", crashreport::CrashLinesError(guikit::ReadFileBytes(dir + "\\Report_Editor.txt"),
                                             "SKARN_CRASH : window ", c.strClause))
      << guikit::ReadFileBytes(dir + "\\Report_Editor.txt");
  EXPECT_EQ("", crashreport::ProcessesLeft("Skarnholt2.exe"));
  HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, kEditorMutexName);
  EXPECT_EQ(nullptr, hMutex) << "the editor's mutex outlived it: the next start would ask";
  if (hMutex) CloseHandle(hMutex);
  launch::Editor next(dir);
  ASSERT_NE(nullptr, next.WaitFrame()) << "the next start's frame";
  ASSERT_NE(nullptr, next.StageWindow()) << "the next start's stage window\n"
                                         << launch::DescribeWindows(next.pi.dwProcessId);
  next.Quit();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorCrash, testing::ValuesIn(kCrashCases),
                         [](const testing::TestParamInfo<CRASH_CASE>& info) { return std::string(info.param.lpName); });

TEST(EditorManifest, NamesTheSupportedWindowsVersions) {
  EXPECT_EQ("", manifest::Error(manifest::OfProgram(launch::BinDir() + "Skarnholt2.exe")));
}

}  // namespace
