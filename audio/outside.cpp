#include "audio/outside.h"

#include <cstdlib>

namespace {

OUTSIDE_LOOKUP_PROC s_lpfnLookup = nullptr;

// Entry points of GuruGuruSMF4.dll, in the order of cGgsDll::m_lpfnEntries.
const char* const kGgsEntryNames[19] = {
    "GGS4OpenDevice",       "GGS4CloseDevice",     "GGS4AddDlsW",          "GGS4AddDlsA",
    "GGS4Play",             "GGS4Stop",            "GGS4Pause",            "GGS4Restart",
    "GGS4SetMasterTempo",   "GGS4SetMasterVolume", "GGS4SetMasterPitch",   "GGS4GetPlayerStatus",
    "GGS4AddListFromFileW", "GGS4AddListFromFileA", "GGS4AddListFromMemory", "GGS4DeleteListItem",
    "GGS4ClearList",        "GGS4EnumList",        "GGS4GetSmfInformation",
};
enum {
  GGS_OPEN_DEVICE = 0,
  GGS_CLOSE_DEVICE = 1,
  GGS_PLAY = 4,
  GGS_STOP = 5,
  GGS_PAUSE = 6,
  GGS_SET_MASTER_VOLUME = 9,
  GGS_GET_PLAYER_STATUS = 11,
  GGS_ADD_LIST_FROM_FILE_A = 13,
};

typedef int(WINAPI* GGS_OPEN_DEVICE_PROC)(int nDevice, HWND hWnd);
typedef void(WINAPI* GGS_VOID_PROC)();
typedef int(WINAPI* GGS_INT_PROC)();
typedef int(WINAPI* GGS_ADD_LIST_A_PROC)(const char* lpFileName, int nOption, int nSongId);
typedef void(WINAPI* GGS_SET_INT_PROC)(int nValue);
typedef int(WINAPI* GGS_PLAY_PROC)(int nOption, int nSongId, int nSeek, int nFadeIn, int nKeyShift);
typedef int(WINAPI* GGS_STOP_PROC)(int nFadeOut);
typedef void(WINAPI* GGS_STATUS_PROC)(int* lpStatus, int nSize);

template <class T>
T Entry(FARPROC lpfn) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(lpfn));
}

}  // namespace

void SetOutsideLookupProc(OUTSIDE_LOOKUP_PROC lpfnLookup) { s_lpfnLookup = lpfnLookup; }

std::wstring ProgramFolderPath(const wchar_t* lpFileName) {
  wchar_t szModule[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, szModule, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::wstring();
  wchar_t szDrive[_MAX_DRIVE], szDir[_MAX_DIR];
  _wsplitpath(szModule, szDrive, szDir, nullptr, nullptr);
  wchar_t szPath[MAX_PATH];
  if (_snwprintf(szPath, MAX_PATH, L"%s%s%s", szDrive, szDir, lpFileName) < 0) return std::wstring();
  szPath[MAX_PATH - 1] = L'\0';
  return szPath;
}

int OUTSIDE_LIBRARY_CLASS::Open(const char* lpFileName) {
  if (m_bOpen) return 1;
  m_strName = lpFileName;
  if (s_lpfnLookup) {
    m_bOpen = s_lpfnLookup(lpFileName, nullptr) != nullptr;
    return m_bOpen;
  }
  std::wstring strName(m_strName.begin(), m_strName.end());  // the names are plain ASCII
  std::wstring strPath = ProgramFolderPath(strName.c_str());
  if (strPath.empty()) return 0;
  // The library's own dependencies are looked for beside it as well.
  m_hModule = LoadLibraryExW(strPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  m_bOpen = m_hModule != nullptr;
  return m_bOpen;
}

FARPROC OUTSIDE_LIBRARY_CLASS::Find(const char* lpEntry) const {
  if (!m_bOpen) return nullptr;
  if (!m_hModule) return s_lpfnLookup ? s_lpfnLookup(m_strName.c_str(), lpEntry) : nullptr;
  return GetProcAddress(m_hModule, lpEntry);
}

void OUTSIDE_LIBRARY_CLASS::Close() {
  if (m_hModule) FreeLibrary(m_hModule);
  m_hModule = nullptr;
  m_bOpen = 0;
}

cGgsDll* cGgsDll::s_lpInstance = nullptr;

cGgsDll::cGgsDll() {
  if (!m_Library.Open("GuruGuruSMF4.dll")) return;
  for (int i = 0; i < 19; ++i) m_lpfnEntries[i] = m_Library.Find(kGgsEntryNames[i]);
}

cGgsDll* cGgsDll::Instance() {
  if (!s_lpInstance) s_lpInstance = new cGgsDll();
  return s_lpInstance;
}

void cGgsDll::Shutdown() {
  if (!s_lpInstance) return;
  s_lpInstance->CloseDevice();
  delete s_lpInstance;  // the library member frees the DLL
  s_lpInstance = nullptr;
}

int cGgsDll::OpenDevice(int nDevice, HWND hWnd) {
  FARPROC lpfn = m_lpfnEntries[GGS_OPEN_DEVICE];
  return lpfn ? Entry<GGS_OPEN_DEVICE_PROC>(lpfn)(nDevice, hWnd) : kMissing;
}

void cGgsDll::CloseDevice() {
  if (FARPROC lpfn = m_lpfnEntries[GGS_CLOSE_DEVICE]) Entry<GGS_VOID_PROC>(lpfn)();
}

int cGgsDll::AddListFromFileA(const char* lpFileName, int nOption, int nSongId) {
  FARPROC lpfn = m_lpfnEntries[GGS_ADD_LIST_FROM_FILE_A];
  return lpfn ? Entry<GGS_ADD_LIST_A_PROC>(lpfn)(lpFileName, nOption, nSongId) : kMissing;
}

void cGgsDll::SetMasterVolume(int nVolume) {
  if (FARPROC lpfn = m_lpfnEntries[GGS_SET_MASTER_VOLUME]) Entry<GGS_SET_INT_PROC>(lpfn)(nVolume);
}

int cGgsDll::Play(int nOption, int nSongId, int nSeek, int nFadeInMs, int nKeyShift) {
  FARPROC lpfn = m_lpfnEntries[GGS_PLAY];
  return lpfn ? Entry<GGS_PLAY_PROC>(lpfn)(nOption, nSongId, nSeek, nFadeInMs, nKeyShift) : kMissing;
}

int cGgsDll::Stop(int nFadeOutMs) {
  FARPROC lpfn = m_lpfnEntries[GGS_STOP];
  return lpfn ? Entry<GGS_STOP_PROC>(lpfn)(nFadeOutMs) : kMissing;
}

int cGgsDll::Pause() {
  FARPROC lpfn = m_lpfnEntries[GGS_PAUSE];
  return lpfn ? Entry<GGS_INT_PROC>(lpfn)() : kMissing;
}

void cGgsDll::GetPlayerStatus(int* lpStatus, int nSize) {
  if (FARPROC lpfn = m_lpfnEntries[GGS_GET_PLAYER_STATUS]) Entry<GGS_STATUS_PROC>(lpfn)(lpStatus, nSize);
}
