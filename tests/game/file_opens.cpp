#include "tests/game/file_opens.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace ddtest {

namespace {

typedef FILE* (*FOPEN_PROC)(const char*, const char*);

std::mutex s_Mutex;
std::map<std::string, int> s_Opens;
FOPEN_PROC s_lpfnFopen = nullptr;

std::string Lower(std::string s) {
  for (char& c : s) c = (char)tolower((unsigned char)c);
  return s;
}

FILE* CountingFopen(const char* lpPath, const char* lpMode) {
  FILE* fp = s_lpfnFopen(lpPath, lpMode);
  if (fp && lpPath) {
    std::lock_guard<std::mutex> lock(s_Mutex);
    ++s_Opens[Lower(lpPath)];
  }
  return fp;
}

// The program's import address slot of the function, or null.
void** ImportSlot(const char* lpFunction) {
  BYTE* lpBase = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const IMAGE_DOS_HEADER* lpDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(lpBase);
  const IMAGE_NT_HEADERS* lpNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(lpBase + lpDos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = lpNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* lpImport = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(lpBase + dir.VirtualAddress); lpImport->Name;
       ++lpImport) {
    DWORD dwNames = lpImport->OriginalFirstThunk ? lpImport->OriginalFirstThunk : lpImport->FirstThunk;
    auto* lpName = reinterpret_cast<IMAGE_THUNK_DATA*>(lpBase + dwNames);
    auto* lpSlot = reinterpret_cast<IMAGE_THUNK_DATA*>(lpBase + lpImport->FirstThunk);
    for (; lpName->u1.AddressOfData; ++lpName, ++lpSlot) {
      if (IMAGE_SNAP_BY_ORDINAL(lpName->u1.Ordinal)) continue;
      auto* lpByName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(lpBase + lpName->u1.AddressOfData);
      if (strcmp(reinterpret_cast<const char*>(lpByName->Name), lpFunction) == 0)
        return reinterpret_cast<void**>(&lpSlot->u1.Function);
    }
  }
  return nullptr;
}

void SetSlot(void** lpSlot, void* lpTarget) {
  DWORD dwOld = 0;
  VirtualProtect(lpSlot, sizeof(void*), PAGE_READWRITE, &dwOld);
  *lpSlot = lpTarget;
  VirtualProtect(lpSlot, sizeof(void*), dwOld, &dwOld);
}

}  // namespace

FileOpenCounter::FileOpenCounter() {
  void** lpSlot = ImportSlot("fopen");
  if (!lpSlot) {
    ADD_FAILURE() << "the program imports no fopen";
    return;
  }
  s_Opens.clear();
  s_lpfnFopen = reinterpret_cast<FOPEN_PROC>(*lpSlot);
  SetSlot(lpSlot, reinterpret_cast<void*>(CountingFopen));
}

FileOpenCounter::~FileOpenCounter() {
  void** lpSlot = ImportSlot("fopen");
  if (lpSlot && s_lpfnFopen) SetSlot(lpSlot, reinterpret_cast<void*>(s_lpfnFopen));
}

int FileOpenCounter::Count(const std::string& strPath) const {
  std::lock_guard<std::mutex> lock(s_Mutex);
  auto it = s_Opens.find(Lower(strPath));
  return it == s_Opens.end() ? 0 : it->second;
}

}  // namespace ddtest
