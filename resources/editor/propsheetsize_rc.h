// Page of the sheet that measures the property-sheet scale.
#pragma once

#define IDD_PROPSHEETSIZE 234
#define IDC_PROPSHEETSIZE_TEXT 235
