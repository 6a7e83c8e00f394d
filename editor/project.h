// Loading the project of the current folder at start-up: every data file in the
// editor's order (model/loadorder.h), the editor's images and their overviews, the
// last open stage and System.ini; the temporaries of the editor's own saves cut
// short; and the battle-mode question of a project's first start.
#pragma once
#include <string>

#include "framework/dib.h"
#include "model/ini.h"

enum {
  EDITOR_IMAGE_COUNT = 38,
  IMG_MAPCHIP = 0,
  IMG_MAPCHARA = 1,
  IMG_CHARACTER1 = 2,   // 2-9: character sheets 1-8
  IMG_CHARA_COLOR1 = 10,  // 10-17: their colour masks
  IMG_EVENT = 18,
  IMG_WORLDBACK = 19,
  IMG_WORLDMAPCHIP = 20,
  IMG_WORLDEVENT = 21,
  IMG_SYMBOL = 22,
  IMG_EFFECT1 = 23,  // 23-30: effect sheets 1-8
  IMG_ACCESSORY = 31,
  IMG_CHARA_OVERVIEW = 32,
  IMG_EFFECT_OVERVIEW = 33,
  IMG_MAPCHIP_OVERVIEW = 34,
  IMG_EVENT_OVERVIEW = 35,
  IMG_CHARA_WORK = 36,
  IMG_EFFECT_WORK = 37,
};

extern DIB_CLASS g_EditorImages[EDITOR_IMAGE_COUNT];
extern DIB_LOAD_INFO g_EditorImageInfo[EDITOR_IMAGE_COUNT];

// The settings System.ini fills; the editor uses only Midi_DirectMusic.

enum {
  PROJECT_NOT_SETTLED = -1,  // a save of the tables cut short could not be settled; its message was given
  PROJECT_LOAD_FAILED = 0,
  PROJECT_LOADED = 1,
};

// PROJECT_LOADED, or PROJECT_NOT_SETTLED before any file is read. With bKeepGoing 0
// the first failing file ends the load with PROJECT_LOAD_FAILED after its message.
int LoadProject(int bKeepGoing);
// Reopens the stage file; 1 loaded. Failure leaves a default stage and no message.
int LoadCurrentStage(const std::string& strPath);

// The first-run battle-mode question; 1 after OK (the system record saved).
INT_PTR RunBattleModeDialog(HWND hOwner);
