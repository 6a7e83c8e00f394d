#include "model/savedalone.h"

#include <windows.h>

#include "base/path.h"
#include "base/util.h"
#include "model/globals.h"
#include "model/staletemp.h"

namespace {

const SAVED_ALONE kSavedAlone[SAVED_ALONE_COUNT] = {
    {SAVER_EDITOR, PP_SHEET_SIZE, nullptr},
    {SAVER_EDITOR, PP_EDIT_CONFIG, nullptr},
    {SAVER_EDITOR, PP_TESTPLAY, nullptr},
    {SAVER_EDITOR, PP_GVAL_INFO, nullptr},
    {SAVER_EDITOR, PP_MOVEAI_TEMPLATE, nullptr},
    {SAVER_EDITOR, PP_EVENT_PALETTE, nullptr},
    {SAVER_EDITOR, PP_EVENT_ACTION_PALETTE, nullptr},
    {SAVER_EDITOR, PP_START_EVENT, nullptr},
    {SAVER_EDITOR, PP_DEFAULT_STAGE, "*.stg2"},
    {SAVER_GAME, PP_WINDOW, nullptr},
    {SAVER_GAME, PP_OPTION, nullptr},
    {SAVER_GAME, PP_USER_FOLDER, "SaveData##.dat"},
};

char Folded(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

// A name against a pattern of the list, letters in either case; '*' stays in its folder.
bool Matches(const char* lpName, const char* lpPattern) {
  for (; *lpPattern; ++lpPattern, ++lpName) {
    if (*lpPattern == '*') {
      // A step a character: a trail byte may be a backslash.
      for (const char* lpRest = lpName;; lpRest = CharNextA(lpRest)) {
        if (Matches(lpRest, lpPattern + 1)) return true;
        if (!*lpRest || *lpRest == '\\') return false;
      }
    }
    if (!*lpName) return false;
    if (*lpPattern == '#' ? *lpName < '0' || *lpName > '9' : Folded(*lpName) != Folded(*lpPattern)) return false;
  }
  return !*lpName;
}

// The path of a listed file, or of its kind's names.
std::string PatternOf(const SAVED_ALONE& file) {
  return file.lpKind ? PathFolderStr(g_ProjectPaths[file.nPath]) + file.lpKind : g_ProjectPaths[file.nPath];
}

}  // namespace

const SAVED_ALONE& SavedAlone(int nFile) { return kSavedAlone[nFile]; }

std::string SavedAlonePath(int nFile, int nNumber) {
  std::string strPath = PatternOf(kSavedAlone[nFile]);
  size_t nAt = strPath.find('#'), nEnd = strPath.find_last_of('#');
  if (nAt != std::string::npos) {
    std::string strNumber;
    FormatZeroPadded(&strNumber, nNumber, (int)(nEnd - nAt + 1));
    strPath.replace(nAt, nEnd - nAt + 1, strNumber);
  }
  return strPath;
}

bool IsSavedAlone(const std::string& strPath, int nSaver) {
  for (const SAVED_ALONE& file : kSavedAlone)
    if (file.nSaver == nSaver && Matches(strPath.c_str(), PatternOf(file).c_str())) return true;
  return false;
}

void RemoveSavedAloneTemporaries(int nSaver) {
  for (const SAVED_ALONE& file : kSavedAlone) {
    if (file.nSaver != nSaver) continue;
    if (!file.lpKind) {
      RemoveStaleTemporary(g_ProjectPaths[file.nPath]);
      continue;
    }
    const std::string strFolder = PathFolderStr(g_ProjectPaths[file.nPath]);
    std::vector<std::string> temps;
    EnumerateFiles(&temps, strFolder.substr(0, strFolder.size() - 1).c_str(), "tmp");
    for (const std::string& strTemp : temps) {
      // The search also meets long names whose short name ends so.
      std::string strName = strTemp.substr(strFolder.size());
      if (!Matches(strName.c_str(), "*.tmp")) continue;
      strName.resize(strName.size() - 4);
      if (Matches(strName.c_str(), file.lpKind)) RemoveStaleTemporary(strFolder + strName);
    }
  }
}
