// Report log, EC log and message boxes, observed through the files they write
// and the boxes they show.
#include <thread>

#include "base/log.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/bytes.h"
#include "tests/kit/tinydisk.h"

namespace {

bool FileExists(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    strcpy(m_szOldReport, g_ReportLogPath);
    m_hOldMain = g_hMainWnd;
    m_strDir = guikit::MakeTempDir("log_test");
    m_strReport = m_strDir + "\\Report_Test.txt";
  }
  void TearDown() override {
    CloseReportLog();
    strcpy(g_ReportLogPath, m_szOldReport);
    g_hMainWnd = m_hOldMain;
    SetEcLog(0, "EC_Editor.txt");
  }
  std::string Report() { return guikit::ReadFileBytes(m_strReport); }

  char m_szOldReport[MAX_PATH];
  HWND m_hOldMain;
  std::string m_strDir;
  std::string m_strReport;
};

// Without a report log nothing is written, but an error's box still shows: none
// made, one let go, and one whose path was cleared.
TEST_F(LogTest, WithoutAReportLogNothingIsWrittenButTheBoxShows) {
  enum { NO_LOG, CLOSED, PATH_CLEARED };
  for (int nCase : {NO_LOG, CLOSED, PATH_CLEARED}) {
    SCOPED_TRACE(nCase);
    guikit::MessageBoxRecorder boxes;
    CloseReportLog();
    if (nCase != NO_LOG) { ASSERT_EQ(1, CreateReportLog(m_strReport.c_str())); }
    if (nCase == CLOSED) CloseReportLog();
    if (nCase == PATH_CLEARED) g_ReportLogPath[0] = '\0';
    EXPECT_EQ(0, ReportLogWritable());
    EXPECT_EQ(0, ReportLog("line %d", 1));
    EXPECT_EQ(0, ReportLogEc("line %d", 2));
    EXPECT_EQ(0, ReportLogError("line %d", 3));
    ASSERT_EQ(1u, boxes.Boxes().size()) << "the box of the error, though its line is lost";
    EXPECT_EQ("line 3", boxes.Boxes()[0].strText);
    EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
    if (nCase != NO_LOG) { EXPECT_EQ("", Report()); }
  }
}

