/*
 * Resource and command ids shared by the layer's test program and test panel library: frame,
 * toolbar and dialog templates, edit and button controls, single commands, the command range 32780
 * to 32783 and three string ids.
 */
#pragma once
// Resource ids of the layer's test program and test panel library.
#define IDR_MAINFRAME        128
#define IDR_TOOLBAR          129
#define IDD_TEST_DIALOG      200
#define IDD_TEST_PANEL       201
#define IDC_EDIT_FIRST       1001
#define IDC_EDIT_SECOND      1002
#define IDC_BUTTON_ONE       1003

#define ID_CMD_VIEW_ONLY     32771
#define ID_CMD_FRAME_ONLY    32772
#define ID_CMD_BOTH          32773
#define ID_CMD_NO_HANDLER    32774
#define ID_CMD_CHECKED       32775
#define ID_CMD_DISABLED      32776
#define ID_CMD_RANGE_FIRST   32780
#define ID_CMD_RANGE_LAST    32783

#define IDS_ONLY_IN_MODULE   3001
#define IDS_IN_BOTH          3002
#define IDS_PANEL_CAPTION    3003
