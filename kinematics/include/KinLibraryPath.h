#pragma once
// Where a kinematics library may come from. For the simulator the name comes
// from a robot model (its own library) or is "KinSolver.dll"; either way it
// is looked for in the program folder only, by full path, never through the
// search path (current folder, PATH), so a model file cannot make the
// simulator run code from elsewhere. KinBridge itself also serves outside
// programs, which name a library by full path.
#include "KineticBlock.h"

#include <windows.h>

#include <cstring>

// Folder of the running program, ending in a backslash; false when it does
// not fit MAX_PATH.
inline bool KinProgramFolder(char (&folderOut)[MAX_PATH])
{
    char module[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return false;
    char* filePart = nullptr;
    const DWORD full = GetFullPathNameA(module, MAX_PATH, folderOut, &filePart);
    if (full == 0 || full >= MAX_PATH || filePart == nullptr)
        return false;
    *filePart = '\0';
    return true;
}

// Full path of the library `name`: a bare file name in the program folder, or
// a path (absolute, or relative to the program folder) that names a file
// directly in the program folder. A null or empty name, one without a NUL in
// its first kKinLibraryNameSize bytes (the block's field), or any other
// folder gives false.
inline bool ResolveKinLibraryPath(const char* name, char (&pathOut)[MAX_PATH])
{
    if (name == nullptr)
        return false;
    const size_t length = strnlen(name, kKinLibraryNameSize);
    if (length == 0 || length == size_t(kKinLibraryNameSize))
        return false;
    char folder[MAX_PATH];
    if (!KinProgramFolder(folder))
        return false;
    const bool absolute = (length >= 2 && name[1] == ':') || name[0] == '\\' || name[0] == '/';
    char candidate[MAX_PATH * 2];
    const size_t folderLength = absolute ? 0 : std::strlen(folder);
    if (folderLength + length >= sizeof(candidate))
        return false;
    std::memcpy(candidate, folder, folderLength);
    std::memcpy(candidate + folderLength, name, length + 1);
    char* filePart = nullptr;
    const DWORD full = GetFullPathNameA(candidate, MAX_PATH, pathOut, &filePart);
    if (full == 0 || full >= MAX_PATH || filePart == nullptr || *filePart == '\0')
        return false;
    const size_t dirLength = size_t(filePart - pathOut);
    return dirLength == std::strlen(folder) && _strnicmp(pathOut, folder, dirLength) == 0;
}

// Full path of the library `name` for a KinBridge call: a full path (drive
// and root, or a UNC path) exactly as given, anything else relative to the
// program folder, never through the search path (current folder, PATH). An
// outside program that shares the block names the workbench's KinSolver.dll
// by its full path from its own folder; a bare name is looked for in the
// program folder only. Whether a robot model's own library may be used is
// decided where the model is loaded (ChooseKinLibrary). A null or empty
// name, or one without a NUL in its first kKinLibraryNameSize bytes, gives
// false.
inline bool ResolveBridgeLibraryPath(const char* name, char (&pathOut)[MAX_PATH])
{
    if (name == nullptr)
        return false;
    const size_t length = strnlen(name, kKinLibraryNameSize);
    if (length == 0 || length == size_t(kKinLibraryNameSize))
        return false;
    auto slash = [](char c) { return c == '\\' || c == '/'; };
    const bool drivePath = length >= 3 && name[1] == ':' && slash(name[2]);
    const bool uncPath = length >= 2 && slash(name[0]) && slash(name[1]);
    if (drivePath || uncPath) {
        if (length >= MAX_PATH)
            return false;
        std::memcpy(pathOut, name, length + 1);
        return true;
    }
    char folder[MAX_PATH];
    if (!KinProgramFolder(folder))
        return false;
    const size_t folderLength = std::strlen(folder);
    char candidate[MAX_PATH * 2];
    if (folderLength + length >= sizeof(candidate))
        return false;
    std::memcpy(candidate, folder, folderLength);
    std::memcpy(candidate + folderLength, name, length + 1);
    char* filePart = nullptr;
    const DWORD full = GetFullPathNameA(candidate, MAX_PATH, pathOut, &filePart);
    return full != 0 && full < MAX_PATH && filePart != nullptr && *filePart != '\0';
}

// The library name for the simulator's kinematics calls: "KinSolver.dll"
// unless the loaded model brings its own library (ownKinematics non-zero)
// and that file is in the program folder. A model library that is missing,
// not NUL-terminated within its field or outside the program folder clears
// ownKinematics, so later calls go straight to "KinSolver.dll".
inline void ChooseKinLibrary(KineticBlock& block, char (&nameOut)[kKinLibraryNameSize])
{
    std::strcpy(nameOut, kDefaultKinLibrary);
    if (block.ownKinematics == 0)
        return;
    // A local copy: the block is shared with other processes, unlocked.
    char name[kKinLibraryNameSize];
    std::memcpy(name, block.kinematicsLibrary, sizeof(name));
    char path[MAX_PATH];
    const bool found = ResolveKinLibraryPath(name, path) && [&path] {
        const DWORD attributes = GetFileAttributesA(path);
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }();
    if (!found) {
        block.ownKinematics = 0;
        return;
    }
    std::memcpy(nameOut, name, sizeof(name));  // NUL-terminated: checked above
}