// The log's file is held from its making: removed by another program, its lines
// go on into it (and are lost with it), and the name is not made again; opened by
// another program that shares only writes, the lines go on being written.
TEST_F(LogTest, ALogRemovedOrOpenedElsewhereLaterKeepsItsOwnFile) {
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  ASSERT_EQ(1, ReportLog("first"));
  HANDLE hHeld = CreateFileA(m_strReport.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
  EXPECT_EQ(1, ReportLog("second"));
  EXPECT_EQ(1, ReportLogWritable());
  CloseHandle(hHeld);
  EXPECT_EQ("first\r\nsecond\r\n", Report());

  ASSERT_TRUE(DeleteFileA(m_strReport.c_str())) << "removal is shared";
  EXPECT_EQ(1, ReportLog("into the removed file"));
  CloseReportLog();
  EXPECT_FALSE(FileExists(m_strReport)) << "a report file removed is not made again";
}

TEST_F(LogTest, LinesAreAppendedWithCrLfAndShiftJisKept) {
  kit::WriteFixture(m_strReport, "left over from the last run\r\n");
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  EXPECT_EQ("", Report()) << "creating empties the file";
  EXPECT_EQ(m_strReport, g_ReportLogPath);

  EXPECT_EQ(1, ReportLog("App : ver %s", "290"));
  EXPECT_EQ("App : ver 290\r\n", Report()) << "each line is on disk when the call returns";
  EXPECT_EQ(1, ReportLog("first\nsecond"));
  EXPECT_EQ(1, ReportLog("%s", "表示ソ"));  // trail bytes 0x5C
  EXPECT_EQ(1, ReportLogEc("ec %d", 7));
  EXPECT_EQ("App : ver 290\r\nfirst\r\nsecond\r\n\x95\x5C\x8E\xA6\x83\x5C\r\nec 7\r\n", Report());
}

// A reserved block keeps its place: the lines written after it wait, whichever
// thread writes them, until the blocks before them are filled; a box is shown at
// once. Then the file reads as if every block had been written at its place.
TEST_F(LogTest, ReservedBlocksKeepTheirPlaces) {
  guikit::MessageBoxRecorder boxes;
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  ReportLog("App : ver %s", "290");
  int nSystem = ReserveReportBlock();
  ASSERT_NE(0, nSystem);
  EXPECT_EQ(1, ReportLog("window"));
  int nDisplay = ReserveReportBlock();
  ASSERT_NE(0, nDisplay);
  EXPECT_NE(nSystem, nDisplay);
  int nWritten = 0;
  std::thread([&] { nWritten = ReportLogEc("from %s", "another thread"); }).join();
  EXPECT_EQ(1, nWritten);
  EXPECT_EQ(1, ReportLogError("%s", "表示ソ"));
  EXPECT_EQ(1, AppendReportText("two\nlines\n"));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("表示ソ", boxes.Boxes()[0].strText);
  EXPECT_EQ("App : ver 290\r\n", Report()) << "the lines wait behind the open block";

  FillReportBlock(nDisplay, "Mode : Window\nBpp : 32\n");
  EXPECT_EQ("App : ver 290\r\n", Report()) << "a later block filled first waits too";
  std::thread([&] { FillReportBlock(nSystem, "OS : x\nCPU : y\n"); }).join();
  const std::string strAll =
      "App : ver 290\r\nOS : x\r\nCPU : y\r\nwindow\r\nMode : Window\r\nBpp : 32\r\nfrom another thread\r\n"
      "\x95\x5C\x8E\xA6\x83\x5C\r\ntwo\r\nlines\r\n";
  EXPECT_EQ(strAll, Report());
  FillReportBlock(nSystem, "again\n");
  EXPECT_EQ(1, ReportLog("after"));
  EXPECT_EQ(strAll + "after\r\n", Report()) << "with no block open each line is on disk at once; a block is filled once";
}

// Blocks given up (the program ends before they are made) leave the lines behind
// them in order; a block filled later is dropped. A new report log gives up the
// blocks of the one before, into that file.
TEST_F(LogTest, BlocksGivenUpLeaveTheLinesBehindThem) {
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  ReportLog("first");
  int nBlock = ReserveReportBlock();
  ReportLog("second");
  int nOther = ReserveReportBlock();
  ReportLog("third");
  FillReportBlock(nOther, "made\n");
  EXPECT_EQ("first\r\n", Report());
  EndReportBlocks();
  EXPECT_EQ("first\r\nsecond\r\nmade\r\nthird\r\n", Report());
  FillReportBlock(nBlock, "late\n");
  ReportLog("fourth");
  EXPECT_EQ("first\r\nsecond\r\nmade\r\nthird\r\nfourth\r\n", Report());

  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  nBlock = ReserveReportBlock();
  ReportLog("old log");
  std::string strNext = m_strDir + "\\Report_Next.txt";
  ASSERT_EQ(1, CreateReportLog(strNext.c_str()));
  FillReportBlock(nBlock, "late\n");
  ReportLog("new log");
  EXPECT_EQ("old log\r\n", Report());
  EXPECT_EQ("new log\r\n", guikit::ReadFileBytes(strNext));

  g_ReportLogPath[0] = '\0';
  EXPECT_EQ(0, ReserveReportBlock()) << "no block without a report log";
  EXPECT_EQ(0, AppendReportText("lost\n"));
  EXPECT_EQ(0, ReportLogWritable());
}

TEST_F(LogTest, FormattedTextIsNotFormattedAgain) {
  guikit::MessageBoxRecorder boxes;
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  EXPECT_EQ(1, ReportLogEc("%s", "rate 50%d"));
  EXPECT_EQ(1, ReportLogError("%s の読み込みに失敗しました！", "data\\100%s.dat"));
  EXPECT_EQ("rate 50%d\r\ndata\\100%s.dat の読み込みに失敗しました！\r\n", Report());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("data\\100%s.dat の読み込みに失敗しました！", boxes.Boxes()[0].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
  EXPECT_EQ((UINT)MB_OK, boxes.Boxes()[0].uType);
}

// A long text (a list of files that could not be put back) is whole in the report
// log and in its box.
TEST_F(LogTest, LongTextsAreWholeInTheLogsAndTheirBoxes) {
  guikit::MessageBoxRecorder boxes;
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  std::string strList = "保存の途中で終了したデータを元に戻せませんでした！";
  for (int i = 1; i <= 17; ++i)
    strList += "\ndata\\database\\Table" + std::to_string(i) + ".dat（元の内容: data\\database\\Table" +
               std::to_string(i) + ".dat.bak）";
  ASSERT_GT(strList.size(), 1100u);

  EXPECT_EQ(1, ReportLogError("%s", strList.c_str()));
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ(strList, boxes.Boxes()[0].strText);
  std::string strLines = strList;
  for (size_t n = 0; (n = strLines.find('\n', n)) != std::string::npos; n += 2) strLines.replace(n, 1, "\r\n");
  EXPECT_EQ(strLines + "\r\n", Report());

  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  std::string strHuge(6000, 'b');
  EXPECT_EQ(1, ReportLogEc("%s", strHuge.c_str()));
  EXPECT_EQ(1, ReportLog("%s", strHuge.c_str()));
  EXPECT_EQ(strHuge + "\r\n" + strHuge + "\r\n", Report());

  std::string strBox(5000, 'c');
  ErrorBoxF("%s", strBox.c_str());
  ASSERT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ(strBox, boxes.Boxes()[1].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[1].strCaption);
}

TEST_F(LogTest, ReportPathThatDoesNotFitIsRefused) {
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  std::string strLong = m_strDir + "\\" + std::string(300 - m_strDir.size(), 'r') + ".txt";
  EXPECT_EQ(0, CreateReportLog(strLong.c_str()));
  EXPECT_EQ(m_strReport, g_ReportLogPath) << "the working log stays in use";
  EXPECT_EQ(1, ReportLog("still here"));
  EXPECT_EQ("still here\r\n", Report());
}

TEST_F(LogTest, EcLogIsSilentWhileOffAndRestartsOnceWhenOn) {
  guikit::MessageBoxRecorder boxes;
  std::string strEc = m_strDir + "\\EC_Test.txt";
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));

  SetEcLog(0, strEc.c_str());
  ECSP("debug %d", 1);
  ECMSP("debug %d", 2);
  EcWrite("debug 3");
  EXPECT_EQ(1, ReportLogEc("report only"));
  EXPECT_FALSE(FileExists(strEc));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ("report only\r\n", Report());

  kit::WriteFixture(strEc, "older run\r\n");
  SetEcLog(1, strEc.c_str());
  ECSP("n=%d", 5);
  EXPECT_EQ("n=5\r\n", guikit::ReadFileBytes(strEc)) << "the first write of a run empties the file";
  EXPECT_EQ(1, ReportLogEc("both %s", "logs"));
  EcWrite("plain");
  EXPECT_EQ("n=5\r\nboth logs\r\nplain\r\n", guikit::ReadFileBytes(strEc));
  EXPECT_EQ("report only\r\nboth logs\r\n", Report());

  std::string strLong(5000, 'e');
  ECSP("%s", strLong.c_str());
  EXPECT_EQ("n=5\r\nboth logs\r\nplain\r\n" + strLong.substr(0, 4195) + "\r\nバッファ不足で表示失敗 ECSP()\r\n",
            guikit::ReadFileBytes(strEc));

  ECMSP("box %d", 1);
  ECMSP("%s", strLong.c_str());
  ASSERT_EQ(3u, boxes.Boxes().size());
  EXPECT_EQ("box 1", boxes.Boxes()[0].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
  EXPECT_EQ(strLong.substr(0, 4195), boxes.Boxes()[1].strText);
  EXPECT_EQ("バッファ不足で表示失敗 ECMSP()", boxes.Boxes()[2].strText);
}

// The report log and the EC log at a name that holds something other than a plain
// file of the folder: a host link to a file beside the folder, a link to nothing, a
// hard link to a file beside: the entry itself is replaced by the new log, which
// says so; a plain old log is emptied. A folder, or a link to one, is kept and no
// log is made there. Nothing beside the folder changes (the host's whole tree,
// links not followed), and nothing is left beside the log.
TEST_F(LogTest, ALogsNameIsNeverWrittenThrough) {
  enum { PLAIN, LINK, DANGLING, HARD, FOLDER, FOLDER_LINK };
  const struct {
    const char* lpWhat;
    int nKind;
    bool bMade;
  } kCases[] = {
      {"a plain old log", PLAIN, true},      {"a link to a file beside", LINK, true},
      {"a link to nothing", DANGLING, true}, {"a hard link to a file beside", HARD, true},
      {"a folder", FOLDER, false},           {"a link to a folder beside", FOLDER_LINK, false},
  };
  const std::string strBase = guikit::OutputDir() + "\\log_names";
  for (bool bEc : {false, true}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(bEc ? "EC log, " : "report log, ") + c.lpWhat);
      ASSERT_TRUE(kit::RemoveHostTree(strBase)) << "links are removed, not followed";
      const std::string strDir = strBase + "\\project", strBeside = strBase + "\\beside";
      for (const std::string& str : {strBase, strDir, strBeside, strBeside + "\\folder"})
        ASSERT_TRUE(CreateDirectoryA(str.c_str(), nullptr)) << str;
      kit::WriteFixture(strBeside + "\\victim.txt", "the author's own\r\n");
      kit::WriteFixture(strBeside + "\\folder\\inner.txt", "inner\r\n");
      const std::string strLog = strDir + (bEc ? "\\EC_Test.txt" : "\\Report_Test.txt");
      if (c.nKind == PLAIN) kit::WriteFixture(strLog, "left over from the last run\r\n");
      if (c.nKind == LINK) { ASSERT_TRUE(kit::MakeHostLink(strLog, strBeside + "\\victim.txt")); }
      if (c.nKind == DANGLING) { ASSERT_TRUE(kit::MakeHostLink(strLog, strBeside + "\\none.txt")); }
      if (c.nKind == HARD) { ASSERT_TRUE(CreateHardLinkA(strLog.c_str(), (strBeside + "\\victim.txt").c_str(), nullptr)); }
      if (c.nKind == FOLDER) {
        ASSERT_TRUE(CreateDirectoryA(strLog.c_str(), nullptr));
        kit::WriteFixture(strLog + "\\inner.txt", "inner\r\n");
      }
      if (c.nKind == FOLDER_LINK) { ASSERT_TRUE(kit::MakeHostLink(strLog, strBeside + "\\folder")); }
      const std::string strOutside = kit::HostTreeSums(strBeside), strBefore = kit::HostTreeSums(strDir);
      ASSERT_NE("", strOutside);
      if (bEc) {
        SetEcLog(1, strLog.c_str());
        EcWrite("line");
      } else {
        EXPECT_EQ(c.bMade ? 1 : 0, CreateReportLog(strLog.c_str()));
        if (c.bMade) { EXPECT_EQ(1, ReportLog("line")); }
      }
      EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the folder";
      const std::string strAfter = kit::HostTreeSums(strDir);
      if (!c.bMade) {
        EXPECT_EQ(strBefore, strAfter) << "what stands at the name is kept";
        continue;
      }
      const std::string strName = bEc ? "EC_Test.txt" : "Report_Test.txt";
      EXPECT_NE(std::string::npos, strAfter.find("f ./" + strName + " -> ")) << "a plain file: " << strAfter;
      EXPECT_EQ(std::string::npos, strAfter.find(".new")) << strAfter;
      const std::string strNote =
          "Log : " + strLog + " was not a plain file (a link), replaced by this log; what it led to is kept\r\n";
      EXPECT_EQ((c.nKind == PLAIN ? "" : strNote) + "line\r\n", guikit::ReadFileBytes(strLog));
      if (bEc) SetEcLog(0, "EC_Editor.txt");
    }
  }
}

