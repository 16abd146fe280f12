#include "BoxQuote.h"

#include <windows.h>

namespace {

// Bytes of the character that starts at `at` of `text` (the ANSI code page
// may be a double-byte one).
size_t CharBytes(const std::string& text, size_t at)
{
    return ::IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string BoxLineHead(const std::string& line)
{
    size_t end = 0;
    for (size_t chars = 0; end < line.size() && chars < kBoxQuoteChars; ++chars)
        end += CharBytes(line, end);
    return end < line.size() ? line.substr(0, end) + "..." : line;
}

std::string BoxPath(const std::string& path)
{
    std::string rows;
    rows.reserve(path.size() + path.size() / kBoxQuoteChars + 1);
    size_t runStart = 0;                   // in rows: where the run without a blank began
    size_t runChars = 0;                   // characters in the run
    size_t afterSeparator = std::string::npos;  // in rows: after the run's last separator
    for (size_t at = 0; at < path.size();) {
        const size_t bytes = CharBytes(path, at);
        const char c = path[at];
        if (c == ' ') {
            runChars = 0;
            runStart = rows.size() + 1;
            afterSeparator = std::string::npos;
        } else if (runChars == kBoxQuoteChars) {
            const bool atSeparator = afterSeparator != std::string::npos && afterSeparator > runStart;
            const size_t breakAt = atSeparator ? afterSeparator : rows.size();
            rows.insert(breakAt, "\n");
            runStart = breakAt + 1;
            runChars = atSeparator ? rows.size() - runStart : 0;  // bytes, as many as or more than characters
            afterSeparator = std::string::npos;
        }
        rows.append(path, at, bytes);
        if (c != ' ')
            ++runChars;
        if (bytes == 1 && (c == '\\' || c == '/'))
            afterSeparator = rows.size();
        at += bytes;
    }
    return rows;
}
