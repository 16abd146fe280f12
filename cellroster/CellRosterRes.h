#pragma once
// Resource ids of CellRoster.dll and its language libraries
// res\<language>\CellRosterRes.dll.

// ---- the panel ----------------------------------------------------------------
#define IDD_CELLROSTER 8001
#define IDC_TEMPLATE_TREE 8000   // the template's own tree: disabled and hidden
#define IDR_CELLROSTER_TOOLBAR 8002
#define IDC_STATUS_LINE 8003
#define IDC_NODE_TREE 1020       // the tree the panel creates at run time
#define ID_ROSTER_TOOL1 32771    // tool bar buttons (no action)
#define ID_ROSTER_TOOL2 32772
#define ID_ROSTER_TOOL3 32773
#define ID_ROSTER_TOOL4 32774
#define ID_ROSTER_TOOL5 32775

// ---- node editor and command dialog -------------------------------------------
#define IDD_NODE_EDITOR 4006
#define IDC_EDITOR_HEADING 4046
#define IDC_EDITOR_NAME 4051
#define IDC_EDITOR_MODEL 4050
#define IDC_EDITOR_ADDRESS 4048
#define IDC_EDITOR_PORT 4052
#define IDC_EDITOR_MEMO 4049
#define IDD_NET_COMMAND 4007
#define IDC_COMMAND_PROMPT 4010
#define IDC_COMMAND_TEXT 4011

// ---- context menu commands ------------------------------------------------------
#define ID_TREE_FIRST 1000
#define ID_TREE_SHOW_INFO 1003
#define ID_TREE_DELETE 1004
#define ID_TREE_EDIT 1005
#define ID_TREE_ADD_ARM 1006
#define ID_TREE_ADD_POSITION 1007
#define ID_TREE_VIEW_ARMS 1008
#define ID_TREE_VIEW_CONNECTED 1009
#define ID_TREE_VIEW_ALL 1010
#define ID_TREE_CONNECT 1011
#define ID_TREE_STATUS 1012
#define ID_TREE_SEND 1013
#define ID_TREE_LAST 1015
#define ID_TREE_MENU_TITLE 0x8000

// ---- strings ----------------------------------------------------------------------
#define IDS_MENU_TITLE 1100
#define IDS_MENU_ADD 1102
#define IDS_MENU_SHOW_INFO 1103
#define IDS_MENU_DELETE 1104
#define IDS_MENU_EDIT 1105
#define IDS_MENU_ADD_POSITION 1106
#define IDS_MENU_ADD_ARM 1107
#define IDS_MENU_VIEW_ARMS 1108
#define IDS_MENU_VIEW_CONNECTED 1109
#define IDS_MENU_VIEW_ALL 1110
#define IDS_MENU_CONNECT 1111
#define IDS_MENU_STATUS 1112
#define IDS_MENU_SEND 1113

#define IDS_TIP 2001
#define IDS_ERROR 2002
#define IDS_WARNING 2005
#define IDS_ERROR_CODE 2006
#define IDS_TOTAL 2007            // "Total %d"
#define IDS_TOTAL_LEFT_OUT 2008   // "Total %d (%d more not shown)"
#define IDS_TOTAL_MANY_LEFT_OUT 2009  // "Total %d (%d or more not shown)": not counted to the end
#define IDS_TOTAL_CUT_SHORT 2010      // "Shown %d (...)": the read was cut short, nothing counted beyond
#define IDS_TOTAL_READ_ONLY 2011      // "%s, read only": one of the above, for a table the panel does not change

#define IDS_EDIT_CONNECTED 2441
#define IDS_ADD_WHILE_CONNECTED 2442
#define IDS_NODE_NAME_NEEDED 2444
#define IDS_DELETE_CONNECTED 2445
#define IDS_ROOT_NO_DELETE 2446
#define IDS_DELETE_WITH_CHILDREN 2447
#define IDS_DELETE_ONE 2448
#define IDS_NO_ADD_ARM_IN_VIEW 2449
#define IDS_NO_ADD_POSITION_IN_VIEW 2450
#define IDS_NO_EDIT_IN_VIEW 2451
#define IDS_NO_DELETE_IN_VIEW 2452
#define IDS_BLOCK_FULL 2453
#define IDS_NO_LINK_LIBRARY 2454
#define IDS_DB_WRITE_FAILED 2455
#define IDS_DB_UNREADABLE 2456     // "%s": the database path
#define IDS_DB_BUSY 2457           // "%s": the database path
#define IDS_NO_CHANGE_AFTER_CUT_READ 2458
// a delete whose rows in the file are not all shown, or could not be counted
#define IDS_DELETE_UNSHOWN 2486        // "%d": the rows that go, those shown, the rows again
#define IDS_DELETE_COUNT_TOO_LONG 2487
#define IDS_DELETE_COUNT_BUSY 2488
#define IDS_DELETE_COUNT_FAILED 2489
#define IDS_DELETE_FILE_CHANGED 2490
#define IDS_NODE_MODEL_NEEDED 2491
#define IDS_NO_CHANGE_FOREIGN_TABLE 2492
#define IDS_DELETE_SHOWN_STAY 2493     // "%d": the rows that go, those shown, the shown items that stay, the rows

// status line: "%s" the arm's name, then its address or the reason
#define IDS_LINK_CONNECTING 2460
#define IDS_LINK_CONNECTED 2461
#define IDS_LINK_DISCONNECTED 2462
#define IDS_LINK_FAILED 2463
#define IDS_LINK_LOST 2464
#define IDS_LINK_NOT_SENT 2465
// reasons of a failed or lost link
#define IDS_REASON_PORT 2470       // "%d": the port
#define IDS_REASON_BUSY 2471
#define IDS_REASON_THREAD 2472
#define IDS_REASON_NO_SOCKET 2473
#define IDS_REASON_LOCAL_ADDRESSES 2474
#define IDS_REASON_PEER_CLOSED 2475
#define IDS_REASON_CLOSED 2476
#define IDS_REASON_REFUSED 2477    // "%d": the Winsock error, here and below
#define IDS_REASON_TIMED_OUT 2478
#define IDS_REASON_UNREACHABLE 2479
#define IDS_REASON_BAD_ADDRESS 2480
#define IDS_REASON_RESET 2481
#define IDS_REASON_PENDING 2482
#define IDS_REASON_TOO_LONG 2483
#define IDS_REASON_ERROR 2484
#define IDS_REASON_NO_LINK 2485

#define IDS_EDITOR_CAPTION 4100
#define IDS_EDITOR_BAD_PORT 4101
#define IDS_EDITOR_BAD_ADDRESS 4102
#define IDS_EDITOR_ADD_ARM 4110        // caption, then heading at +1
#define IDS_EDITOR_ADD_ARM_HEAD 4111
#define IDS_EDITOR_ADD_POSITION 4112
#define IDS_EDITOR_ADD_POSITION_HEAD 4113
#define IDS_EDITOR_EDIT 4114
#define IDS_EDITOR_EDIT_ARM_HEAD 4115
#define IDS_EDITOR_EDIT_POSITION_HEAD 4116
#define IDS_EDITOR_SHOW_ARM 4117
#define IDS_EDITOR_SHOW_ARM_HEAD 4118
#define IDS_EDITOR_SHOW_NODE 4119
#define IDS_EDITOR_SHOW_NODE_HEAD 4120
