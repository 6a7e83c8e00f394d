#include "editor/database/dbskill.h"

#include <new>

#include "audio/comboplay.h"
#include "editor/database/animpreview.h"
#include "editor/database/dblabels.h"
#include "editor/database/dbskilllist.h"
#include "editor/database/skillcsv.h"
#include "editor/itemlists.h"
#include "editor/picturecell.h"
#include "editor/project.h"
#include "editor/selectgraphic.h"
#include "framework/namelist.h"
#include "model/globals.h"
#include "resources/editor/dbskillsheet_rc.h"

namespace {

const WORD kSubBSpins[SKILL_STAT_COUNT] = {IDC_SKS_SUBB_SPIN1, IDC_SKS_SUBB_SPIN2, 11072, 11073, 11074,
                                           11075,              11076,              11077, 11078};

// The target each kind forces (相手, 自分, 時間, 地形).
const int kKindTargets[10] = {1, 1, 0, 0, 2, 0, 3, 0, 0, 0};

// Enable states of the compatibility, attribute, hit and critical controls and
// the two stat rows, per group of kinds: 0 off, 1 on, 2 on while the check box
// of the column's rule is unticked.
enum { KIND_COLUMNS = 11 };
const WORD kKindColumnIds[KIND_COLUMNS] = {IDC_SKS_COMPATI,   IDC_SKS_WEAPONCOMPATI, IDC_SKS_ELEM,
                                           IDC_SKS_ELEMVALUE, IDC_SKS_WEAPONELEM,    IDC_SKS_HIT,
                                           IDC_SKS_WEAPONHIT, IDC_SKS_CRITICAL,      IDC_SKS_WEAPONCRIT,
                                           IDC_SKS_SUBA,      IDC_SKS_SUBB};
const WORD kKindColumnRules[KIND_COLUMNS] = {IDC_SKS_WEAPONCOMPATI, 0, IDC_SKS_WEAPONELEM, 0, 0, IDC_SKS_WEAPONHIT,
                                             0,                     0, 0,                  0, 0};
const char kKindColumnStates[10][KIND_COLUMNS] = {
    {2, 1, 2, 0, 1, 2, 1, 1, 1, 1, 1},  // 0 物理攻撃
    {2, 1, 2, 0, 1, 2, 1, 1, 1, 1, 1},  // 1 魔法攻撃
    {0, 0, 2, 0, 1, 2, 1, 1, 1, 1, 1},  // 2 回復
    {0, 0, 2, 0, 1, 2, 1, 1, 1, 1, 1},  // 3 ダメージ軽減
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},  // 4 時間
    {0, 0, 2, 0, 1, 2, 1, 1, 1, 1, 1},  // 5 補助
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},  // 6 地形
    {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0},  // 7 物理武器
    {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0},  // 8 魔法武器
    {0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0},  // 9 防具
};

// The effect controls that follow 1051 (or the armour kind).
const WORD kEffectGroup[] = {IDC_SKS_EFFECT,     IDC_SKS_PICKEFFECT, IDC_SKS_EFFECTANIM, IDC_SKS_HUE, IDC_SKS_SAT,
                             IDC_SKS_BRIGHT,     IDC_SKS_ALPHA,      IDC_SKS_SCALE,      IDC_SKS_CHARAANIM,
                             IDC_SKS_SOUND};

DLG_DBSKILL* LivePage() { return static_cast<DLG_DBSKILL*>(LIVE_WND<DLG_DBSKILL>::s_pInstance); }

}  // namespace

