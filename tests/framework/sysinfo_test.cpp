// Windows names and the system block of the report log.
#include <gtest/gtest.h>

#include <regex>

#include "base/log.h"
#include "framework/sysinfo.h"
#include "tests/guikit/guikit.h"

namespace {

TEST(SysInfo, WindowsNameTable) {
  struct Case {
    DWORD dwPlatform, dwMajor, dwMinor;
    const char* lpText;  // with service pack "SP9" and build 1234
    int nMajor, nMinor;
  } cases[] = {
      {0, 3, 11, "Windows 3.1 SP9 PID 0 Build 1234", 1, 0},
      {1, 4, 0, "Windows 95 SP9 PID 1 Build 1234", 1, 0},
      {1, 4, 10, "Windows 98 SP9 PID 1 Build 1234", 1, 10},
      {1, 4, 90, "Windows Me SP9 PID 1 Build 1234", 1, 90},
      {1, 4, 20, "Windows ？ (4.20) SP9 PID 1 Build 1234", 4, 20},
      {2, 3, 51, "Windows NT 3.51 SP9 PID 2 Build 1234", 3, 51},
      {2, 4, 0, "Windows NT 4.0 SP9 PID 2 Build 1234", 4, 0},
      {2, 5, 0, "Windows 2000 SP9 PID 2 Build 1234", 5, 0},
      {2, 5, 1, "Windows XP SP9 PID 2 Build 1234", 5, 1},
      {2, 5, 2, "Windows XP Professional x64 Edition ? SP9 PID 2 Build 1234", 5, 2},
      {2, 5, 3, "Windows ？ (5.3) SP9 PID 2 Build 1234", 5, 3},
      {2, 6, 0, "Windows Vista SP9 PID 2 Build 1234", 6, 0},
      {2, 6, 1, "Windows 7 SP9 PID 2 Build 1234", 6, 1},
      {2, 6, 2, "Windows 8.0？ SP9 PID 2 Build 1234", 6, 2},
      {2, 6, 3, "Windows 8.1？ SP9 PID 2 Build 1234", 6, 3},
      {2, 6, 4, "Windows 8.X？ (6,4) SP9 PID 2 Build 1234", 6, 4},
      {2, 10, 0, "Windows 10.0？ SP9 PID 2 Build 1234", 10, 0},
      {2, 11, 0, "Windows ？ (11.0) SP9 PID 2 Build 1234", 11, 0},
      {3, 6, 1, "Windows ？ (6.1) SP9 PID 3 Build 1234", 6, 1},
  };
  for (const Case& c : cases) {
    OSVERSIONINFOA vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
    vi.dwPlatformId = c.dwPlatform;
    vi.dwMajorVersion = c.dwMajor;
    vi.dwMinorVersion = c.dwMinor;
    vi.dwBuildNumber = 1234;
    strcpy(vi.szCSDVersion, "SP9");
    char buf[256] = "old";
    int nMajor = -1, nMinor = -1;
    FormatOsName(vi, buf, &nMajor, &nMinor);
    EXPECT_EQ(c.lpText, std::string(buf));
    EXPECT_EQ(c.nMajor, nMajor) << c.lpText;
    EXPECT_EQ(c.nMinor, nMinor) << c.lpText;
  }
}

TEST(SysInfo, VersionQuestionsUseTheReportedNumbers) {
  int nMajor = -1, nMinor = -1;
  GetOsName(nullptr, &nMajor, &nMinor);
  ASSERT_GE(nMajor, 1);
  EXPECT_TRUE(IsOsVersion(nMajor, nMinor));
  EXPECT_FALSE(IsOsVersion(nMajor, nMinor + 1));
  EXPECT_TRUE(IsOsVersionAtLeast(nMajor, nMinor));
  EXPECT_TRUE(IsOsVersionAtLeast(nMajor - 1, nMinor + 99));
  EXPECT_FALSE(IsOsVersionAtLeast(nMajor, nMinor + 1));
  EXPECT_FALSE(IsOsVersionAtLeast(nMajor + 1, 0));
}

std::vector<std::string> SplitCrLf(const std::string& str) {
  std::vector<std::string> v;
  size_t nPos = 0, nEnd;
  while ((nEnd = str.find("\r\n", nPos)) != std::string::npos) {
    v.push_back(str.substr(nPos, nEnd - nPos));
    nPos = nEnd + 2;
  }
  if (nPos < str.size()) v.push_back(str.substr(nPos));
  return v;
}

std::string Printf(const char* lpFormat, double d) {
  char buf[64];
  snprintf(buf, sizeof(buf), lpFormat, d);
  return buf;
}

class SystemReportTest : public testing::Test {
 protected:
  void SetUp() override { strcpy(m_szSaved, g_ReportLogPath); }
  void TearDown() override { strcpy(g_ReportLogPath, m_szSaved); }
  char m_szSaved[MAX_PATH];
};

// The report written in a fresh log after a version line; its lines split.
std::vector<std::string> WriteReport(const char* lpName) {
  std::string strPath = guikit::MakeTempDir(lpName) + "\\Report_Test.txt";
  EXPECT_EQ(1, CreateReportLog(strPath.c_str()));
  ReportLog("App : ver %s", "290");
  EXPECT_EQ(1, WriteSystemReport());
  std::string strFile = guikit::ReadFileBytes(strPath);
  EXPECT_EQ("\r\n", strFile.substr(strFile.size() < 2 ? 0 : strFile.size() - 2)) << "every line ends in CR LF";
  return SplitCrLf(strFile);
}

std::string FontLine(const LOGFONTA& lf) {
  char szFont[128];
  snprintf(szFont, sizeof(szFont), "System Font : %s (%d,%d) %u", lf.lfFaceName, (int)lf.lfWidth, (int)lf.lfHeight,
           (unsigned)lf.lfPitchAndFamily);
  return szFont;
}

TEST_F(SystemReportTest, BlockFollowsTheVersionLine) {
  std::vector<std::string> v = WriteReport("sysinfo");
  ASSERT_EQ(10u, v.size());

  char szOs[256];
  GetOsName(szOs, nullptr, nullptr);
  MEMORYSTATUS ms;
  QueryMemoryStatus(&ms);
  const double dMB = 1024.0 * 1024.0;
  DWORD dwDisk = GetFreeDiskBytes(nullptr);
  LOGFONTA lf = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
  char szDisplay[64];
  snprintf(szDisplay, sizeof(szDisplay), "Display : (%d,%d)", GetSystemMetrics(SM_CXSCREEN),
           GetSystemMetrics(SM_CYSCREEN));

  EXPECT_EQ("App : ver 290", v[0]);
  EXPECT_EQ(std::string("OS : ") + szOs, v[1]);
  EXPECT_TRUE(std::regex_match(v[2], std::regex("CPU : [^ ]* .* [0-9]+"))) << v[2];
  EXPECT_EQ("Mem Total : " + Printf("%.3f", ms.dwTotalPhys / dMB) + "MB", v[3]);
  EXPECT_TRUE(std::regex_match(v[4], std::regex("Mem Free : [ 0-9]{3,}MB"))) << v[4];
  EXPECT_EQ("Vir Total : " + Printf("%.3f", ms.dwTotalVirtual / dMB) + "MB", v[5]);
  EXPECT_TRUE(std::regex_match(v[6], std::regex("Vir Free : [ 0-9]{3,}MB"))) << v[6];
  EXPECT_EQ("HD Free : " + Printf("%3.f", dwDisk / dMB) + "MB", v[7]);
  EXPECT_EQ(szDisplay, v[8]);
  EXPECT_EQ(FontLine(lf), v[9]);
}

TEST_F(SystemReportTest, FaceNameWithDirectivesIsWrittenUnchanged) {
  // Set through the wide call: Wine garbles a face name given to the ANSI one.
  LOGFONTW lfSaved = {};
  SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lfSaved), &lfSaved, 0);
  LOGFONTW lfOdd = lfSaved;
  wcscpy(lfOdd.lfFaceName, L"Odd%s%dFont");
  SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof(lfOdd), &lfOdd, 0);
  LOGFONTA lfUsed = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lfUsed), &lfUsed, 0);
  std::vector<std::string> v;
  if (strcmp(lfUsed.lfFaceName, "Odd%s%dFont") == 0) v = WriteReport("sysinfo_font");
  SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof(lfSaved), &lfSaved, 0);
  ASSERT_FALSE(v.empty()) << "the system does not take another icon-title font, so no face name holds directives";

  ASSERT_EQ(10u, v.size());
  EXPECT_EQ(FontLine(lfUsed), v[9]);
  EXPECT_EQ(0u, v[9].find("System Font : Odd%s%dFont (")) << v[9];
}

