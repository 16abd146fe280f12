#pragma once
// Resource ids of QuorixCellRoster and its language libraries
// (res\<language>\QuorixCellRosterRes.dll). Shared by the code and the .rc
// files.

#define IDR_MAINFRAME 128  // menu, tool bar, its bitmap and the icon
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 150

#define IDS_ERROR 2002
#define IDS_EXIT_CONFIRM 2003
#define IDS_IND_CAP 2011
#define IDS_IND_OVR 2012
#define IDS_IND_INS 2013
#define IDS_IND_NUM 2014
#define IDS_IND_SCRL 2015
#define IDS_MEMORY_ERROR 2103
#define IDS_LOAD_SPLASH_FAIL 2105
#define IDS_BAR_CODE 2371
#define IDS_BAR_PANEL 2372
#define IDS_BAR_TASK 2373
#define IDS_BAR_GROUP 2374
#define IDS_BAR_FEED 2375
#define IDS_BAR_LINK 2376
#define IDS_APP_TITLE 57344  // AFX_IDS_APP_TITLE

// MFC's standard command ids of the menu and the tool bar (ID_APP_ABOUT,
// ID_APP_EXIT, ID_EDIT_xxx, ID_FILE_PRINT, ID_VIEW_xxx) are afxres.h's.
#include "afxres.h"
