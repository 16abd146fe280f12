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

// Characters a tab counts for, here and below: the box expands a tab to
// the next stop of eight average character widths, and breaks no row at
// one. A "run LUA error" of 100,000 tabs, each counted as one character,
// showed a box 3,106 pixels wide (rows of 60 tabs), from x = -753.
constexpr size_t kBoxTabChars = 8;

// The head of a program line: at most kBoxQuoteChars characters of it
// (never half a double-byte character), followed by "..." when the line
// is longer. A line's start names it.
std::string BoxLineHead(const std::string& line);

// A path whole, broken into rows where a run without a blank (or line
// break) would grow past kBoxQuoteChars characters: after its last folder
// separator in the run, or where the run reaches the limit when it has
// none. The file's name and folders all stay in sight.
std::string BoxPath(const std::string& path);

// A message of many words and rows, such as an error a script raised, and
// what a box shows of it: at most this many rows of it...
constexpr size_t kBoxMessageRows = 24;
// ...and characters.
constexpr size_t kBoxMessageChars = kBoxMessageRows * kBoxQuoteChars;

// The head of a message: at most kBoxMessageChars characters in at most
// kBoxMessageRows rows, its own or those of its runs without a blank broken
// as BoxPath breaks a path, followed by "..." when the message is longer. Wine's
// box keeps its text's length modulo 65,536: a Lua error of 16 MB showed
// none of it; and a long message is taller than the screen.
std::string BoxMessageHead(const std::string& message);
