// Editor settings kept between runs ("e_data\EditConfig.dat"), the measured scale
// of the database property sheet ("e_data\SheetSize.dat") and the test-play
// settings shared with the game ("e_data\Testplay.dat").
#pragma once
#include <string>

#include "model/serial.h"

// Value into [nLow, nHigh]: below nLow gives nLow, else above nHigh gives nHigh.
int Clamp(int& nValue, int nLow, int nHigh);
// Brings a saved window corner onto the desktop of every monitor; the window's
// placement then keeps it on one of them.
void KeepOnDesktop(int* lpX, int* lpY);

// Saved placement of one editor window.
class cWndPosInfo : public cSerial {
 public:
  int m_bSaved;
  int m_nX;
  int m_nY;
  int m_nWidth;
  int m_nHeight;
  int m_nReserved;

  cWndPosInfo();
  void Set(int x, int y, int nWidth, int nHeight);
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;  // brings the position back onto the screen
};

enum {
  WNDPOS_STAGE = 0,
  WNDPOS_CHIP_PALETTE,
  WNDPOS_ENEMY_PALETTE,
  WNDPOS_EVENT_PALETTE,
  WNDPOS_WORLDMAP,
  WNDPOS_WORLDCHIP_PALETTE,
  WNDPOS_WORLDEVENT_PALETTE,
  WNDPOS_COUNT  // 7
};

class cEditConfig : public cSerial {
 public:
  std::string m_strStagePath;
  cWndPosInfo m_WndPos[WNDPOS_COUNT];  // stored after the fields, not part of Serialize
  int m_nEditMode;                     // 0 chips, 1 enemies, 2 events
  int m_nUndoDepth;
  std::string m_strDefaultStage;
  int m_bEditPlaced;
  int m_bEditBeforePut;
  int m_bWorldEditPlaced;
  int m_bWorldEditBeforePut;
  int m_bWorldAutoStageNo;
  int m_bOldAutoFind;            // test-play settings of older projects
  std::string m_strOldGamePath;
  std::string m_strReserved;
  int m_nReserved;

  cEditConfig();
  void InitDefault();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  int Load(HANDLE hFile) override;
  int Save(HANDLE hFile) override;
};

// Scale of the database property sheet and the system facts it was measured under.
class cPropSheetSize : public cSerial {
 public:
  int m_nOsMajor;
  int m_nOsMinor;
  std::string m_strFontFace;
  int m_nFontWidth;
  int m_nFontHeight;
  double m_dRateX;
  double m_dRateY;

  cPropSheetSize();
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

// How the editor finds the game program, and options that hold only in a test play.
class cTestPlay : public cSerial {
 public:
  int m_bAutoFind;
  std::string m_strGamePath;
  int m_bNoRandomGrowth;
  int m_bNoRandomSense;
  int m_nRandomSkill;
  int m_nSkillLevel;
  int m_nTraining;

  cTestPlay();
  void InitDefault();  // clear, auto-find on, training 2
  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};
