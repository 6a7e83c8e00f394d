// System pages 5 to 9 of the database sheet: status names, terms, menus and the
// System.ini keys. Rows of one kind have consecutive ids from the first one
// named here; a term's edit is the page's TERM id plus the term's number.
#pragma once

// Page 5 (template IDD_DBSYSTEM_5).
#define IDC_SYS5_PARAM_SHOW 20301      // 12 rows
#define IDC_SYS5_PARAM_NAME 20313      // 12 rows
#define IDC_SYS5_PARAM_MAX 20325       // 9 rows
#define IDC_SYS5_PARAM_MAX_SPIN 20334  // 9 rows
#define IDC_SYS5_PREDICTION 20343
#define IDC_SYS5_PRED_CHECK 20344      // 4 rows
#define IDC_SYS5_TWO_LISTS 20348
#define IDC_SYS5_TITLE_CHECK 20349     // 4 rows
#define IDC_SYS5_TITLE_NAME 20353      // 4 rows
#define IDC_SYS5_TITLE_IMAGE 20357
#define IDC_SYS5_OPTION_CHECK 20358    // 3 rows
#define IDC_SYS5_OPTION_NAME 20361     // 3 rows
#define IDC_SYS5_TERM 20370            // terms 0 to 7 and 13

// Page 6 (template IDD_DBSYSTEM_6).
#define IDC_SYS6_READY_CHECK 20401     // 13 rows
#define IDC_SYS6_READY_NAME 20414      // 13 rows
#define IDC_SYS6_SCOUT_CHECK 20427     // 3 rows
#define IDC_SYS6_SCOUT_NAME 20430      // 3 rows
#define IDC_SYS6_REVIVE_CHECK 20433    // 3 rows
#define IDC_SYS6_REVIVE_NAME 20436     // 3 rows
#define IDC_SYS6_RELEASE_CHECK 20439   // 2 rows
#define IDC_SYS6_RELEASE_NAME 20441    // 2 rows
#define IDC_SYS6_CONFIG_CHECK 20443    // 5 rows
#define IDC_SYS6_CONFIG_NAME 20448     // 5 rows
#define IDC_SYS6_SHOP_CHECK 20453      // 3 rows
#define IDC_SYS6_SHOP_NAME 20456       // 3 rows
#define IDC_SYS6_WINDOW 20459          // colour, brightness, transparency
#define IDC_SYS6_WINDOW_SPIN 20462     // 3 rows
#define IDC_SYS6_TERM 20465            // terms 8 to 12 and 14 to 23

// Page 7 (template IDD_DBSYSTEM_7).
#define IDC_SYS7_TRAINING_CHECK 20501  // 6 rows
#define IDC_SYS7_TRAINING_NAME 20507   // 6 rows
#define IDC_SYS7_ENTRY_CHECK 20513     // 4 rows
#define IDC_SYS7_ENTRY_NAME 20517      // 4 rows
#define IDC_SYS7_SIDE_CHECK 20521      // 3 rows
#define IDC_SYS7_SIDE_NAME 20524       // 3 rows
#define IDC_SYS7_READY_CHECK 20527     // 7 rows
#define IDC_SYS7_READY_NAME 20534      // 7 rows
#define IDC_SYS7_TERM 20550            // terms 24 to 31 and 37 to 40

// Page 8 (template IDD_DBSYSTEM_8).
#define IDC_SYS8_SYSTEM_CHECK 20601    // 4 rows
#define IDC_SYS8_SYSTEM_NAME 20605     // 4 rows
#define IDC_SYS8_TEST_CHECK 20609      // 5 rows
#define IDC_SYS8_TEST_NAME 20614       // 5 rows
#define IDC_SYS8_TERM 20640            // terms 32 to 36 and 41 to 51

// Page 9 (template IDD_DBSYSTEM_9).
#define IDC_SYS9_ACTION_CHECK 20701    // 6 rows
#define IDC_SYS9_ACTION_NAME 20707     // 6 rows
#define IDC_SYS9_BATTLE_CHECK 20713    // 4 rows
#define IDC_SYS9_BATTLE_NAME 20717     // 4 rows
#define IDC_SYS9_INI_KEY 20721         // 7 rows
#define IDC_SYS9_INI_DEFAULT 20728     // 7 rows
#define IDC_SYS9_INI_DEFAULT_SPIN 20735  // 7 rows
#define IDC_SYS9_TERM 20745            // terms 52 to 54