// A link put at a log's name after its start: the later lines of both logs go on
// into the log's own file (seen through a second name made for it beforehand),
// never through the link, and the file it leads to keeps its bytes.
TEST_F(LogTest, ALinkPutAtALogsNameLaterIsNotWrittenThrough) {
  const std::string strBase = guikit::OutputDir() + "\\log_later";
  ASSERT_TRUE(kit::RemoveHostTree(strBase)) << "links are removed, not followed";
  const std::string strDir = strBase + "\\project", strBeside = strBase + "\\beside";
  for (const std::string& str : {strBase, strDir, strBeside}) ASSERT_TRUE(CreateDirectoryA(str.c_str(), nullptr)) << str;
  kit::WriteFixture(strBeside + "\\victim.txt", "the author's own\r\n");
  const std::string strReport = strDir + "\\Report_Test.txt", strEc = strDir + "\\EC_Test.txt";
  ASSERT_EQ(1, CreateReportLog(strReport.c_str()));
  SetEcLog(1, strEc.c_str());
  EcWrite("first");
  ASSERT_EQ(1, ReportLog("first"));
  EXPECT_EQ("first\r\n", guikit::ReadFileBytes(strReport));
  const std::string strOutside = kit::HostTreeSums(strBeside);
  for (const std::string& strLog : {strReport, strEc}) {
    ASSERT_TRUE(CreateHardLinkA((strLog + ".kept").c_str(), strLog.c_str(), nullptr));
    ASSERT_TRUE(kit::RemoveHostTree(strLog));
    ASSERT_TRUE(kit::MakeHostLink(strLog, strBeside + "\\victim.txt"));
  }
  EXPECT_EQ(1, ReportLog("second"));
  EXPECT_EQ(1, ReportLogWritable());
  EcWrite("second");
  EXPECT_EQ(strOutside, kit::HostTreeSums(strBeside)) << "beside the folder";
  for (const std::string& strLog : {strReport, strEc})
    EXPECT_EQ("first\r\nsecond\r\n", guikit::ReadFileBytes(strLog + ".kept")) << strLog;
  CloseReportLog();
  SetEcLog(0, "EC_Editor.txt");
  EXPECT_TRUE(kit::RemoveHostTree(strBase));
}

