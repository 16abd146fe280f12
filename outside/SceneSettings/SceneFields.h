#pragma once
#include "IniForm.h"

// The [3DEnvironment] form of SceneSettings.dll: every key that the
// simulator's 3D environment reader knows, with the value that reader
// takes for a missing key as the shown default.
extern const IniFormSpec kSceneForm;
