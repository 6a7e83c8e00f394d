// The sample project the build writes beside the benchmark's folder.
#pragma once
#include <windows.h>

#include <string>

// <build>/sample, from <build>/bin where the benchmark runs.
inline std::string SampleDir() {
  char szExe[MAX_PATH];
  GetModuleFileNameA(nullptr, szExe, MAX_PATH);
  std::string strDir(szExe);
  strDir.resize(strDir.rfind('\\') + 1);
  char szFull[MAX_PATH];
  GetFullPathNameA((strDir + "..\\sample").c_str(), MAX_PATH, szFull, nullptr);
  return szFull;
}
