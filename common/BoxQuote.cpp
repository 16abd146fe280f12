#include "BoxQuote.h"

#include <windows.h>

namespace {

// Bytes of the character that starts at `at` of `text` (the ANSI code page
// may be a double-byte one).
size_t CharBytes(const std::string& text, size_t at)
{
    return ::IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The head of `text`: at most `chars` characters of it, and none from its
// `rows`-th line break on, followed by "..." when the text is longer.
std::string Head(const std::string& text, size_t chars, size_t rows)
{
    size_t end = 0;
    for (size_t counted = 0; end < text.size() && counted < chars; ++counted) {
        if (text[end] == '\n' && --rows == 0)
            break;
        end += CharBytes(text, end);
    }
    return end < text.size() ? text.substr(0, end) + "..." : text;
}

}  // namespace

std::string BoxLineHead(const std::string& line)
{
    return Head(line, kBoxQuoteChars, std::string::npos);
}

std::string BoxMessageHead(const std::string& message)
{
    return BoxPath(Head(message, kBoxMessageChars, kBoxMessageRows));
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
        if (c == ' ' || c == '\n') {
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
