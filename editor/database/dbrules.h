// The terrain, party-variable and world-chip pages of the database sheet, and the
// symbol reference (number and doubled icon) that the terrain and help pages and
// the help text editor offer.
#pragma once
#include "editor/database/dbpage.h"
#include "model/dbtables.h"
#include "model/land.h"
#include "model/worldmap.h"
#include "resources/editor/dbrules_rc.h"

// Row text "%s" of a record's name.
template <class T>
void NameRow(std::string& text, int, const T& record) {
  text = record.m_strName;
}

// The symbol reference: a number of the symbol sheet chosen in combo 1068 and
// shown doubled in picture 1069; it belongs to no record.
struct SYMBOL_REFERENCE {
  int m_nNumber = 0;
  VECTOR_CLASS<std::string> m_Items;  // "0" .. "n - 1"
  CTRL_PICTURE_CLASS m_Preview;

  SYMBOL_REFERENCE();
  CTRL_COMBO_INIT<int> ComboInit() { return {IDC_DBSYMBOL_NUMBER, &m_nNumber, nullptr, &m_Items, 0, nullptr}; }
  void AttachPreview(DLG_CLASS* lpDlg) { m_Preview.Attach(lpDlg, &m_Preview.m_Init); }
  // Black, then the icon of the number chosen in the dialog's combo.
  void Draw(DLG_CLASS* lpDlg);
};

class DLG_DB_PTVAL : public DLG_DBPAGE<cPtVal> {
 public:
  VECTOR_CLASS<std::string> m_VarItems;  // common variables 1 .. 999, "001 name"

  DLG_DB_PTVAL(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  int OnPageCommand(WPARAM wParam) override;

 private:
  void RenameCommonVar();
};

class DLG_DBWORLDCHIP : public DLG_DBPAGE<cWorldChip> {
 public:
  DLG_DBWORLDCHIP(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void SetIndex(cWorldChip* lpRecord, int nIndex) override { lpRecord->m_nNo = nIndex; }
  void OnAfterCommand() override { OnPaint(); }
  // The chip of the graphic typed so far.
  void OnPaint() override;

 protected:
  void RegisterPageCtrls() override;
};

class DLG_DBLAND : public DLG_DBPAGE<cLand> {
 public:
  CTRL_LIST_CLASS<int> m_RateList;
  CTRL_LIST_INIT<int> m_RateInit;
  VECTOR_CLASS<std::string> m_BackItems;  // backgrounds 1 .. n - 1, "001 name"
  SYMBOL_REFERENCE m_Symbol;

  DLG_DBLAND(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  void SetIndex(cLand* lpRecord, int nIndex) override { lpRecord->m_nIndex = nIndex; }
  int OnPageCommand(WPARAM wParam) override;
  void OnRefreshed() override;
  void OnAfterCommand() override { OnPaint(); }
  // The chip of the graphic typed so far and the symbol reference.
  void OnPaint() override;

 protected:
  void RegisterPageLists() override;
  void RegisterPageCtrls() override;

 private:
  void EditRate();
};
