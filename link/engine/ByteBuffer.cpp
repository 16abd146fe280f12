/*
 * Implements the bounded buffer's storage with malloc and free. Init sets the limit and an initial
 * block, Append grows the block but never past the limit, and Consume shifts the remaining bytes
 * to the front. Free returns the buffer to the empty state that Init and the destructor start
 * from.
 */
#include "ByteBuffer.h"

#include <cstdlib>
#include <cstring>

bool CByteBuffer::Init(uint32_t capacity, uint32_t limit)
{
    Free();
    m_limit = limit;
    if (capacity > limit)
        capacity = limit;
    if (capacity == 0)
        return true;
    m_data = static_cast<uint8_t*>(std::malloc(capacity));
    if (!m_data)
        return false;
    m_capacity = capacity;
    return true;
}

uint32_t CByteBuffer::Append(const void* bytes, uint32_t n)
{
    if (n == 0 || !bytes)
        return 0;
    // The sum is taken in 64 bits, so a length near 4 GB plus n cannot wrap around to a small
    // value that passes the limit check.
    uint64_t needed = uint64_t(m_length) + n;
    if (needed > m_limit)
        return 0;
    if (needed > m_capacity) {
        // Example: with a 64 KB capacity, a 60 KB length and n of 8 KB, needed is 68 KB and grown
        // is 128 KB; with a 100 KB limit, grown is clipped to 100 KB.
        uint64_t grown = uint64_t(m_capacity) * 2;
        if (grown < needed)
            grown = needed;
        if (grown > m_limit)
            grown = m_limit;
        auto* data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(grown)));
        if (!data)
            return 0;
        if (m_length)
            std::memcpy(data, m_data, m_length);
        std::free(m_data);
        m_data = data;
        m_capacity = static_cast<uint32_t>(grown);
    }
    std::memcpy(m_data + m_length, bytes, n);
    m_length += n;
    return n;
}

void CByteBuffer::Consume(uint32_t n)
{
    if (n > m_length)
        n = m_length;
    if (n < m_length)
        std::memmove(m_data, m_data + n, m_length - n);
    m_length -= n;
}

void CByteBuffer::Free()
{
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
}
