#pragma once
#include <string>

// "lua.ini" in a folder (the host program's): section [script], key name,
// the Lua script that KinScript runs on every joint move. Read afresh on
// every call, so a user can change the script while the host runs.
class CLuaIni {
public:
    enum Result {
        kScriptReady = 0,   // scriptPathOut names an existing script file
        kNoIni = 1,         // no "lua.ini" in the folder
        kNoScript = 2,      // name empty or naming no existing file
        kNameTooShort = 3,  // name of 4 characters or fewer: nothing runs
    };

    // folderIn ends in a backslash.
    explicit CLuaIni(std::string folderIn);

    // Finds the script the ini names; a relative name is taken from the
    // folder, never from the current directory.
    Result FindScript(std::string& scriptPathOut) const;

    // Folder of the process's executable, ending in a backslash.
    static std::string HostProgramFolder();

private:
    std::string ReadScriptName(const std::string& iniPath) const;
    std::string ResolveAgainstFolder(const std::string& name) const;

    std::string m_folder;
};
