// Preparation scene (scene 1): the party's home between stages. A main menu of
// thirteen commands over the formation grid and the party values; main command k
// runs as state k + 2. Also the screen pieces the map scene borrows.
#pragma once
#include "framework/cursor.h"
#include "game/engine/dd.h"
#include "game/engine/dd_menu.h"
#include "game/scenes/scene.h"
#include "game/scenes/shop.h"
#include "model/chara.h"
#include "model/skill.h"

#include <string>

class cReadyScene : public cScene {
 public:
  VECTOR_CLASS<cCmd> m_MainCmds;  // working copy of the system's preparation menu
  int m_nScroll = 0;
  int m_nScroll2 = 0;
  int m_nRows = 0;
  int m_nRows2 = 0;
  cChara* m_pChara = nullptr;
  int m_nSkillList = 0;
  int m_nReturnSubState = 0;
  std::string m_strMessage;
  BACK_SCROLL_CLASS m_Back;
  cShop m_Shop;
  int m_nStockListCount = 0;  // skill lists shown in the stock view
  int m_nStatusListCount = 0;  // skill lists shown in the status menu
  int m_nStatusSlot = 0;       // member slot chosen in the status menu
  int m_nRestoreCount = 0;

  cReadyScene();
  ~cReadyScene() override;
  void Frame() override { RunFrame(0xFF); }
  void Init() override;
  void FadeIn() override;
  void FadeOut() override;

  void MainMenu();  // state 1
  // State 2: a member's status and skills (readystatus.cpp); sub-states 0 to 17.
  void Status();
  void Stock();     // state 3: the party's stock, entries swapped in place
  void Shop();      // state 4
  void Leader();    // state 5
  void Leave();     // state 10
  void EndGame();   // state 14
  // The menus of the other commands; until they are built they return at once.
  void Menu();

  // The grey ground, the background, with bMenu the main menu and the grid, with
  // bValues the party-value line.
  void DrawBase(int bMenu, int bValues);

 private:
  // Sub-states of Status.
  void StatusEntry();
  void StatusGrid();
  void StatusSwapMembers();
  void StatusLearned();
  void StatusSwapSlots();
  void StatusReserve();
  void StatusSwapReserve();
  void StatusCommands();
  void StatusStock();
  void StatusConfirmLearn();
  void StatusReserveSwap();
  void StatusRestore();
  void StatusConfirmSell();
  void StatusConfirmForget();
  void StatusMessage();
  // Pieces of them. PushTo: sound, a new cursor level, the sub-state; PopTo:
  // sound, nLevels levels dropped, the sub-state.
  void PushTo(int nSe, int nMode, int nSub);
  void PopTo(int nSe, int nLevels, int nMode, int nSub);
  void ShowStatusMessage(int nMessage);
  void EquipFromStock(int nSkill, int nPops);
  void ForgetResult(int nResult, int nPops);
  int StatusSlot();  // the learned slot under the list level
  const cSkill* StatusSlotSkill();
  cAcqSkill* StatusSlotEntry();
  int SideMenuX();   // right of the skill command menu
  int SaleValue();
  void SwapInList(int bReserve);  // two learned slots, or two reserve entries
  void DrawStatusLists(int bPage, int bHelp);
  void DrawReserveList(int bHelp);
  void DrawCommandMenu();
};

// Exchanges two member slots whole.
void SwapMembers(cFriend* a, cFriend* b);
// The 8 x 8 grid of the 64 member slots at (x, y).
void DrawFormationGrid(DD_SURFACE* lpDest, int x, int y, int nMode);
// "name value unit" of every shown party value, two blanks apart, in a window.
void DrawPartyValues(DD_SURFACE* lpDest, int x, int y);
std::string PartyValuesText();
// The member at a grid cursor (slot column + 8 x row) when used; else null.
cFriend* FindMemberByChara(const CURSOR_RECORD& rec);
// The first used, undeployed member with the character id; null when none.
cFriend* FindMemberById(int nId);
