#include "model/randomname.h"

#include <cstring>
#include <vector>

#include "base/path.h"
#include "base/util.h"

VECTOR_CLASS<std::string> g_RandomNameLabels;

void LoadRandomNameList(VECTOR_CLASS<std::string>* lpLabels) {
  lpLabels->Clear();
  std::vector<std::string> paths;
  if (EnumerateFiles(&paths, "data\\random_name", "txt")) {
    // The order of the system's enumeration is not defined: sort by lstrcmpA.
    for (size_t i = 0; i < paths.size(); ++i)
      for (size_t j = i + 1; j < paths.size(); ++j)
        if (lstrcmpA(paths[i].c_str(), paths[j].c_str()) > 0) paths[i].swap(paths[j]);

    for (size_t i = 0; i < paths.size(); ++i) {
      std::string strName = paths[i];
      PathToFileNameStr(&strName);
      std::string strPrefix;
      FormatString(&strPrefix, "RandomName%.3d_", (int)i);
      if (strName.compare(0, strPrefix.size(), strPrefix) != 0) break;
      std::string strTitle = strName.substr(strPrefix.size());
      RemoveExtensionStr(&strTitle);
      std::string strLabel;
      FormatString(&strLabel, "%.3d %s", (int)i, strTitle.c_str());
      lpLabels->PushBack(strLabel);
    }
  }
  if (lpLabels->Size() == 0) lpLabels->PushBack("！ファイルが不正です");
}
