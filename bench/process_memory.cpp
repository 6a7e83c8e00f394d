// The memory Windows counts as a program's own, read from outside the program for
// bench/game_memory.py: the committed private regions of its address space
// (VirtualQueryEx over the whole of it), beside the process's own counters
// (GetProcessMemoryInfo: PrivateUsage, PagefileUsage, WorkingSetSize), which Wine
// fills from Linux's view of the process. The program is found by the name of its
// executable; a process of the same name that another one of that name started
// (the game's diagnostics provider) is not it.
//
// With --account the game (started with SKARN_MEMORY_ACCOUNT, game/engine/memaccount.h)
// is asked for its account of what it holds once the memory is read: the helper
// sets the game's ask event and waits, 30 s at most, for its done event.
// With --regions each allocation of committed private memory is listed too, the
// largest first, each thread's stack and Wine's kernel stack of the thread named.
//
// usage: process_memory.exe NAME [--account] [--regions]
// prints: "committed private BYTES", "committed image BYTES", "committed mapped
// BYTES", "counters private usage BYTES pagefile BYTES working set BYTES"; exit 1
// when the program is not found or does not answer.
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/engine/memaccount.h"

namespace {

// The process of the executable whose parent is not of the same name.
DWORD FindProcess(const char* lpName) {
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (hSnap == INVALID_HANDLE_VALUE) return 0;
  std::map<DWORD, PROCESSENTRY32> processes;
  PROCESSENTRY32 pe = {};
  pe.dwSize = sizeof(pe);
  for (BOOL b = Process32First(hSnap, &pe); b; b = Process32Next(hSnap, &pe)) processes[pe.th32ProcessID] = pe;
  CloseHandle(hSnap);
  for (const auto& entry : processes) {
    if (_stricmp(entry.second.szExeFile, lpName) != 0) continue;
    auto parent = processes.find(entry.second.th32ParentProcessID);
    if (parent != processes.end() && _stricmp(parent->second.szExeFile, lpName) == 0) continue;
    return entry.first;
  }
  return 0;
}

typedef LONG(NTAPI* NT_QUERY_THREAD)(HANDLE, int, void*, ULONG, ULONG*);

struct THREAD_BASIC {
  LONG nExitStatus;
  void* lpTeb;
  void* ClientId[2];
  ULONG_PTR nAffinity;
  LONG nPriority, nBasePriority;
};

// The allocation base of each thread's stack, with the module its start address
// lies in ("?" outside every module).
std::map<ULONG_PTR, std::string> ThreadStacks(HANDLE hProcess, DWORD dwPid) {
  std::map<ULONG_PTR, std::string> stacks;
  auto lpfnQuery = (NT_QUERY_THREAD)(void*)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread");
  HMODULE hModules[512];
  DWORD cbNeeded = 0;
  int nModules = 0;
  if (EnumProcessModules(hProcess, hModules, sizeof(hModules), &cbNeeded))
    nModules = (int)std::min<DWORD>(cbNeeded / sizeof(HMODULE), 512);
  HANDLE hSnap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (hSnap == INVALID_HANDLE_VALUE || !lpfnQuery) return stacks;
  THREADENTRY32 te = {};
  te.dwSize = sizeof(te);
  for (BOOL b = Thread32First(hSnap, &te); b; b = Thread32Next(hSnap, &te)) {
    if (te.th32OwnerProcessID != dwPid) continue;
    HANDLE hThread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, te.th32ThreadID);
    if (!hThread) continue;
    THREAD_BASIC tbi = {};
    void* lpStart = nullptr;
    NT_TIB tib = {};
    SIZE_T nRead = 0;
    if (lpfnQuery(hThread, 0, &tbi, sizeof(tbi), nullptr) >= 0 &&
        ReadProcessMemory(hProcess, tbi.lpTeb, &tib, sizeof(tib), &nRead)) {
      lpfnQuery(hThread, 9, &lpStart, sizeof(lpStart), nullptr);
      std::string strModule = "?";
      for (int i = 0; i < nModules; ++i) {
        MODULEINFO mi = {};
        char szName[MAX_PATH] = "";
        if (GetModuleInformation(hProcess, hModules[i], &mi, sizeof(mi)) && lpStart >= mi.lpBaseOfDll &&
            (BYTE*)lpStart < (BYTE*)mi.lpBaseOfDll + mi.SizeOfImage &&
            GetModuleBaseNameA(hProcess, hModules[i], szName, sizeof(szName)))
          strModule = szName;
      }
      std::string strThread = std::to_string(te.th32ThreadID);
      MEMORY_BASIC_INFORMATION mbi;
      if (VirtualQueryEx(hProcess, (BYTE*)tib.StackLimit, &mbi, sizeof(mbi)) == sizeof(mbi))
        stacks[(ULONG_PTR)mbi.AllocationBase] = "stack of thread " + strThread + " from " + strModule;
      // Wine maps each thread's kernel stack as an allocation of its own right
      // above the thread's stack; Windows keeps kernel stacks outside the process.
      if (VirtualQueryEx(hProcess, (BYTE*)tib.StackBase, &mbi, sizeof(mbi)) == sizeof(mbi) &&
          mbi.AllocationBase == tib.StackBase && mbi.Type == MEM_PRIVATE && mbi.State == MEM_COMMIT)
        stacks[(ULONG_PTR)mbi.AllocationBase] = "kernel stack of thread " + strThread;
    }
    CloseHandle(hThread);
  }
  CloseHandle(hSnap);
  return stacks;
}