DLG_DBSKILL::DLG_DBSKILL(DLG_DBSKILLLIST* lpTypePage, WND_MANAGER_CLASS* lpManager)
    : DLG_DBPAGE<cSkill>(IDD_DBSKILLSHEET, lpTypePage, lpManager, &lpTypePage->m_Edit.m_Skills, IDC_SKS_LIST,
                         &SkillItemText),
      m_lpTypePage(lpTypePage),
      m_lpType(&lpTypePage->m_Edit) {
  SetClassProc<DLG_DBSKILL>();
  cSkill& e = m_Edit;
  const CTRL_EDITVAL_INIT<int> kInts[] = {
      {IDC_SKS_PRICE, &e.m_nPrice, 0, 999999, IDC_SKS_PRICE_SPIN, 1},
      {IDC_SKS_STOCK, &e.m_nStockMax, 1, 99, IDC_SKS_STOCK_SPIN, 1},
      {IDC_SKS_SPCOST, &e.m_nSpCost, 0, 999, IDC_SKS_SPCOST_SPIN, 1},
      {IDC_SKS_USES, &e.m_nUseLimit, 0, 99, IDC_SKS_USES_SPIN, 1},
      {IDC_SKS_SENSE, &e.m_nReqSense, 0, 99, IDC_SKS_SENSE_SPIN, 1},
      {IDC_SKS_LEARNRATE, &e.m_nLearnRate, 0, 100, IDC_SKS_LEARNRATE_SPIN, 1},
      {IDC_SKS_LVMIN, &e.m_nLearnLvMin, 0, 100, IDC_SKS_LVMIN_SPIN, 1},
      {IDC_SKS_LVMAX, &e.m_nLearnLvMax, 0, 100, IDC_SKS_LVMAX_SPIN, 1},
      {IDC_SKS_RANKMIN, &e.m_nRankMin, 0, 999, IDC_SKS_RANKMIN_SPIN, 1},
      {IDC_SKS_RANKMAX, &e.m_nRankMax, 0, 999, IDC_SKS_RANKMAX_SPIN, 1},
      {IDC_SKS_RARITY, &e.m_nRarity, 0, 100, IDC_SKS_RARITY_SPIN, 1},
      {IDC_SKS_ELEMVALUE, &e.m_nElementValue, -999, 999, IDC_SKS_ELEMVALUE_SPIN, 1},
      {IDC_SKS_HIT, &e.m_nHitRate, 0, 999, IDC_SKS_HIT_SPIN, 1},
      {IDC_SKS_POWER, &e.m_nEffectValue, -999999, 999999, IDC_SKS_POWER_SPIN, 1},
      {IDC_SKS_DAMAGE, &e.m_nDamageRate, 0, 999, IDC_SKS_DAMAGE_SPIN, 1},
      {IDC_SKS_CRITICAL, &e.m_nCritRate, 0, 999, IDC_SKS_CRITICAL_SPIN, 1},
      {IDC_SKS_SPECIALVALUE, &e.m_nSpecialValue, 0, 999999, IDC_SKS_SPECIALVALUE_SPIN, 1},
      {IDC_SKS_EFFECT, &e.m_nEffect, 1, 127, IDC_SKS_EFFECT_SPIN, 1},
      {IDC_SKS_SCALE, &e.m_nZoom, 1, 900, IDC_SKS_SCALE_SPIN, 1},
  };
  for (const auto& init : kInts) {
    m_EditVal.PushBack({});
    m_EditVal[m_EditVal.Size() - 1].m_Init = init;
  }
  for (int i = 0; i < SKILL_STAT_COUNT; ++i) {
    m_EditVal.PushBack({});
    m_EditVal[m_EditVal.Size() - 1].m_Init = {(WORD)(IDC_SKS_SUBA + i), &e.m_SubEffectA[i], -999999, 999999,
                                              (WORD)(IDC_SKS_SUBA_SPIN + i), 1};
    m_EditVal.PushBack({});
    m_EditVal[m_EditVal.Size() - 1].m_Init = {(WORD)(IDC_SKS_SUBB + i), &e.m_SubEffectB[i], -999999, 999999,
                                              kSubBSpins[i], 1};
  }
  m_EditByte.Resize(1);
  m_EditByte[0].m_Init = {IDC_SKS_ALPHA, &e.m_byAlpha, 0, 255, IDC_SKS_ALPHA_SPIN, 1};
  m_EditDouble.Resize(3);
  m_EditDouble[0].m_Init = {IDC_SKS_RATESENSE, &e.m_dLearnRateSense, 0.0, 100.0, IDC_SKS_RATESENSE_SPIN, 0.1};
  m_EditDouble[1].m_Init = {IDC_SKS_LVSENSE, &e.m_dLearnLvSense, 0.0, 100.0, IDC_SKS_LVSENSE_SPIN, 0.1};
  m_EditDouble[2].m_Init = {IDC_SKS_SORTNO, &e.m_dSortNo, 0.0, 999.99, IDC_SKS_SORTNO_SPIN, 0.01};
  m_Slider.Resize(3);
  m_Slider[0].m_Init = {IDC_SKS_HUE, &e.m_sHue, 0, 359, 30, 1, IDC_SKS_HUE_VALUE};
  m_Slider[1].m_Init = {IDC_SKS_SAT, &e.m_sSaturation, -255, 255, 30, 1, IDC_SKS_SAT_VALUE};
  m_Slider[2].m_Init = {IDC_SKS_BRIGHT, &e.m_sBrightness, -255, 255, 30, 1, IDC_SKS_BRIGHT_VALUE};
  m_EditStr.Resize(2);
  m_EditStr[0].m_Init = {IDC_SKS_NAME, &e.m_strName, 9, 8, 1, 1, nullptr};
  m_EditStr[1].m_Init = {IDC_SKS_HELP, &e.m_strHelp, 39, 38, 1, 1, nullptr};
  const CTRL_CHECK_INIT<int> kChecks[] = {
      {IDC_SKS_NOTINUSE, &e.m_bUnused},
      {IDC_SKS_VANISH, &e.m_bVanishFromStock},
      {IDC_SKS_UNLIMITED, &e.m_bUnlimitedUses},
      {IDC_SKS_NOFORGET, &e.m_bNoForget},
      {IDC_SKS_USESORT, &e.m_bUseSortNo},
      {IDC_SKS_MAPSKILL, &e.m_bMapSkill},
      {IDC_SKS_MAPSTOCK, &e.m_bMapStock},
      {IDC_SKS_BATTLESKILL, &e.m_bBattleSkill},
      {IDC_SKS_BATTLEQUICK, &e.m_bBattleQuick},
      {IDC_SKS_BATTLESTOCK, &e.m_bBattleStock},
      {IDC_SKS_WEAPONCOMPATI, &e.m_bSameCompatiAsWeapon},
      {IDC_SKS_WEAPONELEM, &e.m_bSameElementAsWeapon},
      {IDC_SKS_WEAPONHIT, &e.m_bSameHitAsWeapon},
      {IDC_SKS_WEAPONCRIT, &e.m_bAddWeaponCrit},
      {IDC_SKS_NOSTATS, &e.m_bIgnoreStats},
      {IDC_SKS_SUBAPERCENT, &e.m_bSubEffectAPercent},
      {IDC_SKS_SUBBPERCENT, &e.m_bSubEffectBPercent},
      {IDC_SKS_WEAPONEFFECT, &e.m_bSameEffectAsWeapon},
  };
  for (const auto& init : kChecks) {
    m_Check.PushBack({});
    m_Check[m_Check.Size() - 1].m_Init = init;
  }
  BuildItemLists();
  const CTRL_COMBO_INIT<int> kCombos[] = {
      {IDC_SKS_RESOURCE, &e.m_nResourceType, g_SkillResourceNames, nullptr, 0, nullptr},
      {IDC_SKS_CATEG, &e.m_nCategory, nullptr, &m_CategNames, 0, nullptr},
      {IDC_SKS_CLASS, &e.m_nClass, nullptr, &m_ClassNames, 0, nullptr},
      {IDC_SKS_KIND, &e.m_nKind, g_SkillKindNames, nullptr, 0, nullptr},
      {IDC_SKS_TARGET, &e.m_nTarget, g_SkillTargetNames, nullptr, 0, nullptr},
      {IDC_SKS_WEAPONKIND, &e.m_nWeaponType, g_WeaponSkillNames, nullptr, 0, nullptr},
      {IDC_SKS_COMPATI, &e.m_nCompatiType, nullptr, &m_CompatiNames, 0, nullptr},
      {IDC_SKS_ELEM, &e.m_nElement, nullptr, &m_ElemNames, 0, nullptr},
      {IDC_SKS_SPECIAL, &e.m_nSpecialEffect, g_SkillSpecialEffectNames, nullptr, 0, nullptr},
      {IDC_SKS_EFFECTANIM, &e.m_nEffectAnim, nullptr, &m_EffectAnimNames, 1, nullptr},
      {IDC_SKS_CHARAANIM, &e.m_nCharaAnim, nullptr, &m_CharaAnimNames, 1, nullptr},
      {IDC_SKS_SOUND, &e.m_nSound, nullptr, &m_SoundNames, 0, nullptr},
      {IDC_SKS_SYMBOLREF, &m_nSymbolRef, nullptr, &m_SymbolNumbers, 0, nullptr},
  };
  for (const auto& init : kCombos) {
    m_Combo.PushBack({});
    m_Combo[m_Combo.Size() - 1].m_Init = init;
  }
  m_Picture.m_Init = {IDC_SKS_PREVIEW, EFFECT_CELL, EFFECT_CELL, -1, -1};
  m_SymbolPicture.m_Init = {IDC_SKS_SYMBOLPIC, 32, 32, -1, -1};
  for (WORD nId : {IDC_SKS_PICKEFFECT, IDC_SKS_CSVLOAD, IDC_SKS_CSVSAVE}) {
    m_Button.PushBack({});
    m_Button[m_Button.Size() - 1].m_Init = {nId};
  }
}

