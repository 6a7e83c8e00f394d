// The sheet that measures the property-sheet scale at the editor's start-up. Its
// result is kept in "e_data\SheetSize.dat" together with the Windows version and
// the icon-title font it was taken under, and taken again when either changes.
#pragma once
#include "framework/window.h"

// Page of the measuring sheet (template 234).
class DLG_PROPSHEETSIZE_1 : public DLG_CLASS {
 public:
  DLG_PROPSHEETSIZE_1(WND_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager);
  LRESULT WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};

// One-page sheet whose page and sheet fonts give the sheet scale.
class PROP_PROPSHEETSIZE : public PROP_CLASS {
 public:
  DLG_PROPSHEETSIZE_1* m_lpPage = nullptr;
  PROP_PROPSHEETSIZE(int nKind, DLG_CLASS* lpOwner, WND_MANAGER_CLASS* lpManager, PROP_PROPSHEETSIZE** lppHolder);
  ~PROP_PROPSHEETSIZE() override;
};

// Runs the measuring sheet and sets g_SheetRateX/Y from the dialog units of its
// page and of the sheet itself.
void MeasureSheetRate(PROP_PROPSHEETSIZE* lpSheet);
// Editor start-up: takes the stored scale from the file when it was measured under
// the running Windows version and icon-title font and is what this system measures,
// else measures it with a sheet owned by lpOwner (held in *lppHolder) and writes the
// file.
void InitSheetRate(const char* lpPath, DLG_CLASS* lpOwner, PROP_PROPSHEETSIZE** lppHolder);
