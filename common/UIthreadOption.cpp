/*
 * Stores the application's dialog runner module-wide. Around it, RunOption starts a CBaseThread
 * worker that only waits on its stop event, then stops it again.
 */
#include "UIthreadOption.h"

namespace {
CUIthreadOption::DialogRunner g_optionDialogRunner = nullptr;
}

void CUIthreadOption::SetDialogRunner(DialogRunner runner)
{
    g_optionDialogRunner = runner;
}

CUIthreadOption::~CUIthreadOption()
{
    Stop();
}

int CUIthreadOption::ShowOptionDialog(int type)
{
    if (type < 0 || type > 3)
        return OPTION_DIALOG_UNKNOWN_TYPE;
    return g_optionDialogRunner ? g_optionDialogRunner(type) : 0;
}

int CUIthreadOption::StartAfterDialog(int type)
{
    // Every real type starts the worker, whether the dialog gave 0 or 1; only the 9 for an unknown
    // type keeps it from starting.
    return ShowOptionDialog(type) < 3 ? Start() : 0;
}

int CUIthreadOption::RunOption(int type)
{
    if (StartAfterDialog(type) == 0)
        return OPTION_RUN_NOT_STARTED;
    if (!IsRunning())
        return OPTION_RUN_ALREADY_ENDED;
    return Stop() == 1 ? OPTION_RUN_STOPPED : OPTION_RUN_STOP_FAILED;
}

int CUIthreadOption::Run()
{
    while (WaitForSingleObject(StopEvent(), 0) != WAIT_OBJECT_0)
        Sleep(50);
    return 1;
}
