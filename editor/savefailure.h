// The message of a file the editor could not write.
#pragma once
#include <string>

// "「<path>」の保存に失敗しました。" in the error box.
void ReportSaveFailure(const std::string& strPath);
