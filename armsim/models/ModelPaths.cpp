/*
 * Builds and checks the paths that model lists use. A joined name is resolved with
 * GetFullPathNameA and kept only when it still begins with the resolved root folder. The program
 * and data folders both come from the executable's directory.
 */
#include "ModelPaths.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "StdAPI.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

bool JoinInsideFolder(const char* folder, const char* relative, char* out, size_t outBytes,
                      const char* root)
{
    if (outBytes == 0)
        return false;
    out[0] = '\0';
    if (folder == nullptr || relative == nullptr || relative[0] == '\0')
        return false;
    // A leading slash or backslash, or any colon, marks a name as absolute, drive-relative or a
    // device, and none of these is joined.
    if (IsSeparator(relative[0]) || std::strchr(relative, ':') != nullptr)
        return false;
    const std::string joined = std::string(folder) + relative;
    char full[MAX_PATH];
    char* filePart = nullptr;
    const DWORD n = GetFullPathNameA(joined.c_str(), MAX_PATH, full, &filePart);
    if (n == 0 || n >= MAX_PATH)
        return false;
    char folderFull[MAX_PATH];
    const DWORD m = GetFullPathNameA(root ? root : folder, MAX_PATH, folderFull, nullptr);
    if (m == 0 || m >= MAX_PATH)
        return false;
    const size_t folderLength = std::strlen(folderFull);
    // The root must end in a separator so that the prefix test cannot accept a sibling folder,
    // such as C:\ab\x under root C:\a.
    if (folderLength == 0 || !IsSeparator(folderFull[folderLength - 1]))
        return false;
    // A result no longer than the root (the root itself) fails, and the prefix compare ignores
    // case as Windows paths do.
    if (n <= folderLength || _strnicmp(full, folderFull, folderLength) != 0)
        return false;
    if (n >= outBytes)
        return false;
    std::memcpy(out, full, n + 1);
    return true;
}

void GetProgramFolder(char* out, size_t outBytes)
{
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    std::strncpy(out, folder, outBytes - 1);
    out[outBytes - 1] = '\0';
}

void GetDataFolder(char* out, size_t outBytes)
{
    char folder[kStdPathBytes] = {};
    CStdAPI::GetExeDirectory(folder);
    const std::string data = std::string(folder) + "data\\";
    std::strncpy(out, data.c_str(), outBytes - 1);
    out[outBytes - 1] = '\0';
}

void FolderOfPath(const char* path, char* out, size_t outBytes)
{
    if (outBytes == 0)
        return;
    out[0] = '\0';
    if (path == nullptr)
        return;
    size_t cut = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        if (IsSeparator(path[i]))
            cut = i + 1;
    }
    if (cut >= outBytes)
        return;
    std::memcpy(out, path, cut);
    out[cut] = '\0';
}
