// The world map between the stages ("data\database\WorldMap.dat"): its chip grid,
// chip kinds, placed world events and the editor's world-event palette.
#pragma once
#include <string>

#include "model/chipgrid.h"
#include "model/container.h"

// One kind of world-map chip.
class cWorldChip : public cSerial {
 public:
  int m_nNo;
  int m_bBlocked;
  int m_nGraphic;
  std::string m_strName;
  std::string m_strSpare;

  cWorldChip();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

enum { WEVENT_STAGE = 0, WEVENT_ROAD = 1, WEVENT_WALL = 2 };

// One page of a world event.
class cWorldEventPage : public cSerial {
 public:
  int m_nKind;  // WEVENT_*
  int m_nGraphic;
  int m_nStageNo;  // 0: no number
  int m_bPassable;
  int m_bReplayable;
  int m_nAfterClear;
  int m_nCondStage;
  int m_nCondGVal;
  int m_nCondValue;
  int m_nCondOp;
  int m_bSetGVal;
  int m_nSetGVal;
  int m_nSetValue;
  std::string m_strStageName;
  std::string m_strStagePath;

  cWorldEventPage();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
};

class cWorldEvent : public cSerial {
 public:
  int m_nX;
  int m_nY;
  std::string m_strName;
  VECTOR_CLASS<cWorldEventPage> m_Pages;

  cWorldEvent();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// The chips are indices into m_WorldChips.
class cWorldMap : public cMapGrid<cWorldEvent, WORLD_GRID_RULES> {
 public:
  VECTOR_CLASS<cWorldChip> m_WorldChips;
  VECTOR_CLASS<cWorldEvent> m_EventPalette;
  int m_nStartX;
  int m_nStartY;
  int m_nBackIndex;
  int m_bBackImage;
  std::string m_strName;
  std::string m_strBackImage;

  cWorldMap();
  void InitDefault() override;
  int FindFreeStageId(const cWorldEvent* lpExcept);
  void AssignStageIds(cWorldEvent& event, const cWorldEvent* lpExcept);
  void Normalize();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};
