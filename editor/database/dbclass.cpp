#include "editor/database/dbclass.h"

#include <cstring>
#include <new>

#include "base/util.h"
#include "editor/database/classdlg.h"
#include "editor/database/dbtext.h"
#include "editor/database/propdatabase.h"
#include "editor/dlgmain.h"
#include "editor/itemlists.h"
#include "editor/picturecell.h"
#include "editor/project.h"
#include "editor/selectgraphic.h"
#include "model/globals.h"

namespace {

void ClassRow(std::string& text, int, const cClass& c) { text = c.m_strName; }

// "type - " then "category value " for each category of the type.
void SenseRow(std::string& text, int nType, const VECTOR_CLASS<int>& values) {
  text.clear();
  if (nType < 0 || nType >= g_SkillLists.Size()) return;
  const cSkillList& type = g_SkillLists.At(nType);
  text = type.m_strName + " - ";
  std::string strPart;
  for (int c = 0; c < values.Size() && c < type.m_Categs.Size(); ++c)
    text += FormatString(&strPart, "%s%d ", type.m_Categs.At(c).m_strName.c_str(), values.At(c));
}

void ResistRow(std::string& text, int nElem, const int& nValue) {
  FormatString(&text, "%s %d", ElementName(nElem), nValue);
}

// "type - " then per slot its categories' names, or "無制限 ". A condition past the
// type's categories (one that was removed) is first turned into one on category 0
// in the edit buffer, as the own-slot dialog does.
void SlotRow(std::string& text, int nType, const cOrgSlotList&) {
  text.clear();
  DLG_DBCLASS* lpPage = static_cast<DLG_DBCLASS*>(LIVE_WND<DLG_DBCLASS>::s_pInstance);
  if (!lpPage || nType < 0 || nType >= g_SkillLists.Size() || nType >= lpPage->m_Edit.m_OrgSlots.Size()) return;
  const cSkillList& type = g_SkillLists.At(nType);
  text = type.m_strName + " - ";
  for (cSlot& slot : lpPage->m_Edit.m_OrgSlots.At(nType).m_Slots) {
    if (slot.m_bAllCategs) {
      text += "無制限 ";
      continue;
    }
    for (cAcqCond& cond : slot.m_AcqConds) {
      if ((unsigned)cond.m_nCateg >= (unsigned)type.m_Categs.Size()) cond.m_nCateg = 0;
      text += CategoryName(nType, cond.m_nCateg);
    }
    text += " ";
  }
}

// Runs lpfnRun (skill type -> 1 after OK) on the current row of a per-type table
// of the edit buffer; after OK the list shows the row again. 1 after OK.
template <class E, class F>
int EditTypeRow(CTRL_LIST_CLASS<E>* lpList, VECTOR_CLASS<E>* lpRows, F lpfnRun) {
  int nType = lpList->GetDataPos();
  if (nType < 0 || nType >= lpRows->Size() || !lpfnRun(nType)) return 0;
  lpList->Rebuild();
  lpList->Redraw();
  return 1;
}

}  // namespace

