// A stage: one tactical map with its chip grid, placed enemies, events, position
// groups, condition lines and clear reward. Stored alone in a stage file
// ("data\stg\*.stg2").
#pragma once
#include <string>

#include "model/ai.h"
#include "model/chipgrid.h"
#include "model/container.h"
#include "model/event.h"

// Gives a stored stage path the extension of stage files ("stg2") in place of its
// own; a path without a full stop, or one too long for a path buffer, stays as it is.
// 1 when the path changed.
int SetStageExtension(std::string* lpPath);

// A named group of map cells.
class cGroupPos : public cSerial {
 public:
  VECTOR_CLASS<cCellPos> m_Cells;
  int m_nCenterX;
  int m_nCenterY;
  std::string m_strName;

  cGroupPos();
  void InitDefault();
  void Normalize();  // against the size of g_Stage
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};

// An enemy placed on the stage.
class cPutEnemy : public cSerial {
 public:
  int m_nEnemy;  // row of g_EnemyList
  int m_nX;      // -1: not placed
  int m_nY;
  int m_bGroup;
  int m_nGroup;
  int m_bCharaId;
  int m_nCharaId;
  VECTOR_CLASS<cMoveAI> m_MoveAI;

  cPutEnemy();
  void Normalize();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};

// One victory, defeat or rule line.
class cEndCond : public cSerial {
 public:
  int m_nTarget;  // row of g_EndCondTargetNames
  int m_nCharaId;
  int m_nGroupPos;
  int m_nX;
  int m_nY;
  int m_nShowGroupPosNum;  // 0: none
  std::string m_strText;

  cEndCond();
  void Normalize();  // against g_Stage
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// The chips are terrain indices (rows of g_LandList).
class cStage : public cMapGrid<cEvent, STAGE_GRID_RULES> {
 public:
  VECTOR_CLASS<cPutEnemy> m_PutEnemies;
  VECTOR_CLASS<cEvent> m_OldEvents;  // files older than 108 only; never used
  int m_nStartGroupPos;
  cGroupPos* m_lpStartGroupPos;  // set by the game; not stored
  VECTOR_CLASS<cGroupPos> m_GroupPos;
  VECTOR_CLASS<cEndCond> m_WinConds;
  VECTOR_CLASS<cEndCond> m_LoseConds;
  VECTOR_CLASS<cEndCond> m_OtherConds;
  int m_nRewardPtVal;
  int m_nReward;
  int m_nRewardTurnCut;
  int m_bRewardTurnCutPercent;
  int m_nRewardRepeatRate;
  int m_nExRate;
  int m_nExRateCleared;
  int m_nGoldRate;
  int m_nGoldRateCleared;
  std::string m_strName;
  int m_nBack;
  int m_nBgm;
  int m_bAllGroupsAtStart;
  int m_bShowClearImage;
  int m_bShowGameOverImage;

  cStage();
  void InitDefault() override;
  void Normalize();

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};
