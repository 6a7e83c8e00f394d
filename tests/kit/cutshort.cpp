#include "tests/kit/cutshort.h"

#include <windows.h>

#include "model/replace.h"
#include "tests/kit/bytes.h"

namespace kit {

namespace {

std::string ReadWhole(const std::string& strPath) {
  std::string bytes;
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size = {};
  DWORD nGot = 0;
  if (GetFileSizeEx(h, &size)) {
    bytes.resize((size_t)size.QuadPart);
    if (!bytes.empty() && !ReadFile(h, &bytes[0], (DWORD)bytes.size(), &nGot, nullptr)) nGot = 0;
    bytes.resize(nGot);
  }
  CloseHandle(h);
  return bytes;
}

std::string s_strWatched;
std::vector<FOLDER_STATE> s_Steps;

void TakeStep(const char*) { s_Steps.push_back(TakeFolderState(s_strWatched)); }

}  // namespace

FOLDER_FILES ReadFolderFiles(const std::string& strDir) {
  FOLDER_FILES files;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strDir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return files;
  do
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files[fd.cFileName] = ReadWhole(strDir + "\\" + fd.cFileName);
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return files;
}

FOLDER_STATE TakeFolderState(const std::string& strDir) {
  FOLDER_STATE state;
  state.files = ReadFolderFiles(strDir);
  std::map<unsigned long long, std::string> first;
  for (const auto& f : state.files) {
    HANDLE h = CreateFileA((strDir + "\\" + f.first).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info = {};
    bool bInfo = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!bInfo) continue;
    unsigned long long nIndex = ((unsigned long long)info.nFileIndexHigh << 32) | info.nFileIndexLow;
    if (first.count(nIndex))
      state.links[f.first] = first[nIndex];
    else
      first[nIndex] = f.first;
  }
  return state;
}

int WriteFolderState(const std::string& strDir, const FOLDER_STATE& state) {
  int bAll = 1;
  for (const auto& f : state.files) {
    std::string strPath = strDir + "\\" + f.first;
    auto it = state.links.find(f.first);
    if (it == state.links.end())
      bAll &= WriteFixture(strPath, f.second) == strPath;
    else
      bAll &= CreateHardLinkA(strPath.c_str(), (strDir + "\\" + it->second).c_str(), nullptr) ? 1 : 0;
  }
  return bAll;
}

std::string NewNoteBytes(unsigned nDecision, const std::vector<std::string>& names, const std::vector<int>& hadOld) {
  unsigned nHash = 2166136261u;
  auto mix = [&](unsigned char c) { nHash = (nHash ^ c) * 16777619u; };
  for (int i = 0; i < 4; ++i) mix((unsigned char)(nDecision >> (8 * i)));
  std::string strNames, strFlags;
  for (const std::string& strName : names) {
    for (char c : strName) mix((unsigned char)c);
    mix(0);
    strNames += kit::Str(strName);
  }
  for (int bOld : hadOld) {
    mix((unsigned char)bOld);
    strFlags += kit::Le32((unsigned)bOld);
  }
  return kit::Le32(290) + kit::Le32(nDecision) + kit::Vec((int)names.size(), strNames) +
         kit::Vec((int)hadOld.size(), strFlags) + kit::Le32(nHash);
}

ReplaceStepsScope::ReplaceStepsScope(const std::string& strDir) {
  s_strWatched = strDir;
  s_Steps.clear();
  SetReplaceStepProc(TakeStep);
}

ReplaceStepsScope::~ReplaceStepsScope() { SetReplaceStepProc(nullptr); }

const std::vector<FOLDER_STATE>& ReplaceStepsScope::Steps() const { return s_Steps; }

}  // namespace kit
