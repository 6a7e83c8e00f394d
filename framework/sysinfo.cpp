#include "framework/sysinfo.h"

#include <cpuid.h>
#include <x86intrin.h>

#include <cstdio>
#include <cstring>

#include "base/log.h"

namespace {

const DWORD kClockMinMs = 20;  // the shortest measurement of the clock

}  // namespace

void FormatOsName(const OSVERSIONINFOA& vi, char* lpBuf, int* lpMajor, int* lpMinor) {
  int nMajor = (int)vi.dwMajorVersion;
  int nMinor = (int)vi.dwMinorVersion;
  char szName[128];
  snprintf(szName, sizeof(szName), "Windows ？ (%d.%d)", nMajor, nMinor);
  if (vi.dwPlatformId == 0) {
    snprintf(szName, sizeof(szName), "%s", "Windows 3.1");
    nMajor = 1;
    nMinor = 0;
  } else if (vi.dwPlatformId == 1) {
    const char* lpName = nMinor == 0    ? "Windows 95"
                         : nMinor == 10 ? "Windows 98"
                         : nMinor == 90 ? "Windows Me"
                                        : nullptr;
    if (lpName) {
      snprintf(szName, sizeof(szName), "%s", lpName);
      nMajor = 1;
    }
  } else if (vi.dwPlatformId == 2) {
    const char* lpName = nullptr;
    if (nMajor == 3) lpName = "Windows NT 3.51";
    else if (nMajor == 4) lpName = "Windows NT 4.0";
    else if (nMajor == 5 && nMinor == 0) lpName = "Windows 2000";
    else if (nMajor == 5 && nMinor == 1) lpName = "Windows XP";
    else if (nMajor == 5 && nMinor == 2) lpName = "Windows XP Professional x64 Edition ?";
    else if (nMajor == 6 && nMinor == 0) lpName = "Windows Vista";
    else if (nMajor == 6 && nMinor == 1) lpName = "Windows 7";
    else if (nMajor == 6 && nMinor == 2) lpName = "Windows 8.0？";
    else if (nMajor == 6 && nMinor == 3) lpName = "Windows 8.1？";
    if (lpName)
      snprintf(szName, sizeof(szName), "%s", lpName);
    else if (nMajor == 6 && nMinor >= 4)
      snprintf(szName, sizeof(szName), "Windows 8.X？ (%d,%d)", nMajor, nMinor);
    else if (nMajor == 10)
      snprintf(szName, sizeof(szName), "Windows 10.%d？", nMinor);
  }
  if (lpMajor) *lpMajor = nMajor;
  if (lpMinor) *lpMinor = nMinor;
  if (lpBuf)
    snprintf(lpBuf, 256, "%s %s PID %d Build %d", szName, vi.szCSDVersion, (int)vi.dwPlatformId,
             (int)vi.dwBuildNumber);
}

void GetOsName(char* lpBuf, int* lpMajor, int* lpMinor) {
  OSVERSIONINFOA vi = {};
  vi.dwOSVersionInfoSize = sizeof(vi);
  GetVersionExA(&vi);
  if (lpBuf) lpBuf[0] = '\0';
  FormatOsName(vi, lpBuf, lpMajor, lpMinor);
}

bool IsOsVersion(int nMajor, int nMinor) {
  int nCurMajor = 0, nCurMinor = 0;
  GetOsName(nullptr, &nCurMajor, &nCurMinor);
  return nCurMajor == nMajor && nCurMinor == nMinor;
}

bool IsOsVersionAtLeast(int nMajor, int nMinor) {
  int nCurMajor = 0, nCurMinor = 0;
  GetOsName(nullptr, &nCurMajor, &nCurMinor);
  return nCurMajor > nMajor || (nCurMajor == nMajor && nCurMinor >= nMinor);
}

void QueryMemoryStatus(MEMORYSTATUS* lpStatus) {
  memset(lpStatus, 0, sizeof(*lpStatus));
  lpStatus->dwLength = sizeof(*lpStatus);
  GlobalMemoryStatus(lpStatus);
}

SIZE_T GetFreePhysMemory() {
  MEMORYSTATUS ms;
  QueryMemoryStatus(&ms);
  return ms.dwAvailPhys;
}

