#pragma once
#include <windows.h>

#include <lua.hpp>

#include <string>

// KinLuaData.dll of the program folder, the one C module a script may
// require: loaded by full path on the first require of a run and freed by
// the destructor, which the runner reaches only after the Lua state that
// holds the module's functions is closed.
class CKinLuaDataModule {
public:
    static constexpr const char* kModuleName = "KinLuaData";

    // programFolderIn ends in a backslash.
    explicit CKinLuaDataModule(const std::string& programFolderIn);
    ~CKinLuaDataModule();
    CKinLuaDataModule(const CKinLuaDataModule&) = delete;
    CKinLuaDataModule& operator=(const CKinLuaDataModule&) = delete;

    // luaopen_KinLuaData, or null when the library or its opener is missing.
    lua_CFunction Opener();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    HMODULE m_module = nullptr;
};
