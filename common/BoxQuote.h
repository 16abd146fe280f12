#pragma once
// What a message box quotes of a program line or a file path.
//
// A message box is as wide as the longest run of characters in its text
// that holds no blank: Wine's box breaks its rows only at blanks. A box
// that quoted a 598-byte program line of one word ("G01X" and 594 ones)
// was 3672 pixels wide; on a 1280-pixel screen its title and words lay off
// the screen, and only ones and the OK button showed. A quote holds no run
// longer than kBoxQuoteChars characters, which fits a row of a box on such
// a screen (60 of the widest characters of the box's font take about
// 600 pixels).
#include <cstddef>
#include <string>

constexpr size_t kBoxQuoteChars = 60;

// The head of a program line: at most kBoxQuoteChars characters of it
// (never half a double-byte character), followed by "..." when the line
// is longer. A line's start names it.
std::string BoxLineHead(const std::string& line);

// A path whole, broken into rows where a run without a blank would grow
// past kBoxQuoteChars characters: after its last folder separator in the
// run, or where the run reaches the limit when it has none. The file's name
// and folders all stay in sight.
std::string BoxPath(const std::string& path);
