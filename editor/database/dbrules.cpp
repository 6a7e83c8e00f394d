#include "editor/database/dbrules.h"

#include "base/util.h"
#include "editor/database/dblabels.h"
#include "editor/database/dbtext.h"
#include "editor/gvalrename.h"
#include "editor/itemlists.h"
#include "editor/picturecell.h"
#include "editor/project.h"
#include "editor/selectgraphic.h"
#include "framework/namelist.h"
#include "model/chara.h"
#include "model/globals.h"

namespace {

// "%s %d": element name and rate.
void ElemRateItemText(std::string& text, int nElem, const int& nRate) {
  FormatString(&text, "%s %d", ElementName(nElem), nRate);
}

// Black, then chip n of the sheet as typed in the edit (before it is clamped).
void DrawChipPreview(CTRL_PICTURE_CLASS* lpPic, CTRL_EDITVAL_CLASS<int>* lpEdit, DIB_CLASS* lpSheet) {
  if (!lpPic->m_hWnd || !lpPic->m_BackDib.m_hDC) return;
  lpPic->m_BackDib.Clear(0);
  DrawChipCell(lpPic->m_BackDib, 0, 0, lpSheet, lpEdit->ParseText());
  lpPic->m_FrontDib.Blt(0, 0, CHIP_CELL, CHIP_CELL, &lpPic->m_BackDib, 0, 0, 1);
}

}  // namespace

SYMBOL_REFERENCE::SYMBOL_REFERENCE() {
  BuildSymbolNumberList(&m_Items);
  m_Preview.m_Init = {IDC_DBSYMBOL_PREVIEW, 2 * SYMBOL_CELL, 2 * SYMBOL_CELL, -1, -1};
}

void SYMBOL_REFERENCE::Draw(DLG_CLASS* lpDlg) {
  if (!m_Preview.m_hWnd || !m_Preview.m_BackDib.m_hDC) return;
  m_Preview.m_BackDib.Clear(0);
  int nIcon = (int)SendDlgItemMessageA(lpDlg->m_hWnd, IDC_DBSYMBOL_NUMBER, CB_GETCURSEL, 0, 0);
  DrawSymbolIcon32(m_Preview.m_BackDib, nIcon);
  m_Preview.m_FrontDib.Blt(0, 0, 2 * SYMBOL_CELL, 2 * SYMBOL_CELL, &m_Preview.m_BackDib, 0, 0, 1);
}

// ---- party variables

DLG_DB_PTVAL::DLG_DB_PTVAL(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cPtVal>(IDD_DB_PTVAL, lpOwner, lpManager, &g_Database.m_PartyVals, IDC_DBPTVAL_LIST,
                         &NameRow<cPtVal>, 1, 999, 0) {
  SetClassProc<DLG_DB_PTVAL>();
  cPtVal& e = m_Edit;
  MakeGValLines(&m_VarItems);
  m_EditVal.Resize(2);
  m_EditVal[0].m_Init = {IDC_DBPTVAL_MIN, &e.m_nMin, -999999, 999999, IDC_DBPTVAL_MIN_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_DBPTVAL_MAX, &e.m_nMax, -999999, 999999, IDC_DBPTVAL_MAX_SPIN, 1};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_DBPTVAL_NAME, &e.m_strName, 13, 12, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_DBPTVAL_UNIT, &e.m_strUnit, 3, 1, 1, 1, nullptr};
  m_Check.Resize(2);
  m_Check[0].m_Init = {IDC_DBPTVAL_SHOWSTATUS, &e.m_bShowStatus};
  m_Check[1].m_Init = {IDC_DBPTVAL_SHOWSAVE, &e.m_bShowSaveData};
  m_Combo.Resize(1);
  m_Combo[0].m_Init = {IDC_DBPTVAL_COMMONVAR, &e.m_nCommonVar, nullptr, &m_VarItems, 1, nullptr};
  m_Button.Resize(4);
  m_Button[3].m_Init = {IDC_DBPTVAL_RENAME};
}

int DLG_DB_PTVAL::OnPageCommand(WPARAM wParam) {
  if (LOWORD(wParam) != IDC_DBPTVAL_RENAME) return 0;
  if (HIWORD(wParam) == BN_CLICKED) RenameCommonVar();
  return 1;
}

// Renames the chosen common variable in the editor's name list itself and writes
// the names' file at once.
void DLG_DB_PTVAL::RenameCommonVar() {
  CTRL_COMBO_CLASS<int>* lpCombo = &m_Combo[0].m_Ctrl;
  if (RenameGValOfCombo(this, lpCombo, &m_VarItems, lpCombo, TRUE)) SaveCommonVariableNames();
}

// ---- world chips

