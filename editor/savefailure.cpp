#include "editor/savefailure.h"

#include <vector>

#include "base/log.h"
#include "model/database.h"
#include "model/staletemp.h"

void ReportSaveFailure(const std::string& strPath) { ErrorBox(SaveFailureText(strPath).c_str()); }

int SaveProjectTableAlone(cSerial* lpRecord, const char* lpPath) {
  DATA_FILE_GROUP group(ProjectTableSet());
  int bWritten = lpRecord->SaveToFile(lpPath, &group);
  std::vector<std::string> failed;
  if (group.Commit(&failed) && bWritten) return 1;
  if (group.WasBusy() == FILE_SET_SAVING || group.WasBusy() == FILE_SET_READING) {
    ErrorBoxF("別のプログラムがプロジェクトのデータを%sため、「%s」を保存できませんでした。",
              group.WasBusy() == FILE_SET_SAVING ? "保存している" : "読み込んでいる", lpPath);
    return 0;
  }
  // The names beside the table that the save makes, found taken, are named too.
  std::string strText = SaveFailureText(lpPath);
  for (const std::string& strFailed : failed) {
    std::string strBlocked = strFailed == lpPath ? "" : SaveBlockedText(strFailed);
    if (!strBlocked.empty()) strText += "\n" + strBlocked;
  }
  ErrorBox(strText.c_str());
  return 0;
}
