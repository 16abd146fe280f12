#pragma once
// Rewriting a file so that it is never left half written.
//
// Writing a file in place leaves it cut short when the process is killed
// or the disk fills up during the write. The new content goes instead to a
// working file in the same folder (so that the last step is a rename within
// one volume); once it is whole and flushed, Commit replaces the file by it
// in one step (MoveFileEx with REPLACE_EXISTING and WRITE_THROUGH). Until
// then the file stays as it was; a working file that is not committed is
// removed with the object.
//
// The working file is named after the file and the writing process:
// "<file name>.~<process id>-<n>.tmp" beside the file, so that one a killed
// writer left behind is known for what it is and can be removed later
// (RemoveStale).
//
// The settings writer (CIniTransaction) and the program editor's save go
// through here.
#include <windows.h>

#include <string>

class CWorkFile {
public:
    // Makes an empty working file beside `targetPath`.
    explicit CWorkFile(const char* targetPath);
    ~CWorkFile();
    CWorkFile(const CWorkFile&) = delete;
    CWorkFile& operator=(const CWorkFile&) = delete;

    // The working file; empty when it could not be made, and after Commit.
    const std::string& Path() const { return m_path; }
    const std::string& TargetPath() const { return m_target; }

    // Replaces the working file's content with `bytes`.
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    bool Write(const char* bytes, size_t size);

    // Replaces the file by the working file. true when the file now holds
    // the working file's content; false with the file as it was, also when
    // it is read-only (a read-only file is the user's "do not change").
    bool Commit();

    // The system error of the step that failed (ERROR_FILE_READ_ONLY for a
    // read-only file), or 0.
    DWORD LastError() const { return m_error; }

    // Removes the working files of `targetPath` that no live process
    // writes: those of a process that has ended (killed during a write).
    // Files of a process still running, this one included, are left alone,
    // as is every file not named as a working file of `targetPath`. The
    // number removed.
    static int RemoveStale(const char* targetPath);

private:
    std::string m_target;
    std::string m_path;
    DWORD m_error = 0;
};
