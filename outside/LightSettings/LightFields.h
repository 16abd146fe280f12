#pragma once
#include "IniForm.h"

// The light form of LightSettings.dll: the eight OpenGL lights ([light0] to
// [light7], one shown at a time) and the user material ([materialset]).
extern const IniFormSpec kLightForm;
