// Makes a folder the current one for as long as the scope lives, then goes back
// to the folder the test was in.
#pragma once
#include <string>

namespace kit {

class CurrentFolderScope {
 public:
  // A folder that cannot be entered fails the running test with its path.
  explicit CurrentFolderScope(const std::string& strFolder);
  ~CurrentFolderScope();
  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

 private:
  std::string m_strOld;
};

}  // namespace kit
