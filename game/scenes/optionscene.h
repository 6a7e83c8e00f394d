// Option scene (scene 5) and the player options ("user_data\Option.dat": version
// word, music switch, effect-volume step). The scene is a stand-in.
#pragma once
#include "game/engine/scenemanager.h"
#include "game/scenes/standin.h"
#include "model/serial.h"

class cOption : public cSerial {
 public:
  int m_bMusic = 1;     // 0 switches the music off
  int m_nSeVolume = 7;  // effect-volume step 0-10

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
};

extern cOption g_Option;

class cOptionScene : public cStandInScene<SCENE_OPTION> {
 public:
  void Frame() override { RunFrame(0x03); }
};
