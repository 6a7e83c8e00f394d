// World-map scene (scene 2): the party marker walks over the world map; a stage
// event asks whether to take on the stage, which then goes to the map scene.
#pragma once
#include "framework/cursor.h"
#include "game/engine/dd_menu.h"
#include "game/scenes/scene.h"

class cWorldEvent;
class cWorldEventPage;

class cWorldMapScene : public cScene {
 public:
  int m_nViewX = 0;  // top-left cell of the 20 x 15 view; the marker is at view cell (9, 7)
  int m_nViewY = 0;
  cWorldEvent* m_pEvent = nullptr;    // event at the marker's cell
  cWorldEventPage* m_pPage = nullptr;  // its active page
  int m_nDir = 0;                      // 0 down, 1 up, 2 left, 3 right
  CURSOR_RECORD m_SavedCursor = {};    // the level before the last step
  BACK_SCROLL_CLASS m_Back;

  cWorldMapScene();
  ~cWorldMapScene() override;
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;
  void Walk();        // state 1
  void EnterStage();  // state 2
  void Draw();
  void DrawMapPicture();

 private:
  int m_bStageFailed = 0;
  void LookAtCell();
  void CenterView();
  void Step();
  void DrawMarker();
  // Back from the stage question to walking without the stage; off a stage that
  // blocks the way, onto the cell the marker came from.
  void BackToWalk();
};

// The first page of the event whose appearance conditions hold; null when none.
cWorldEventPage* GetActivePage(cWorldEvent* lpEvent);
bool IsStageCleared(const cWorldEventPage* lpPage);
bool CanPass(const cWorldEventPage* lpPage);
// Index into the world map's chip grid: x held in the width, y < 0 gives x, y held
// below the height.
int WorldCellIndex(int x, int y);
// Characters of the longest line (a double-byte character counts one).
int GetMaxLineChars(const char* lpText);
