#pragma once
// Resource ids of QuorixRobotArm and its language libraries
// (res\<language>\QuorixRobotArmRes.dll). Shared by the code and the .rc
// files.

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_OPENGL_INFO 102
#define IDC_ABOUT_VERSION 150
#define IDC_GLINFO_FIRST 165
#define IDC_GLINFO_LAST 176
#define IDB_TOOLBAR_G3 11220

#define IDS_ERROR 2002
#define IDS_EXIT_CONFIRM 2003
#define IDS_IND_CAP 2011
#define IDS_IND_OVR 2012
#define IDS_IND_INS 2013
#define IDS_IND_NUM 2014
#define IDS_IND_SCRL 2015
#define IDS_NOTICE_CAPTION 2100
#define IDS_NOTICE_FAIL 2102
#define IDS_MEMORY_ERROR 2103
#define IDS_LOAD_SPLASH_FAIL 2105
#define IDS_LOAD_SELECTION_FAIL 2106
#define IDS_LOAD_SCENE_FAIL 2107
#define IDS_LOAD_LIGHT_FAIL 2108
#define IDS_LOAD_ARMSET_FAIL 2109
#define IDS_LOAD_SYSSET_FAIL 2110
// A robot load that failed: the box, and the message-ring line naming the
// file and the reason (%s: the file).
#define IDS_ROBOT_LOAD_FAIL 2111
#define IDS_LOADFAIL_LIBRARY 2112
#define IDS_LOADFAIL_DESCRIPTION 2113
#define IDS_LOADFAIL_EMPTY 2114
#define IDS_LOADFAIL_VALUES 2115
#define IDS_LOADFAIL_MEMORY 2116
// A model-list entry, part file or description file outside the program
// and data folders (%s: the entry as written).
#define IDS_ENTRY_REFUSED 2117
#define IDS_SETTINGS_DAMAGED 2118
// A settings value no key can mean (%s the file, then [%s] %s=%s).
#define IDS_SETTINGS_UNUSABLE 2119
#define IDS_LINK_CONNECTING 2231
#define IDS_LINK_CONNECTED 2232
#define IDS_LINK_LOST 2234
#define IDS_LINK_DISCONNECTED 2235
#define IDS_LINK_DISCONNECT_ERROR 2236
#define IDS_LINK_SEND_OK 2238
#define IDS_LINK_SEND_ERROR 2239
// A program run that the frame stopped (shared frame code, wbshell).
#define IDS_RUN_NOT_CONNECTED 2240
#define IDS_RUN_NOT_SENT 2241
#define IDS_RUN_NOT_SENT_NO_NUMBER 2242
#define IDS_BAR_CODE 2371
#define IDS_BAR_PANEL 2372
#define IDS_BAR_TASK 2373
#define IDS_BAR_GROUP 2374
#define IDS_BAR_FEED 2375
#define IDS_BAR_LINK 2376
#define IDS_APP_TITLE 57344   // AFX_IDS_APP_TITLE

// Menu groups: string base 10000 + 30g, command base 41480 + 30g.
#define MENU_STRING_BASE 10000
#define MENU_COMMAND_BASE 41480
#define MENU_GROUP_STEP 30
// Tool groups: command base 42470 + 10g, string base 11100 + 10g, bitmap 11200 + 10g.
#define TOOL_COMMAND_BASE 42470
#define TOOL_STRING_BASE 11100
#define TOOL_BITMAP_BASE 11200
#define TOOL_GROUP_STEP 10

#define ID_APP_ABOUT 0xE140
