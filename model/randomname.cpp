#include "model/randomname.h"

#include <cstring>
#include <vector>

#include "base/path.h"
#include "base/util.h"

VECTOR_CLASS<std::string> g_RandomNameLabels;

void ListRandomNameFiles(std::vector<std::string>* lpPaths) {
  lpPaths->clear();
  std::vector<std::string> paths;
  if (!EnumerateFiles(&paths, "data\\random_name", "txt")) return;
  const std::string strFolder = "data\\random_name\\";
  std::vector<std::string> names;
  for (const std::string& p : paths)
    if (p.compare(0, strFolder.size() + 10, strFolder + "RandomName") == 0) names.push_back(p);
  // The order of the system's enumeration is not defined: sort by lstrcmpA.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (lstrcmpA(names[i].c_str(), names[j].c_str()) > 0) names[i].swap(names[j]);
  for (size_t i = 0; i < names.size(); ++i) {
    std::string strPrefix;
    FormatString(&strPrefix, "%sRandomName%.3d_", strFolder.c_str(), (int)i);
    if (names[i].compare(0, strPrefix.size(), strPrefix) != 0) break;
    lpPaths->push_back(names[i]);
  }
}

void LoadRandomNameList(VECTOR_CLASS<std::string>* lpLabels) {
  lpLabels->Clear();
  std::vector<std::string> paths;
  ListRandomNameFiles(&paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string strTitle = paths[i];
    PathToFileNameStr(&strTitle);
    strTitle = strTitle.substr(strlen("RandomName000_"));
    RemoveExtensionStr(&strTitle);
    std::string strLabel;
    FormatString(&strLabel, "%.3d %s", (int)i, strTitle.c_str());
    lpLabels->PushBack(strLabel);
  }
  if (lpLabels->Size() == 0) lpLabels->PushBack("！ファイルが不正です");
}
