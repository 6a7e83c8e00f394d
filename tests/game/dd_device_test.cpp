// The drawing device: start-up lines of the report log, the library's own
// surfaces, frame pacing, a lost device and its recovery.
#include <windows.h>

#include <tlhelp32.h>

#include <regex>
#include <set>

#include "base/log.h"
#include "framework/sysinfo.h"
#include "framework/timing.h"
#include "game/engine/dd_report.h"
#include "game/engine/font.h"
#include "game/engine/sysreport.h"
#include "tests/game/dd_fixture.h"
#include "tests/guikit/guikit.h"
#include "tests/kit/folder_scope.h"

namespace {

using ddtest::DrawTest;
using ddtest::HasLine;
using ddtest::ReadLines;

class DeviceTest : public DrawTest {
 protected:
  DeviceTest() { m_bStartLater = true; }
};

TEST_F(DeviceTest, StartWritesDeviceAndDisplayReport) {
  std::string strLog = guikit::MakeTempDir("dd_report") + "\\Report_Game.txt";
  ASSERT_TRUE(CreateReportLog(strLog.c_str()));
  ASSERT_TRUE(Start());
  ASSERT_EQ(1, WriteDisplayReport(1));
  std::vector<std::string> v = ReadLines(strLog);
  EXPECT_TRUE(HasLine(v, "Device HAL-HARD") || HasLine(v, "Device HAL-SOFT"));
  EXPECT_TRUE(HasLine(v, "X8R8G8B8"));
  EXPECT_TRUE(HasLine(v, "Mode : Window"));
  EXPECT_TRUE(HasLine(v, "Bpp : 32"));
  // The provider answers under this platform: the adapter section and the
  // eleven lines of the format table follow.
  bool bProvider = false;
  for (const std::string& s : v) bProvider |= s.compare(0, 13, "TextureMem : ") == 0;
  ASSERT_TRUE(bProvider) << "no diagnostics provider's answer in the report";
  EXPECT_TRUE(HasLine(v, "---デバイス0"));
  int nTable = 0;
  for (const std::string& s : v)
    if (s.size() > 5 && s.compare(2, 3, "-SU") == 0) ++nTable;
  EXPECT_EQ(11, nTable);
}

// The lines of a report with the numbers that change from one moment to the
// next (the clock, free memory and disk) taken out.
std::vector<std::string> SteadyLines(const std::string& strPath) {
  std::vector<std::string> v = ReadLines(strPath);
  const std::regex changing("^(CPU :|Mem Free :|Vir Free :|HD Free :|TextureMem :).*");
  for (std::string& s : v)
    if (std::regex_match(s, changing)) s = std::regex_replace(s, std::regex("[0-9]+"), "#");
  return v;
}

// The game's start-up lines written in turn, and written with the system report
// made beside them: the same lines in the same order. Right after the report's
// start only the version line is on disk, for the clock alone takes a second.
TEST_F(DeviceTest, SystemReportBesideTheStartReadsAsInTurn) {
  std::string strDir = guikit::MakeTempDir("sysreport");
  std::string strInTurn = strDir + "\\InTurn.txt", strBeside = strDir + "\\Beside.txt";
  ASSERT_TRUE(CreateReportLog(strInTurn.c_str()));
  ReportLog("App : ver %s", "290");
  ASSERT_EQ(1, WriteSystemReport());
  ReportLog("before the device");
  ASSERT_TRUE(Start());
  ASSERT_EQ(1, WriteDisplayReport(1));
  ReportLog("after the display block");
  DDUnInit();

  ASSERT_TRUE(CreateReportLog(strBeside.c_str()));
  ReportLog("App : ver %s", "290");
  StartSystemReport();
  EXPECT_EQ("App : ver 290\r\n", guikit::ReadFileBytes(strBeside)) << "the start does not wait for the block";
  ReportLog("before the device");
  ASSERT_TRUE(Start());
  ASSERT_EQ(1, WriteDisplayReport(1));
  ReportLog("after the display block");
  // The title shows: the provider is asked, and the block and the line behind it follow.
  RunSystemReport();
  for (DWORD dwStart = GetTickCount(); guikit::ReadFileBytes(strBeside).find("\r\nafter the display block\r\n") ==
                                           std::string::npos && GetTickCount() - dwStart < 60000;)
    Sleep(50);
  EndSystemReport();

  std::vector<std::string> vInTurn = SteadyLines(strInTurn), vBeside = SteadyLines(strBeside);
  EXPECT_EQ(vInTurn, vBeside);
  ASSERT_GE(vBeside.size(), 16u);
  EXPECT_EQ(0u, vBeside[2].find("CPU : ")) << vBeside[2];
  EXPECT_EQ("before the device", vBeside[10]);
  EXPECT_TRUE(HasLine(vBeside, "Mode : Window"));
  EXPECT_EQ("after the display block", vBeside.back());
}

// The program ends right after its start: the clock's second is cut short, the
// block still holds a rate, and it takes its place before the lines written
// meanwhile.
TEST(SystemReportThread, EndRightAfterTheStartWaitsForTheBlock) {
  guikit::ReportLogFile report("sysreport_end");
  ReportLog("App : ver %s", "290");
  StartSystemReport();
  ReportLog("closed");
  DWORD dwStart = GetTickCount();
  EndSystemReport();
  DWORD dwTook = GetTickCount() - dwStart;
  EXPECT_LT(dwTook, 800u) << "the end waited for the whole second";
  std::string strText = report.Text();
  EXPECT_EQ(0u, strText.find("App : ver 290\r\nOS : ")) << strText;
  std::smatch cpu;
  ASSERT_TRUE(std::regex_search(strText, cpu, std::regex("\r\nCPU : .* ([0-9]+)\r\n"))) << strText;
  EXPECT_GT(std::stoi(cpu[1]), 100) << "MHz over the part of the second that passed";
  size_t nFont = strText.find("\r\nSystem Font : ");
  ASSERT_NE(std::string::npos, nFont) << strText;
  EXPECT_EQ(strText.size() - 10, strText.find("\r\nclosed\r\n", nFont)) << "the block, then the line";
  EXPECT_EQ(1, ReportLog("after the end"));
  EXPECT_EQ(strText + "after the end\r\n", report.Text()) << "lines are written at once again";
}

// The system block comes from the start, asleep over the clock's second, without
// waiting for the title.
TEST(SystemReportThread, TheSystemBlockDoesNotWaitForTheTitle) {
  guikit::ReportLogFile report("sysreport_title");
  ReportLog("App : ver %s", "290");
  StartSystemReport();
  ReportLog("title");
  for (DWORD dwStart = GetTickCount();
       report.Text().find("\r\ntitle\r\n") == std::string::npos && GetTickCount() - dwStart < 10000;)
    Sleep(50);
  std::string strText = report.Text();
  EXPECT_EQ(0u, strText.find("App : ver 290\r\nOS : ")) << strText;
  EXPECT_EQ(strText.size() - 9, strText.find("\r\ntitle\r\n")) << strText;
  EndSystemReport();
}

// The threads of this process.
std::set<DWORD> OwnThreads() {
  std::set<DWORD> ids;
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (hSnap == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 te = {};
  te.dwSize = sizeof(te);
  for (BOOL b = Thread32First(hSnap, &te); b; b = Thread32Next(hSnap, &te))
    if (te.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(te.th32ThreadID);
  CloseHandle(hSnap);
  return ids;
}

// The provider takes processors and waits for the title: a program that ends
// before its title asks it nothing (held back a minute here, an asked provider
// would keep the report thread), and the display block keeps what it knew.
TEST_F(DeviceTest, AnEndBeforeTheTitleAsksNoProvider) {
  guikit::ReportLogFile report("sysreport_noask");
  SetEnvironmentVariableA("SKARN_SLOW_DXDIAG", "60000");
  ReportLog("App : ver %s", "290");
  std::set<DWORD> before = OwnThreads();
  StartSystemReport();
  std::set<DWORD> started;
  for (DWORD id : OwnThreads())
    if (!before.count(id)) started.insert(id);
  ASSERT_TRUE(Start());
  ASSERT_EQ(1, WriteDisplayReport(1));
  for (DWORD dwStart = GetTickCount();
       report.Text().find("\r\nSystem Font : ") == std::string::npos && GetTickCount() - dwStart < 10000;)
    Sleep(50);
  EXPECT_NE(std::string::npos, report.Text().find("\r\nSystem Font : ")) << "the system block";
  EndSystemReport();
  SetEnvironmentVariableA("SKARN_SLOW_DXDIAG", nullptr);
  EXPECT_FALSE(started.empty()) << "the report thread";
  for (DWORD id : started) {
    HANDLE hThread = OpenThread(SYNCHRONIZE, FALSE, id);
    EXPECT_TRUE(!hThread || WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0) << "thread " << id << " runs on";
    if (hThread) CloseHandle(hThread);
  }
  std::string strText = report.Text();
  EXPECT_NE(std::string::npos, strText.find("\r\nMode : Window\r\nBpp : 32\r\n")) << strText;
  EXPECT_EQ(std::string::npos, strText.find("TextureMem")) << strText;
}

// A crash while the report is being made: the crash filter, set from the report's
// start to its end, writes the lines that wait and gives up the blocks.
TEST(SystemReportThread, CrashWritesTheWaitingLines) {
  guikit::ReportLogFile report("sysreport_crash");
  ReportLog("App : ver %s", "290");
  LPTOP_LEVEL_EXCEPTION_FILTER lpfnBefore = SetUnhandledExceptionFilter(nullptr);
  SetUnhandledExceptionFilter(lpfnBefore);
  StartSystemReport();
  ReportLog("Device HAL-HARD");
  EXPECT_EQ("App : ver 290\r\n", report.Text());
  LPTOP_LEVEL_EXCEPTION_FILTER lpfnSet = SetUnhandledExceptionFilter(lpfnBefore);
  EXPECT_EQ(&WriteReportAtCrash, lpfnSet);
  SetUnhandledExceptionFilter(lpfnSet);
  // A crash of a kind no filter before it handles.
  EXCEPTION_RECORD record = {};
  record.ExceptionCode = 0xE0000001;
  CONTEXT context = {};
  EXCEPTION_POINTERS info = {&record, &context};
  EXPECT_EQ(EXCEPTION_CONTINUE_SEARCH, WriteReportAtCrash(&info));
  EXPECT_EQ("App : ver 290\r\nDevice HAL-HARD\r\n", report.Text());
  EndSystemReport();
  EXPECT_EQ("App : ver 290\r\nDevice HAL-HARD\r\n", report.Text()) << "the given-up block stays out";
  EXPECT_EQ(lpfnBefore, SetUnhandledExceptionFilter(lpfnBefore)) << "the filter goes with the report's end";
}

TEST_F(DeviceTest, ColourDepthOtherThan16Or32Fails) {
  EXPECT_FALSE(Start(24));
  EXPECT_EQ(nullptr, g_D3DDevice);
}

TEST(DdiVersion, LeadingDigits) {
  struct Case {
    const char* lpText;
    int nVersion;
  } cases[] = {{"9", 9}, {"9.0", 9}, {"11 (or higher)", 11}, {"", 99999}, {"Unknown", 99999}, {"0", 99999}};
  for (const Case& c : cases) EXPECT_EQ(c.nVersion, ParseDdiVersion(c.lpText)) << c.lpText;
  EXPECT_EQ(9, GetDdiVersion());  // Windows 6.0 and later
}

TEST_F(DrawTest, LibrarySurfaces) {
  EXPECT_STREQ("BackBuffer", g_BackBufferSD.szSurfaceType);
  EXPECT_EQ(640, g_BackBufferSD.nWidth);
  EXPECT_EQ(480, g_BackBufferSD.nHeight);
  EXPECT_EQ(1, g_BackBufferSD.lpDT->bRenderTarget);
  EXPECT_EQ(0, g_BackBufferSD.lpDT->bColorKey);
  EXPECT_STREQ("WorkSD", g_WorkSD.szSurfaceType);
  EXPECT_EQ(1, g_WorkSD.lpDT->bRenderTarget);
  EXPECT_EQ(&g_BackBufferSD, g_D3DContext->lpDefaultTarget);
  ASSERT_EQ(1u, g_SurfaceRegistry.size());
  EXPECT_EQ(&g_WorkSD, g_SurfaceRegistry[0]);
  EXPECT_EQ(D3DFMT_A8R8G8B8, g_D3DContext->TextureFormat);
  EXPECT_EQ(0xFF000000u, g_D3DContext->dwColorKey);
}

// A clock that moves on 1 ms at every reading.
DWORD s_dwNow = 0;
DWORD SteppingClock() { return s_dwNow++; }

// Without VSync the present waits until FramePacer makes the next frame due.
TEST_F(DrawTest, PresentWithoutVSyncKeepsTheFrameRate) {
  ASSERT_EQ(0, g_DDVSync);
  SetTimingClock(SteppingClock);
  s_dwNow = 1000;
  EXPECT_EQ(1, DDPresentD3D(60, 0, 0));  // frame 0 at once
  EXPECT_EQ(1001u, s_dwNow);
  EXPECT_EQ(1, DDPresentD3D(60, 0, 0));  // frame 1 is due at 16.67 ms: read at 1017
  EXPECT_EQ(1018u, s_dwNow);
  SetTimingClock(nullptr);
}

int s_nRestoreRequests = 0;
LRESULT CALLBACK CountRestoreProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == DD_WM_RESTORE) ++s_nRestoreRequests;
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
HRESULT DeviceLost(IDirect3DDevice9*) { return D3DERR_DEVICELOST; }
HRESULT DeviceNotReset(IDirect3DDevice9*) { return D3DERR_DEVICENOTRESET; }

TEST_F(DrawTest, LostPresentAsksTheWindowForRecovery) {
  WNDPROC lpfnOld = (WNDPROC)SetWindowLongPtrA(s_hWnd, GWLP_WNDPROC, (LONG_PTR)CountRestoreProc);
  s_nRestoreRequests = 0;
  DDPresent();
  EXPECT_EQ(0, s_nRestoreRequests);
  DDSetPresentProc(DeviceLost);
  EXPECT_EQ(0, DDPresentD3D(0, 0, 0));
  DDPresent();
  EXPECT_EQ(1, s_nRestoreRequests);
  DDSetPresentProc(nullptr);
  SetWindowLongPtrA(s_hWnd, GWLP_WNDPROC, (LONG_PTR)lpfnOld);
}

TEST_F(DrawTest, RecoveryWaitsWhileTheDeviceCannotBeReset) {
  DDSetCooperativeLevelProc(DeviceLost);
  EXPECT_EQ(0, DDRestoreSurface());
  DDSetCooperativeLevelProc(DeviceNotReset);
  EXPECT_EQ(1, DDRestoreSurface());
  DDSetCooperativeLevelProc(nullptr);
  // The back buffer is back and takes drawing.
  DDClear(&g_BackBufferSD, 0xFF123456);
  EXPECT_EQ(0x123456u, ddtest::ReadPixels(&g_BackBufferSD).Rgb(5, 5));
  EXPECT_EQ(1, g_WorkSD.bContentsLost);
}

// A reset re-creates an effect sheet that has been drawn and leaves one that has
// not without texture until its first use, both then the picture of their file.
TEST_F(DrawTest, AResetKeepsEffectSheetsBeforeAndAfterTheirFirstUse) {
  std::string strDir = guikit::MakeTempDir("dd_reset_sheets");
  CreateDirectoryA((strDir + "\\image").c_str(), nullptr);
  kit::CurrentFolderScope folder(strDir);
  auto fnPixel = [](int x, int y) { return 0xFF102030 | (DWORD)(x * 2) << 16 | (DWORD)y << 8; };
  ddtest::WritePng("image\\Effect1.png", 64, 32, fnPixel);
  ddtest::WritePng("image\\Effect2.png", 64, 32, fnPixel);
  const int slots[] = {52, 53};
  ASSERT_TRUE(DDLoadSurfaceTable(g_Surfaces, slots, 2));
  DDBlt(&g_BackBufferSD, 0, 0, 64, 32, &g_Surfaces[52], 0, 0, DDBLT_COPY);
  ASSERT_NE(nullptr, g_Surfaces[52].lpDT->lpTexture);
  DDSetCooperativeLevelProc(DeviceNotReset);
  EXPECT_EQ(1, DDRestoreSurface());
  DDSetCooperativeLevelProc(nullptr);
  EXPECT_NE(nullptr, g_Surfaces[52].lpDT->lpTexture);
  EXPECT_EQ(nullptr, g_Surfaces[53].lpDT->lpTexture);
  for (int nSlot : slots) {
    DDClear(&g_BackBufferSD, 0xFF000000);
    DDBlt(&g_BackBufferSD, 0, 0, 64, 32, &g_Surfaces[nSlot], 0, 0, DDBLT_COPY);
    const ddtest::PIXELS screen = ddtest::ReadPixels(&g_BackBufferSD);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(fnPixel(x, y) & 0xFFFFFF, screen.Rgb(x, y)) << nSlot << ": " << x << ", " << y;
  }
  for (int nSlot : slots) DDReleaseSurface(&g_Surfaces[nSlot]);
}

}  // namespace
