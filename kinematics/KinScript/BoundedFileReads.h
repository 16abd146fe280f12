#pragma once
#include <lua.hpp>

#include <cstdio>

// The reads of file:read, io.read and the lines iterators, bounded by the
// run's limits (RunBudget.h). Lua's io library reads all the formats of a
// call in C, where neither the count hook nor the deadline runs. A format
// that keeps what it reads ('a', 'l', 'L', a count) ends at the memory cap
// (under Wine here: about 0.3 s for 'a' or a count, about 1 s for a line
// of NUL bytes). Three ways did not:
// - a line of a file without a buffer (file:setvbuf('no')): each byte is
//   a read of the file of its own (2.6 us under Wine here), and a line of
//   NUL bytes held the jog for 78 to 93 s before the memory cap ended it;
// - a number ('n') skips the blanks before it one character at a time and
//   keeps none of them: read('n') of a file of 1 GiB of blanks took 27 s in
//   that one call, and each call of io.lines(name, 'n') as long;
// - one call takes as many formats as the stack holds: 495000 numbers of
//   199 digits in one read took 3.8 s.
// So each format is read on its own, with the limit looked at before each;
// a line is read here, as Lua reads it, with the limit looked at between
// the chunks of a long line, and the blanks before a number are skipped
// here, with the limit looked at every few thousand of them. The other
// formats go to Lua's read one at a time.

// Reads the formats at firstFormat..lastFormat of L's stack from the file
// handle at `fileIndex` (open; `stream` is its FILE), the lines here and
// the other formats through Lua's file:read at `readIndex`, pushes the
// results and returns their number,
// as Lua's read does: the values read up to the first that failed (nil),
// or nil, the message and the code of a read error. A format Lua refuses
// raises Lua's message, in the frame of the function that calls this
// (whose arguments the formats are). Without formats, one line as Lua's.
int ReadFormatsWithinLimit(lua_State* L, FILE* stream, int fileIndex, int firstFormat, int lastFormat,
                           int readIndex);

// Pushes the iterator of file:lines and io.lines over the file handle at
// `fileIndex`, reading the formats from `firstFormat` to `lastFormat` (at
// most Lua's 250) through Lua's file:read at `readIndex` as
// ReadFormatsWithinLimit does; it closes the file at its end when
// `closeAtEnd` (io.lines of a name), as Lua's iterator does.
void PushLinesIterator(lua_State* L, int fileIndex, bool closeAtEnd, int readIndex, int firstFormat,
                       int lastFormat);
