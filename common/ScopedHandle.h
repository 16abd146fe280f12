#pragma once
// Owns a kernel handle (thread, event, mutex, timer, file, mapping,
// process) and closes it when it goes. Win32 has two values for "no
// handle": null from most creators and INVALID_HANDLE_VALUE from
// CreateFile; neither is ever closed.
#include <windows.h>

#include <utility>

class CScopedHandle {
public:
    CScopedHandle() = default;
    explicit CScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~CScopedHandle() { reset(); }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;
    CScopedHandle(CScopedHandle&& other) noexcept : m_handle(other.release()) {}
    CScopedHandle& operator=(CScopedHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return valid(); }

    // Gives the handle up unclosed; the owner holds none afterwards.
    HANDLE release() { return std::exchange(m_handle, nullptr); }
    // Closes the handle held (if any) and holds `handle` instead.
    void reset(HANDLE handle = nullptr)
    {
        HANDLE old = std::exchange(m_handle, handle);
        if (old != nullptr && old != INVALID_HANDLE_VALUE)
            CloseHandle(old);
    }

private:
    HANDLE m_handle = nullptr;
};
