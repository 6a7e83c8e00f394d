// Save slots: slot k (0-98) is "user_data\SaveDataNN.dat" with NN = k + 1. A save
// file is the version word, the party, its 16-byte save time, then the 64 members.
// A slot is empty when it has no file, unreadable when its file is there but
// cannot be read whole (a load of it would fail); the report log names such a
// file and why.
#pragma once
#include <string>

#include "game/engine/dd.h"
#include "game/engine/helpers.h"

// Writes the slot's path ("user_data\SaveData01.dat" for slot 0) into lpOut.
void MakeSaveFilePath(std::string* lpOut, int nSlot);
// Writes g_Party and g_Members to the slot (creating user_data\ when missing) and
// refreshes its summary; true when the file was written whole.
bool SaveGame(int nSlot);
// Replaces g_Party and g_Members from the slot; false, with nothing changed, when
// the file is missing, newer or damaged: the slot's summary then shows it empty or
// unreadable.
bool LoadGame(int nSlot);
// Fills every summary from its slot's file (read whole, as a load reads it)
// without touching g_Party.
void ProbeSaveSlots(VECTOR_CLASS<cSaveFileInfo>* lpInfos);
// What the player is told of an unreadable slot chosen to load or to save over.
extern const char kUnreadableSave[];
// At the game's start: removes the temporary files that writes cut short left
// behind of the files the game saves alone (model/savedalone.h: every slot's
// SaveDataNN.dat.tmp, Option.dat.tmp, Window.dat.tmp), a report line each; the
// files themselves keep their last whole contents.
void RemoveStaleTemporaries();
// The slot list window: caption, then one row per slot from nFirst.
void DrawSaveSlotList(DD_SURFACE* lpDest, int x, int y, VECTOR_CLASS<cSaveFileInfo>* lpInfos, int nFirst, int nRows);
// The summary line of a used slot: "yyyy/mm/dd hh:mm" and the values shown in saves.
std::string SaveSummaryText(const cSaveFileInfo& info);
