#include "StlLineReader.h"

#include "StlFile.h"

#include <emmintrin.h>

#include <cstring>

namespace {
constexpr size_t kChunkBytes = 256 * 1024;
constexpr char kCtrlZ = 0x1A;

// memchr, 16 bytes at a time with SSE2 (always there on x64) and inlined:
// on ~30-byte STL lines the C runtime's memchr split 1.5 GB/s under Wine,
// this loop 4 GB/s.
const char* FindByte(const char* begin, size_t length, char byte)
{
    const __m128i wanted = _mm_set1_epi8(byte);
    size_t i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted));
        if (mask)
            return begin + i + __builtin_ctz(static_cast<unsigned>(mask));
    }
    for (; i < length; ++i) {
        if (begin[i] == byte)
            return begin + i;
    }
    return nullptr;
}
}  // namespace

CStlLineReader::CStlLineReader(CStlFile& file)
    : m_file(&file), m_scratch(new CStlScratch(kChunkBytes)),
      m_buffer(reinterpret_cast<char*>(m_scratch->Data())), m_capacity(kChunkBytes)
{
}

// The whole text is in the buffer from the start, cut at a Ctrl-Z as Refill
// cuts a file's bytes, so nothing is ever read more.
CStlLineReader::CStlLineReader(const void* text, size_t size)
{
    char* bytes = const_cast<char*>(static_cast<const char*>(text));   // only ever read
    const size_t length = bytes != nullptr ? size : 0;
    const char* ctrlZ = length != 0 ? FindByte(bytes, length, kCtrlZ) : nullptr;
    m_buffer = bytes;
    m_capacity = length;
    m_len = ctrlZ ? static_cast<size_t>(ctrlZ - bytes) : length;
    m_eof = true;
}

size_t CStlLineReader::ReadMore(char* out, size_t bytes)
{
    return m_file != nullptr ? m_file->Read(out, bytes) : 0;
}

bool CStlLineReader::Next(std::string_view& lineOut)
{
    for (;;) {
        const char* start = m_buffer + m_pos;
        const size_t avail = m_len - m_pos;
        const char* newline = FindByte(start, avail, '\n');
        if (newline) {
            const size_t length = static_cast<size_t>(newline - start);
            lineOut = std::string_view(start, length < kMaxKeptChars ? length : kMaxKeptChars);
            m_pos += length + 1;
            return true;
        }
        if (m_eof) {
            if (avail == 0)
                return false;
            lineOut = std::string_view(start, avail < kMaxKeptChars ? avail : kMaxKeptChars);
            m_pos = m_len;
            return true;
        }
        if (avail >= kMaxKeptChars) {
            m_longLine.assign(start, kMaxKeptChars);
            m_pos = m_len;
            SkipRestOfLine();
            lineOut = m_longLine;
            return true;
        }
        Refill();
    }
}

// Moves the unread tail to the front and appends what the file gives next.
bool CStlLineReader::Refill()
{
    const size_t tail = m_len - m_pos;
    if (tail && m_pos)
        std::memmove(m_buffer, m_buffer + m_pos, tail);
    m_pos = 0;
    m_len = tail;
    const size_t got = ReadMore(m_buffer + m_len, m_capacity - m_len);
    if (got == 0) {
        m_eof = true;
        return false;
    }
    const char* ctrlZ = FindByte(m_buffer + m_len, got, kCtrlZ);
    if (ctrlZ) {
        m_len = static_cast<size_t>(ctrlZ - m_buffer);
        m_eof = true;
        return true;
    }
    m_len += got;
    return true;
}

void CStlLineReader::SkipRestOfLine()
{
    for (;;) {
        const char* start = m_buffer + m_pos;
        const char* newline = FindByte(start, m_len - m_pos, '\n');
        if (newline) {
            m_pos = static_cast<size_t>(newline - m_buffer) + 1;
            return;
        }
        m_pos = m_len;
        if (m_eof || !Refill())
            return;
    }
}
