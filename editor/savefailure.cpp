#include "editor/savefailure.h"

#include "base/log.h"

void ReportSaveFailure(const std::string& strPath) { ErrorBoxF("「%s」の保存に失敗しました。", strPath.c_str()); }
