#pragma once
// A growable byte buffer with a hard limit: received bytes wait here until
// the link hands them on, and a peer that sends faster than the host reads
// must not make it grow without bound.
#include <cstdint>

class CByteBuffer {
public:
    CByteBuffer() = default;
    ~CByteBuffer() { Free(); }
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    // Allocates `capacity` bytes (the old contents are dropped); the buffer
    // never holds more than `limit` bytes. False when out of memory.
    bool Init(uint32_t capacity, uint32_t limit = kDefaultLimit);
    // Appends n bytes, growing to at least twice the capacity; refuses (and
    // appends nothing) when the result would pass the limit or memory runs
    // out. The number of bytes appended: n or 0.
    uint32_t Append(const void* bytes, uint32_t n);
    // Drops the first min(n, length) bytes.
    void Consume(uint32_t n);
    void Clear() { m_length = 0; }
    void Free();

    const uint8_t* Data() const { return m_data; }
    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }
    uint32_t Limit() const { return m_limit; }

    static constexpr uint32_t kDefaultLimit = 1u << 20;

private:
    uint8_t* m_data = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
    uint32_t m_limit = kDefaultLimit;
};
