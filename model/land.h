// Terrain kinds and the names of the common variables.
#pragma once
#include <string>

#include "model/container.h"
#include "model/serial.h"

struct DD_SURFACE;

// One kind of ground: element of g_LandList ("data\database\Land.dat").
class cLand : public cSerial {
 public:
  int m_nIndex = 0;            // position in g_LandList
  int m_nMoveCost = 0;         // movement points to enter a cell (at least 1)
  int m_bImpassable = 0;
  int m_nGraphic = 0;          // map-chip number of the picture
  int m_bStatPercent = 0;      // the stat modifiers are percentages
  int m_StatMods[9] = {};      // per stat
  VECTOR_CLASS<int> m_ElemRates;  // per element of g_System.m_vElem, in percent
  int m_nSpecialEffect = 0;    // 0 none, 1 battle time in percent
  int m_nSpecialValue = 0;
  int m_bTraining = 0;         // can be chosen for a training battle
  std::string m_strName;
  std::string m_strHelp;
  int m_nBattleBack = 0;       // row of g_Database.m_Backs (list starts at 1)

  cLand() { InitDefault(); }
  ~cLand() override {}

  void InitDefault();
  // Move cost at least 1, background inside its table, one rate per element.
  void Normalize();
  // Game only (game/scenes/landhelp.cpp): the help text, with bHeader under a line
  // of the name and the move cost, in a window sized to it at (x, y).
  void DrawHelp(DD_SURFACE* lpDest, int x, int y, int bHeader) const;

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};

// The name of one common variable: element of g_GValList ("data\GValInfo.dat");
// its position is the variable's number.
class cGValInfo : public cSerial {
 public:
  std::string m_strName;

  ~cGValInfo() override {}
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// The editor keeps exactly this many common-variable names.
enum { GVAL_COUNT = 1000 };

// Brings the name list to GVAL_COUNT records: empty names are added at the end,
// records beyond the last are dropped.
void FitGValList(VECTOR_CLASS<cGValInfo>* lpList);
