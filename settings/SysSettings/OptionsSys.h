#pragma once
// "System Setting": the system options dialog, five pages in a tree,
// started from SysSettings' own copies of the simulator's settings records.
#include "OptionTreeDialog.h"
#include "SettingsRecords.h"

// What the pages edit, read from the settings file when the dialog opens.
struct SysOptionRecords {
    int language = 0;
    int codebar = 0, sidepanel = 0, taskstrip = 0, msgbar = 0, linkstrip = 0;
    MsgBarSettings msg = {};
    CodeSettings code = {};
    NetSettings net = {};
};

class COptionsSys : public COptionTreeDialog {
public:
    explicit COptionsSys(CWnd* owner);

protected:
    void LoadSettings() override;

private:
    SysOptionRecords m_records;
};
