#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TestSupport.h"

// A copy of the program folder in a temp folder: the running test program,
// every DLL beside it and the res\ tree, less the files a test leaves out.
// Tests that write the settings files, or need a library to be missing, run
// there (as a child process of the copied test program), so the shared
// program folder stays as it is for the other test programs.
class ProgramCopy {
public:
    explicit ProgramCopy(const std::vector<std::string>& leaveOut = {});
    // Only the running test program: the test copies in what it wants.
    struct ProgramOnly {};
    explicit ProgramCopy(ProgramOnly);

    const std::string& path() const { return m_folder.path(); }
    std::string File(const std::string& name) const { return m_folder.File(name); }
    void Write(const std::string& name, const std::string& content) const { m_folder.Write(name, content); }
    bool Copy(const std::string& fromProgramFolder, const std::string& to) const;
    void Remove(const std::string& name) const;
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const;
    // A key of an ini file of the copy ("" when missing).
    std::string Ini(const std::string& file, const std::string& section, const std::string& key) const;

    // Runs the copied test program in child mode; its exit code.
    int RunChild(const std::string& name, const std::vector<std::string>& args = {},
                 DWORD timeoutMs = 30000) const;

private:
    void CopyTree(const std::string& from, const std::string& to, bool top,
                  const std::vector<std::string>& leaveOut) const;

    wbtest::TempFolder m_folder;
    std::string m_program;  // file name of the copied test program
};
