/*
 * Wraps a Win32 handle for sequential reading of a mesh file; Open closes any earlier handle, and
 * the other calls do nothing or fail while none is open.
 */
#include "StlFile.h"

#include <cstring>

bool CStlFile::Open(const char* path)
{
    Close();
    // An empty path is refused before it reaches CreateFileA.
    if (!path || !*path)
        return false;
    m_handle = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return IsOpen();
}

void CStlFile::Close()
{
    if (IsOpen()) {
        CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
}

long long CStlFile::Size() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !GetFileSizeEx(m_handle, &size))
        return -1;
    return size.QuadPart;
}

size_t CStlFile::Read(void* bufferOut, size_t bytes)
{
    if (!IsOpen())
        return 0;
    char* out = static_cast<char*>(bufferOut);
    size_t total = 0;
    while (total < bytes) {
        const size_t left = bytes - total;
        // ReadFile takes a DWORD count, so large reads go in pieces of at most 1 GiB.
        const DWORD ask = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD got = 0;
        // A zero-byte read means end of file; an error also stops the loop, keeping what was read.
        if (!ReadFile(m_handle, out + total, ask, &got, nullptr) || got == 0)
            break;
        total += got;
    }
    return total;
}

bool CStlFile::Rewind()
{
    LARGE_INTEGER zero = {};
    return IsOpen() && SetFilePointerEx(m_handle, zero, nullptr, FILE_BEGIN);
}

size_t CStlFile::ReadZeroFilled(void* bufferOut, size_t bytes)
{
    const size_t got = Read(bufferOut, bytes);
    if (got < bytes)
        std::memset(static_cast<char*>(bufferOut) + got, 0, bytes - got);
    return got;
}
