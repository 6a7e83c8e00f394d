// The action chooser (template 170): one button per action kind; a button sets
// the action's kind and opens that kind's parameter dialog. DLG_EACT_BASE is the
// base of every parameter dialog: it sizes the action's parameter lists to the
// kind, reads every control back on OK and runs UpdateEnable after each command.
#pragma once
#include <initializer_list>
#include <new>
#include <utility>

#include "framework/ctrl_field.h"
#include "framework/window.h"
#include "model/event.h"

class DLG_EACT_BASE;

// One kind's row of the chooser: its button (0: none), its parameter dialog's
// template (0: none) and whether the start event accepts the kind.
struct ACT_BUTTON_INFO {
  WORD m_nButtonId;
  WORD m_nTemplateId;
  DLG_EACT_BASE* (*m_lpfnCreate)(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);  // null: no dialog yet
  int m_bStartEvent;
};

class DLG_EVENTACT : public DLG_CLASS {
 public:
  cEventAct* m_lpAct;
  VECTOR_CLASS<ACT_BUTTON_INFO> m_ButtonInfo;
  CTRL_VECTOR<CTRL_BUTTON_CLASS> m_Buttons;
  DLG_EACT_BASE* m_lpParamDlg = nullptr;  // the parameter dialog while it runs

  DLG_EVENTACT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, cEventAct* lpAct);
  ~DLG_EVENTACT() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

class DLG_EACT_BASE : public DLG_CLASS {
 public:
  cEventAct* m_lpAct;
  int m_bNewAction;  // the action was just inserted: the kind writes its defaults

  // Sizes the chooser's action to its kind's parameter and text counts.
  DLG_EACT_BASE(WORD nTemplateId, WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager);
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  virtual void UpdateEnable() {}
  // The last steps of every kind's OnInitDialog: show every bound field, run the
  // enable rules, mark the dialog initialised.
  void FinishInit() {
    DataToCtrlAll();
    UpdateEnable();
    m_bInit = 1;
  }
  // OK refused: 1 after telling the user why; the dialog stays open.
  virtual int RefuseOk() { return 0; }
  // OK accepted: every control writes its field.
  virtual void StoreAll() { CtrlToDataAll(); }
  // Parameter i of the action, the field its control is bound to.
  int& Param(int i) { return m_lpAct->m_Params.At(i); }
  // The kind's defaults (parameter index, value), written only into a new action.
  void NewActionDefaults(std::initializer_list<std::pair<int, int>> defaults) {
    if (!m_bNewAction) return;
    for (const std::pair<int, int>& d : defaults) Param(d.first) = d.second;
  }
};

// The chooser's creator of parameter dialog class D: null when out of memory.
template <class D>
DLG_EACT_BASE* CreateActDialog(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager) {
  return new (std::nothrow) D(lpParent, lpManager);
}

// 1 while the stage editor edits the start event.
int IsEditingStartEvent();

// The chooser that runs now, or null.
extern DLG_EVENTACT* g_pDlgEventAct;
