// Base of the game's six scenes.
//
// A scene is a state machine: m_StateHandlers holds one member function per state,
// entry 0 runs the scene's FadeIn and the last entry its FadeOut; every frame runs
// the handler of m_nState. m_nState -1 means Init has not run: the first frame (and
// the first one after a kept scene was set back to -1) runs Init, then state 0.
// A handler leaves the scene with Leave; the FadeOut state fades to black and then
// hands over to the scene manager (HandOver).
#pragma once
#include <initializer_list>

#include "base/container.h"

class cScene;
typedef void (cScene::*SCENE_STATE_PROC)();

class cScene {
 public:
  int m_nState = -1;
  int m_nSubState = 0;
  VECTOR_CLASS<SCENE_STATE_PROC> m_StateHandlers;

  virtual ~cScene() {}
  // One frame: input filters with the button mask 0x3F, then the state's handler.
  virtual void Frame();
  virtual void Init() {}
  virtual void FadeIn() {}
  virtual void FadeOut() {}

 protected:
  // Fills the state table from handlers of the scene class D.
  template <class D>
  void SetStates(std::initializer_list<void (D::*)()> handlers) {
    m_StateHandlers.Clear();
    for (void (D::*h)() : handlers) m_StateHandlers.PushBack(static_cast<SCENE_STATE_PROC>(h));
  }
  // Rows of the state table that run the virtual fades.
  void RunFadeIn() { FadeIn(); }
  void RunFadeOut() { FadeOut(); }
  // The body of every Frame: the direction repeat and the one-shot filter for the
  // buttons in nButtonMask on the player's input, Init when due, the state's handler.
  void RunFrame(int nButtonMask);
  // One step of the fade from black; state 1 once it is complete.
  void StepFadeIn();
  // One step of the fade to black; true once it is complete.
  bool StepFadeOut();
  // Drops the top menu-cursor level (the level below keeps its place) and goes to
  // the start of state nState.
  void PopToState(int nState);
  // Button 2 on the player's input: the cancel sound and PopToState(nState); false
  // when it is not pressed.
  bool CancelToState(int nState);
  // Sets the next scene and enters the FadeOut state (the last row).
  void Leave(int nNextScene);
  // After the fade-out: black screen, the next scene becomes current, this one
  // (nOwnIndex) the previous scene.
  void HandOver(int nOwnIndex);
};
