// The DirectX diagnostics provider, asked on the calling thread: what the display
// block of the report takes from it (game/engine/dd_report.h), which the system
// report asks for beside the start-up (game/engine/sysreport.h).
#pragma once
#include <windows.h>

#include <dxdiag.h>

// What the diagnostics provider gives the display block.
struct DXDIAG_FACTS {
  int bAnswered;        // COM, the provider, its start and its root container came
  char szVersion[256];  // "szDirectXVersionLongEnglish" in the ANSI code page, or empty
};
// Asks the provider on the calling thread (COM started and ended there); slow.
void ReadDxDiagFacts(DXDIAG_FACTS* lpFacts);

// The provider's root container and what it took to get it; released in reverse.
// COM runs on the calling thread.
struct DXDIAG_SESSION {
  IDxDiagProvider* lpProvider = nullptr;
  IDxDiagContainer* lpRoot = nullptr;

  // Creates and initialises the provider; false when any step fails.
  bool Open();
  ~DXDIAG_SESSION();
};

// A string property in the ANSI code page (at most nSize - 1 bytes); empty when
// the property is missing or not a string.
void GetStringProp(IDxDiagContainer* lpContainer, const wchar_t* lpName, char* lpOut, int nSize);
