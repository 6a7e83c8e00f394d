// System information for the report log and for version and memory questions.
#pragma once
#include <windows.h>

#include <string>

struct CPU_INFO {
  char szVendor[256];  // CPUID leaf 0, empty without CPUID
  char szBrand[256];   // CPUID leaves 0x80000002..4, empty without them
  double dClock;       // cycles per second
};

// Windows name line "<name> <service pack> PID <platform id> Build <build>" into
// lpBuf (may be null; at least 256 bytes); the version numbers into the outputs
// (each may be null). Windows 95, 98 and Me report major 1.
void GetOsName(char* lpBuf, int* lpMajor, int* lpMinor);
// The same for a given version record.
void FormatOsName(const OSVERSIONINFOA& vi, char* lpBuf, int* lpMajor, int* lpMinor);
bool IsOsVersion(int nMajor, int nMinor);
bool IsOsVersionAtLeast(int nMajor, int nMinor);

void QueryMemoryStatus(MEMORYSTATUS* lpStatus);
SIZE_T GetFreePhysMemory();
// Sleeps a second (no processor time) and counts the processor's cycles meanwhile;
// hCut (may be null), once set, cuts the second short and the rate is taken over
// the part that passed.
double MeasureCpuClock(HANDLE hCut = nullptr);
// Free bytes available to the caller on the folder's drive (null: the current
// drive), at most 0x7FFFFFFF; 0 on failure.
DWORD GetFreeDiskBytes(const char* lpFolder);
void GetCpuInfo(CPU_INFO* lpInfo, HANDLE hCut = nullptr);

// The system block (OS, CPU, memory, disk, display, font), each line ending in "\n";
// measures the processor's clock, so it takes one second (less once hCut is set).
std::string FormatSystemReport(HANDLE hCut = nullptr);
// Appends the system block to the report log; 0 (and no measurement) without a log.
int WriteSystemReport();
