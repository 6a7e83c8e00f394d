// Option scene (scene 5) and the player options ("user_data\Option.dat": version
// word, music switch, effect-volume step).
#pragma once
#include "game/engine/dd.h"
#include "game/scenes/scene.h"
#include "model/serial.h"

class cOption : public cSerial {
 public:
  int m_bMusic = 1;     // 0 switches the music off
  int m_nSeVolume = 7;  // effect-volume step 0-10

  int Serialize(int nMode, cSerial* lpOther, HANDLE hFile, unsigned nVersion) override;
  // Holds the values to 0..1 and 0..10 (a file may hold anything).
  void Limit();
};

extern cOption g_Option;

// Sets every sound effect's volume from the option's step.
void ApplySeVolume();

class cOptionScene : public cScene {
 public:
  int m_nOptCount = 0;
  int m_OptIndex[3] = {};  // list positions of the shown options
  int m_nOptItem = 0;
  int m_nOptSaved = 0;
  int* m_pOptValue = nullptr;
  int m_nOptMin = 0;
  int m_nOptMax = 0;

  cOptionScene();
  ~cOptionScene() override;
  void Frame() override { RunFrame(0x03); }
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;
  void Main();  // state 1
  void Draw();
  void DrawPage(DD_SURFACE* lpDest);

 private:
  VECTOR_CLASS<DD_SURFACE> m_vWork;
  VECTOR_CLASS<SURFACE_SPEC> m_vWorkSpecs;
  void Choose();
  void Change();
  void RedrawPage();
};
