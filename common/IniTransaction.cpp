#include "IniTransaction.h"

#include <cstring>
#include <string>

#include "ScopedHandle.h"

namespace {

enum ReadResult { READ_OK, READ_MISSING, READ_FAILED };

ReadResult ReadWholeFile(const std::string& path, std::string* bytesOut)
{
    CScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? READ_MISSING : READ_FAILED;
    }
    LARGE_INTEGER size = {};
    // Settings files are a few kilobytes; anything past 64 MB is not one.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (64 << 20))
        return READ_FAILED;
    bytesOut->assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!bytesOut->empty() &&
        (!ReadFile(file.get(), &(*bytesOut)[0], static_cast<DWORD>(bytesOut->size()), &got, nullptr) ||
         got != bytesOut->size()))
        return READ_FAILED;
    return READ_OK;
}

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A last line without a line break is whole when it is a comment, a
// "[section]" or a "key=value" with a value.
bool WholeLastLine(const std::string& fragment)
{
    std::string line = Trimmed(fragment);
    if (line.empty() || line[0] == ';' || line[0] == '#')
        return true;
    if (line[0] == '[')
        return line.find(']') != std::string::npos;
    size_t equals = line.find('=');
    return equals != std::string::npos && equals + 1 < line.size();
}

int LineOf(const std::string& bytes, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
        line += bytes[i] == '\n';
    return line;
}

// The check of the bytes, and how many leading bytes are sound (the whole
// file, or everything before the damaged line).
IniFileCheck Inspect(const std::string& bytes, size_t* soundBytesOut)
{
    IniFileCheck check;
    check.condition = INI_FILE_SOUND;
    *soundBytesOut = bytes.size();
    if (bytes.empty()) {
        check.condition = INI_FILE_DAMAGED;
        check.line = 1;
        return check;
    }
    // A UTF-16 file (with its byte-order mark) is full of NUL bytes by
    // nature; the profile functions read it, so leave it be.
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return check;
    size_t end = bytes.find('\0');
    if (end == std::string::npos)
        end = bytes.size();
    size_t lastBreak = bytes.rfind('\n', end == 0 ? 0 : end - 1);
    size_t lineStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    if (end < bytes.size() || !WholeLastLine(bytes.substr(lineStart, end - lineStart))) {
        check.condition = INI_FILE_DAMAGED;
        check.line = LineOf(bytes, lineStart);
        *soundBytesOut = lineStart;
    }
    return check;
}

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

// "<file name>.~<process id>-<n>.tmp": the working files of one settings file.
const char kWorkMark[] = ".~";
const char kWorkExtension[] = ".tmp";
const int kMaxWorkFilesPerProcess = 1000;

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
    if (name.size() <= prefix.size() + extension || _strnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0 ||
        _stricmp(name.c_str() + name.size() - extension, kWorkExtension) != 0)
        return false;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - extension);
    const size_t dash = middle.find('-');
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
        return GetLastError() != ERROR_INVALID_PARAMETER;   // no such process
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace

CIniTransaction::CIniTransaction(const char* iniPath) : m_target(iniPath ? iniPath : "")
{
    if (!MakeWorkFile())
        m_work.clear();
}

CIniTransaction::~CIniTransaction()
{
    if (!m_work.empty())
        DeleteFileA(m_work.c_str());
}

// The working file starts as the sound part of the file: the line a cut
// write left behind is dropped, so that the next reader finds whole lines.
bool CIniTransaction::MakeWorkFile()
{
    if (m_target.empty())
        return false;
    std::string bytes;
    ReadResult read = ReadWholeFile(m_target, &bytes);
    if (read == READ_FAILED)
        return false;  // never replace a file whose content we could not take over
    size_t sound = 0;
    if (read == READ_OK)
        Inspect(bytes, &sound);
    bytes.resize(sound);
    const DWORD processId = GetCurrentProcessId();
    for (int n = 0; n < kMaxWorkFilesPerProcess; ++n) {
        const std::string work = WorkFileName(m_target, processId, n);
        // CREATE_NEW: a working file of this process still open elsewhere
        // (a nested transaction) keeps its name.
        CScopedHandle file(CreateFileA(work.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
        if (!file) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            return false;
        }
        DWORD written = 0;
        if (bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                        nullptr) &&
                              written == bytes.size())) {
            m_work = work;
            return true;
        }
        file.reset();
        DeleteFileA(work.c_str());
        return false;
    }
    return false;
}

bool CIniTransaction::Write(const char* section, const char* key, const char* value)
{
    if (m_work.empty() || m_committed || !WritePrivateProfileStringA(section, key, value, m_work.c_str())) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CIniTransaction::Commit()
{
    if (m_work.empty() || m_committed || m_failed)
        return false;
    // The profile functions may keep a file cached: write it out before the
    // file changes its name.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_work.c_str());
    {
        CScopedHandle file(CreateFileA(m_work.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !FlushFileBuffers(file.get()))
            return false;
    }
    // A read-only settings file is the user's "do not change": keep it.
    DWORD attributes = GetFileAttributesA(m_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    if (!MoveFileExA(m_work.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    m_work.clear();
    m_committed = true;
    // Drop any cached copy of the replaced file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_target.c_str());
    return true;
}

bool CIniTransaction::WriteOne(const char* iniPath, const char* section, const char* key, const char* value)
{
    CIniTransaction ini(iniPath);
    return ini.Write(section, key, value) && ini.Commit();
}

IniFileCheck CIniTransaction::Check(const char* iniPath)
{
    std::string bytes;
    IniFileCheck check;
    if (!iniPath || ReadWholeFile(iniPath, &bytes) != READ_OK)
        return check;  // missing (or unreadable: every key reads as missing)
    size_t sound = 0;
    return Inspect(bytes, &sound);
}

int CIniTransaction::RemoveStaleWorkFiles(const char* iniPath)
{
    if (!iniPath || !*iniPath)
        return 0;
    const std::string target = iniPath;
    const std::string folder = FolderOf(target);
    const std::string targetName = NameOf(target);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((target + kWorkMark + "*" + kWorkExtension).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        DWORD writer = 0;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !ParseWorkFileName(found.cFileName, targetName, &writer) || IsProcessRunning(writer))
            continue;
        if (DeleteFileA((folder + "\\" + found.cFileName).c_str()))
            ++removed;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return removed;
}
