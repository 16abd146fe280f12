#include "StlLineReader.h"

#include "StlFile.h"

#include <cstring>

namespace {
constexpr size_t kChunkBytes = 256 * 1024;
constexpr char kCtrlZ = 0x1A;
}  // namespace

CStlLineReader::CStlLineReader(CStlFile& file) : m_file(file), m_buffer(kChunkBytes) {}

bool CStlLineReader::Next(std::string_view& lineOut)
{
    for (;;) {
        const char* start = m_buffer.data() + m_pos;
        const size_t avail = m_len - m_pos;
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', avail));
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
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, tail);
    m_pos = 0;
    m_len = tail;
    const size_t got = m_file.Read(m_buffer.data() + m_len, m_buffer.size() - m_len);
    if (got == 0) {
        m_eof = true;
        return false;
    }
    const void* ctrlZ = std::memchr(m_buffer.data() + m_len, kCtrlZ, got);
    if (ctrlZ) {
        m_len = static_cast<size_t>(static_cast<const char*>(ctrlZ) - m_buffer.data());
        m_eof = true;
        return true;
    }
    m_len += got;
    return true;
}

void CStlLineReader::SkipRestOfLine()
{
    for (;;) {
        const char* start = m_buffer.data() + m_pos;
        const char* newline = static_cast<const char*>(std::memchr(start, '\n', m_len - m_pos));
        if (newline) {
            m_pos = static_cast<size_t>(newline - m_buffer.data()) + 1;
            return;
        }
        m_pos = m_len;
        if (m_eof || !Refill())
            return;
    }
}
