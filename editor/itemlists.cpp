#include "editor/itemlists.h"

#include "editor/picturecell.h"
#include "editor/project.h"
#include "framework/ctrl_field.h"
#include "framework/namelist.h"
#include "base/util.h"
#include "model/globals.h"

namespace {

// "004 category-name" for skills 1 .. n - 1 of the type.
void SkillLines(VECTOR_CLASS<std::string>* lpOut, int nList) {
  lpOut->Clear();
  if (nList < 0 || nList >= g_SkillLists.Size()) return;
  const cSkillList& list = g_SkillLists[nList];
  for (int k = 1; k < list.m_Skills.Size(); ++k) {
    const cSkill& skill = list.m_Skills[k];
    std::string strNumber, strLine;
    FormatZeroPadded(&strNumber, k, 3);
    FormatString(&strLine, "%s %s-%s", strNumber.c_str(), list.CategName(skill.m_nCategory), skill.m_strName.c_str());
    lpOut->PushBack(strLine);
  }
}

// A skill combo whose value lies past the type's skills shows its first item.
void FallBackPastTheSkills(CTRL_COMBO_CLASS<int>* lpCombo, int nList) {
  int nSkills = nList >= 0 && nList < g_SkillLists.Size() ? g_SkillLists[nList].m_Skills.Size() : 0;
  if (lpCombo->GetValue() >= nSkills) SendMessageA(lpCombo->m_hWnd, CB_SETCURSEL, 0, 0);
}

}  // namespace

void BuildSkillItemList(VECTOR_CLASS<std::string>* lpOut, DLG_CLASS* lpDlg, WORD nListComboId, WORD nSkillComboId) {
  int nList = 0;
  CTRL_COMBO_CLASS<int>* lpSkills = nullptr;
  if (lpDlg->m_bInit) {
    nList = FindCtrl<CTRL_COMBO_CLASS<int>>(lpDlg, nListComboId)->GetValue();
    lpSkills = FindCtrl<CTRL_COMBO_CLASS<int>>(lpDlg, nSkillComboId);
    FallBackPastTheSkills(lpSkills, nList);
  }
  SkillLines(lpOut, nList);
  if (lpSkills) lpSkills->SetItems(lpOut, nullptr);
}

void BuildSkillItemListEx(VECTOR_CLASS<std::string>* lpListOut, VECTOR_CLASS<std::string>* lpSkillOut, int nList,
                          DLG_CLASS* lpDlg, WORD nSkillComboId) {
  MakeNameList(lpListOut, &g_SkillLists, nullptr, 0, 1, 2, 1);
  if (lpDlg->m_bInit) FallBackPastTheSkills(FindCtrl<CTRL_COMBO_CLASS<int>>(lpDlg, nSkillComboId), nList);
  SkillLines(lpSkillOut, nList);
}

void BuildSymbolNumberList(VECTOR_CLASS<std::string>* lpOut) {
  const DIB_CLASS& sheet = g_EditorImages[IMG_SYMBOL];
  int n = sheet.m_lpBits ? (sheet.m_nWidth / SYMBOL_CELL) * (sheet.m_nHeight / SYMBOL_CELL) : 0;
  lpOut->Clear();
  for (int i = 0; i < n; ++i) lpOut->PushBack(std::to_string(i));
}
