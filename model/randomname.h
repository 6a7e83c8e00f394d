// Random-name lists: text files "data\random_name\RandomName%03d_<title>.txt",
// one name per line, numbered from 000 without gaps.
#pragma once
#include <string>
#include <vector>

#include "model/container.h"

// Labels of the lists for the editor's combo boxes: "000 <title>" in index order.
extern VECTOR_CLASS<std::string> g_RandomNameLabels;

// The paths of the name files in list order: "data\random_name\RandomName"
// files sorted by lstrcmpA, up to the first whose number is not its position.
void ListRandomNameFiles(std::vector<std::string>* lpPaths);

// Fills lpLabels with one label per list found in "data\random_name" (relative to
// the project folder, the current folder). Listing stops at the first index
// without its file; with no valid list the one label is "！ファイルが不正です".
void LoadRandomNameList(VECTOR_CLASS<std::string>* lpLabels);
