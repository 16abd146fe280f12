/*
 * Replaces a target file by way of a working file in the same folder. The constructor reserves a
 * unique name, each Write fills that file anew, and Commit flushes it and moves it over the
 * target. A working file that was never committed is deleted by the destructor, and RemoveStale
 * deletes those left by processes that no longer run. m_error keeps the last Win32 error of a
 * failed step.
 */
#include "WorkFile.h"

#include <algorithm>
#include <cstring>

#include "ScopedHandle.h"

namespace {

// Without a separator the folder is "."; for example, "cfg\\app.ini" gives "cfg".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<file name>.~<process id>-<n>.tmp": the working files of one file.
const char kWorkMark[] = ".~";
const char kWorkExtension[] = ".tmp";
const int kMaxWorkFilesPerProcess = 1000;

// For example, "C:\\cfg\\app.ini" with process 4321 and n 0 gives "C:\\cfg\\app.ini.~4321-0.tmp".
std::string WorkFileName(const std::string& target, DWORD processId, int n)
{
    return target + kWorkMark + std::to_string(processId) + "-" + std::to_string(n) + kWorkExtension;
}

// The writer's process id of a working file name of `targetName`; false
// when the name is not one.
bool ParseWorkFileName(const std::string& name, const std::string& targetName, DWORD* processIdOut)
{
    const std::string prefix = targetName + kWorkMark;
    const size_t extension = sizeof kWorkExtension - 1;
    // Prefix and extension compare without case; the strict size test leaves at least one
    // character between them.
    if (name.size() <= prefix.size() + extension || _strnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0 ||
        _stricmp(name.c_str() + name.size() - extension, kWorkExtension) != 0)
        return false;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - extension);
    const size_t dash = middle.find('-');
    // Accepts only digits, one dash and more digits, with at most 10 id digits, so stoull never
    // throws and the range test catches the rest. "4321-0" passes with id 4321; "-0", "4321-" and
    // "1-2-3" fail.
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() ||
        middle.find_first_not_of("0123456789-") != std::string::npos || middle.find('-', dash + 1) != std::string::npos ||
        dash > 10)
        return false;
    const unsigned long long id = std::stoull(middle.substr(0, dash));
    if (id > 0xFFFFFFFFull)
        return false;
    *processIdOut = static_cast<DWORD>(id);
    return true;
}

// Whether a process of that id runs. A process we may not open (another
// user's) counts as running: its file is left alone.
bool IsProcessRunning(DWORD processId)
{
    CScopedHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    // A process that has ended is signalled, so only a timeout means it still runs.
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace

CWorkFile::CWorkFile(const char* targetPath) : m_target(targetPath ? targetPath : "")
{
    if (m_target.empty()) {
        m_error = ERROR_INVALID_NAME;
        return;
    }
    const DWORD processId = GetCurrentProcessId();
    // Tries names 0 to 999, and an error other than "exists" ends the search at once. When all
    // 1000 exist, m_path stays empty and m_error holds the last exists error.
    for (int n = 0; n < kMaxWorkFilesPerProcess; ++n) {
        const std::string work = WorkFileName(m_target, processId, n);
        // CREATE_NEW: a working file of this process still in use (a nested
        // transaction, a save during a settings write) keeps its name.
        CScopedHandle file(CreateFileA(work.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
        // The empty file stays on disk and holds the name; the handle is closed at the end of this
        // scope.
        if (file) {
            m_path = work;
            return;
        }
        m_error = GetLastError();
        if (m_error != ERROR_FILE_EXISTS && m_error != ERROR_ALREADY_EXISTS)
            return;
    }
}

CWorkFile::~CWorkFile()
{
    if (!m_path.empty())
        DeleteFileA(m_path.c_str());
}

bool CWorkFile::Write(const char* bytes, size_t size)
{
    if (m_path.empty())
        return false;
    // CREATE_ALWAYS truncates, so each Write replaces what an earlier one wrote instead of
    // appending.
    CScopedHandle file(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
    if (!file) {
        m_error = GetLastError();
        return false;
    }
    // In pieces: one WriteFile takes at most 4 GB.
    const size_t kPiece = 1 << 24;
    for (size_t done = 0; done < size;) {
        // Writes in 16 MB pieces, so 40 MB goes as 16, 16 and 8 MB.
        DWORD piece = static_cast<DWORD>(std::min(kPiece, size - done));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes + done, piece, &written, nullptr) || written != piece) {
            // A short write may leave no error code, so ERROR_WRITE_FAULT is kept instead.
            m_error = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
            return false;
        }
        done += piece;
    }
    return true;
}

bool CWorkFile::Commit()
{
    if (m_path.empty())
        return false;
    {
        // Opened again only to flush the data to disk; the inner scope closes the handle before
        // the move.
        CScopedHandle file(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !FlushFileBuffers(file.get())) {
            m_error = GetLastError();
            return false;
        }
    }
    DWORD attributes = GetFileAttributesA(m_target.c_str());
    // A missing target is simply created by the move, while a read-only one is refused before
    // anything moves.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        m_error = ERROR_FILE_READ_ONLY;
        return false;
    }
    if (!MoveFileExA(m_path.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        m_error = GetLastError();
        return false;
    }
    // After the move m_path names no file, so it is cleared and the destructor has nothing to
    // delete.
    m_path.clear();
    m_error = 0;
    return true;
}

int CWorkFile::RemoveStale(const char* targetPath)
{
    if (!targetPath || !*targetPath)
        return 0;
    const std::string target = targetPath;
    const std::string folder = FolderOf(target);
    const std::string targetName = NameOf(target);
    WIN32_FIND_DATAA found;
    // Searches the target's own folder. The wildcard matches more than working names, so each hit
    // is parsed again. The calling process's own working files are left, since its id runs.
    HANDLE search = FindFirstFileA((target + kWorkMark + "*" + kWorkExtension).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        DWORD writer = 0;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !ParseWorkFileName(found.cFileName, targetName, &writer) || IsProcessRunning(writer))
            continue;
        // cFileName holds only the name, so the folder is joined back on.
        if (DeleteFileA((folder + "\\" + found.cFileName).c_str()))
            ++removed;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Counts only files actually deleted; a delete that fails is passed over.
    return removed;
}
