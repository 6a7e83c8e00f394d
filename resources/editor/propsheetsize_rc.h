// Property sheets: the page of the sheet that measures their scale, and the
// 適用 button every sheet has (the common controls' own id).
#pragma once

#define IDD_PROPSHEETSIZE 234
#define IDC_PROPSHEETSIZE_TEXT 235
#define IDC_SHEET_APPLY 0x3021
