// A system function of this test program replaced through its import while the
// object lives: the program's code, the game's linked into it included, calls the
// stand-in.
#pragma once
#include <windows.h>

template <class PROC>
class ImportPatch {
 public:
  ImportPatch(PROC* lpImport, PROC lpfnStandIn) : m_lpImport(lpImport) { m_lpfnOld = Set(lpfnStandIn); }
  ~ImportPatch() { Set(m_lpfnOld); }
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  // The function the import named before.
  PROC Original() const { return m_lpfnOld; }

 private:
  PROC Set(PROC lpfnProc) {
    DWORD dwOld = 0;
    VirtualProtect(m_lpImport, sizeof(lpfnProc), PAGE_READWRITE, &dwOld);
    PROC lpfnWas = (PROC)InterlockedExchangePointer((void**)m_lpImport, (void*)lpfnProc);
    VirtualProtect(m_lpImport, sizeof(lpfnProc), dwOld, &dwOld);
    return lpfnWas;
  }
  PROC* m_lpImport;
  PROC m_lpfnOld = nullptr;
};
