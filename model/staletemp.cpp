#include "model/staletemp.h"

#include <windows.h>

#include "base/log.h"

int RemoveStaleTemporary(const std::string& strFile) {
  std::string strTemp = strFile + ".tmp";
  DWORD dwAttr = GetFileAttributesA(strTemp.c_str());
  if (dwAttr == INVALID_FILE_ATTRIBUTES || (dwAttr & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  if (!DeleteFileA(strTemp.c_str())) {
    ReportLog("DataFile : %s left by a save cut short, not removed (error %lu)", strTemp.c_str(), GetLastError());
    return 0;
  }
  ReportLog("DataFile : %s left by a save cut short, removed", strTemp.c_str());
  return 1;
}
