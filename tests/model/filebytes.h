// Building expected and fixture file bytes for the record tests, and keeping the
// global tables that record normalisation reads as a test found them.
#pragma once
#include <initializer_list>
#include <string>

#include "model/globals.h"
#include "tests/guikit/bytes_fixture.h"

namespace filebytes {

inline std::string Le32(unsigned n) { return fx::I((int)n); }
// Several 32-bit words.
inline std::string Ints(std::initializer_list<int> v) {
  std::string s;
  for (int n : v) s += fx::I(n);
  return s;
}
using fx::Str;
inline void WriteBytes(const std::string& path, const std::string& bytes) { fx::WriteFile(path, bytes); }

// Restores the global tables and switches that record normalisation and loading
// read, as the test found them.
class GlobalTablesScope {
 public:
  GlobalTablesScope()
      : m_System(g_System),
        m_Stage(g_Stage),
        m_Classes(g_ClassList),
        m_Friends(g_FriendList),
        m_Enemies(g_EnemyList),
        m_Lands(g_LandList),
        m_Skills(g_SkillLists),
        m_Database(g_Database),
        m_nFileVersion(g_FileVersion),
        m_bFix(g_FixAfterLoad),
        m_bKeepEnemy(g_KeepPlacedEnemyIndex) {}
  ~GlobalTablesScope() {
    g_System = m_System;
    g_Stage = m_Stage;
    g_ClassList = m_Classes;
    g_FriendList = m_Friends;
    g_EnemyList = m_Enemies;
    g_LandList = m_Lands;
    g_SkillLists = m_Skills;
    g_Database = m_Database;
    g_FileVersion = m_nFileVersion;
    g_FixAfterLoad = m_bFix;
    g_KeepPlacedEnemyIndex = m_bKeepEnemy;
  }
  GlobalTablesScope(const GlobalTablesScope&) = delete;
  GlobalTablesScope& operator=(const GlobalTablesScope&) = delete;

 private:
  cSystem m_System;
  cStage m_Stage;
  VECTOR_CLASS<cClass> m_Classes;
  VECTOR_CLASS<cFriend> m_Friends;
  VECTOR_CLASS<cEnemy> m_Enemies;
  VECTOR_CLASS<cLand> m_Lands;
  VECTOR_CLASS<cSkillList> m_Skills;
  cDatabase m_Database;
  unsigned m_nFileVersion;
  int m_bFix;
  int m_bKeepEnemy;
};

}  // namespace filebytes