TEST(SysInfo, FreeDiskIsCappedAt2048MB) {
  DWORD dw = GetFreeDiskBytes(nullptr);
  EXPECT_LE(dw, 0x7FFFFFFFu);
  EXPECT_EQ(dw, GetFreeDiskBytes("."));
  ULARGE_INTEGER avail, total, free;
  ASSERT_TRUE(GetDiskFreeSpaceExA(nullptr, &avail, &total, &free));
  EXPECT_EQ(0u, GetFreeDiskBytes("Q:\\no\\such\\drive\\"));
  ASSERT_GT(avail.QuadPart, 0x7FFFFFFFull) << "only " << avail.QuadPart / (1024 * 1024)
                                          << " MB free here: the cap cannot be seen";
  EXPECT_EQ(0x7FFFFFFFu, dw);
  EXPECT_EQ("2048", Printf("%3.f", dw / (1024.0 * 1024.0))) << "a larger disk shows 2048 in its line";
}

TEST(SysInfo, CpuInfoAndMemory) {
  CPU_INFO cpu;
  memset(&cpu, 0x7F, sizeof(cpu));
  GetCpuInfo(&cpu);
  EXPECT_EQ(12u, strlen(cpu.szVendor)) << "the vendor of CPUID leaf 0";
  EXPECT_LT(strlen(cpu.szBrand), 49u);
  EXPECT_GT(cpu.dClock, 1e8) << "cycles per second";
  EXPECT_GT(GetFreePhysMemory(), 0u);
}

// No report log, or one let go and then removed: nothing is written, nor the log
// made again.
TEST_F(SystemReportTest, NoReportLogWritesNothing) {
  g_ReportLogPath[0] = '\0';
  EXPECT_EQ(0, WriteSystemReport());
  std::string strPath = guikit::MakeTempDir("sysinfo_gone") + "\\Report_Gone.txt";
  ASSERT_EQ(1, CreateReportLog(strPath.c_str()));
  CloseReportLog();
  ASSERT_TRUE(DeleteFileA(strPath.c_str()));
  EXPECT_EQ(0, WriteSystemReport());
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strPath.c_str())) << "the log is not created again";
}

}  // namespace