DLG_DBCLASS::DLG_DBCLASS(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cClass>(IDD_DBCLASS, lpOwner, lpManager, &g_ClassList, IDC_DBCLASS_LIST, &ClassRow) {
  SetClassProc<DLG_DBCLASS>();
  cClass& e = m_Edit;
  m_SenseInit = {IDC_DBCLASS_SENSE, 1, 1, nullptr, &e.m_Sense, nullptr, 0, 0, 999, 0, 1, 0, &SenseRow};
  m_ResistInit = {IDC_DBCLASS_RESIST, 1, 1, nullptr, &e.m_ElemRate, nullptr, 0, 1, 99, 1, 1, 0, &ResistRow};
  m_SlotInit = {IDC_DBCLASS_SLOTS, 1, 1, nullptr, &e.m_OrgSlots, nullptr, 0, 1, 99, 0, 1, 0, &SlotRow};
  m_EditVal.Resize(2 * STAT_COUNT + 5);
  for (int i = 0; i < STAT_COUNT; ++i) {
    m_EditVal[i].m_Init = {g_DbInitStatIds[i], &e.m_nInit[i], 0, 999999, g_DbInitStatSpins[i], 1};
    m_EditVal[STAT_COUNT + i].m_Init = {g_DbLastStatIds[i], &e.m_nLast[i], 0, 999999, g_DbLastStatSpins[i], 1};
  }
  m_EditVal[18].m_Init = {IDC_DBCLASS_GRAPHIC, &e.m_nGraphic, 1, 159, IDC_DBCLASS_GRAPHIC_SPIN, 1};
  m_EditVal[19].m_Init = {IDC_DBCLASS_ZOOM, &e.m_nZoom, 1, 900, IDC_DBCLASS_ZOOM_SPIN, 1};
  m_EditVal[20].m_Init = {IDC_DBCLASS_MOVE, &e.m_nMove, 0, 8, IDC_DBCLASS_MOVE_SPIN, 1};
  m_EditVal[21].m_Init = {IDC_DBCLASS_EXRATE, &e.m_nExRate, 0, 999, IDC_DBCLASS_EXRATE_SPIN, 1};
  m_EditVal[22].m_Init = {IDC_DBCLASS_MAXLEVEL, &e.m_nMaxLevel, 1, 99, IDC_DBCLASS_MAXLEVEL_SPIN, 1};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_DBCLASS_NAME, &e.m_strName, 13, 12, 1, 1, nullptr};
  m_Check.Resize(2);
  m_Check[0].m_Init = {IDC_DBCLASS_FLY, &e.m_bFly};
  m_Check[1].m_Init = {IDC_DBCLASS_NOATTACK, &e.m_bNoAttack};
  BuildComboItems();
  m_Combo.Resize(2);
  m_Combo[0].m_Init = {IDC_DBCLASS_ATTACK_TYPE, &e.m_nAttackType, nullptr, &m_TypeItems, 0, nullptr};
  m_Combo[1].m_Init = {IDC_DBCLASS_ATTACK_SKILL, &e.m_nAttackSkill, nullptr, &m_SkillItems, 1, nullptr};
  m_Slider.Resize(3);
  m_Slider[0].m_Init = {IDC_DBCLASS_HUE, &e.m_nHue, 0, 359, 30, 1, IDC_DBCLASS_HUE_VALUE};
  m_Slider[1].m_Init = {IDC_DBCLASS_SAT, &e.m_nSaturation, -255, 255, 30, 1, IDC_DBCLASS_SAT_VALUE};
  m_Slider[2].m_Init = {IDC_DBCLASS_BRIGHT, &e.m_nBrightness, -255, 255, 30, 1, IDC_DBCLASS_BRIGHT_VALUE};
  m_Button.Resize(4);
  m_Button[3].m_Init = {IDC_DBCLASS_PICK};
  m_Picture.m_Init = {IDC_DBCLASS_PREVIEW, CHARA_CELL, CHARA_CELL, -1, -1};
}

void DLG_DBCLASS::BuildComboItems() {
  BuildSkillItemListEx(&m_TypeItems, &m_SkillItems, m_Edit.m_nAttackType, this, IDC_DBCLASS_ATTACK_SKILL);
}

void DLG_DBCLASS::RegisterPageLists() {
  m_SenseList.Create(this, &m_SenseInit);
  m_CtrlList.PushBack(&m_SenseList);
  m_ResistList.Create(this, &m_ResistInit);
  m_CtrlList.PushBack(&m_ResistList);
  m_SlotList.Create(this, &m_SlotInit);
  m_CtrlList.PushBack(&m_SlotList);
}

void DLG_DBCLASS::RegisterPageCtrls() {
  RegisterCtrls(&m_Slider);
  m_Picture.Attach(this, &m_Picture.m_Init);
}

void DLG_DBCLASS::OnSetActive() {
  DLG_DBPAGE<cClass>::OnSetActive();
}

void DLG_DBCLASS::OnRefreshed() {
  // An Apply may have changed the skill types, categories or elements: the
  // buffer's tables follow them before any row is drawn.
  m_Edit.Normalize();
  DataToCtrlOthers(&m_MainList);
  BuildComboItems();
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBCLASS_ATTACK_TYPE)->SetItems(&m_TypeItems, nullptr);
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBCLASS_ATTACK_SKILL)->SetItems(&m_SkillItems, nullptr);
  EnableRules();
}

int DLG_DBCLASS::OnPageCommand(WPARAM wParam) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_DBCLASS_GRAPHIC:
      OnPaint();
      return 1;
    case IDC_DBCLASS_PICK:
      if (nCode == BN_CLICKED) {
        int nGraphic = m_Edit.m_nGraphic;
        if (OpenSelectGraphic(&nGraphic, this, FindCtrl<CTRL_CLASS>(this, IDC_DBCLASS_PICK)))
          FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, IDC_DBCLASS_GRAPHIC)->Refresh(nGraphic);
      }
      return 1;
    case IDC_DBCLASS_ATTACK_TYPE:
      if (nCode == CBN_SELCHANGE && m_bInit)
        BuildSkillItemList(&m_SkillItems, this, IDC_DBCLASS_ATTACK_TYPE, IDC_DBCLASS_ATTACK_SKILL);
      return 1;
    case IDC_DBCLASS_SENSE:
      if (nCode == LBN_SELCHANGE) m_SenseList.ReadSelection();
      if (nCode == LBN_DBLCLK) EditSense();
      return 1;
    case IDC_DBCLASS_SENSE_EDIT:
      if (nCode == BN_CLICKED) EditSense();
      return 1;
    case IDC_DBCLASS_SLOTS:
      if (nCode == LBN_SELCHANGE) m_SlotList.ReadSelection();
      if (nCode == LBN_DBLCLK) EditOwnSlots();
      return 1;
    case IDC_DBCLASS_SLOTS_EDIT:
      if (nCode == BN_CLICKED) EditOwnSlots();
      return 1;
    case IDC_DBCLASS_RESIST:
      if (nCode == LBN_SELCHANGE) m_ResistList.ReadSelection();
      if (nCode == LBN_DBLCLK) EditResistance();
      return 1;
    case IDC_DBCLASS_RESIST_EDIT:
      if (nCode == BN_CLICKED) EditResistance();
      return 1;
  }
  return 0;
}

