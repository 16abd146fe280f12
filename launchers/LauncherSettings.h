#pragma once
#include <string>

// The launchers' settings file "QuorixConf.ini" beside the program.
class CLauncherSettings {
public:
    // [sys] splash of the given file: missing, empty or not a number gives 0.
    static int ReadSplash(const char* iniPath);
    // Full path of "QuorixConf.ini" in the program folder.
    static std::string FilePath();
};
