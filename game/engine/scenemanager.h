// The frame loop and the scene manager.
//
// The game thread runs GameFrame once per pass: the class textures a device reset
// left blank, input, scene switch, the current scene's frame, the frame-rate
// display and the present. The manager owns one
// object per scene: title 0, preparation 1, world map 2, map 3, battle 4, option 5.
// A scene leaves by setting m_nNext and running its fade-out; when the fade-out
// ends it makes m_nNext current and itself m_nPrevious. The next Step deletes every
// other scene object, unless m_bKeepOthers is set (the map survives a battle), and
// rebuilds the current one once when m_bRebuildNext is set.
#pragma once
#include <windows.h>

class cScene;

enum {
  SCENE_TITLE = 0,
  SCENE_READY = 1,
  SCENE_WORLDMAP = 2,
  SCENE_MAP = 3,
  SCENE_BATTLE = 4,
  SCENE_OPTION = 5,
  SCENE_COUNT = 6,
};

// Music kinds of RequestBgm (and of WM_GAME_BGM).
enum {
  BGM_KIND_TITLE = 0,
  BGM_KIND_WORLDMAP = 1,  // also the preparation scene
  BGM_KIND_STAGE = 2,
  BGM_KIND_BATTLE = 3,
  BGM_KIND_OPTION = 4,
  BGM_KIND_COUNT = 5,
};

class cSceneManager {
 public:
  cScene* m_pTitle = nullptr;
  cScene* m_pReady = nullptr;
  cScene* m_pMap = nullptr;
  cScene* m_pBattle = nullptr;
  cScene* m_pWorldMap = nullptr;
  cScene* m_pOption = nullptr;
  int m_nCurrent = SCENE_TITLE;
  int m_nNext = 0;
  int m_nPrevious = 0;
  int m_nTitleChoice = 0;
  int m_bKeepOthers = 0;
  int m_bRebuildNext = 0;
  int m_nLastBgm = 0;                // the last music request
  int m_bLastBgmKeep = 0;
  int m_nLastBgmKind = -1;           // its kind, -1 before the first

  cSceneManager() = default;
  cSceneManager(const cSceneManager&) = delete;
  cSceneManager& operator=(const cSceneManager&) = delete;

  int GameFrame();  // 1
  void Step(int nIndex);
  void DeleteAll();
  // Plays the music of the last request (one made before the music manager
  // started) on the calling thread; nothing before the first request.
  void RepeatBgmRequest();
  // Asks the window thread for the music of a kind and waits until it is served.
  // A looping piece (bKeep) already asked for last goes on playing instead.
  void RequestBgm(int nBgm, int bKeep, int nKind);
  // Forgets the last music request, so the next one always plays.
  void ForgetBgm();
  cScene* Scene(int nIndex);  // null for an index without a scene or no object

 private:
  cScene** Slot(int nIndex);
  void DrawFps();
};

extern cSceneManager g_SceneManager;

// The game thread's loop: whether the title has faded in, when the set-up behind
// it begins (game/engine/startrun.h).
bool FirstSceneShown();

// Reads the player's input record: every device through the key table when the
// key configuration asks for it, else the first joystick and the keyboard.
void PollPlayerInput();
void FrameStart();
int FrameTime(int bUpdate);  // ms since FrameStart; with 0 the value stored last
void WaitFrameTime();        // the event thread's frame wait: frames are paced at present
// The game's exit on a fatal condition in a scene: the text to the debug log, then
// WM_CLOSE to the window.
void LogAndClose(HWND hWnd, const char* lpFormat, ...) __attribute__((format(printf, 2, 3)));

// The music of a kind (0 title, 1 world map, 2 stage, 3 battle, 4 option) from the
// system's and the party's music lists and the database music table, on the
// calling thread: the window thread (WM_GAME_BGM), or the start-up's music item.
void PlayMusicRequest(int nKind);

// After the option scene changed the music switch: the music manager is released
// or started again; the next request plays.
void ApplyMusicOption();
