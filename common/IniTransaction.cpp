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

}  // namespace

CIniTransaction::CIniTransaction(const char* iniPath) : m_target(iniPath ? iniPath : "")
{
    MakeWorkFile();
}

CIniTransaction::~CIniTransaction() = default;

const std::string& CIniTransaction::WorkFile() const
{
    static const std::string kNone;
    return m_work ? m_work->Path() : kNone;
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
    auto work = std::make_unique<CWorkFile>(m_target.c_str());
    if (!work->Write(bytes))
        return false;
    m_work = std::move(work);
    return true;
}

bool CIniTransaction::Write(const char* section, const char* key, const char* value)
{
    if (WorkFile().empty() || m_committed || !WritePrivateProfileStringA(section, key, value, WorkFile().c_str())) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CIniTransaction::Commit()
{
    if (WorkFile().empty() || m_committed || m_failed)
        return false;
    // The profile functions may keep a file cached: write it out before the
    // file changes its name.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, WorkFile().c_str());
    if (!m_work->Commit())
        return false;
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
    return CWorkFile::RemoveStale(iniPath);
}
