#include "model/staletemp.h"

#include <windows.h>

#include "base/log.h"
#include "model/serial.h"

int RemoveStaleTemporary(const std::string& strFile) {
  std::string strTemp = DataFileTempPath(strFile);
  DWORD dwAttr = GetFileAttributesA(strTemp.c_str());
  if (dwAttr == INVALID_FILE_ATTRIBUTES || (dwAttr & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  if (!DeleteFileA(strTemp.c_str())) {
    DWORD dwError = GetLastError();
    if (dwError == ERROR_FILE_NOT_FOUND) return 0;  // its save has just ended
    // A save in hand holds its temporary open until it takes the file's name.
    if (dwError == ERROR_SHARING_VIOLATION) {
      ReportLog("DataFile : %s is being saved, kept", strTemp.c_str());
      return 0;
    }
    ReportLog("DataFile : %s left by a save cut short, not removed (error %lu)", strTemp.c_str(), dwError);
    return 0;
  }
  ReportLog("DataFile : %s left by a save cut short, removed", strTemp.c_str());
  return 1;
}
