// Title scene (scene 0): the title picture and the title menu (new game, continue,
// options, end), and the list of save slots to continue from.
#pragma once
#include "game/engine/dd.h"
#include "game/engine/helpers.h"
#include "game/scenes/scene.h"

// The pictures the scene loads as it starts: the title picture and the words of
// its picture menu.
const int TITLE_SCENE_PICTURE_COUNT = 2;
extern const int g_TitleScenePictures[TITLE_SCENE_PICTURE_COUNT];

class cTitleScene : public cScene {
 public:
  int m_nSlotScroll = 0;  // first slot shown in the load list
  int m_nSlotRows = 0;    // slot rows shown, at most 20
  int m_nMenuX = 0;       // left of the menu; the picture menu is centred on its picture

  cTitleScene();
  ~cTitleScene() override;
  void Frame() override { RunFrame(0x33); }
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

  void MainMenu();  // state 1
  void LoadMenu();  // state 2; its sub-state 2 tells that the chosen slot cannot be read
  void Draw();
  void DrawMenu(DD_SURFACE* lpWork);

 private:
  VECTOR_CLASS<DD_SURFACE> m_vWork;  // the menu work surface
  VECTOR_CLASS<SURFACE_SPEC> m_vWorkSpecs;
  void DoCommand(int nCommand);
};

// Clears the members and the party for a new game, fills the party from the
// project (hire list, music, difficulty, enemies met, window colours) and runs the
// start event, which gives the party its members and leader.
void NewGame();
// The used slot with the latest save time, the lower slot on a tie; 0 when none.
int FindLatestSlot(const VECTOR_CLASS<cSaveFileInfo>& vInfos);
