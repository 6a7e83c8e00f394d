// Keys for the game's input layer in tests: the keyboard reports the keys of a
// set as held, and there is no joystick.
#pragma once
#include <windows.h>

#include <set>

#include "game/engine/app.h"
#include "game/engine/input.h"
#include "game/scenes/scene.h"

inline std::set<int>& ScriptedKeys() {
  static std::set<int> s_Keys;
  return s_Keys;
}
inline SHORT WINAPI ScriptKeyState(int nVirtKey) { return ScriptedKeys().count(nVirtKey) ? (SHORT)0x8000 : 0; }
inline MMRESULT WINAPI NoJoystick(UINT, JOYINFOEX*) { return JOYERR_UNPLUGGED; }

// Player 1 reads the scripted keys, none held, with the default key configuration.
// The game counts as active, so event pages run (the event thread pauses otherwise).
inline void StartScriptedInput() {
  g_AppActive = 1;
  SetInputSource(ScriptKeyState, NoJoystick);
  DefaultKeyConfig(&g_KeyConfig);
  g_InputStates.Resize(1);
  g_InputStates[0].Reset();
  ScriptedKeys().clear();
}

// One frame of the scene with the keys held.
inline void ScriptedFrame(cScene* lpScene, std::set<int> keys = {}) {
  ScriptedKeys() = keys;
  g_InputStates[0].Poll(0, 3, 60);
  lpScene->Frame();
}
// One press: a frame with the key held, one with it released.
inline void ScriptedPress(cScene* lpScene, int nKey) {
  ScriptedFrame(lpScene, {nKey});
  ScriptedFrame(lpScene);
}
