#include "framework/input_dialog.h"

#include <new>

#include "resources/editor/input_rc.h"

namespace {

DLG_INPUT* s_pDlgInput = nullptr;
DLG_INPUT_STR* s_pDlgInputStr = nullptr;

}  // namespace

DLG_INPUT::DLG_INPUT(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre)
    : DLG_INPUT_BASE(IDD_INPUT, lpParent, 1, lpManager, lpPlaceCtrl, bCentre) {}

void DLG_INPUT::Setup(int* lpValue, int nMin, int nMax, const char* lpPrompt) {
  SetClassProc<DLG_INPUT>();
  m_lpValue = lpValue;
  m_strPrompt = lpPrompt ? lpPrompt : "";
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_INPUT_EDIT, lpValue, nMin, nMax, IDC_INPUT_SPIN, 1};
}

DLG_INPUT_STR::DLG_INPUT_STR(WND_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, CTRL_CLASS* lpPlaceCtrl,
                             BOOL bCentre)
    : DLG_INPUT_BASE(IDD_INPUT_STR, lpParent, 1, lpManager, lpPlaceCtrl, bCentre) {}

void DLG_INPUT_STR::Setup(std::string* lpValue, int nMaxChars, int bWide, const char* lpPrompt) {
  SetClassProc<DLG_INPUT_STR>();
  m_lpValue = lpValue;
  m_strPrompt = lpPrompt ? lpPrompt : "";
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_INPUT_EDIT, lpValue, nMaxChars + 1, bWide ? nMaxChars : 0, 1, bWide, nullptr};
}

void DLG_INPUT_BASE::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AllowCommand(wParam)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OK:
      CtrlToDataAll();
      End(1);
      break;
    case IDC_CANCEL:
      End(0);
      break;
  }
}

LRESULT DLG_INPUT_BASE::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  int r = BaseProc(hWnd, uMsg, wParam, lParam);
  if (uMsg == WM_CLOSE) {
    End(0);
    return 1;
  }
  return r ? 1 : 0;
}

void DLG_INPUT_BASE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, m_strPrompt.c_str());
  RegisterInput();
  DataToCtrlAll();
  SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_SETSEL, 0, 99);
  m_bInit = 1;
}

int InputNumber(DLG_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, int* lpValue, int nMin, int nMax,
                const char* lpPrompt, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre) {
  SafeFree(&s_pDlgInput);
  s_pDlgInput = new (std::nothrow) DLG_INPUT(lpParent, lpManager, lpPlaceCtrl, bCentre);
  if (!s_pDlgInput) {
    OutOfMemoryBox();
    return 0;
  }
  s_pDlgInput->Setup(lpValue, nMin, nMax, lpPrompt);
  int r = (int)s_pDlgInput->DoModal(0);
  SafeFree(&s_pDlgInput);
  return r;
}

int InputText(DLG_CLASS* lpParent, WND_MANAGER_CLASS* lpManager, std::string* lpValue, int nMaxChars, int bWide,
              const char* lpPrompt, CTRL_CLASS* lpPlaceCtrl, BOOL bCentre) {
  SafeFree(&s_pDlgInputStr);
  s_pDlgInputStr = new (std::nothrow) DLG_INPUT_STR(lpParent, lpManager, lpPlaceCtrl, bCentre);
  if (!s_pDlgInputStr) {
    OutOfMemoryBox();
    return 0;
  }
  s_pDlgInputStr->Setup(lpValue, nMaxChars, bWide, lpPrompt);
  int r = (int)s_pDlgInputStr->DoModal(0);
  SafeFree(&s_pDlgInputStr);
  return r;
}
