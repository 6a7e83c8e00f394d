// The message of a file the editor could not write.
#pragma once
#include <string>

class cSerial;

// "「<path>」の保存に失敗しました。" in the error box, with what stands at the
// file's temporary's name when that stopped the save.
void ReportSaveFailure(const std::string& strPath);

// One of the project's tables (ProjectTableSet) saved alone: as a group of one, so
// that a replace left standing is settled first, under the tables' hold. 1 when
// written; 0 after a box that says why.
int SaveProjectTableAlone(cSerial* lpRecord, const char* lpPath);
