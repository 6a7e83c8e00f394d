#include "editor/event/gvalnames.h"

#include "framework/input_dialog.h"
#include "framework/namelist.h"
#include "model/globals.h"

void MakeGValLines(VECTOR_CLASS<std::string>* lpOut) { MakeNameList(lpOut, &g_GValList); }

int RenameGValOfCombo(DLG_CLASS* lpDlg, CTRL_COMBO_CLASS<int>* lpCombo, VECTOR_CLASS<std::string>* lpLines,
                      CTRL_CLASS* lpButton) {
  int nVar = lpCombo->GetValue();
  if (nVar <= 0 || nVar >= g_GValList.Size()) {
    MessageBeep(0);
    return 0;
  }
  if (!InputText(lpDlg, lpDlg->m_lpWndManager, &g_GValList.At(nVar).m_strName, 12, 1, "変数名の入力", lpButton, FALSE))
    return 0;
  MakeGValLines(lpLines);
  lpCombo->SetItems(lpLines, nullptr);
  return 1;
}
