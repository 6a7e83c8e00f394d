// The event settings dialog (template 167): one event's name, owner flag and
// pages, each page with its graphic, appearance and trigger conditions and its
// action list. It edits a working copy of *g_StageEditState.g_pEditEvent and
// writes it back on OK; the start event is saved to its file at once instead.
#pragma once
#include <string>

#include "framework/ctrl_field.h"
#include "framework/ctrl_list.h"
#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"
#include "model/event.h"

class DLG_EVENTACT;

class DLG_EVENT_SET : public DLG_CLASS {
 public:
  cEvent m_Event;                       // working copy
  VECTOR_CLASS<cEventPage> m_PageWork;  // the pages as the page list edits them
  cEventPage m_PageBuf;                 // the page the controls show
  CTRL_LIST_CLASS<cEventPage> m_PageList;
  CTRL_LIST_CLASS<cEventAct> m_ActList;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;
  CTRL_VECTOR<CTRL_CHECK_CLASS<int>> m_Check;
  CTRL_VECTOR<CTRL_COMBO_CLASS<int>> m_Combo;
  CTRL_VECTOR<CTRL_PICTURE_CLASS> m_Preview;
  CTRL_VECTOR<CTRL_LABEL_CLASS> m_Label;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Button;
  VECTOR_CLASS<std::string> m_GValNames;
  VECTOR_CLASS<std::string> m_GroupNames;
  VECTOR_CLASS<std::string> m_FriendNames;
  int m_bInsertMode = 0;  // the chooser runs on a new action
  VECTOR_CLASS<cEventActPlt> m_PaletteWork;
  DLG_EVENTACT* m_lpChooser = nullptr;
  int m_bReady = 0;

  DLG_EVENT_SET(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  ~DLG_EVENT_SET() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void RedrawList() override;

  void BuildNameLists();
  void BuildGValNames();
  void UpdateEnables();
  void DrawGraphicPreview();
  // Palette submenus of the action list's menu: the first 100 entries.
  void RebuildPaletteMenus();
  static void PageItemText(std::string& text, int nIndex, const cEventPage& page);

 private:
  HMENU m_hPageMenu = nullptr;
  HMENU m_hActMenu = nullptr;

  void StoreBuffer();
  void AfterActChange();
  int RunChooser();
  void InsertAction();
  void EditAction();
  void RenameGVal();
  void PickGraphic();
  void PasteFromPalette(int nEntry);
  void SaveNewPaletteEntry();
  void OverwritePaletteEntry(int nEntry);
  void ArrangePalette();
  int RunPaletteDialog(int bSelectLast);
  void OnOk();
  void OpenListMenu(HMENU hMenu, CTRL_CLASS* lpList);
};

// Number of palette entries each palette submenu lists.
enum { ACT_PALETTE_MENU_ENTRIES = 100 };

// Runs the event settings dialog on g_StageEditState.g_pEditEvent; 1 after OK.
int RunEventSetDialog(WND_CLASS* lpParent);

// The open event settings dialog, or null.
extern DLG_EVENT_SET* g_pDlgEventSet;