void DLG_DBCLASS::EditSense() {
  if (EditTypeRow(&m_SenseList, &m_Edit.m_Sense, [this](int nType) {
        return RunModalDialog(
            new (std::nothrow) DLG_SENSE(this, m_lpWndManager, &m_SenseList, &m_Edit.m_Sense.At(nType), nType));
      }))
    StoreCurrentItem();
}

void DLG_DBCLASS::EditOwnSlots() {
  if (EditTypeRow(&m_SlotList, &m_Edit.m_OrgSlots, [this](int nType) {
        return RunModalDialog(
            new (std::nothrow) DLG_ORGSLOT(this, m_lpWndManager, &m_SlotList, &m_Edit.m_OrgSlots.At(nType), nType));
      }))
    StoreCurrentItem();
}

void DLG_DBCLASS::EditResistance() {
  int nLine = m_ResistList.GetCurSel();
  int nElem = m_ResistList.m_nDataOffset + nLine;
  if (nLine < 0 || nElem >= m_Edit.m_ElemRate.Size()) return;
  int nValue = m_Edit.m_ElemRate.At(nElem);
  if (!InputNumber(this, m_lpWndManager, &nValue, 0, 999, "属性耐性", &m_ResistList, FALSE)) return;
  m_Edit.m_ElemRate.At(nElem) = nValue;
  m_ResistList.Rebuild();
  StoreCurrentItem();
}

void DLG_DBCLASS::EnableRules() {
  BOOL bAttack = FindCtrl<CTRL_CHECK_CLASS<int>>(this, IDC_DBCLASS_NOATTACK)->GetCheck() != BST_CHECKED;
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBCLASS_ATTACK_TYPE)->Enable(bAttack);
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_DBCLASS_ATTACK_SKILL)->Enable(bAttack);
  UpdatePreview();
}

void DLG_DBCLASS::OnAfterCommand() {
  UpdatePreview();
  OnPaint();
}

// Recolours the preview image from what the controls show, when that changed.
void DLG_DBCLASS::UpdatePreview() {
  if (!m_bInit && !m_hWnd) return;
  int nNow[4] = {(int)GetDlgItemInt(m_hWnd, IDC_DBCLASS_GRAPHIC, nullptr, FALSE)};
  for (int i = 0; i < 3; ++i) nNow[i + 1] = (int)SendMessageA(m_Slider[i].m_Ctrl.m_hWnd, TBM_GETPOS, 0, 0);
  if (!memcmp(nNow, m_nShown, sizeof(nNow))) return;
  memcpy(m_nShown, nNow, sizeof(nNow));
  DrawCharaCellHue(g_EditorImages[IMG_CHARA_WORK], nNow[0], (short)nNow[1], (short)nNow[2], (short)nNow[3]);
}

void DLG_DBCLASS::OnPaint() {
  if (!m_bInit || !m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  DIB_CLASS* b = &m_Picture.m_BackDib;
  b->ClearRGB(0, 0, 66);
  DrawCharaStrip(*b, 0, 0, 0, 1);
  m_Picture.m_FrontDib.Blt(0, 0, CHARA_CELL, CHARA_CELL, b, 0, 0, 1);
}

LRESULT DLG_DBCLASS::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)PSN_APPLY) {
    BaseProc(hWnd, uMsg, wParam, lParam);
    PROP_DATABASE* lpSheet = g_pDlgMain ? g_pDlgMain->m_lpDatabase : nullptr;
    int bDone = lpSheet ? lpSheet->Apply() : 1;
    // A file that was not written keeps the sheet open on OK.
    if (!bDone) {
      SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
      return 1;
    }
    return AnswerSheetNotify(hWnd, lParam);
  }
  if (uMsg == WM_DESTROY && g_pDlgMain) {
    LRESULT r = DLG_DBPAGE<cClass>::WndProc(hWnd, uMsg, wParam, lParam);
    g_pDlgMain->OnDatabaseClosed();
    return r;
  }
  return DLG_DBPAGE<cClass>::WndProc(hWnd, uMsg, wParam, lParam);
}
