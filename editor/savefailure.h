// The message of a data file the editor could not write.
#pragma once
#include <string>

void ReportSaveFailure(const std::string& strPath);
