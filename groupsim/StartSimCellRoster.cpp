#include "ModuleState.h"
#include "QuorixCellRosterApp.h"

// The export the launchers call on their GUI thread: runs the whole shell
// and returns 0 when it has ended (also after a failed start).
extern "C" int StartSimCellRoster(int reserved, int noSplash)
{
    (void)reserved;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return GroupApp().RunSimulator(noSplash);
}
