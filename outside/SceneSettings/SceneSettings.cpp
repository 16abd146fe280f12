#include "IniForm.h"
#include "SceneFields.h"

// The 3D options dialog: 1 when the user pressed OK and [3DEnvironment] of
// the simulator's settings file was written, else 0.
extern "C" int ShowSceneSettings(int languageId)
{
    CIniForm form(kSceneForm, CIniForm::SettingsFilePath(), languageId);
    return form.Run(GetActiveWindow());
}