DLG_DBWORLDCHIP::DLG_DBWORLDCHIP(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cWorldChip>(IDD_DBWORLDCHIP, lpOwner, lpManager, &g_WorldMap.m_WorldChips, IDC_DBWORLDCHIP_LIST,
                             &NameRow<cWorldChip>, 0) {
  SetClassProc<DLG_DBWORLDCHIP>();
  cWorldChip& e = m_Edit;
  m_EditVal.Resize(1);
  m_EditVal[0].m_Init = {IDC_DBWORLDCHIP_GRAPHIC, &e.m_nGraphic, 0, 255, IDC_DBWORLDCHIP_GRAPHIC_SPIN, 1};
  m_EditStr.Resize(1);
  m_EditStr[0].m_Init = {IDC_DBWORLDCHIP_NAME, &e.m_strName, 9, 8, 1, 1, nullptr};
  m_Check.Resize(1);
  m_Check[0].m_Init = {IDC_DBWORLDCHIP_BLOCKED, &e.m_bBlocked};
  m_Picture.m_Init = {IDC_DBWORLDCHIP_PREVIEW, CHIP_CELL, CHIP_CELL, -1, -1};
}

void DLG_DBWORLDCHIP::RegisterPageCtrls() { m_Picture.Attach(this, &m_Picture.m_Init); }

void DLG_DBWORLDCHIP::OnPaint() {
  if (m_bInit) DrawChipPreview(&m_Picture, &m_EditVal[0].m_Ctrl, &g_EditorImages[IMG_WORLDMAPCHIP]);
}

// ---- terrain

DLG_DBLAND::DLG_DBLAND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cLand>(IDD_DBLAND, lpOwner, lpManager, &g_LandList, IDC_DBLAND_LIST, &NameRow<cLand>, 0) {
  SetClassProc<DLG_DBLAND>();
  cLand& e = m_Edit;
  m_RateInit = {IDC_DBLAND_RATES, 1, 1, nullptr, &e.m_ElemRates, nullptr, 0, 1, 99, 1, 1, 0, &ElemRateItemText};
  m_EditVal.Resize(2 + STAT_COUNT + 1);
  m_EditVal[0].m_Init = {IDC_DBLAND_MOVECOST, &e.m_nMoveCost, 1, 9, IDC_DBLAND_MOVECOST_SPIN, 1};
  m_EditVal[1].m_Init = {IDC_DBLAND_CHIP, &e.m_nGraphic, 0, 255, IDC_DBLAND_CHIP_SPIN, 1};
  for (int i = 0; i < STAT_COUNT; ++i)
    m_EditVal[2 + i].m_Init = {(WORD)(IDC_DBLAND_MOD_FIRST + i), &e.m_StatMods[i], -999999, 999999,
                               (WORD)(IDC_DBLAND_MOD_SPIN_FIRST + i), 1};
  m_EditVal[2 + STAT_COUNT].m_Init = {IDC_DBLAND_EFFECT_VALUE, &e.m_nSpecialValue, 0, 999999,
                                      IDC_DBLAND_EFFECT_VALUE_SPIN, 1};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_DBLAND_NAME, &e.m_strName, 9, 8, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_DBLAND_HELP, &e.m_strHelp, 33, 32, 1, 1, nullptr};
  m_Check.Resize(3);
  m_Check[0].m_Init = {IDC_DBLAND_IMPASSABLE, &e.m_bImpassable};
  m_Check[1].m_Init = {IDC_DBLAND_PERCENT, &e.m_bStatPercent};
  m_Check[2].m_Init = {IDC_DBLAND_TRAINING, &e.m_bTraining};
  MakeNameList(&m_BackItems, &g_Database.m_Backs);
  m_Combo.Resize(3);
  m_Combo[0].m_Init = {IDC_DBLAND_EFFECT, &e.m_nSpecialEffect, g_LandEffectNames, nullptr, 0, nullptr};
  m_Combo[1].m_Init = {IDC_DBLAND_BACK, &e.m_nBattleBack, nullptr, &m_BackItems, 1, nullptr};
  m_Combo[2].m_Init = m_Symbol.ComboInit();
  m_Button.Resize(5);
  m_Button[3].m_Init = {IDC_DBLAND_RATE_EDIT};
  m_Button[4].m_Init = {IDC_DBLAND_PICK};
  m_Picture.m_Init = {IDC_DBLAND_CHIP_PREVIEW, CHIP_CELL, CHIP_CELL, -1, -1};
}

void DLG_DBLAND::RegisterPageLists() {
  m_RateList.Create(this, &m_RateInit);
  m_CtrlList.PushBack(&m_RateList);
}

void DLG_DBLAND::RegisterPageCtrls() {
  m_Picture.Attach(this, &m_Picture.m_Init);
  m_Symbol.AttachPreview(this);
}

void DLG_DBLAND::OnRefreshed() {
  MakeNameList(&m_BackItems, &g_Database.m_Backs);
  m_Combo[1].m_Ctrl.SetItems(&m_BackItems, nullptr);
  m_Combo[1].m_Ctrl.DataToCtrl();
}

int DLG_DBLAND::OnPageCommand(WPARAM wParam) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  switch (nId) {
    case IDC_DBLAND_RATES:
      if (nCode == LBN_SELCHANGE) m_RateList.ReadSelection();
      if (nCode == LBN_DBLCLK) EditRate();
      return 1;
    case IDC_DBLAND_RATE_EDIT:
      if (nCode == BN_CLICKED) EditRate();
      return 1;
    case IDC_DBLAND_PICK:
      if (nCode == BN_CLICKED) {
        int nChip = m_Edit.m_nGraphic;
        if (OpenSelectGraphicChip(&nChip, this, &m_Button[4].m_Ctrl)) m_EditVal[1].m_Ctrl.Refresh(nChip);
      }
      return 1;
  }
  return 0;
}

void DLG_DBLAND::EditRate() {
  int nLine = m_RateList.GetCurSel();
  if (!m_RateList.IsElementLine(nLine)) return;
  int* lpRate = &m_Edit.m_ElemRates.At(m_RateList.m_nDataOffset + nLine);
  if (!InputNumber(this, m_lpWndManager, lpRate, 0, 999, "属性修正(%)", &m_RateList, FALSE)) return;
  m_RateList.Rebuild();
  StoreCurrentItem();
}

void DLG_DBLAND::OnPaint() {
  if (!m_bInit) return;
  m_Symbol.Draw(this);
  DrawChipPreview(&m_Picture, &m_EditVal[1].m_Ctrl, &g_EditorImages[IMG_MAPCHIP]);
}
