#include "BoxQuote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The box expands a tab to the next stop of eight average character
// widths: a tab is at most as wide as eight characters.
const size_t kTabStop = 8;

// The longest run of characters without a blank or a row break, in
// characters, a tab counting as wide as a whole tab stop.
size_t LongestRun(const std::string& text)
{
    size_t longest = 0, run = 0;
    for (char c : text) {
        run = c == ' ' || c == '\n' ? 0 : run + (c == '\t' ? kTabStop : 1);
        longest = std::max(longest, run);
    }
    return longest;
}

std::string WithoutRowBreaks(std::string text)
{
    for (size_t at; (at = text.find('\n')) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

TEST(BoxQuote, ALineIsQuotedByItsHead)
{
    const std::string ones = "G01X" + std::string(594, '1');
    const struct {
        const char* name;
        std::string line, quoted;
    } cases[] = {
        {"short", "G1 X10 Y5", "G1 X10 Y5"},
        {"empty", "", ""},
        {"exactly the limit", std::string(kBoxQuoteChars, 'x'), std::string(kBoxQuoteChars, 'x')},
        {"one past the limit", std::string(kBoxQuoteChars + 1, 'x'), std::string(kBoxQuoteChars, 'x') + "..."},
        {"one word of 598 bytes", ones, ones.substr(0, kBoxQuoteChars) + "..."},
        {"many words", "G01" + std::string(200, ' ') + "X1", "G01" + std::string(kBoxQuoteChars - 3, ' ') + "..."},
        {"tabs", "G01" + std::string(10, '\t') + "X1", "G01" + std::string(7, '\t') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxLineHead(c.line), c.quoted) << c.name;
}

// A path keeps every character; its rows break after a folder separator
// where one is in reach, and no run without a blank passes the limit.
TEST(BoxQuote, APathIsBrokenIntoRowsThatFit)
{
    const std::string longFolder(150, 'f');
    std::string deep = "C:";
    for (int i = 0; i < 20; ++i)
        deep += "\\folder" + std::to_string(i);
    deep += "\\program.nc";
    const struct {
        const char* name;
        std::string path;
        bool unchanged;
    } cases[] = {
        {"short", "C:\\work\\program.nc", true},
        {"blanks keep the runs short", "C:\\robot programs\\cell one\\arm two\\first move.nc", true},
        {"exactly the limit", "C:\\" + std::string(kBoxQuoteChars - 3, 'a'), true},
        {"one folder name longer than a row", "C:\\temp\\" + longFolder + "\\p.nc", false},
        {"many short folders", deep, false},
        {"long runs between blanks", "D:\\robot programs\\" + longFolder + " copy\\" + longFolder + ".nc", false},
        {"forward slashes", "C:/" + std::string(70, 'b') + "/" + std::string(70, 'c') + "/p.nc", false},
        {"tabs in a name", "C:\\work\\" + std::string(12, '\t') + ".nc", false},
    };
    for (const auto& c : cases) {
        const std::string rows = BoxPath(c.path);
        EXPECT_EQ(WithoutRowBreaks(rows), c.path) << c.name;
        EXPECT_LE(LongestRun(rows), kBoxQuoteChars) << c.name << ": " << rows;
        EXPECT_EQ(rows == c.path, c.unchanged) << c.name << ": " << rows;
    }
    // Rows of a path of short folders end at a separator.
    const std::string rows = BoxPath(deep);
    for (size_t at = rows.find('\n'); at != std::string::npos; at = rows.find('\n', at + 1))
        EXPECT_EQ(rows[at - 1], '\\') << rows;
}

// A message keeps its words and rows up to its head's bounds; every row
// fits, and a message beyond the bounds ends in "...".
TEST(BoxQuote, AMessageIsQuotedByItsHeadInRowsThatFit)
{
    const std::string path = "C:\\robot\\" + std::string(70, 'p') + "\\arm.lua";
    std::string manyRows;
    for (size_t i = 0; i < 2 * kBoxMessageRows; ++i)
        manyRows += "row " + std::to_string(i) + "\n";
    const struct {
        const char* name;
        std::string message;
        std::string head;   // the quote without its row breaks
        size_t rows;        // line breaks in the quote
    } cases[] = {
        {"short", "arm.lua:3: attempt to index a nil value", "arm.lua:3: attempt to index a nil value", 0},
        {"rows of its own", "module 'x' not found:\n\tno file 'x.lua'", "module 'x' not found:\tno file 'x.lua'", 1},
        {"a long path", "cannot read " + path + ": time limit reached", "cannot read " + path + ": time limit reached",
         2},
        {"exactly the characters", std::string(kBoxMessageChars, 'x'), std::string(kBoxMessageChars, 'x'),
         kBoxMessageRows - 1},
        {"one word of 16 MB", std::string(16u << 20, 'x'), std::string(kBoxMessageChars, 'x') + "...",
         kBoxMessageRows},
        {"many rows", manyRows, WithoutRowBreaks(manyRows.substr(0, manyRows.find("row 24") - 1)) + "...",
         kBoxMessageRows - 1},
        // Seven tabs to a row: 25 rows and "..." in the 1440 characters.
        {"100,000 tabs", std::string(100000, '\t'), std::string(7 * kBoxMessageRows, '\t') + "...", kBoxMessageRows},
        {"words and tabs", "attempt\tto\tcall", "attempt\tto\tcall", 0},
    };
    for (const auto& c : cases) {
        const std::string quote = BoxMessageHead(c.message);
        EXPECT_EQ(c.head, WithoutRowBreaks(quote)) << c.name;
        EXPECT_EQ(c.rows, static_cast<size_t>(std::count(quote.begin(), quote.end(), '\n'))) << c.name << ": " << quote;
        EXPECT_LE(LongestRun(quote), kBoxQuoteChars) << c.name << ": " << quote;
    }
}

}  // namespace
