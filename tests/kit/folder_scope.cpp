#include "tests/kit/folder_scope.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kit {

CurrentFolderScope::CurrentFolderScope(const std::string& strFolder) {
  char szOld[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(MAX_PATH, szOld);
  m_strOld.assign(szOld, n < MAX_PATH ? n : 0);
  if (!SetCurrentDirectoryA(strFolder.c_str())) ADD_FAILURE() << "cannot enter the folder " << strFolder;
}

CurrentFolderScope::~CurrentFolderScope() { SetCurrentDirectoryA(m_strOld.c_str()); }

}  // namespace kit
