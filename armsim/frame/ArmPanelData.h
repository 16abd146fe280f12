#pragma once
// What the robot-arm simulator tells its panels: the loaded robot's joint
// values and tool point (Kinetic block), its joint counts, and the RT
// Message and Connect Tool settings of the settings file.
#include "BarMessenger.h"

class CArmPanelData : public IPanelDataSource {
public:
    void SendStartData(CBarMessenger& messenger, int kind) override;
    void GetToolPoint(float xyzOut[3]) override;
    int PanelItemOfPart(int part) override;

private:
    void SendJointValues(CBarMessenger& messenger);
    void SendFeedSettings(CBarMessenger& messenger);
    void SendNetSettings(CBarMessenger& messenger);
};

// The one instance the frame registers.
CArmPanelData& ArmPanelData();