void DLG_DBSKILL::BuildItemLists() {
  m_CategNames.Clear();
  for (const cCateg& c : m_lpType->m_Categs) m_CategNames.PushBack(c.m_strName);
  MakeNameList(&m_ClassNames, &g_ClassList, "全クラス習得可", 0, 1, 3, 0);
  MakeNameList(&m_CompatiNames, &g_Database.m_CompatiTypes, "なし", 0, 1, 3, 0);
  MakeNameList(&m_ElemNames, &g_System.m_vElem, "なし", 0, 1, 2, 0);
  MakeNameList(&m_CharaAnimNames, &g_Database.m_CharaAnims);
  MakeNameList(&m_EffectAnimNames, &g_Database.m_EffectAnims);
  MakeNameList(&m_SoundNames, &g_Database.m_Sounds, "なし", 0, 1, 3, 0);
  BuildSymbolNumberList(&m_SymbolNumbers);
}

void DLG_DBSKILL::SkillItemText(std::string& text, int, const cSkill& skill) {
  DLG_DBSKILL* lpPage = LivePage();
  text = lpPage ? lpPage->m_lpType->CategName(skill.m_nCategory) : "";
  text += "-" + skill.m_strName;
}

void DLG_DBSKILL::RegisterPageCtrls() {
  RegisterCtrls(&m_EditByte);
  RegisterCtrls(&m_EditDouble);
  RegisterCtrls(&m_Slider);
  m_Picture.Attach(this, &m_Picture.m_Init);
  m_SymbolPicture.Attach(this, &m_SymbolPicture.m_Init);
}