// The last words of a crash: one line at the report's end, whatever else holds the
// report: a thread that faulted inside a report line, its lock still held, stands
// still in its fault while the last words are written from a thread with a small
// stack of its own; the line then finishes after them.
struct HELD_LINE {
  char* lpSecond = nullptr;  // the text's second page, unreadable until the fault is let go
  HANDLE hFaulted = nullptr, hGo = nullptr;
};
HELD_LINE s_Held;

LONG CALLBACK HoldTheFault(EXCEPTION_POINTERS* lpInfo) {
  const EXCEPTION_RECORD* lpRecord = lpInfo->ExceptionRecord;
  char* lpAt = (char*)lpRecord->ExceptionInformation[1];
  if (lpRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || lpAt < s_Held.lpSecond ||
      lpAt >= s_Held.lpSecond + 4096)
    return EXCEPTION_CONTINUE_SEARCH;
  SetEvent(s_Held.hFaulted);
  WaitForSingleObject(s_Held.hGo, 20000);
  DWORD dwOld = 0;
  VirtualProtect(s_Held.lpSecond, 4096, PAGE_READWRITE, &dwOld);
  strcpy(s_Held.lpSecond, "line\n");
  return EXCEPTION_CONTINUE_EXECUTION;
}

DWORD WINAPI HeldLineProc(void* lpText) { return AppendReportText((const char*)lpText); }
DWORD WINAPI ProbeLineProc(void*) { return ReportLog("probe"); }
DWORD WINAPI LastWordsProc(void* lpText) {
  ReportLogLastWords((const char*)lpText);
  return 0;
}

