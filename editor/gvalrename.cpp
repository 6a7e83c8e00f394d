#include "editor/gvalrename.h"

#include "editor/savefailure.h"
#include "framework/input_dialog.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "model/savedalone.h"

void MakeGValLines(VECTOR_CLASS<std::string>* lpOut) { MakeNameList(lpOut, &g_GValList); }

int RenameCommonVariable(DLG_CLASS* lpOwner, int nVar, CTRL_CLASS* lpAt, BOOL bCentre) {
  if (nVar <= 0 || nVar >= g_GValList.Size()) {
    MessageBeep(0);
    return 0;
  }
  return InputText(lpOwner, lpOwner->m_lpWndManager, &g_GValList.At(nVar).m_strName, 12, 1, "変数名の入力", lpAt,
                   bCentre);
}

int RenameGValOfCombo(DLG_CLASS* lpDlg, CTRL_COMBO_CLASS<int>* lpCombo, VECTOR_CLASS<std::string>* lpLines,
                      CTRL_CLASS* lpAt, BOOL bCentre) {
  if (!RenameCommonVariable(lpDlg, lpCombo->GetValue(), lpAt, bCentre)) return 0;
  MakeGValLines(lpLines);
  lpCombo->SetItems(lpLines, nullptr);
  return 1;
}

int SaveCommonVariableNames() {
  const std::string strPath = SavedAlonePath(ALONE_GVAL_INFO);
  if (SaveVectorFile(&g_GValList, strPath.c_str())) return 1;
  ReportSaveFailure(strPath);
  return 0;
}