void DLG_DBSKILL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_DBPAGE<cSkill>::OnInitDialog(wParam, lParam);
  LoadPreviewAnimation();
  UpdateEffectColour();
  DrawPreview(0);
}

// The effect animation combo 1098 chooses; the player starts over.
void DLG_DBSKILL::LoadPreviewAnimation() {
  int nAnim = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SKS_EFFECTANIM)->GetCurSel() + 1;
  if (nAnim >= 1 && nAnim < g_Database.m_EffectAnims.Size()) {
    SetPreviewAnimation(g_Database.m_EffectAnims.At(nAnim));
  } else {
    SetPreviewAnimation(cEffectAnimPat());
  }
}

void DLG_DBSKILL::OnIdle() {
  if (m_bInit && CurrentRecord() >= 0) DrawPreview(1);
}

void DLG_DBSKILL::OnAfterCommand() {
  if (!m_bInit) return;
  LoadPreviewAnimation();
  DrawPreview(0);
}

void DLG_DBSKILL::Apply() {
  DLG_DBPAGE<cSkill>::Apply();
  if (m_hWnd) m_lpTypePage->StoreCurrentItem();
}

LRESULT DLG_DBSKILL::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)PSN_APPLY) Apply();
  if (uMsg == WM_DESTROY) m_lpWndManager->EnableAll(TRUE);
  return DLG_DBPAGE<cSkill>::WndProc(hWnd, uMsg, wParam, lParam);
}