struct REGION_SUM {
  SIZE_T nPrivate = 0, nImage = 0, nMapped = 0;
  std::map<ULONG_PTR, SIZE_T> privateByAllocation;
};

REGION_SUM SumRegions(HANDLE hProcess) {
  REGION_SUM sum;
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  const BYTE* p = static_cast<const BYTE*>(si.lpMinimumApplicationAddress);
  const BYTE* pEnd = static_cast<const BYTE*>(si.lpMaximumApplicationAddress);
  MEMORY_BASIC_INFORMATION mbi;
  while (p < pEnd && VirtualQueryEx(hProcess, p, &mbi, sizeof(mbi)) == sizeof(mbi)) {
    if (mbi.RegionSize == 0) break;
    if (mbi.State == MEM_COMMIT) {
      if (mbi.Type == MEM_PRIVATE) {
        sum.nPrivate += mbi.RegionSize;
        sum.privateByAllocation[(ULONG_PTR)mbi.AllocationBase] += mbi.RegionSize;
      } else if (mbi.Type == MEM_IMAGE) {
        sum.nImage += mbi.RegionSize;
      } else if (mbi.Type == MEM_MAPPED) {
        sum.nMapped += mbi.RegionSize;
      }
    }
    p = static_cast<const BYTE*>(mbi.BaseAddress) + mbi.RegionSize;
  }
  return sum;
}

// Sets the game's request event and waits for its answer.
bool AskAccount() {
  HANDLE hAsk = OpenEventA(EVENT_MODIFY_STATE, FALSE, kMemoryAccountAskEvent);
  HANDLE hDone = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, kMemoryAccountDoneEvent);
  bool bOk = hAsk && hDone;
  if (!bOk) fprintf(stderr, "process_memory: the game made no account events\n");
  if (bOk) {
    ResetEvent(hDone);
    SetEvent(hAsk);
    bOk = WaitForSingleObject(hDone, 30000) == WAIT_OBJECT_0;
    if (!bOk) fprintf(stderr, "process_memory: the game gave no account within 30 s\n");
  }
  if (hAsk) CloseHandle(hAsk);
  if (hDone) CloseHandle(hDone);
  return bOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: process_memory.exe NAME [--account] [--regions]\n");
    return 2;
  }
  bool bAccount = false;
  bool bRegions = false;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--account") == 0)
      bAccount = true;
    else if (strcmp(argv[i], "--regions") == 0)
      bRegions = true;
  }
  DWORD dwPid = FindProcess(argv[1]);
  HANDLE hProcess = dwPid ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwPid) : nullptr;
  if (!hProcess) {
    fprintf(stderr, "process_memory: no process %s\n", argv[1]);
    return 1;
  }
  REGION_SUM sum = SumRegions(hProcess);
  std::map<ULONG_PTR, std::string> stacks;
  if (bRegions) stacks = ThreadStacks(hProcess, dwPid);
  PROCESS_MEMORY_COUNTERS_EX pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
  CloseHandle(hProcess);
  printf("committed private %llu\n", (unsigned long long)sum.nPrivate);
  printf("committed image %llu\n", (unsigned long long)sum.nImage);
  printf("committed mapped %llu\n", (unsigned long long)sum.nMapped);
  printf("counters private usage %llu pagefile %llu working set %llu\n", (unsigned long long)pmc.PrivateUsage,
         (unsigned long long)pmc.PagefileUsage, (unsigned long long)pmc.WorkingSetSize);
  if (bRegions) {
    std::vector<std::pair<SIZE_T, ULONG_PTR>> regions;
    for (const auto& entry : sum.privateByAllocation) regions.push_back({entry.second, entry.first});
    std::sort(regions.rbegin(), regions.rend());
    for (const auto& region : regions) {
      auto stack = stacks.find(region.second);
      printf("region %012llx %llu %s\n", (unsigned long long)region.second, (unsigned long long)region.first,
             stack != stacks.end() ? stack->second.c_str() : "");
    }
  }
  fflush(stdout);
  return bAccount && !AskAccount() ? 1 : 0;
}
