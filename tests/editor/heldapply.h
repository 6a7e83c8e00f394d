// A database Apply, run by the test as another program would run it, whose
// put-back fails: its note and the tables it could not put back are left standing.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/database/propdatabase.h"
#include "editor/project.h"
#include "model/globals.h"
#include "tests/kit/bytes.h"

// A database Apply whose put-back failed while another program held the tables:
// that program holds each temporary (sharing everything) from before the Apply
// writes it, so each table put in place stays open and cannot be put back; the
// world map, held without sharing a delete, cannot be replaced. The hold lasts
// until Release.
struct HELD_APPLY {
  std::vector<HANDLE> handles;
  std::vector<std::string> notBack;  // the tables that keep their new bytes, their old ones beside them
  void Release() {
    for (HANDLE h : handles) CloseHandle(h);
    handles.clear();
  }
  ~HELD_APPLY() { Release(); }
};

// In the project of the current folder, loaded into this program's tables first.
inline void ApplyWithHeldTables(HELD_APPLY* lpHeld) {
  ASSERT_EQ(PROJECT_LOADED, LoadProject(0));
  for (int n = PP_WORLDMAP; n <= PP_SYSTEM; ++n) {
    if (n == PP_START_EVENT) continue;  // saved on its own, never by the Apply
    std::string strHeld = g_ProjectPaths[n];
    DWORD dwShare = FILE_SHARE_READ;
    if (n != PP_WORLDMAP) {
      strHeld += ".tmp";
      kit::WriteFixture(strHeld, "");
      dwShare |= FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    }
    HANDLE h = CreateFileA(strHeld.c_str(), GENERIC_READ, dwShare, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << strHeld;
    lpHeld->handles.push_back(h);
  }
  VECTOR_CLASS<std::string> failed, notBack;
  SaveDatabaseFiles(&failed, &notBack);
  ASSERT_EQ(std::vector<std::string>{g_ProjectPaths[PP_WORLDMAP]}, failed.m_v);
  lpHeld->notBack = notBack.m_v;
  ASSERT_EQ(15u, lpHeld->notBack.size()) << "every table the Apply put in place";
}
