#pragma once
// A mesh file opened for reading, closed when the object dies.
#include <windows.h>
#include <cstddef>

class CStlFile {
public:
    CStlFile() = default;
    ~CStlFile() { Close(); }
    CStlFile(const CStlFile&) = delete;
    CStlFile& operator=(const CStlFile&) = delete;

    // Shares read and write with other openers, as the C runtime's fopen
    // does, so a file another program still has open can be read.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

    // Length of the file in bytes; -1 when it cannot be told.
    long long Size() const;
    // Reads up to `bytes` bytes; fewer only at the end of the file or on a
    // read error. Returns the count read.
    size_t Read(void* bufferOut, size_t bytes);
    // Back to the first byte, for a second pass without a second open.
    bool Rewind();
    // Reads up to `bytes` bytes and zeroes whatever the file could not give.
    size_t ReadZeroFilled(void* bufferOut, size_t bytes);

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};
