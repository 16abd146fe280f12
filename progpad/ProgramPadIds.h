#pragma once
// Resource and control ids of ProgramPad, shared by its own resources and
// its language libraries (res\1033, res\2052\ProgramPadRes.dll).

// Dialogs
#define IDD_CODE_EDITOR 4001   // the panel: a child dialog
#define IDC_TEMPLATE_EDIT 4002 // the template's edit, hidden (the line-numbered edit replaces it)
#define IDD_MSG_WAIT 4003      // the load progress window
#define IDC_WAIT_LINE 4023
#define IDC_WAIT_PROGRESS 4024
#define IDC_WAIT_HEADING 4025
#define IDC_WAIT_PICTURE 4026

// Tool bar resource and its bitmap; the progress window's bitmap
#define IDR_CODE_TOOLBAR 4002
#define IDB_MSG_WAIT 4037

// Tool bar buttons
#define ID_CODE_RUN 801
#define ID_CODE_STOP 802
#define ID_CODE_PAUSE 803
#define ID_CODE_BUTTON4 804
#define ID_CODE_STOP_RUNNING 805
#define ID_CODE_SYNC_RA 806

// The line-numbered edit
#define IDC_CODE_EDIT 1020

// Strings
#define IDS_LOAD_CODE_FILE 3002
#define IDS_CODE_FILE_FILTER 3010
#define IDS_MENU_TITLE 1100
#define IDS_MENU_INSERT 1101
#define IDS_MENU_DELETE 1102
#define IDS_MENU_EDIT 1103
#define IDS_MENU_MOVE_UP 1104
#define IDS_MENU_MOVE_DOWN 1105
#define IDS_MENU_REMOVE_ANNOTATE 1106
#define IDS_MENU_REMOVE_BLANK 1107
#define IDS_MENU_REMOVE_LINENUMBER 1108
#define IDS_MENU_TRACE_RESULT 1109
#define IDS_MENU_BREAK_HERE 1110
#define IDS_MENU_REMOVE_BREAK 1111
#define IDS_MENU_REMOVE_ALL_BREAK 1112
#define IDS_MENU_CUT 1113
#define IDS_MENU_COPY 1114
#define IDS_MENU_PASTE 1115
#define IDS_SYNC_RA 1116
#define IDS_EDITOR_FONT 1117      // the editor's fixed-pitch face
#define IDS_SAVE_CHANGES 1118     // %s: the file
#define IDS_SAVE_CHANGES_UNNAMED 1119
#define IDS_SAVE_FAILED 1120      // %s: the file, %s: the system's reason
#define IDS_SAVE_ALTERED 1121     // %s: the file
#define IDS_SAVE_READ_ONLY 1122
#define IDS_SAVE_ELSEWHERE 1123
#define IDS_STOP_RUN_FIRST 1124
#define IDS_SAVE_REPLACE 1125   // %s: the file
#define IDS_SAVE_TRIMMED 1126   // %s: the file
#define IDS_LOAD_FAILED 1127    // %s: the file, %s: the system's reason
#define IDS_LOAD_SPLIT 1128     // %s: the file, %d: how many lines were split, %s: the list of them
#define IDS_LOAD_SPLIT_LINE 1129  // %d: the line in the file, %d, %d: its first and last editor line
#define IDS_LOAD_SPLIT_MORE 1130  // %d: the split lines not listed
#define IDS_RUN_SPLIT_LINE 1131   // %d: the editor line, %s: its text
#define IDS_RUN_LONG_LINE 1132    // %d: the editor line, %s: its start
#define IDS_LOAD_NOT_DISK_FILE 1133  // the reason a device, pipe or console is not loaded
#define IDS_EDIT_DURING_RUN 1134
#define IDS_LOAD_REPLACED 1135       // %s: the file, %d: how many lines, %s: the list of them
#define IDS_LOAD_REPLACED_LINE 1136  // %d: the line in the file, %d: its editor line
#define IDS_RUN_REPLACED 1137        // %d: the editor line, %s: its start
#define IDS_SAVE_UNCLEAR 1138        // %s: the file, %d: the editor line, %s: its start
#define IDS_SAVE_STAND_INS 1139      // %s: the file, %d: how many lines, %s: the list of them
#define IDS_SAVE_STAND_IN_LINE 1140  // %d: the editor line, %s: its start

// Context menu commands
#define ID_MENU_INSERT 1001
#define ID_MENU_DELETE 1002
#define ID_MENU_EDIT 1003
#define ID_MENU_MOVE_UP 1004
#define ID_MENU_MOVE_DOWN 1005
#define ID_MENU_REMOVE_ANNOTATE 1006
#define ID_MENU_REMOVE_LINENUMBER 1007
#define ID_MENU_REMOVE_BLANK 1008
#define ID_MENU_TRACE_RESULT 1009
#define ID_MENU_BREAK_HERE 1010
#define ID_MENU_REMOVE_BREAK 1011
#define ID_MENU_REMOVE_ALL_BREAK 1012
#define ID_MENU_CUT 1013
#define ID_MENU_COPY 1014
#define ID_MENU_PASTE 1015
