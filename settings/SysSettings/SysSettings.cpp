// SysSettings.dll: the system options dialog of the simulator.
#include <memory>

#include "OptionLibrary.h"
#include "OptionsSys.h"

// 1 when the user closed the dialog with OK and every key was saved, else 0.
extern "C" int ShowSysSettings(int languageId)
{
    return RunOptionLibrary(languageId, "SysSettings", [](CWnd* owner) -> std::unique_ptr<CDialog> {
        return std::make_unique<COptionsSys>(owner);
    });
}
