#include "BoxQuote.h"

#include <windows.h>

namespace {

// Bytes of the character that starts at `at` of `text` (the ANSI code page
// may be a double-byte one).
size_t CharBytes(const std::string& text, size_t at)
{
    return ::IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// Characters the character at `at` of `text` counts for in a row's width.
size_t CharWidth(const std::string& text, size_t at)
{
    return text[at] == '\t' ? kBoxTabChars : 1;
}

// Characters from `from` to the end of `text`, counted by bytes (as many
// as or more than its characters), a tab counting kBoxTabChars.
size_t Width(const std::string& text, size_t from)
{
    size_t width = 0;
    for (size_t at = from; at < text.size(); ++at)
        width += CharWidth(text, at);
    return width;
}

// The head of `text`: at most `chars` characters of it (a tab counting
// kBoxTabChars), and none from its `rows`-th line break on, followed by
// "..." when the text is longer.
std::string Head(const std::string& text, size_t chars, size_t rows)
{
    size_t end = 0;
    for (size_t counted = 0; end < text.size(); end += CharBytes(text, end)) {
        counted += CharWidth(text, end);
        if (counted > chars || (text[end] == '\n' && --rows == 0))
            break;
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
    const std::string quote = BoxPath(Head(message, kBoxMessageChars, kBoxMessageRows));
    // Rows broken before they are full (after a folder separator, or rows
    // of tabs: seven to a row) may outnumber the message's own: the quote
    // ends after the last row the bound lets in.
    size_t rowStart = 0;
    for (size_t row = 0; row < kBoxMessageRows && rowStart != std::string::npos; ++row) {
        rowStart = quote.find('\n', rowStart);
        if (rowStart != std::string::npos)
            ++rowStart;
    }
    if (rowStart == std::string::npos || quote.compare(rowStart, std::string::npos, "...") == 0)
        return quote;
    return quote.substr(0, rowStart) + "...";
}

std::string BoxPath(const std::string& path)
{
    std::string rows;
    rows.reserve(path.size() + path.size() / kBoxQuoteChars + 1);
    size_t runStart = 0;                   // in rows: where the run without a blank began
    size_t runChars = 0;                   // characters in the run, a tab counting kBoxTabChars
    size_t afterSeparator = std::string::npos;  // in rows: after the run's last separator
    for (size_t at = 0; at < path.size();) {
        const size_t bytes = CharBytes(path, at);
        const char c = path[at];
        if (c == ' ' || c == '\n') {
            runChars = 0;
            runStart = rows.size() + 1;
            afterSeparator = std::string::npos;
        } else if (runChars + CharWidth(path, at) > kBoxQuoteChars) {
            const bool atSeparator = afterSeparator != std::string::npos && afterSeparator > runStart;
            const size_t breakAt = atSeparator ? afterSeparator : rows.size();
            rows.insert(breakAt, "\n");
            runStart = breakAt + 1;
            runChars = atSeparator ? Width(rows, runStart) : 0;  // by bytes, as many as or more than characters
            afterSeparator = std::string::npos;
        }
        rows.append(path, at, bytes);
        if (c != ' ')
            runChars += CharWidth(path, at);
        if (bytes == 1 && (c == '\\' || c == '/'))
            afterSeparator = rows.size();
        at += bytes;
    }
    return rows;
}
