// Small modal dialogs that ask for one number or one text.
#pragma once
#include <string>

#include "framework/ctrl_num.h"
#include "framework/edit_text.h"
#include "framework/window.h"

// What both input dialogs share: the prompt as title, OK writes back, Cancel and
// the close button end with 0. Each dialog binds its one edit in RegisterInput.
class DLG_INPUT_BASE : public DLG_CLASS {
 public:
  std::string m_strPrompt;  // shown as the title

  using DLG_CLASS::DLG_CLASS;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void RegisterInput() = 0;
};

class DLG_INPUT : public DLG_INPUT_BASE {
 public:
  int* m_lpValue = nullptr;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<int>> m_EditVal;

  DLG_INPUT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre);
  void Setup(int* lpValue, int nMin, int nMax, const char* lpPrompt);

 protected:
  void RegisterInput() override { RegisterCtrls(&m_EditVal); }
};

class DLG_INPUT_STR : public DLG_INPUT_BASE {
 public:
  std::string* m_lpValue = nullptr;
  CTRL_VECTOR<CTRL_EDITSTR_CLASS> m_EditStr;

  DLG_INPUT_STR(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre);
  void Setup(std::string* lpValue, int nMaxChars, int bWide, const char* lpPrompt);

 protected:
  void RegisterInput() override { RegisterCtrls(&m_EditStr); }
};

// Asks for a number in [nMin, nMax]; 1 after OK (the value stored), else 0.
int InputNumber(DLG_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, int* lpValue, int nMin, int nMax,
                const char* lpPrompt, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre);
// Asks for a one-line text of at most nMaxChars (characters when bWide, else bytes).
int InputText(DLG_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, std::string* lpValue, int nMaxChars, int bWide,
              const char* lpPrompt, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre);
