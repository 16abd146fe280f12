/*
 * Runs the robot menu commands: a modal selection dialog whose chosen row is loaded, and a small
 * dispatcher for unloading and for releasing the model list. An optional frame hook clears the
 * title after a failed load.
 */
#include "RobotCommands.h"

#include "ARMSelectData.h"
#include "WinApp.h"
#include "ModelList.h"
#include "RobotLoader.h"

namespace {
void (*g_setTitle)(const char*) = nullptr;
}

void SetRobotTitleHook(void (*setTitle)(const char* text))
{
    g_setTitle = setTitle;
}

int SelectAndLoadRobotFor(CWnd* frame, int mode)
{
    CARMSelectData dialog(frame);
    dialog.mode = mode;
    if (dialog.DoModal() != IDOK)
        return 1;
    // OK without ever picking a row keeps the robot that is shown.
    if (mode == ARMSELECT_ROBOT && dialog.chosenKind >= 0) {
        if (LoadRobot(dialog.chosenKind, dialog.chosenIndex, dialog.chosenColumn) != ROBOTLOAD_OK &&
            g_setTitle != nullptr)
            g_setTitle("");
    }
    // After any OK the model list is released whenever it holds entries, whether or not a robot
    // was loaded.
    if (g_modelList.totalCount > 0)
        RobotModelCommand(10);
    return 0;
}

int SelectAndLoadRobot(int mode)
{
    return SelectAndLoadRobotFor(AfxGetMainWnd(), mode);
}

void RobotModelCommand(int kind)
{
    switch (kind) {
    case 0:
    case 1: UnloadRobotCommand(kind); break;
    case 10: ReleaseModelList(); break;
    default: break;
    }
}
