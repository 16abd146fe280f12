#pragma once
// The worker the main frame's option commands run around an option dialog:
// the dialog is shown on the UI thread, then a worker that only watches its
// stop event is started and stopped again at once.
#include "BaseThread.h"

// Results of CUIthreadOption::ShowOptionDialog besides the dialog's 1/0.
constexpr int OPTION_DIALOG_UNKNOWN_TYPE = 9;

// Results of CUIthreadOption::RunOption.
enum OptionRunResult {
    OPTION_RUN_STOPPED = 0,        // worker started and stopped
    OPTION_RUN_NOT_STARTED = 1,    // no worker started (unknown type, or start failed)
    OPTION_RUN_STOP_FAILED = 2,
    OPTION_RUN_ALREADY_ENDED = 3,
};

class CUIthreadOption : public CBaseThread {
public:
    // Shows option dialog `type` (0 system, 1 scene, 2 light, 3 arm) and
    // returns its result (1 confirmed, else 0). The dialogs live in the
    // application, which supplies them here once; the runner also does what
    // follows a dialog (re-reading settings, the connection settings push
    // after type 0). Module-wide: each module that links wbcommon has its own.
    using DialogRunner = int (*)(int type);
    static void SetDialogRunner(DialogRunner runner);

    CUIthreadOption() = default;
    ~CUIthreadOption() override;

    // The dialog's result for types 0-3 (0 while no runner is set); 9 for
    // any other type, with nothing shown.
    int ShowOptionDialog(int type);
    // ShowOptionDialog, then Start when its result is below 3: Start's
    // result; else 0.
    int StartAfterDialog(int type);
    // StartAfterDialog; 1 when that gave 0; else Stop a running worker and
    // 0 (2 when the stop failed); 3 when the worker had ended already.
    int RunOption(int type);

protected:
    // Polls the stop event every 50 ms; 1 once it is set.
    int Run() override;
};
