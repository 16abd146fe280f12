#include "LauncherSettings.h"

#include <cstdlib>

#include "StdAPI.h"

int CLauncherSettings::ReadSplash(const char* iniPath)
{
    // A missing key reads as "null", which strtol turns into 0 like any
    // other text without digits.
    std::string text = CStdAPI::GetIniString("sys", "splash", iniPath);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string CLauncherSettings::FilePath()
{
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    return std::string(folder) + "QuorixConf.ini";
}
