#pragma once
#include "IniForm.h"

// The [3DEnvironment] form of SceneSettings.dll: every key that the
// simulator's 3D environment reader knows, with what the view uses for a
// missing key as the shown default (the reader's value, or the view's own
// where the reader's leaves it alone).
extern const IniFormSpec kSceneForm;
