#include "editor/savefailure.h"

#include "base/log.h"
#include "model/database.h"
#include "model/staletemp.h"

void ReportSaveFailure(const std::string& strPath) { ErrorBox(SaveFailureText(strPath).c_str()); }

int SaveProjectTableAlone(cSerial* lpRecord, const char* lpPath) {
  DATA_FILE_GROUP group(ProjectTableSet());
  if (lpRecord->SaveToFile(lpPath, &group) && group.Commit()) return 1;
  if (group.WasBusy() == FILE_SET_SAVING || group.WasBusy() == FILE_SET_READING)
    ErrorBoxF("別のプログラムがプロジェクトのデータを%sため、「%s」を保存できませんでした。",
              group.WasBusy() == FILE_SET_SAVING ? "保存している" : "読み込んでいる", lpPath);
  else
    ReportSaveFailure(lpPath);
  return 0;
}
