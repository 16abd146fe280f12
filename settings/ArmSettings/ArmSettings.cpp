// ArmSettings.dll: the arm display options dialog of the simulator.
#include <memory>

#include "OptionLibrary.h"
#include "OptionsSimRobot.h"

// 1 when the user closed the dialog with OK and every key was saved, else 0.
extern "C" int ShowArmSettings(int languageId)
{
    return RunOptionLibrary(languageId, "ArmSettings", [](CWnd* owner) -> std::unique_ptr<CDialog> {
        return std::make_unique<COptionsSimRobot>(owner);
    });
}
