// A folder as a program cut short leaves it: the files a group's Commit has made by
// each of its steps (SetReplaceStepProc), taken with the names that are one file
// (hard links), and written out again elsewhere as they were.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace kit {

typedef std::map<std::string, std::string> FOLDER_FILES;  // name -> bytes

struct FOLDER_STATE {
  FOLDER_FILES files;
  std::map<std::string, std::string> links;  // name -> the first name of the same file
};

FOLDER_FILES ReadFolderFiles(const std::string& strDir);  // files only, no subfolders
FOLDER_STATE TakeFolderState(const std::string& strDir);
// Writes the files into strDir (which holds none of them), the linked names as links.
// 1 when every file was made.
int WriteFolderState(const std::string& strDir, const FOLDER_STATE& state);

// A note in this build's form: version word, decision, names, for each name whether
// it had old bytes, and the check sum over them.
std::string NewNoteBytes(unsigned nDecision, const std::vector<std::string>& names, const std::vector<int>& hadOld);

// Takes strDir after each step of every Commit until the scope ends.
class ReplaceStepsScope {
 public:
  explicit ReplaceStepsScope(const std::string& strDir);
  ~ReplaceStepsScope();
  ReplaceStepsScope(const ReplaceStepsScope&) = delete;
  ReplaceStepsScope& operator=(const ReplaceStepsScope&) = delete;
  const std::vector<FOLDER_STATE>& Steps() const;
};

}  // namespace kit
