// Dialogs that exercise the bound controls: one with the field controls, one with
// two record lists, and an empty property-sheet page.
#pragma once

#define IDD_CTRLTEST_FIELDS 900
#define IDC_CTRLTEST_INT 901
#define IDC_CTRLTEST_INT_SPIN 902
#define IDC_CTRLTEST_UCHAR 903
#define IDC_CTRLTEST_UCHAR_SPIN 904
#define IDC_CTRLTEST_DOUBLE 905
#define IDC_CTRLTEST_DOUBLE_SPIN 906
#define IDC_CTRLTEST_CHECK 907
#define IDC_CTRLTEST_COMBO 908
#define IDC_CTRLTEST_COMBO_VALUES 909
#define IDC_CTRLTEST_SLIDER 910
#define IDC_CTRLTEST_SLIDER_EDIT 911
#define IDC_CTRLTEST_OK 912
#define IDC_CTRLTEST_CANCEL 913
#define IDC_CTRLTEST_PICTURE 914

#define IDD_CTRLTEST_LISTS 920
#define IDC_CTRLTEST_MULTI 921
#define IDC_CTRLTEST_SINGLE 922
#define IDC_CTRLTEST_LIST_OK 923

#define IDD_CTRLTEST_PAGE 930

// A dialog's own scroll bars.
#define IDC_CTRLTEST_HSCROLL 940
#define IDC_CTRLTEST_VSCROLL 941
