#pragma once
// Ini access through the profile functions, the program's folder, file size
// and contents, folder creation, the single-instance test and small text
// helpers. The class holds no state: every member is static and may be
// called through a local instance (CStdAPI api; api.X()) or as CStdAPI::X().
// Texts are ANSI; paths are at most 259 characters.
#include <string>

constexpr int kStdPathBytes = 260;
constexpr int kExeBaseNameMax = 120;  // characters GetExeBaseName delivers at most

// Results of CStdAPI::ClassifyNumber.
enum NumberClass {
    NUMBER_NONE = 0,
    NUMBER_UNSIGNED_INT = 1,
    NUMBER_UNSIGNED_DECIMAL = 2,
    NUMBER_SIGNED = 3,
    NUMBER_HEX = 16,
};

class CStdAPI {
public:
    CStdAPI() = default;
    virtual ~CStdAPI() = default;

    // Characters before the NUL; 0 for a null pointer.
    static int GetTextLength(const char* text);

    // The key's value (at most 259 characters), or "null" when the file,
    // section or key is missing or the value is empty. Section and key are
    // cut to 79 characters, the file path to 259.
    static std::string GetProfileText(const char* section, const char* key, const char* iniFile);
    static std::string GetIniString(const char* section, const char* key, const char* iniFile);
    // WritePrivateProfileStringA with these arguments; 0.
    static int WriteProfileText(const char* section, const char* key, const char* value,
                                const char* iniFile);

    // 1 when the path exists, else 0.
    static int FileExists(const char* path);
    // mode 1: make sure the folder exists (1 whatever CreateDirectoryA
    // gives); mode 2: remove it, 1 when removed, 0 when missing or not
    // removed; other modes: 1 when the path exists, else 0.
    static int CreateFolder(const char* path, int mode);
    // Drive and folder of the program ending in a backslash, into out
    // (kStdPathBytes bytes); the folder is created when missing. 0.
    static int GetExeDirectory(char* out);

    // Reads the file in binary mode into buffer, at most `capacity` bytes
    // (the size the caller allocated, usually from GetFileLength). Returns
    // the number of bytes read (the file size when it fits), -1 when the
    // file cannot be opened or its size not taken, or capacity/buffer is
    // invalid. A file that grew since it was measured is cut to capacity.
    static int ReadFileBytes(const char* path, int capacity, void* buffer);
    // Size in bytes, -1 when the file cannot be opened (or is 2 GB or more).
    static int GetFileLength(const char* path);
    // a-z to A-Z in place; 0.
    static int MakeUpper(char* text);

    // The program file's name without folder and extension into out, cut to
    // kExeBaseNameMax characters (out needs kExeBaseNameMax + 1 bytes); its
    // length.
    static int GetExeBaseName(char* out);
    // 1 when another process of the same program file runs (named mutex
    // "Global\<base name>", kept open for the life of the process), else 0.
    static int IsAlreadyRunning();

    // NumberClass of the text: 0 not a number, 1 unsigned integer,
    // 2 unsigned decimal, 3 signed number, 16 hexadecimal with a capital X as
    // second character.
    static int ClassifyNumber(const char* text);
    // in without leading blanks (0x20 only) into out (in == out allowed);
    // the length of out.
    static int TrimLeft(const char* in, char* out);
    // in without trailing blanks into out (in == out allowed); the length.
    static int TrimRight(const char* in, char* out);
};
