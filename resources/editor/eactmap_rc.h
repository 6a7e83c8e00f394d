// Action parameter dialogs of the map-cursor, warp, enemy-group, copy-enemy,
// ally-placement, start-position, party, map-chip and event-graphic kinds.
#pragma once
#include "event_rc.h"

#define IDD_EACT_SETMAPCURSOR 174
#define IDD_EACT_WARP 214
#define IDD_EACT_CREASEENEMYGROUP 176
#define IDD_EACT_COPYENEMY 215
#define IDD_EACT_PUTFRIEND 224
#define IDD_EACT_CHANGESTARTPOS 221
#define IDD_EACT_CHANGEPARTY 184
#define IDD_EACT_CHANGEMAPCHIP 178
#define IDD_EACT_CHANGEEVENTPIC 189

// Dialogs 174, 214 and 224: a target, a group and a cell.
#define IDC_EAMAP_TARGET 1187
#define IDC_EAMAP_GROUP 1317
#define IDC_EAMAP_X 1318
#define IDC_EAMAP_X_SPIN 1319
#define IDC_EAMAP_Y 1320
#define IDC_EAMAP_Y_SPIN 1321
#define IDC_EAMAP_FAIL 1541

// Dialog 176: the enemy group.
#define IDC_EAGROUP_SWITCH 1322
#define IDC_EAGROUP_NUMBER 1323
#define IDC_EAGROUP_NUMBER_SPIN 1324

// Dialog 215: the copy of enemies (and 1541 above).
#define IDC_EACOPY_NUMBER 1539
#define IDC_EACOPY_NUMBER_SPIN 1540
#define IDC_EACOPY_STATE 1542

// Dialog 224: the ally placement.
#define IDC_EAPUT_FRIEND 1632
#define IDC_EAPUT_FROMPARTY 1634
#define IDC_EAPUT_HERE 1542
#define IDC_EAPUT_JOIN 1633

// Dialog 184: the party.
#define IDC_EAPARTY_FRIEND 1310
#define IDC_EAPARTY_COUNT 1307
#define IDC_EAPARTY_COUNT_SPIN 1305

// Dialog 178: the map chips.
#define IDC_EACHIP_AREA 1325
#define IDC_EACHIP_WHICH 1602
#define IDC_EACHIP_FROM 1326
#define IDC_EACHIP_TO 1327

// Dialog 189: the event graphic.
#define IDC_EAEVPIC_NUMBER 1511
#define IDC_EAEVPIC_NUMBER_SPIN 1512
#define IDC_EAEVPIC_LIST 1510
#define IDC_EAEVPIC_PREVIEW 1070
