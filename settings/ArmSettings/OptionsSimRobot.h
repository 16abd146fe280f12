#pragma once
// "RobotArm Settings": the arm display options dialog, nine pages in a tree,
// started from ArmSettings' own copies of the simulator's settings records.
#include "OptionTreeDialog.h"
#include "SettingsRecords.h"

// What the pages edit, read from the settings file when the dialog opens.
struct ArmOptionRecords {
    ArmColorSettings colors = {};
    ArmDisplaySettings display = {};
    ViewSettings view = {};  // the boundary, meter and diagram fields
    TraceSettings trace = {};
    int useDataFactory = 0;
    int useDataExtCompact = 0;
    int useDataExtFiles = 0;
};

class COptionsSimRobot : public COptionTreeDialog {
public:
    explicit COptionsSimRobot(CWnd* owner);

    const ArmOptionRecords& Records() const { return m_records; }

protected:
    void LoadSettings() override;

private:
    ArmOptionRecords m_records;
};
