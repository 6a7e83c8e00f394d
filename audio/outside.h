// Binding of the outside audio libraries: Vox.dll (OGG) and GuruGuruSMF4.dll (MIDI).
//
// Both are loaded by full path from the folder of the program's own module, never
// through the search path, so a project folder (the current folder) cannot bring
// a DLL of the same name that would run.
#pragma once
#include <windows.h>

#include <string>

// Entry-point lookup. Normally GetProcAddress on the DLL beside the program; with a
// lookup procedure installed no DLL is loaded and the procedure answers instead
// (tests put recording doubles in place so). Asked with a null entry name, the
// procedure tells whether the library is there at all (non-null = there).
typedef FARPROC (*OUTSIDE_LOOKUP_PROC)(const char* lpLibrary, const char* lpEntry);
void SetOutsideLookupProc(OUTSIDE_LOOKUP_PROC lpfnLookup);  // nullptr restores the DLLs

// Full path of a file in the program's folder: drive and directory of the module
// path joined with the name. Empty when the module path cannot be read.
std::wstring ProgramFolderPath(const wchar_t* lpFileName);

// One outside library, loaded from the program's folder.
class OUTSIDE_LIBRARY_CLASS {
 public:
  OUTSIDE_LIBRARY_CLASS() = default;
  ~OUTSIDE_LIBRARY_CLASS() { Close(); }
  OUTSIDE_LIBRARY_CLASS(const OUTSIDE_LIBRARY_CLASS&) = delete;
  OUTSIDE_LIBRARY_CLASS& operator=(const OUTSIDE_LIBRARY_CLASS&) = delete;

  int Open(const char* lpFileName);        // 1 when the library is there (an open one stays)
  FARPROC Find(const char* lpEntry) const;  // null when closed or not exported
  void Close();                             // frees the DLL
  int IsOpen() const { return m_bOpen; }

 private:
  std::string m_strName;       // file name, for the lookup procedure
  HMODULE m_hModule = nullptr;  // the DLL; null while a lookup procedure answers
  int m_bOpen = 0;
};

// GuruGuruSMF4.dll. The wrapper is made on first use; all 19 entry points are
// looked up by name, and a member whose entry point is missing returns 15 (or does
// nothing when the call has no result).
class cGgsDll {
 public:
  enum { kMissing = 15 };
  static cGgsDll* Instance();  // the one wrapper, made (and the DLL loaded) on first use
  static void Shutdown();      // closes the device, deletes the wrapper, frees the DLL

  int IsLoaded() const { return m_Library.IsOpen(); }
  int OpenDevice(int nDevice, HWND hWnd);
  void CloseDevice();
  int AddListFromFileA(const char* lpFileName, int nOption, int nSongId);
  void SetMasterVolume(int nVolume);
  int Play(int nOption, int nSongId, int nSeek, int nFadeInMs, int nKeyShift);
  int Stop(int nFadeOutMs);
  int Pause();
  void GetPlayerStatus(int* lpStatus, int nSize);  // five 32-bit words, 20 bytes

 private:
  cGgsDll();
  OUTSIDE_LIBRARY_CLASS m_Library;
  FARPROC m_lpfnEntries[19] = {};
  static cGgsDll* s_lpInstance;
};
