#pragma once
// Standard command, window and string ids of the MFC-like layer, usable from
// .rc files (windres) and from code. The numbers are the ones MFC uses, so
// resources and code written for it keep their meaning.

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define ID_SEPARATOR 0

// String ids
#define AFX_IDS_APP_TITLE      0xE000
#define AFX_IDS_IDLEMESSAGE    0xE001

// File and edit commands
#define ID_FILE_NEW            0xE100
#define ID_FILE_OPEN           0xE101
#define ID_FILE_CLOSE          0xE102
#define ID_FILE_SAVE           0xE103
#define ID_FILE_SAVE_AS        0xE104
#define ID_FILE_PAGE_SETUP     0xE105
#define ID_FILE_PRINT_SETUP    0xE106
#define ID_FILE_PRINT          0xE107
#define ID_FILE_PRINT_DIRECT   0xE108
#define ID_FILE_PRINT_PREVIEW  0xE109
#define ID_EDIT_CLEAR          0xE120
#define ID_EDIT_CLEAR_ALL      0xE121
#define ID_EDIT_COPY           0xE122
#define ID_EDIT_CUT            0xE123
#define ID_EDIT_FIND           0xE124
#define ID_EDIT_PASTE          0xE125
#define ID_EDIT_REPEAT         0xE128
#define ID_EDIT_REPLACE        0xE129
#define ID_EDIT_SELECT_ALL     0xE12A
#define ID_EDIT_UNDO           0xE12B
#define ID_EDIT_REDO           0xE12C

// Application commands
#define ID_APP_ABOUT           0xE140
#define ID_APP_EXIT            0xE141
#define ID_HELP_INDEX          0xE142
#define ID_HELP_FINDER         0xE143
#define ID_HELP_USING          0xE144
#define ID_CONTEXT_HELP        0xE145
#define ID_HELP                0xE146
#define ID_DEFAULT_HELP        0xE147
#define ID_NEXT_PANE           0xE150
#define ID_PREV_PANE           0xE151

// Status bar indicators
#define ID_INDICATOR_EXT       0xE700
#define ID_INDICATOR_CAPS      0xE701
#define ID_INDICATOR_NUM       0xE702
#define ID_INDICATOR_SCRL      0xE703
#define ID_INDICATOR_OVR       0xE704
#define ID_INDICATOR_REC       0xE705
#define ID_INDICATOR_KANA      0xE706

// Control bar commands
#define ID_VIEW_TOOLBAR        0xE800
#define ID_VIEW_STATUS_BAR     0xE801

// Window ids of the frame's parts
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST  0xE8FF
#define AFX_IDW_TOOLBAR          0xE800
#define AFX_IDW_STATUS_BAR       0xE801
#define AFX_IDW_DOCKBAR_TOP      0xE81B
#define AFX_IDW_DOCKBAR_LEFT     0xE81C
#define AFX_IDW_DOCKBAR_RIGHT    0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM   0xE81E
#define AFX_IDW_DOCKBAR_FLOAT    0xE81F
#define AFX_IDW_PANE_FIRST       0xE900
#define AFX_IDW_PANE_LAST        0xE9FF

// Resource type of tool bar button tables
#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif
