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
  int m_nViewListCount = 0;  // skill lists shown in a character's skill view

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
  // States 6 to 8 (readychara.cpp): hiring, reviving and releasing characters.
  void Scout();
  void Revive();
  void Release();
  // State 11 (readytraining.cpp): training battles, left for the battle scene
  // with this scene kept; it comes back in the same state.
  void Training();
  void DrawTrainingMenu();
  void DrawEntries();
  // States 9, 12 and 13 (readymenus.cpp).
  void Save();
  void Config();
  void Help();
  // The configuration window: the commands and " %d" of their values.
  void DrawConfigMenu(int x, int y);
  void Leave();     // state 10
  void EndGame();   // state 14

  // The grey ground, the background, with bMenu the main menu and the grid, with
  // bValues the party-value line.
  void DrawBase(int bMenu, int bValues);
  // A member picked on the grid: the base, the member's status window (none for a
  // free slot), the main menu's marker and the grid cursor.
  void DrawGridPick(cChara* lpMember);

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
  // y of the learned list and the lists beside it: 232, lower for a profile of
  // more than one line, so that the skill description above them stays clear of it.
  int ListY();
  int SaleValue();
  void SwapInList(int bReserve);  // two learned slots, or two reserve entries
  void DrawStatusLists(int bPage, int bHelp);
  void DrawReserveList(int bHelp);
  void DrawCommandMenu();
  // The character shop: hire (0) or revive (1).
  void CharaTrade(int nKind);
  // Base, status window, price ("%d%s" of party value nPtVal) and submenu.
  void DrawTradeMenu(cChara* lpChara, int nPrice, int nPtVal, const VECTOR_CLASS<cCmd>& menu);
  // The skill view of m_pChara over the lists of flag nFlag, opened on the learned
  // skills; 1 when it drew. Cancel goes back to nBackSub; with bSetActive button 1
  // marks the active skill in the auto battle mode.
  void OpenCharaSkillView();
  int CharaSkillView(int nFlag, int nBackSub, int bSetActive);
  void DrawHelpCategories();
  void RequestReadyBgm();
  // Sub-states of Training.
  void TrainingEntry();
  void TrainingMenu();
  void TrainingValue();
  void TrainingEntryMenu();
  void TrainingAlly();
  void TrainingOpponent();
  // Button 1 takes the ally or opponent for the choice menu, button 2 goes back;
  // else the base and its status window are drawn and 0 returned.
  int TrainingPick(cChara* lpPick, int nSide);
  void TrainingChoice();
  void TrainingSkills();
  void TrainingFadeOut();
  void TrainingBack();
  void TrainingMessage();
  void DrawTrainingScreen();

  VECTOR_CLASS<CURSOR_RECORD> m_CursorCopy;  // the cursor stack while a training battle runs
};

// The wins needed as the training menu shows them: " n", or " -" for 0.
std::string TrainingWinsText();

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
