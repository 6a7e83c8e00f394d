// The skill CSV file: the skills of one skill type as a table for a spreadsheet
// program, and the reader that brings such a table back.
//
// A file "csv\SkillNN.csv" (NN = type number + 1) holds Shift-JIS text, rows ended
// by CR LF, cells separated by ",". Rows 1-9 are the header: two notes, the data
// label "スキルNN" under "データタイプ", then the hint, range and name rows of the
// columns; every later row is one skill from entry 1 on, led by its number. The
// column table g_SkillCsvColumns alone decides which fields the file carries.
// The file comes from outside: the reader takes any bytes, and the import checks
// the layout before it changes a skill and holds every value to its column's range.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "base/container.h"
#include "model/skill.h"

enum {
  CSVVALUETYPE_STRING = 0,
  CSVVALUETYPE_INT,
  CSVVALUETYPE_SHORT,
  CSVVALUETYPE_CHAR,
  CSVVALUETYPE_UCHAR,
  CSVVALUETYPE_LONG,
  CSVVALUETYPE_DOUBLE,
  CSVVALUETYPE_FLOAT,
  CSVVALUETYPE_MEMO,
};

typedef VECTOR_CLASS<VECTOR_CLASS<std::string>> CSV_ROWS;

// One column: its texts, value type, limits and the skill member it carries.
class cCsvColumn {
 public:
  typedef void* (*FIELD)(cSkill& skill);

  std::string m_strName;
  std::string m_strHint;
  std::string m_strRange;
  int m_nType = CSVVALUETYPE_MEMO;
  double m_dMin = 0;
  double m_dMax = 0;
  int m_nDecimals = 0;
  int m_nMaxChars = 0;
  FIELD m_Field = nullptr;
  int m_nFieldSize = 0;

  cCsvColumn() {}
  // A text column of at most nMaxChars characters.
  cCsvColumn(const char* lpName, const char* lpHint, FIELD field, int nMaxChars);
  // A numeric column.
  cCsvColumn(const char* lpName, const char* lpHint, FIELD field, int nType, double dMin, double dMax, int nDecimals);
  // A memo column: written empty, never read.
  cCsvColumn(const char* lpName, const char* lpHint);
};

extern VECTOR_CLASS<cCsvColumn> g_SkillCsvColumns;

// Appends the 42 columns of the skill file; the editor's start-up calls it once.
void BuildSkillCsvColumns(VECTOR_CLASS<cCsvColumn>* lpColumns);

// "csv\SkillNN.csv" and "スキルNN" of skill type nType.
std::string SkillCsvPath(int nType);
std::string SkillCsvLabel(int nType);

// Appends the header rows and one row per skill from entry 1 on; returns 1.
int BuildSkillCsvRows(CSV_ROWS* lpRows, const VECTOR_CLASS<cSkill>& skills, const VECTOR_CLASS<cCsvColumn>& columns,
                      const std::string& strLabel);
// Writes the rows, each ended by CR LF, into a new file; 0 when it cannot be made
// or written whole (a file partly written is removed again).
int WriteCsvFile(const char* lpPath, const CSV_ROWS& rows);
// Reads a file into rows of trimmed cells; 0 when it cannot be opened.
int ReadCsvFile(const char* lpPath, CSV_ROWS* lpRows);
// Cuts the cell that starts at lpText (at most nCapacity - 1 bytes into *lpCell);
// returns where the next cell starts.
const char* NextCsvCell(const char* lpText, std::string* lpCell, size_t nCapacity);
// Removes ASCII and full-width blanks at both ends.
void TrimCell(std::string* lpCell);
// Turns full-width digits, minus and full stop into their ASCII characters.
void NormalizeFullWidthNumber(std::string* lpCell);
// nCount characters from character nFirst on (a double-byte character is one).
std::string MbSubstr(const std::string& strText, int nFirst, int nCount);
// Checks the rows against the skills' layout and copies their values into the
// skills; 0 after a refusal (its message shown), when no skill has changed.
int ImportSkillCsv(VECTOR_CLASS<cSkill>* lpSkills, const CSV_ROWS& rows, const VECTOR_CLASS<cCsvColumn>& columns,
                   const std::string& strLabel);

// Shows a file in Explorer after the commands below (tests put their own here).
extern HINSTANCE (*g_lpfnShowCsvFile)(const char* lpPath, HWND hOwner);

// The export command of the skill page: two questions, lpfnApply commits the page
// into the skill type, then the type's skills go into its file, which must not
// exist yet. 1 when the file was written.
int ExportSkillCsvCommand(HWND hOwner, int nType, const std::function<void()>& lpfnApply, const cSkillList& type);
// The import command: two questions, lpfnApply, then the file's values go into
// *lpSkills (the page's working copy), which stays as it was after a refusal. 1
// when the skills were replaced; 0 when nothing changed.
int ImportSkillCsvCommand(HWND hOwner, int nType, const std::function<void()>& lpfnApply, const std::string& strName,
                          VECTOR_CLASS<cSkill>* lpSkills);
