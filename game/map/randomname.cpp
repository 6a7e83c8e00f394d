#include "game/map/randomname.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/chara.h"
#include "model/randomname.h"

VECTOR_CLASS<VECTOR_CLASS<std::string>> g_RandomNameLists;

int LoadRandomNames(VECTOR_CLASS<VECTOR_CLASS<std::string>>* lpLists) {
  lpLists->Clear();
  std::vector<std::string> paths;
  ListRandomNameFiles(&paths);
  for (const std::string& strPath : paths) {
    lpLists->PushBack(VECTOR_CLASS<std::string>());
    FILE* fp = fopen(strPath.c_str(), "rb");
    if (!fp) break;
    VECTOR_CLASS<std::string>& names = (*lpLists)[lpLists->Size() - 1];
    std::string strLine;
    bool bTooLong = false;
    for (int c = fgetc(fp);; c = fgetc(fp)) {
      if (c == EOF || c == '\n' || c == '\0') {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        if (strLine.size() > RANDOM_NAME_MAX) bTooLong = true;
        if (!bTooLong && !strLine.empty()) names.PushBack(strLine);
        strLine.clear();
        bTooLong = false;
        if (c == EOF) break;
        continue;
      }
      if (strLine.size() >= RANDOM_NAME_MAX + 1)
        bTooLong = true;
      else
        strLine.push_back((char)c);
    }
    fclose(fp);
  }
  return 0;
}

int cChara::PickRandomName() {
  if ((unsigned)m_nRandomNameList >= (unsigned)g_RandomNameLists.Size()) {
    m_strName = "エラー(RandomNameファイル名が不正)";
    return 0;
  }
  VECTOR_CLASS<std::string>& names = g_RandomNameLists[m_nRandomNameList];
  if (names.Size() == 0) {
    m_strName = "エラー(RandomNameファイルが不正)";
    return 0;
  }
  m_strName = names[rand() % names.Size()];
  return 1;
}
