/*
 * Numeric resource ids shared by the dialog code and each language library, so a template or
 * string loaded from either resolves to the same controls. The ids are grouped into dialog
 * templates, the dialog's own controls, each page's controls and strings; a control id only has to
 * be unique within its own page template.
 */
#pragma once
// Resource ids of SysSettings.dll and its language libraries
// (res\<language>\SysSettingsRes.dll carry the same ids).

// Dialog templates.
#define IDD_OPTIONS_SYS 1004
#define IDD_SYS_CODE 1005
#define IDD_SYS_MSG 1006
#define IDD_SYS_BARVIEW 1008
#define IDD_SYS_LANGUAGE 1010
#define IDD_SYS_CONNECT 6000

// The dialog's controls.
#define IDC_SYS_PAGEAREA 1001
#define IDC_SYS_INTRO 1002
#define IDC_SYS_TREE 1003

// Language page.
#define IDC_LANG_COMBO 2022
// View Window page.
#define IDC_VIEW_TASK 2008
#define IDC_VIEW_CODE 2009
#define IDC_VIEW_PANEL 2010
#define IDC_VIEW_MSG 2011
#define IDC_VIEW_LINK 2012
#define IDC_VIEW_GROUP 2013
// Code Window page.
#define IDC_CODE_AUTOCHECK 2001
#define IDC_CODE_AUTOSCROLL 2002
#define IDC_CODE_FONTSIZE 2013
#define IDC_CODE_PARSER 2014
#define IDC_CODE_BACKCOLOR 2017
// Msg Window page.
#define IDC_MSG_BROWSE 2000
#define IDC_MSG_COUNT 2003
#define IDC_MSG_CLEAR 2004
#define IDC_MSG_WARNON 2005
#define IDC_MSG_SAVE 2006
#define IDC_MSG_SEPARATE 2007
#define IDC_MSG_FONTSIZE 2014
#define IDC_MSG_PATH 2016
#define IDC_MSG_BACKCOLOR 2018
#define IDC_MSG_TIMER 2019
#define IDC_MSG_WARNCOLOR 2020
#define IDC_MSG_ERRORCOLOR 2021
// Ids repeat between pages: 2022 is also the language combo, 2013 the View group, and 2014 the
// code parser. Each page is its own dialog, so a lookup through that page's window finds the right
// control.
#define IDC_MSG_TEXTCOLOR 2022
// Net Connect page.
#define IDC_NET_ADDRESS 2023
#define IDC_NET_PORT 2024
#define IDC_NET_TCP 2025
#define IDC_NET_UDP 2026
#define IDC_NET_RETRY 2027
#define IDC_NET_HEX 2028
#define IDC_NET_TIMEOUT 2029
#define IDC_NET_AUTOCONNECT 2030
#define IDC_NET_ECHO 2031

// Strings.
#define IDS_SYS_CAPTION 3100
#define IDS_SYS_SAVE_FAILED 3101
#define IDS_SYS_INTRO 3111
#define IDS_PAGE_LANGUAGE 3120
#define IDS_LANG_ENGLISH 3121
#define IDS_LANG_CHINESE 3122
#define IDS_PAGE_BARVIEW 3130
#define IDS_PAGE_CODE 3140
#define IDS_PARSER_GCODE 3141
#define IDS_PARSER_RCODE 3142
#define IDS_PARSER_LUA 3143
#define IDS_PAGE_MSG 3150
#define IDS_PAGE_CONNECT 3170
// Text of the box shown when OK is refused for the port; the tests look for "0 to 65535" in it.
#define IDS_NET_PORT_RANGE 3171