// A thread with a stack of 64 KiB; true when it ended within the time.
bool RunOnSmallStack(LPTHREAD_START_ROUTINE lpfn, void* lpArg, DWORD dwMs) {
  HANDLE h = CreateThread(nullptr, 64 * 1024, lpfn, lpArg, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!h) return false;
  bool bEnded = WaitForSingleObject(h, dwMs) == WAIT_OBJECT_0;
  CloseHandle(h);
  return bEnded;
}

TEST_F(LogTest, LastWordsAreWrittenWhileALineFaultedHoldingTheReport) {
  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  ASSERT_EQ(1, ReportLog("first"));
  char* lpPages = (char*)VirtualAlloc(nullptr, 8192, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ASSERT_NE(nullptr, lpPages);
  s_Held.lpSecond = lpPages + 4096;
  s_Held.hFaulted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  s_Held.hGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  char* lpText = s_Held.lpSecond - 5;
  memcpy(lpText, "held ", 5);
  DWORD dwOld = 0;
  ASSERT_TRUE(VirtualProtect(s_Held.lpSecond, 4096, PAGE_NOACCESS, &dwOld));
  void* lpHandler = AddVectoredExceptionHandler(1, HoldTheFault);
  HANDLE hHeld = CreateThread(nullptr, 0, HeldLineProc, lpText, 0, nullptr);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(s_Held.hFaulted, 10000)) << "the line faults inside the report";
  HANDLE hProbe = CreateThread(nullptr, 0, ProbeLineProc, nullptr, 0, nullptr);
  EXPECT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(hProbe, 200)) << "another line waits: the report is held";

  EXPECT_TRUE(RunOnSmallStack(LastWordsProc, (void*)"スレッド 12 で例外が起きたため、プログラムを終了しました", 5000));
  const std::string strLast = "スレッド 12 で例外が起きたため、プログラムを終了しました\r\n";
  EXPECT_EQ("first\r\n" + strLast, Report()) << "on disk at once";

  SetEvent(s_Held.hGo);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hHeld, 10000));
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(hProbe, 10000));
  DWORD dwHeld = 0, dwProbe = 0;
  GetExitCodeThread(hHeld, &dwHeld);
  GetExitCodeThread(hProbe, &dwProbe);
  EXPECT_EQ(1u, dwHeld);
  EXPECT_EQ(1u, dwProbe);
  RemoveVectoredExceptionHandler(lpHandler);
  for (HANDLE h : {hHeld, hProbe, s_Held.hFaulted, s_Held.hGo}) CloseHandle(h);
  VirtualFree(lpPages, 0, MEM_RELEASE);
  EXPECT_EQ("first\r\n" + strLast + "held line\r\nprobe\r\n", Report());
}

