// Action dialogs of the skill, shop and ally-shop kinds.
#pragma once

#define IDD_EACT_ACQUIRESKILL 199
#define IDD_EACT_CREASESTOCK 200
#define IDD_EACT_ADDSHOPSKILL 187
#define IDD_EACT_GETRANDOMSKILL 229
#define IDD_EACT_CHANGEFRIENDSHOP 183

// Every action dialog's picture frame (kept hidden).
#define IDC_EASKILL_PICTURE 1075

// Dialogs 199, 200, 187 and 229: skill type, then skill.
#define IDC_EASKILL_TYPE 1127
#define IDC_EASKILL_SKILL 1423

// Dialogs 200 and 183: the amount added.
#define IDC_EASKILL_AMOUNT 1307
#define IDC_EASKILL_AMOUNT_SPIN 1305

// Dialog 187.
#define IDC_EASHOP_UNLIMITED 1569
#define IDC_EASHOP_STOCK 1570
#define IDC_EASHOP_STOCK_SPIN 1571

// Dialog 229.
#define IDC_EARANDOM_RANK1 1167
#define IDC_EARANDOM_RANK1_SPIN 1168
#define IDC_EARANDOM_RANK2 1169
#define IDC_EARANDOM_RANK2_SPIN 1172
#define IDC_EARANDOM_MODE 1645
#define IDC_EARANDOM_TIMES 1643
#define IDC_EARANDOM_TIMES_SPIN 1644

// Dialog 183.
#define IDC_EAFRIEND_ALLY 1310
