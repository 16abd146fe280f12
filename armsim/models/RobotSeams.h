#pragma once
// Where the robot model code (model list and selection dialog, loading,
// unloading) plugs into the frame's menu and close.

// Kinds of RobotModelCommand.
enum RobotModelKind {
    ROBOT_UNLOAD = 0,              // unload (the frame's close)
    ROBOT_UNLOAD_RESET_PANELS = 1, // unload and reset the Status and Action Panels
    ROBOT_RELEASE_MODEL_LIST = 10,
};

// The model selection dialog and, on OK with mode 0, the load: 0 after OK,
// 1 after Cancel. Without the model list code there is nothing to choose.
int SelectAndLoadRobot(int mode);
void RobotModelCommand(int kind);
