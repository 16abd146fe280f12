#include "SplashWindow.h"

// Shows the start-up picture and returns once it is gone again.
extern "C" void StartSplash(int languageId, int splashMode, int caller)
{
    CSplashWindow splash(languageId, splashMode, caller);
    splash.ShowAndWait();
}
