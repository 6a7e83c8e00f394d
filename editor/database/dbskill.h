// The skill sheet: a modeless sheet with one page over the skills of the skill
// type that is current in the skill-type page. The page edits a copy of the
// type's skills; its Apply writes them back into the skill-type page's edit
// buffer and working copy, from which the database sheet's Apply saves them.
// While the sheet is open every other editor window is disabled.
#pragma once
#include "editor/database/dbpage.h"
#include "framework/ctrl_slider.h"
#include "model/skill.h"

class DLG_DBSKILLLIST;

class DLG_DBSKILL : public DLG_DBPAGE<cSkill> {
 public:
  DLG_DBSKILLLIST* m_lpTypePage;
  cSkillList* m_lpType;  // the skill-type page's edit buffer
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<unsigned char>> m_EditByte;
  CTRL_VECTOR<CTRL_EDITVAL_CLASS<double>> m_EditDouble;
  CTRL_VECTOR<CTRL_SLIDER_CLASS<short>> m_Slider;
  CTRL_PICTURE_CLASS m_SymbolPicture;  // the icon of m_nSymbolRef; m_Picture is the effect preview
  VECTOR_CLASS<std::string> m_CategNames;
  VECTOR_CLASS<std::string> m_ClassNames;
  VECTOR_CLASS<std::string> m_CompatiNames;
  VECTOR_CLASS<std::string> m_ElemNames;
  VECTOR_CLASS<std::string> m_CharaAnimNames;
  VECTOR_CLASS<std::string> m_EffectAnimNames;
  VECTOR_CLASS<std::string> m_SoundNames;
  VECTOR_CLASS<std::string> m_SymbolNumbers;
  int m_nSymbolRef = 0;
  // Effect number and colour shift the work image was last recoloured with.
  int m_nShownColour[4] = {-1, -1000, -1000, -1000};

  DLG_DBSKILL(DLG_DBSKILLLIST* lpTypePage, WND_MANAGER_CLASS* lpManager);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnIdle() override;
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void Apply() override;
  void SetIndex(cSkill* lpRecord, int nIndex) override { lpRecord->m_nIndex = nIndex; }
  int OnPageCommand(WPARAM wParam) override;
  void EnableRules() override;
  void OnAfterCommand() override;
  void DrawPreview(int bAnimate) override;

  void BuildItemLists();
  void UpdateEffectColour();
  void DrawEffectPreview(int bAnimate);
  static void SkillItemText(std::string& text, int nIndex, const cSkill& skill);

 protected:
  void RegisterPageCtrls() override;

 private:
  void LoadPreviewAnimation();
  int ExportCsv();
  int ImportCsv();
};

class PROP_DBSKILL : public PROP_CLASS {
 public:
  DLG_DBSKILL* m_lpPage = nullptr;

  PROP_DBSKILL(int nKind, DLG_DBSKILLLIST* lpOwner, WND_MANAGER_CLASS* lpManager, PROP_DBSKILL** lppHolder);
  ~PROP_DBSKILL() override;

  void CreatePage();
  // The idle step's drawing; bAnimate advances the preview.
  void AnimatePreview(int bAnimate);
};