double MeasureCpuClock(HANDLE hCut) {
  LARGE_INTEGER a, b, c, f;
  QueryPerformanceCounter(&a);
  QueryPerformanceCounter(&b);
  unsigned long long t0 = __rdtsc();
  // Asleep, the measurement takes nothing from the threads beside it. A few
  // milliseconds at least, so that a cut second still gives a rate.
  Sleep(kClockMinMs);
  if (!hCut || WaitForSingleObject(hCut, 1000 - kClockMinMs) == WAIT_FAILED) Sleep(1000 - kClockMinMs);
  QueryPerformanceCounter(&c);
  unsigned long long t1 = __rdtsc();
  QueryPerformanceFrequency(&f);
  // The counter's advance minus the cost of one counter read.
  double dSeconds = (double)(c.QuadPart - 2 * b.QuadPart + a.QuadPart) / (double)f.QuadPart;
  return (double)(t1 - t0) / dSeconds;
}

DWORD GetFreeDiskBytes(const char* lpFolder) {
  typedef BOOL(WINAPI * GET_DISK_FREE_EX)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  HMODULE hKernel = GetModuleHandleA("kernel32.dll");
  FARPROC lpProc = hKernel ? GetProcAddress(hKernel, "GetDiskFreeSpaceExA") : nullptr;
  GET_DISK_FREE_EX lpfn = reinterpret_cast<GET_DISK_FREE_EX>(reinterpret_cast<void*>(lpProc));
  if (!lpfn) return 0;
  ULARGE_INTEGER avail, total, free;
  if (!lpfn(lpFolder, &avail, &total, &free)) return 0;
  return avail.QuadPart > 0x7FFFFFFF ? 0x7FFFFFFF : (DWORD)avail.QuadPart;
}

void GetCpuInfo(CPU_INFO* lpInfo, HANDLE hCut) {
  memset(lpInfo->szVendor, 0, sizeof(lpInfo->szVendor));
  memset(lpInfo->szBrand, 0, sizeof(lpInfo->szBrand));
  unsigned a, b, c, d;
  if (__get_cpuid_max(0, nullptr) > 0) {
    __cpuid(0, a, b, c, d);
    memcpy(lpInfo->szVendor, &b, 4);
    memcpy(lpInfo->szVendor + 4, &d, 4);
    memcpy(lpInfo->szVendor + 8, &c, 4);
  }
  if (__get_cpuid_max(0x80000000, nullptr) >= 0x80000004) {
    for (unsigned i = 0; i < 3; ++i) {
      unsigned regs[4];
      __cpuid(0x80000002 + i, regs[0], regs[1], regs[2], regs[3]);
      memcpy(lpInfo->szBrand + i * 16, regs, 16);
    }
  }
  lpInfo->dClock = MeasureCpuClock(hCut);
}

std::string FormatSystemReport(HANDLE hCut) {
  std::string strBlock;
  char szLine[512];
  char szOs[256];
  GetOsName(szOs, nullptr, nullptr);
  snprintf(szLine, sizeof(szLine), "OS : %s\n", szOs);
  strBlock += szLine;

  CPU_INFO cpu;
  GetCpuInfo(&cpu, hCut);
  snprintf(szLine, sizeof(szLine), "CPU : %s %s %d\n", cpu.szVendor, cpu.szBrand, (int)(cpu.dClock / 1000 / 1000));
  strBlock += szLine;

  MEMORYSTATUS ms;
  QueryMemoryStatus(&ms);
  const double dMB = 1024.0 * 1024.0;
  const struct {
    const char* lpFormat;
    double dBytes;
  } kAmounts[] = {
      {"Mem Total : %.3fMB\n", (double)ms.dwTotalPhys},    {"Mem Free : %3.fMB\n", (double)ms.dwAvailPhys},
      {"Vir Total : %.3fMB\n", (double)ms.dwTotalVirtual}, {"Vir Free : %3.fMB\n", (double)ms.dwAvailVirtual},
      {"HD Free : %3.fMB\n", (double)GetFreeDiskBytes(nullptr)},
  };
  for (const auto& amount : kAmounts) {
    snprintf(szLine, sizeof(szLine), amount.lpFormat, amount.dBytes / dMB);
    strBlock += szLine;
  }
  snprintf(szLine, sizeof(szLine), "Display : (%d,%d)\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  strBlock += szLine;

  LOGFONTA lf = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
  // Formatted first and written unchanged: a '%' in the face name stays as it is.
  snprintf(szLine, sizeof(szLine), "System Font : %s (%d,%d) %u\n", lf.lfFaceName, (int)lf.lfWidth, (int)lf.lfHeight,
           (unsigned)lf.lfPitchAndFamily);
  strBlock += szLine;
  return strBlock;
}

int WriteSystemReport() {
  if (!ReportLogWritable()) return 0;
  return AppendReportText(FormatSystemReport().c_str());
}
