// Helpers the game's scenes share: cells of the current stage map and the
// save-slot summary record.
#pragma once
#include <windows.h>

#include "framework/cursor.h"
#include "model/container.h"

// Cell index of (x, y) on g_Stage: x held in the map's width; a negative y gives
// row 0, a y past the last row the last row; rows are 1 << row shift cells apart.
int MapCellIndex(int x, int y);
int MapCellIndexAtCursor(CURSOR_CLASS* lpCursor);  // the top level's cell
int MapCellIndexOf(const CURSOR_RECORD& rec);
// The stage's per-cell layer (terrain) at a cell.
int MapLayerAt(int x, int y);
int MapLayerAtCursor(CURSOR_CLASS* lpCursor);
// 1 when the level's cell is one of the points.
int IsCursorInPointList(const CURSOR_RECORD& rec, const VECTOR_CLASS<cCellPos>& vPoints);

class cParty;
struct DD_SURFACE;

// Summary of one save slot, shown by the title and preparation scenes.
class cSaveFileInfo : public cSerial {
 public:
  int m_bUsed = 0;
  int m_bUnreadable = 0;  // a file is there but cannot be read whole; not stored
  SYSTEMTIME m_SaveTime = {};  // set when the slots are scanned; not stored
  VECTOR_CLASS<int> m_vSummary;  // stored from version 32

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  // Defined with the save files (game/scenes/savefile.cpp).
  void SetFrom(const cParty& party);  // used, the party's save time and values
  void DrawSummary(DD_SURFACE* lpDest, int x, int y);  // nothing for an empty slot
};

enum { SAVE_SLOT_COUNT = 99 };
extern VECTOR_CLASS<cSaveFileInfo> g_SaveSlotInfo;
