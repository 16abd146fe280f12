#include "RobotSeams.h"

#include "MemoryData.h"

int SelectAndLoadRobot(int)
{
    return 1;
}

// No robot is loaded without the model code: unloading leaves the blocks
// of the robot state cleared, as after every unload.
void RobotModelCommand(int kind)
{
    if (kind != ROBOT_UNLOAD && kind != ROBOT_UNLOAD_RESET_PANELS)
        return;
    CMemoryData blocks;
    blocks.ClearKinetic();
    blocks.ClearDiagramPos();
}
