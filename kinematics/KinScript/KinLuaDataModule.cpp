/*
 * Loads KinLuaData.dll from the program folder on the first Opener call, keeps the handle for
 * later calls, and frees it in the destructor.
 */
#include "KinLuaDataModule.h"

CKinLuaDataModule::CKinLuaDataModule(const std::string& programFolderIn)
    : m_path(programFolderIn + kModuleName + ".dll")
{
}

CKinLuaDataModule::~CKinLuaDataModule()
{
    if (m_module)
        FreeLibrary(m_module);
}

lua_CFunction CKinLuaDataModule::Opener()
{
    // A failed load leaves m_module null, so the next call tries again.
    if (!m_module)
        m_module = LoadLibraryExA(m_path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m_module)
        return nullptr;
    const std::string opener = std::string("luaopen_") + kModuleName;
    return reinterpret_cast<lua_CFunction>(reinterpret_cast<void*>(GetProcAddress(m_module, opener.c_str())));
}
