#include "LuaIni.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

const char kIniName[] = "lua.ini";
const char kSection[] = "script";
const char kKey[] = "name";
const DWORD kNameBufferSize = 260;
// Names of this length or shorter run nothing, even when the file exists.
const size_t kShortestIgnoredName = 4;

bool IsExistingFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "C:\x", "C:x", "\x", "\\server\x" and the same with slashes do not depend
// on the program folder; anything else is relative to it.
bool IsAnchoredPath(const std::string& path)
{
    if (!path.empty() && (path[0] == '\\' || path[0] == '/'))
        return true;
    return path.size() >= 2 && path[1] == ':';
}

}  // namespace

CLuaIni::CLuaIni(std::string folderIn) : m_folder(std::move(folderIn)) {}

CLuaIni::Result CLuaIni::FindScript(std::string& scriptPathOut) const
{
    const std::string iniPath = m_folder + kIniName;
    if (!IsExistingFile(iniPath))
        return kNoIni;
    const std::string name = ReadScriptName(iniPath);
    if (name.empty())
        return kNoScript;
    const std::string scriptPath = ResolveAgainstFolder(name);
    if (!IsExistingFile(scriptPath))
        return kNoScript;
    if (name.size() <= kShortestIgnoredName)
        return kNameTooShort;
    scriptPathOut = scriptPath;
    return kScriptReady;
}

std::string CLuaIni::HostProgramFolder()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return std::string();
        if (length < path.size())
            break;
        path.resize(path.size() * 2);  // truncated: a deep program folder
    }
    std::string folder(path.data());
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string CLuaIni::ReadScriptName(const std::string& iniPath) const
{
    char name[kNameBufferSize] = {};
    GetPrivateProfileStringA(kSection, kKey, "", name, kNameBufferSize, iniPath.c_str());
    return name;
}

std::string CLuaIni::ResolveAgainstFolder(const std::string& name) const
{
    return IsAnchoredPath(name) ? name : m_folder + name;
}
