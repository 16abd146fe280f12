/*
 * Fills a TempFolder with a copy of the running test program and, for the full copy, the DLLs, the
 * other executables and the res tree of the program folder. Tests can then write, read and delete
 * files there and run the copy in child mode. CopyTree recurses with top false below the first
 * level, where every file and folder is taken. The leaveOut names are relative to the copy's root
 * and compared without regard to case.
 */
#include "ProgramCopy.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ProgramCopy::ProgramCopy(ProgramOnly)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string full = self;
    // Keeps only the file name after the last slash or backslash, so "a\b\t.exe" gives "t.exe".
    m_program = full.substr(full.find_last_of("\\/") + 1);
    CopyFileA(full.c_str(), File(m_program).c_str(), FALSE);
}

ProgramCopy::ProgramCopy(const std::vector<std::string>& leaveOut) : ProgramCopy(ProgramOnly{})
{
    CopyTree(wbtest::ProgramFolder(), path(), true, leaveOut);
}

void ProgramCopy::CopyTree(const std::string& from, const std::string& to, bool top,
                           const std::vector<std::string>& leaveOut) const
{
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((from + "*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = fd.cFileName;
        if (name == "." || name == "..")
            continue;
        // The path relative to the copy's root, for example "res\img\a.bmp" below res. This is
        // what the leaveOut entries are matched against.
        std::string rel = to.substr(path().size()) + name;
        bool skipped = std::any_of(leaveOut.begin(), leaveOut.end(),
                                   [&](const std::string& s) { return Lower(s) == Lower(rel); });
        if (skipped)
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // At the top level only res is descended into; below it, every folder is copied.
            if (top && name != "res")
                continue;
            CreateDirectoryA((to + name).c_str(), nullptr);
            CopyTree(from + name + "\\", to + name + "\\", false, leaveOut);
        } else if (!top || EndsWith(Lower(name), ".dll") ||
                   (EndsWith(Lower(name), ".exe") && name.find("_tests") == std::string::npos)) {
            // At the top level only .dll files, and .exe files without "_tests" in their name, are
            // copied, so other test programs stay behind. Files deeper down are all copied.
            CopyFileA((from + name).c_str(), (to + name).c_str(), FALSE);
        }
    } while (FindNextFileA(find, &fd));
    FindClose(find);
}

bool ProgramCopy::Copy(const std::string& fromProgramFolder, const std::string& to) const
{
    // The source is relative to the real program folder and the target to the copy.
    return CopyFileA((wbtest::ProgramFolder() + fromProgramFolder).c_str(), File(to).c_str(), FALSE) != 0;
}

void ProgramCopy::Remove(const std::string& name) const
{
    DeleteFileA(File(name).c_str());
}

bool ProgramCopy::Exists(const std::string& name) const
{
    return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramCopy::Read(const std::string& name) const
{
    return wbtest::FileBytes(File(name));
}

std::string ProgramCopy::Ini(const std::string& file, const std::string& section, const std::string& key) const
{
    char value[512] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, File(file).c_str());
    return value;
}

// Runs the copied program, not the original, so its child mode finds the copy's files beside it.
// Each argument is wrapped in quotes so that arguments with spaces arrive whole.
int ProgramCopy::RunChild(const std::string& name, const std::vector<std::string>& args, DWORD timeoutMs) const
{
    std::string exe = File(m_program);
    std::string cmd = "\"" + exe + "\" --child " + name;
    for (const auto& a : args)
        cmd += " \"" + a + "\"";
    return wbtest::RunProgram(exe, cmd, timeoutMs);
}
