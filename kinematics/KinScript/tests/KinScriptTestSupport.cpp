#include "KinScriptTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kinscripttest {

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(out.good()) << path;
}

std::string MarkerScript(const std::string& marker, const std::string& text)
{
    return "local f = assert(io.open([[" + marker + "]], 'a'))\n"
           "f:write('" + text + "')\n"
           "f:close()\n";
}

LuaIniFile::LuaIniFile() : m_path(wbtest::ProgramFolder() + "lua.ini")
{
    const DWORD attributes = GetFileAttributesA(m_path.c_str());
    m_existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (m_existed)
        m_saved = ReadWholeFile(m_path);
}

LuaIniFile::~LuaIniFile()
{
    if (m_existed)
        WriteWholeFile(m_path, m_saved);
    else
        Remove();
}

void LuaIniFile::Write(const std::string& content) const { WriteWholeFile(m_path, content); }

void LuaIniFile::Remove() const { DeleteFileA(m_path.c_str()); }

ProgramFolderFile::ProgramFolderFile(const std::string& name, const std::string& content)
    : m_path(wbtest::ProgramFolder() + name)
{
    WriteWholeFile(m_path, content);
}

ProgramFolderFile::~ProgramFolderFile() { DeleteFileA(m_path.c_str()); }

namespace {
using MoveFn = int (*)(int, int, float);
using ExecuteFn = int (*)();
const int kChainArm = 20;
}  // namespace

KinScriptLibrary::KinScriptLibrary(const std::string& fileName)
    : m_module(LoadLibraryA((wbtest::ProgramFolder() + fileName).c_str()))
{
    EXPECT_NE(nullptr, m_module) << fileName << ", error " << GetLastError();
}

KinScriptLibrary::~KinScriptLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}

int KinScriptLibrary::Move() const
{
    auto move = reinterpret_cast<MoveFn>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "realtime_position")));
    EXPECT_NE(nullptr, move);
    return move ? move(kChainArm, 1, 5.0f) : -1;
}

int KinScriptLibrary::Execute() const
{
    auto execute = reinterpret_cast<ExecuteFn>(
        reinterpret_cast<void*>(GetProcAddress(m_module, "execute_lua_script")));
    EXPECT_NE(nullptr, execute);
    return execute ? execute() : -1;
}

}  // namespace kinscripttest
