#pragma once
// The robot model commands of the frame's menu: choose and load, unload,
// release the model list.
class CWnd;

// Sets the frame's title text ("" gives the bare application title); the
// frame installs it. A failed load clears the model name it sent.
void SetRobotTitleHook(void (*setTitle)(const char* text));

// Shows the model selection dialog (owner `frame`) in `mode`; after OK in
// robot mode loads the chosen row. 0 after OK, 1 after Cancel (or when the
// dialog could not be shown).
int SelectAndLoadRobotFor(CWnd* frame, int mode);
// The same with the application's main window as the owner (the frame's
// Robot Arm > Load RobotArm).
int SelectAndLoadRobot(int mode);
// 0 or 1: unload (1 for the command, which also resets the panels);
// 10: release the model list; other kinds do nothing.
void RobotModelCommand(int kind);