int DLG_DBSKILL::OnPageCommand(WPARAM wParam) {
  WORD nId = LOWORD(wParam), nCode = HIWORD(wParam);
  if (nId == IDC_SKS_PICKEFFECT) {
    if (nCode != BN_CLICKED) return 1;
    auto* lpEdit = FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, IDC_SKS_EFFECT);
    int nEffect = lpEdit->ParseText();
    if (OpenSelectGraphicEffect(&nEffect, this, FindCtrl<CTRL_CLASS>(this, IDC_SKS_PICKEFFECT))) lpEdit->Refresh(nEffect);
    UpdateEffectColour();
    return 1;
  }
  if (nId == IDC_SKS_EFFECT) {
    if (m_bInit) {
      UpdateEffectColour();
      DrawEffectPreview(0);
    }
    return 0;
  }
  if (nId == IDC_SKS_SOUND) {
    if (nCode == CBN_SELCHANGE) PlayComboSound(&m_Combo, IDC_SKS_SOUND);
    return 0;
  }
  if (nId == IDC_SKS_CSVSAVE) return nCode == BN_CLICKED && ExportCsv();
  if (nId == IDC_SKS_CSVLOAD) return nCode == BN_CLICKED ? ImportCsv() : PAGE_COMMAND_NONE;
  return 0;
}

// The file name and label follow the type's place in the type list; the stored index
// of a new or pasted type differs from it until the Apply the export asks for.
int DLG_DBSKILL::ExportCsv() {
  return ExportSkillCsvCommand(m_hWnd, m_lpTypePage->CurrentRecord(), [this] { Apply(); }, *m_lpType);
}

// After an import the append line is current and the controls show its record,
// as a click on it would: what they showed before would otherwise be taken for the
// import, and an edit of it be lost.
int DLG_DBSKILL::ImportCsv() {
  if (!ImportSkillCsvCommand(m_hWnd, m_lpTypePage->CurrentRecord(), [this] { Apply(); }, m_lpType->m_strName,
                             &m_Work))
    return PAGE_COMMAND_NONE;
  m_MainList.AssignData(m_Work);
  m_MainList.SelectOnly(m_Work.Size() - m_MainList.m_nDataOffset, TRUE);
  m_MainList.ReadSelection();
  RefreshOthers(IDC_SKS_LIST, &m_MainList);
  return PAGE_COMMAND_LOADED;
}

void DLG_DBSKILL::EnableRules() {
  auto checked = [this](WORD nId) { return IsDlgButtonChecked(m_hWnd, nId) == BST_CHECKED; };
  auto enable = [this](WORD nId, BOOL bEnable) {
    if (CTRL_CLASS* c = FindCtrl<CTRL_CLASS>(this, nId)) c->Enable(bEnable);
  };
  auto untick = [this](WORD nId) { CheckDlgButton(m_hWnd, nId, BST_UNCHECKED); };
  int K = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SKS_KIND)->GetCurSel();
  int R = FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SKS_RESOURCE)->GetCurSel();
  if (K < 0 || K > 9) K = 0;
  BOOL bGear = K >= 7;
  // Resource.
  enable(IDC_SKS_RESOURCE, !bGear);
  enable(IDC_SKS_SPCOST, !bGear && R == 0);
  enable(IDC_SKS_UNLIMITED, !bGear && R == 1);
  enable(IDC_SKS_USES, !bGear && R == 1 && !checked(IDC_SKS_UNLIMITED));
  // Target and usage.
  FindCtrl<CTRL_COMBO_CLASS<int>>(this, IDC_SKS_TARGET)->SetCurSel(kKindTargets[K]);
  enable(IDC_SKS_TARGET, FALSE);
  enable(IDC_SKS_WEAPONKIND, !bGear);
  for (WORD nId : {IDC_SKS_MAPSKILL, IDC_SKS_MAPSTOCK, IDC_SKS_BATTLESKILL, IDC_SKS_BATTLEQUICK, IDC_SKS_BATTLESTOCK}) {
    BOOL bOn = !bGear && ((nId != IDC_SKS_MAPSKILL && nId != IDC_SKS_MAPSTOCK) || K == 2) &&
               (nId != IDC_SKS_BATTLEQUICK || K != 4);
    enable(nId, bOn);
    if (!bOn) untick(nId);
  }
  enable(IDC_SKS_POWER, K != 5 && K != 9);
  enable(IDC_SKS_NOSTATS, K <= 3);
  enable(IDC_SKS_DAMAGE, K <= 3);
  // Rule 7's ticks go first, so that the columns below see them.
  if (K == 2 || K == 3) untick(IDC_SKS_WEAPONCOMPATI);
  if (K == 4 || K == 6 || bGear)
    for (WORD nId : {IDC_SKS_WEAPONCOMPATI, IDC_SKS_WEAPONELEM, IDC_SKS_WEAPONHIT, IDC_SKS_WEAPONCRIT})
      untick(nId);
  if (bGear) untick(IDC_SKS_WEAPONEFFECT);
  for (int c = 0; c < KIND_COLUMNS; ++c) {
    char nState = kKindColumnStates[K][c];
    BOOL bOn = nState == 1 || (nState == 2 && !checked(kKindColumnRules[c]));
    if (c < KIND_COLUMNS - 2) {
      enable(kKindColumnIds[c], bOn);
    } else {
      for (int i = 0; i < SKILL_STAT_COUNT; ++i) enable((WORD)(kKindColumnIds[c] + i), bOn);
    }
  }
  // Effect.
  BOOL bEffect;
  if (bGear) {
    enable(IDC_SKS_SUBAPERCENT, TRUE);
    for (WORD nId : {IDC_SKS_SUBBPERCENT, IDC_SKS_VANISH, IDC_SKS_WEAPONEFFECT}) enable(nId, FALSE);
    bEffect = K != 9;
  } else {
    enable(IDC_SKS_SUBAPERCENT, FALSE);
    untick(IDC_SKS_SUBAPERCENT);
    for (WORD nId : {IDC_SKS_SUBBPERCENT, IDC_SKS_VANISH, IDC_SKS_WEAPONEFFECT}) enable(nId, TRUE);
    bEffect = !checked(IDC_SKS_WEAPONEFFECT);
  }
  for (WORD nId : kEffectGroup) enable(nId, bEffect);
  enable(IDC_SKS_SORTNO, checked(IDC_SKS_USESORT));
  UpdateEffectColour();
}

