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
#include "model/replace.h"
#include "tests/kit/bytes.h"

// A database Apply whose put-back failed while another program held the tables:
// that program holds each new table (sharing everything) from the Commit's first
// step on, when each is there under its temporary's name, so each table put in
// place stays open and cannot be put back; the world map, held without sharing a
// delete, cannot be replaced. The hold lasts until Release.
struct HELD_APPLY {
  std::vector<HANDLE> handles;
  std::vector<std::string> notBack;  // the tables that keep their new bytes, their old ones beside them
  bool bNewHeld = false;
  void Release() {
    for (HANDLE h : handles) CloseHandle(h);
    handles.clear();
  }
  ~HELD_APPLY() { Release(); }
};

// The Apply that the step procedure below holds the tables of.
inline HELD_APPLY*& HeldApplyInHand() {
  static HELD_APPLY* s_lpHeld = nullptr;
  return s_lpHeld;
}

inline void HoldNewTables(const char*) {
  HELD_APPLY* lpHeld = HeldApplyInHand();
  if (!lpHeld || lpHeld->bNewHeld) return;
  lpHeld->bNewHeld = true;
  for (int n = PP_WORLDMAP + 1; n <= PP_SYSTEM; ++n) {
    if (n == PP_START_EVENT) continue;  // saved on its own, never by the Apply
    HANDLE h = CreateFileA((std::string(g_ProjectPaths[n]) + ".tmp").c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) lpHeld->handles.push_back(h);
  }
}

// In the project of the current folder, loaded into this program's tables first.
inline void ApplyWithHeldTables(HELD_APPLY* lpHeld) {
  ASSERT_EQ(PROJECT_LOADED, LoadProject(0));
  HANDLE h = CreateFileA(g_ProjectPaths[PP_WORLDMAP], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h) << g_ProjectPaths[PP_WORLDMAP];
  lpHeld->handles.push_back(h);
  VECTOR_CLASS<std::string> failed, notBack;
  HeldApplyInHand() = lpHeld;
  SetReplaceStepProc(HoldNewTables);
  SaveDatabaseFiles(&failed, &notBack);
  SetReplaceStepProc(nullptr);
  HeldApplyInHand() = nullptr;
  ASSERT_EQ(16u, lpHeld->handles.size()) << "the world map and every new table held";
  ASSERT_EQ(std::vector<std::string>{g_ProjectPaths[PP_WORLDMAP]}, failed.m_v);
  lpHeld->notBack = notBack.m_v;
  ASSERT_EQ(15u, lpHeld->notBack.size()) << "every table the Apply put in place";
}
