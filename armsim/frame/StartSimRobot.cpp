#include "ModuleState.h"
#include "QuorixRobotArmApp.h"

// The export the launchers call on their GUI thread: runs the whole
// simulator and returns 0 when it has ended (also after a failed start).
extern "C" int StartSimRobot(int reserved, int noSplash)
{
    (void)reserved;
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return ArmApp().RunSimulator(noSplash);
}
