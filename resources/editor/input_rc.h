// Number and text input dialogs.
#pragma once

#define IDD_INPUT 122
#define IDD_INPUT_STR 164
#define IDC_INPUT_PICTURE 1075
#define IDC_INPUT_EDIT 1077
#define IDC_INPUT_SPIN 1078
#define IDC_OK 1006
#define IDC_CANCEL 1007
