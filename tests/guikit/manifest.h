// A program's application manifest, read from its resources as Windows reads it
// (Wine cannot show what a missing one costs on Windows: a fault in a window
// procedure that a kernel callback reaches, swallowed).
#pragma once
#include <windows.h>

#include <string>

namespace manifest {

// The manifest resource (1, RT_MANIFEST) of the program at the path; empty without one.
inline std::string OfProgram(const std::string& strExe) {
  HMODULE h = LoadLibraryExA(strExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!h) return std::string();
  std::string str;
  HRSRC hRes = FindResourceA(h, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  HGLOBAL hData = hRes ? LoadResource(h, hRes) : nullptr;
  const char* p = hData ? (const char*)LockResource(hData) : nullptr;
  if (p) str.assign(p, SizeofResource(h, hRes));
  FreeLibrary(h);
  return str;
}

// Empty when the manifest names Windows 7, 8, 8.1 and 10 (and 11) as supported and
// takes no common controls 6 (the programs' dialogs are laid out and tested with
// the system's first common controls); else what is wrong.
inline std::string Error(const std::string& strManifest) {
  if (strManifest.empty()) return "no manifest";
  const struct {
    const char* lpOs;
    const char* lpId;
  } kSupported[] = {{"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
                    {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
                    {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
                    {"Windows 10", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}};
  for (const auto& os : kSupported)
    if (strManifest.find(std::string("<supportedOS Id=\"") + os.lpId + "\"/>") == std::string::npos)
      return std::string(os.lpOs) + " is not named supported:\n" + strManifest;
  if (strManifest.find("<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">") == std::string::npos)
    return "no compatibility section:\n" + strManifest;
  if (strManifest.find("Common-Controls") != std::string::npos) return "common controls 6 taken:\n" + strManifest;
  return "";
}

}  // namespace manifest