// The last words are one line: their own line ends become spaces, a text too long
// for their buffer is cut; they go to the log's own file, not through a link put at
// its name later, and nowhere once the log is let go or was never made.
TEST_F(LogTest, LastWordsAreOneLineInTheLogsOwnFile) {
  const std::string strLong(3000, 'w');
  const struct {
    const char* lpWhat;
    std::string strText, strLine;
  } kCases[] = {
      {"a line", "crash : 0xC0000005", "crash : 0xC0000005\r\n"},
      {"line ends", "a\r\nb\nc\r", "a  b c \r\n"},
      {"Shift-JIS trail bytes 0x5C", "表示ソ", "\x95\x5C\x8E\xA6\x83\x5C\r\n"},
      {"too long", strLong, strLong.substr(0, kLastWordsBytes - 2) + "\r\n"},
      {"empty", "", "\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lpWhat);
    ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
    ReportLog("before");
    EXPECT_TRUE(RunOnSmallStack(LastWordsProc, (void*)c.strText.c_str(), 5000));
    EXPECT_EQ("before\r\n" + c.strLine, Report());
  }

  const std::string strBase = guikit::OutputDir() + "\\log_last";
  ASSERT_TRUE(kit::RemoveHostTree(strBase));
  const std::string strDir = strBase + "\\project", strBeside = strBase + "\\beside";
  for (const std::string& str : {strBase, strDir, strBeside}) ASSERT_TRUE(CreateDirectoryA(str.c_str(), nullptr)) << str;
  kit::WriteFixture(strBeside + "\\victim.txt", "the author's own\r\n");
  const std::string strLog = strDir + "\\Report_Test.txt", strKept = strBeside + "\\kept.txt";
  ASSERT_EQ(1, CreateReportLog(strLog.c_str()));
  ReportLog("first");
  ASSERT_TRUE(CreateHardLinkA(strKept.c_str(), strLog.c_str(), nullptr)) << "a second name for the log's own file";
  ASSERT_TRUE(kit::RemoveHostTree(strLog));
  ASSERT_TRUE(kit::MakeHostLink(strLog, strBeside + "\\victim.txt"));
  ReportLogLastWords("last");
  EXPECT_EQ("first\r\nlast\r\n", guikit::ReadFileBytes(strKept));
  EXPECT_EQ("the author's own\r\n", guikit::ReadFileBytes(strBeside + "\\victim.txt"));

  ASSERT_EQ(1, CreateReportLog(m_strReport.c_str()));
  CloseReportLog();
  ReportLogLastWords("after the close");
  g_ReportLogPath[0] = '\0';
  ReportLogLastWords("without a log");
  EXPECT_EQ("", Report());
  EXPECT_TRUE(kit::RemoveHostTree(strBase));
}

int s_nCloses = 0;
LRESULT CALLBACK MainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) ++s_nCloses;
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND CreateMainWindow() {
  guikit::RegisterWindowClass("LogTestMain", MainProc);
  return CreateWindowA("LogTestMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                       GetModuleHandleA(nullptr), nullptr);
}

TEST_F(LogTest, OutOfMemoryBoxClosesTheMainWindowLater) {
  guikit::MessageBoxRecorder boxes;
  g_hMainWnd = CreateMainWindow();
  ASSERT_NE(nullptr, g_hMainWnd);
  s_nCloses = 0;

  EXPECT_NE(0, OutOfMemoryBox());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ("メモリが不足しています！", boxes.Boxes()[0].strText);
  EXPECT_EQ("エラー", boxes.Boxes()[0].strCaption);
  EXPECT_EQ((UINT)MB_OK, boxes.Boxes()[0].uType);
  EXPECT_EQ(0, s_nCloses) << "posted, not sent";
  EXPECT_TRUE(IsWindow(g_hMainWnd));
  guikit::Pump(50);
  EXPECT_EQ(1, s_nCloses);
  EXPECT_FALSE(IsWindow(g_hMainWnd)) << "closed by its own thread";

  // From another thread the close still reaches the window's thread.
  g_hMainWnd = CreateMainWindow();
  s_nCloses = 0;
  int nPosted = 0;
  std::thread([&] { nPosted = OutOfMemoryBox(); }).join();
  EXPECT_NE(0, nPosted);
  EXPECT_EQ(2u, boxes.Boxes().size());
  EXPECT_EQ(0, s_nCloses);
  guikit::Pump(50);
  EXPECT_EQ(1, s_nCloses);
  EXPECT_FALSE(IsWindow(g_hMainWnd));
}

std::vector<guikit::BoxRecord> s_FullScreenBoxes;
int FullScreenBox(const char* lpText, const char* lpCaption, UINT uType) {
  s_FullScreenBoxes.push_back({lpText, lpCaption, uType});
  return 1;
}

TEST_F(LogTest, BoxesTakeTheFullScreenRouteOnlyWhileItIsSet) {
  s_FullScreenBoxes.clear();
  g_lpfnFullScreenBox = FullScreenBox;
  EXPECT_EQ(1, ErrorBoxF("no %s", "device"));
  g_lpfnFullScreenBox = nullptr;
  ASSERT_EQ(1u, s_FullScreenBoxes.size());
  EXPECT_EQ("no device", s_FullScreenBoxes[0].strText);
  EXPECT_EQ("エラー", s_FullScreenBoxes[0].strCaption);
  EXPECT_EQ((UINT)MB_OK, s_FullScreenBoxes[0].uType);

  guikit::MessageBoxRecorder boxes;
  boxes.Answer(IDNO);
  EXPECT_EQ(IDNO, ShowMessageBoxActive("質問", "確認", MB_YESNO));
  EXPECT_EQ(1u, s_FullScreenBoxes.size());
  ASSERT_EQ(1u, boxes.Boxes().size());
  EXPECT_EQ((UINT)MB_YESNO, boxes.Boxes()[0].uType);
}

// What the shown box looked like: its caption's room and its button's place.
struct SHOWN_BOX {
  int nCaptionRoom = 0;  // window width less the frame and the close button
  int nCaptionText = 0;  // the caption's width in the caption font
  int nLeftGap = 0, nRightGap = 0;  // client space beside the OK button
  bool bSeen = false;
};
SHOWN_BOX s_Shown;

void CALLBACK MeasureBox(HWND, UINT, UINT_PTR nTimer, DWORD) {
  HWND hBox = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lParam) {
        char szClass[16] = "";
        GetClassNameA(h, szClass, sizeof(szClass));
        if (strcmp(szClass, "#32770") || !IsWindowVisible(h)) return TRUE;
        *(HWND*)lParam = h;
        return FALSE;
      },
      (LPARAM)&hBox);
  if (!hBox) return;
  KillTimer(nullptr, nTimer);
  char szCaption[512] = "";
  GetWindowTextA(hBox, szCaption, sizeof(szCaption));
  NONCLIENTMETRICSA ncm = {};
  ncm.cbSize = sizeof(ncm);
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  HFONT hFont = CreateFontIndirectA(&ncm.lfCaptionFont);
  HDC hDC = GetDC(hBox);
  HGDIOBJ hOld = SelectObject(hDC, hFont);
  SIZE size = {};
  GetTextExtentPoint32A(hDC, szCaption, lstrlenA(szCaption), &size);
  SelectObject(hDC, hOld);
  ReleaseDC(hBox, hDC);
  DeleteObject(hFont);
  RECT rcWnd, rcClient, rcOk;
  GetWindowRect(hBox, &rcWnd);
  GetClientRect(hBox, &rcClient);
  GetWindowRect(GetDlgItem(hBox, IDOK), &rcOk);
  MapWindowPoints(nullptr, hBox, (POINT*)&rcOk, 2);
  s_Shown.nCaptionText = size.cx;
  s_Shown.nCaptionRoom = rcClient.right - ncm.iCaptionWidth;
  s_Shown.nLeftGap = rcOk.left;
  s_Shown.nRightGap = rcClient.right - rcOk.right;
  s_Shown.bSeen = true;
  PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

// A box with a short text and a long caption (a file's path) is wide enough for
// the whole caption, its button still in the middle.
TEST_F(LogTest, ShownBoxFitsItsWholeCaption) {
  const char* kCaptions[] = {"csv\\Skill01.csv", "C:\\Users\\作者\\ゲーム制作\\サンプル\\csv\\Skill01.csv"};
  for (const char* lpCaption : kCaptions) {
    s_Shown = SHOWN_BOX();
    SetTimer(nullptr, 0, 50, &MeasureBox);
    EXPECT_EQ(IDOK, ShowMessageBox(nullptr, "保存完了！", lpCaption, MB_OK));
    ASSERT_TRUE(s_Shown.bSeen) << lpCaption;
    EXPECT_GE(s_Shown.nCaptionRoom, s_Shown.nCaptionText) << lpCaption;
    EXPECT_NEAR(s_Shown.nLeftGap, s_Shown.nRightGap, 8) << lpCaption;  // as the box places it
  }
}

}  // namespace
