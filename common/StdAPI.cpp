/*
 * Wraps Win32 and C runtime calls behind fixed-size buffers: ini reads and writes, the program's
 * folder and base name, file size and contents, folder creation and removal, a named-mutex
 * single-instance test and ASCII text helpers. Path and name inputs and outputs are cut with
 * CopyCut so each copied string is NUL-terminated. The file readers measure with 64-bit seeks and
 * turn sizes past an int into -1. The functions share no state; IsAlreadyRunning leaves one mutex
 * handle open for the life of the process.
 */
#include "StdAPI.h"

#include <windows.h>

#include "ScopedHandle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <io.h>

namespace {

// Bounded copy into a fixed buffer, always NUL-terminated.
void CopyCut(char* out, size_t outBytes, const char* in)
{
    // A null input becomes an empty string; longer text is cut to outBytes - 1 characters.
    std::snprintf(out, outBytes, "%s", in ? in : "");
}

std::string ExePath()
{
    // Zero-filled so the string read back ends inside the buffer.
    char path[kStdPathBytes] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

// RAII for a FILE*.
class CFileCloser {
public:
    explicit CFileCloser(FILE* file) : m_file(file) {}
    ~CFileCloser()
    {
        if (m_file)
            std::fclose(m_file);
    }
    CFileCloser(const CFileCloser&) = delete;
    CFileCloser& operator=(const CFileCloser&) = delete;
    FILE* get() const { return m_file; }

private:
    FILE* m_file;
};

// Size of an open file, -1 when it cannot be taken or does not fit an int.
int SizeOf(FILE* file)
{
    // Seeks and tells in 64 bits so a file of 2 GB or more is seen as such and rejected, instead
    // of wrapping to a wrong int. The rewind puts the next fread at byte 0.
    if (_fseeki64(file, 0, SEEK_END) != 0)
        return -1;
    long long size = _ftelli64(file);
    if (size < 0 || size > 0x7FFFFFFF || _fseeki64(file, 0, SEEK_SET) != 0)
        return -1;
    return static_cast<int>(size);
}

}  // namespace

int CStdAPI::GetTextLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

std::string CStdAPI::GetProfileText(const char* section, const char* key, const char* iniFile)
{
    // Null section, key or file reach the profile call as empty strings, cut to 79, 79 and 259
    // characters.
    char sectionCopy[80], keyCopy[80], file[kStdPathBytes], value[kStdPathBytes] = {};
    CopyCut(sectionCopy, sizeof sectionCopy, section);
    CopyCut(keyCopy, sizeof keyCopy, key);
    CopyCut(file, sizeof file, iniFile);
    DWORD n = GetPrivateProfileStringA(sectionCopy, keyCopy, "", value, sizeof value, file);
    // A stored empty value and a missing key both give n == 0, so both come back as "null".
    return n == 0 ? std::string("null") : std::string(value);
}

std::string CStdAPI::GetIniString(const char* section, const char* key, const char* iniFile)
{
    return GetProfileText(section, key, iniFile);
}

int CStdAPI::WriteProfileText(const char* section, const char* key, const char* value,
                              const char* iniFile)
{
    // The API's result is dropped; 0 is returned whether or not the write succeeded.
    WritePrivateProfileStringA(section, key, value, iniFile);
    return 0;
}

int CStdAPI::FileExists(const char* path)
{
    // Mode 0 of _access tests existence only, so folders count as well as files.
    return path && _access(path, 0) == 0 ? 1 : 0;
}

int CStdAPI::CreateFolder(const char* path, int mode)
{
    bool exists = FileExists(path) == 1;
    // CreateDirectoryA makes only the last folder of the path, and mode 1 returns 1 even when that
    // fails.
    if (mode == 1) {
        if (!exists)
            CreateDirectoryA(path, nullptr);
        return 1;
    }
    if (mode == 2)
        return exists && RemoveDirectoryA(path) ? 1 : 0;
    return exists ? 1 : 0;
}

int CStdAPI::GetExeDirectory(char* out)
{
    std::string path = ExePath();
    // find_last_of gives npos when there is no separator, and npos + 1 wraps to 0, giving an empty
    // folder that becomes "\\". For example, "C:\\App\\run.exe" gives "C:\\App\\".
    std::string folder = path.substr(0, path.find_last_of("\\/") + 1);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    CreateFolder(folder.c_str(), 1);
    CopyCut(out, kStdPathBytes, folder.c_str());
    return 0;
}

int CStdAPI::ReadFileBytes(const char* path, int capacity, void* buffer)
{
    // A zero capacity with a null buffer passes and reads nothing.
    if (!path || capacity < 0 || (capacity > 0 && !buffer))
        return -1;
    CFileCloser file(std::fopen(path, "rb"));
    if (!file.get())
        return -1;
    int size = SizeOf(file.get());
    if (size < 0)
        return -1;
    // A 1000-byte file with capacity 512 reads 512 bytes; fread may return fewer if reading fails
    // part way.
    size_t wanted = static_cast<size_t>(size < capacity ? size : capacity);
    return static_cast<int>(std::fread(buffer, 1, wanted, file.get()));
}

int CStdAPI::GetFileLength(const char* path)
{
    if (!path)
        return -1;
    CFileCloser file(std::fopen(path, "rb"));
    return file.get() ? SizeOf(file.get()) : -1;
}

int CStdAPI::MakeUpper(char* text)
{
    // The p check in the condition makes a null text a no-op; only ASCII letters change.
    for (char* p = text; p && *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    return 0;
}

int CStdAPI::GetExeBaseName(char* out)
{
    std::string path = ExePath();
    // ':' also counts as a separator, and npos + 1 wraps to 0 so a bare name is kept whole. Only
    // the last extension goes: "tool.v2.exe" gives "tool.v2".
    std::string name = path.substr(path.find_last_of("\\/:") + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.size() > static_cast<size_t>(kExeBaseNameMax))
        name.erase(kExeBaseNameMax);
    CopyCut(out, kExeBaseNameMax + 1, name.c_str());
    return static_cast<int>(name.size());
}

int CStdAPI::IsAlreadyRunning()
{
    // "Global\" (7) + at most 120 name characters + NUL fit the 128 bytes.
    char base[kExeBaseNameMax + 1];
    GetExeBaseName(base);
    char name[128];
    std::snprintf(name, sizeof name, "Global\\%s", base);
    // Requests initial ownership; when the name already exists, the call still returns a handle to
    // the existing mutex.
    CScopedHandle mutex(CreateMutexA(nullptr, TRUE, name));
    // Read at once, before another call can overwrite the last error.
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) {
        // A refused instance lets go of the name at once: kept open while its
        // error box shows, it would keep the name alive after the running
        // instance ends, and every later start would be refused too.
        return 1;
    }
    // The handle stays open until the process ends: it keeps the name taken.
    if (mutex)
        ReleaseMutex(mutex.release());
    return 0;
}

int CStdAPI::ClassifyNumber(const char* text)
{
    if (!text)
        return NUMBER_NONE;
    int signs = 0, dots = 0, digits = 0, hexLetters = 0, xs = 0;
    // Any character outside + - . 0-9 A-F X, lowercase letters included, rejects the text at once.
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == '+' || c == '-')
            ++signs;
        else if (c == '.')
            ++dots;
        else if (c >= '0' && c <= '9')
            ++digits;
        else if (c >= 'A' && c <= 'F')
            ++hexLetters;
        else if (c == 'X')
            ++xs;
        else
            return NUMBER_NONE;
    }
    // Traces: "+" has no digit and gives 0; "-1.5" gives 3; "2.5" gives 2; "0X1F" gives 16. "12X"
    // fails the text[1] test and gives 0, and "1A" has a hex letter but no X, so it also gives 0.
    if (digits == 0)
        return NUMBER_NONE;
    if (signs > 0)
        return signs == 1 && xs == 0 && hexLetters == 0 && dots <= 1 ? NUMBER_SIGNED : NUMBER_NONE;
    if (dots > 0)
        return dots == 1 && xs == 0 && hexLetters == 0 ? NUMBER_UNSIGNED_DECIMAL : NUMBER_NONE;
    if (xs > 0)
        return xs == 1 && text[1] == 'X' ? NUMBER_HEX : NUMBER_NONE;
    return hexLetters == 0 ? NUMBER_UNSIGNED_INT : NUMBER_NONE;
}

int CStdAPI::TrimLeft(const char* in, char* out)
{
    if (!out)
        return 0;
    if (!in) {
        out[0] = '\0';
        return 0;
    }
    // Only the blank 0x20 is skipped; memmove of len + 1 bytes carries the NUL and tolerates in ==
    // out.
    while (*in == ' ')
        ++in;
    size_t len = std::strlen(in);
    std::memmove(out, in, len + 1);
    return static_cast<int>(len);
}

int CStdAPI::TrimRight(const char* in, char* out)
{
    if (!out)
        return 0;
    // A null in yields an empty out and 0.
    size_t len = in ? std::strlen(in) : 0;
    while (len > 0 && in[len - 1] == ' ')
        --len;
    if (len > 0)
        std::memmove(out, in, len);
    out[len] = '\0';
    return static_cast<int>(len);
}
