#pragma once
// The command ids of the frame's menu that have an action (menu group g,
// item i: 41480 + 30g + i, CommandTables.h). Each reaches its handler
// through an entry of the frame's message map.

// Menu groups (0-based) built in their own way.
enum MenuGroupIndex { MG_SYSTEM = 0, MG_WINDOW = 1, MG_VIEW = 7 };

enum MenuCommandId {
    ID_MENU_FIRST = 41470,        // the range the frame enables
    ID_SYSTEM_EXIT = 41483,
    ID_WINDOW_STATUSBAR = 41519,  // then the five panel toggles 41520-41524
    ID_WINDOW_LAST_TOGGLE = 41524,
    ID_ROBOT_LOAD = 41541,
    ID_ROBOT_UNLOAD = 41542,
    ID_SCRIPT_FIRST = 41571,      // New, Load, Close, Save, Save as
    ID_SCRIPT_LAST = 41575,
    ID_OPTION_FIRST = 41601,      // System, 3D, Light, RobotArm options
    ID_OPTION_LAST = 41604,
    ID_VIEW_MENU_FIRST = 41691,   // display modes, faces, move, rotate, zoom
    ID_VIEW_RESET_ITEM = 41717,
    ID_VIEW_FULLSCREEN = 41718,
    ID_HELP_FILE = 41721,
    ID_HELP_DRIVER = 41722,
    ID_HELP_ABOUT = 41723,
    ID_MENU_LAST = 41740,
    ID_TOOL_FIRST = 42470,        // the tool command range
    ID_TOOL_LAST = 42660,
};