void DLG_DBSKILL::UpdateEffectColour() {
  if (!m_hWnd) return;
  int nNow[4] = {(int)FindCtrl<CTRL_EDITVAL_CLASS<int>>(this, IDC_SKS_EFFECT)->ParseText()};
  for (int i = 0; i < 3; ++i) nNow[i + 1] = (int)SendMessageA(m_Slider[i].m_Ctrl.m_hWnd, TBM_GETPOS, 0, 0);
  if (!memcmp(nNow, m_nShownColour, sizeof(nNow))) return;
  memcpy(m_nShownColour, nNow, sizeof(nNow));
  DrawEffectCellHue(g_EditorImages[IMG_EFFECT_WORK], nNow[0], (short)nNow[1], (short)nNow[2], (short)nNow[3]);
}

void DLG_DBSKILL::DrawPreview(int bAnimate) {
  if (!m_bInit) return;
  DrawSymbolPreview(&m_SymbolPicture, m_nSymbolRef);
  DrawEffectPreview(bAnimate);
}

void DLG_DBSKILL::DrawEffectPreview(int bAnimate) {
  if (!m_Picture.m_hWnd || !m_Picture.m_BackDib.m_hDC) return;
  m_Picture.m_BackDib.Clear(0);
  DrawEffectStrip(m_Picture.m_BackDib, 0, 0, PreviewCell(bAnimate));
  m_Picture.m_FrontDib.Blt(0, 0, EFFECT_CELL, EFFECT_CELL, &m_Picture.m_BackDib, 0, 0, 1);
}

PROP_DBSKILL::PROP_DBSKILL(int nKind, DLG_DBSKILLLIST* lpOwner, WND_MANAGER_CLASS* lpManager,
                           PROP_DBSKILL** lppHolder)
    : PROP_CLASS(nKind, lpOwner, lpManager) {
  if (lpManager) lpManager->AddSheet(this, lppHolder);
}

PROP_DBSKILL::~PROP_DBSKILL() {
  Close();
  SafeFree(&m_lpPage);
}

void PROP_DBSKILL::CreatePage() {
  m_lpPage = new (std::nothrow) DLG_DBSKILL(static_cast<DLG_DBSKILLLIST*>(m_lpOwner), m_lpWndManager);
  if (!m_lpPage) {
    OutOfMemoryBox();
    return;
  }
  m_Pages.PushBack(m_lpPage);
  if (!Run()) return;
  SetWindowTextA(m_hSheetWnd, "スキルの設定");
}

void PROP_DBSKILL::AnimatePreview(int bAnimate) {
  if (!m_hSheetWnd || !m_lpPage) return;
  if (GetCurPage() == 0)
    m_lpPage->DrawPreview(bAnimate);
  else
    m_lpPage->OnPaint();
}
