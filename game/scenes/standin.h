// Scene stand-in until the scene itself is built: it fades in, waits, and fades
// out to the next scene when a caller sends it there with Leave.
#pragma once
#include "game/scenes/scene.h"

template <int INDEX>
class cStandInScene : public cScene {
 public:
  cStandInScene() { SetStates<cStandInScene>({&cStandInScene::RunFadeIn, &cStandInScene::Wait, &cStandInScene::RunFadeOut}); }
  void FadeIn() override { StepFadeIn(); }
  void FadeOut() override {
    if (StepFadeOut()) HandOver(INDEX);
  }

 private:
  void Wait() {}
};
