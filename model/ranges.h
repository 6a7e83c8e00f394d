// The ranges that the editor's own controls give the counts and limits by which
// other tables are sized. A value outside them does not come from the editor: the
// loaders bring it into its range as they read it, or refuse a file whose list
// holds more entries, before anything is built from it.
#pragma once

enum {
  SKILL_TYPE_MAX = 16,   // skill types
  SKILL_CATEG_MAX = 99,  // categories of a skill type
  SKILL_SLOT_MAX = 99,   // slots of a skill type's layout, and of a class's own layout
  SLOT_COND_MAX = 99,    // categories that a slot accepts
  ELEMENT_MAX = 100,     // elements: the hidden element 0 and 99 shown

  CLASS_LEVEL_MIN = 1,  // a class's level limit
  CLASS_LEVEL_MAX = 99,
  // A skill type's reserve count: the control offers 1 to 999, a cleared type holds 0.
  RESERVE_COUNT_MAX = 999,
  // Open slots of a skill type without a layout. No control sets it (a new type has
  // 200, a cleared one 0); it is held to the reserve count's range.
  FREE_SLOT_COUNT_MAX = 999,

  STAGE_SIZE_MAX = 64,  // stage width and height, from 1
  WORLD_WIDTH_MAX = 200,  // world-map width, from 1
  WORLD_HEIGHT_MAX = 150,  // world-map height, from 1
};

// A row read from a file, held to a table that may have shrunk since it was
// written: nRow when it is a row of the table's nRows, else nDefault when that is
// one, else 0.
inline int RowInTable(int nRow, int nRows, int nDefault) {
  if (nRow >= 0 && nRow < nRows) return nRow;
  return nDefault >= 0 && nDefault < nRows ? nDefault : 0;
}
