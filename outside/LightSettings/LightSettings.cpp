#include "IniForm.h"
#include "LightFields.h"

// The light options dialog: 1 when the user pressed OK and [light0] to
// [light7] and [materialset] were written, else 0.
extern "C" int ShowOptionGLLight(int languageId)
{
    CIniForm form(kLightForm, CIniForm::SettingsFilePath(), languageId);
    return form.Run(GetActiveWindow());
}
