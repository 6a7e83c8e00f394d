#include "editor/savefailure.h"

#include "base/log.h"
#include "model/database.h"

void ReportSaveFailure(const std::string& strPath) { ErrorBoxF("「%s」の保存に失敗しました。", strPath.c_str()); }

int SaveProjectTableAlone(cSerial* lpRecord, const char* lpPath) {
  DATA_FILE_GROUP group(ProjectTableSet());
  if (lpRecord->SaveToFile(lpPath, &group) && group.Commit()) return 1;
  if (group.WasBusy())
    ErrorBoxF("別のプログラムがプロジェクトのデータを保存しているため、「%s」を保存できませんでした。", lpPath);
  else
    ReportSaveFailure(lpPath);
  return 0;
}
