#pragma once
// Resource and command ids of TrayStarter and of its language libraries
// (res\<language>\QuorixRes.dll).
#define IDI_TRAY_PROGRAM 107
#define IDD_TRAY_ABOUTBOX 103
#define IDD_TRAY_CHOOSER 129
#define IDM_ABOUTBOX 104

#define IDC_START_ARM 1000
#define IDC_START_CNC 1001
#define IDC_START_PRINTER 1002
#define IDC_START_GROUP 1003
#define IDC_CHOOSER_TEXT 1010

#define ID_TRAYICON 32868
#define ID_TRAY_SHOW 32869
#define ID_TRAY_HIDE 32870
#define ID_TRAY_EXIT 32871
#define WM_TRAYNOTIFY 32872
#define ID_TRAY_ABOUT 32873

#define IDS_TRAY_ERROR 2100
#define IDS_TRAY_LOAD_APP 2102
#define IDS_TRAY_TWICE 2103
#define IDS_TRAY_CLOSE_TEXT 2104
#define IDS_TRAY_CLOSE_CAPTION 2105
#define IDS_TRAY_MENU_SHOW 2106
#define IDS_TRAY_MENU_HIDE 2107
#define IDS_TRAY_MENU_ABOUT 2108
#define IDS_TRAY_MENU_EXIT 2109
#define IDS_TRAY_BUSY 2110
#define IDS_TRAY_CAPTION 2111  // the chooser's caption; only in the language libraries
